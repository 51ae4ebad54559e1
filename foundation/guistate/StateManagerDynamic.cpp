/*
 * Turns the generated rows into rules once, then applies them to the registered controls on each
 * call. BuildRules splits the name lists and folds every name to its key in advance, so
 * StateManagerSetControls only has to compare ready keys with the active states.
 */
#include "foundation/guistate/StateManagerDynamic.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/BRXTGuiStorageStateList.h"
#include "foundation/guistate/StateManagerDynamicRules.h"
#include "foundation/guistate/brxGuiControlProps.h"
#include "foundation/guistate/brxTGuiStateNameList.h"

namespace {

QStringList Keys(const QStringList &ANames)
{
    QStringList keys;
    keys.reserve(ANames.size());
    for (const QString &name : ANames)
        keys.append(brxTGuiStateNameList::Key(name));
    return keys;
}

std::vector<brxTGuiRule> BuildRules()
{
    std::vector<brxTGuiRule> rules;
    for (const brxTGuiRuleRow &row : GeneratedGuiRuleRows()) {
        const QStringList disabledBy = BRXTGuiStorageStateList::ParseList(QString::fromUtf8(row.FDisabledBy));
        const QStringList hiddenBy = BRXTGuiStorageStateList::ParseList(QString::fromUtf8(row.FHiddenBy));
        // The aggregate is filled by position, so these values must stay in the member order of
        // brxTGuiRule.
        rules.push_back(brxTGuiRule{QString::fromUtf8(row.FWindow), QString::fromUtf8(row.FControl),
                                    row.FTabVisible, disabledBy, hiddenBy, Keys(disabledBy), Keys(hiddenBy)});
    }
    return rules;
}

} // namespace

const std::vector<brxTGuiRule> &GuiRules()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<brxTGuiRule> rules = BuildRules();
    return rules;
}

void StateManagerSetControls(BRXTGuiStateManager &AManager)
{
    const brxTGuiStateNameList &active = AManager.ActiveStates();
    const brxTGuiControlRegistry &registry = AManager.Registry();
    for (const brxTGuiRule &rule : GuiRules()) {
        QObject *control = registry.Control(rule.FWindow, rule.FControl);
        if (!control)
            continue;
        // Enabling and visibility are decided separately: a control with an active state in both
        // lists ends up disabled and hidden.
        SetControlEnabled(control, !active.ContainsAnyKey(rule.FDisabledKeys));
        const bool visible = !active.ContainsAnyKey(rule.FHiddenKeys);
        if (rule.FTabVisible)
            SetControlTabVisible(control, visible);
        else
            SetControlVisible(control, visible);
    }
}
