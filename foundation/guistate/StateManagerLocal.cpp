/*
 * Applies the rules that depend on more than active states: settings, the camera's manufacturer
 * and what other controls currently show. LocalStateRules runs the five update functions in a
 * fixed order, and each looks its controls up by name on every call, so no widget pointer is kept
 * between refreshes. The flash rules are driven by tables; in "Command" mode they go on to place
 * the commander group's boxes. Menu items are registered separately, under the names in
 * MainMenuItems.
 */
#include "foundation/guistate/StateManagerLocal.h"

#include "foundation/guistate/BRXTGuiControlList.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiControlProps.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/guistate/brxTGuiControlRegistry.h"
#include "foundation/guistate/brxTGuiStateEnvironment.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QMenu>
#include <QSignalBlocker>

namespace {

const QString MainWindow = QStringLiteral("frmMain");

// FFullName is the name in the control list and FItemName the one looked up in the registry. They
// are stored apart because one need not follow from the other: "frmMain.mnuViewMetaData" is found
// as "mnuViewMetadata".
struct MenuItemName
{
    const char *FFullName;
    const char *FItemName;
};

const MenuItemName MainMenuItems[] = {
    {"frmMain.mnuFileLanguage", "mnuFileLanguage"},
    {"frmMain.mnuFileRestartWIA", "mnuFileRestartWIA"},
    {"frmMain.mnuFileExit", "mnuFileExit"},
    {"frmMain.mnuToolsThemes", "mnuToolsThemes"},
    {"frmMain.mnuToolsShortcuts", "mnuToolsShortcuts"},
    {"frmMain.mnuToolsPreferences", "mnuToolsPreferences"},
    {"frmMain.mnuToolsMagnifier", "mnuToolsMagnifier"},
    {"frmMain.mnuToolsDSUSB", "mnuToolsDSUSB"},
    {"frmMain.mnuToolsSetClock", "mnuToolsSetClock"},
    {"frmMain.mnuToolsCalibrateWB", "mnuToolsCalibrateWB"},
    {"frmMain.mnuToolsExposurePreview", "mnuToolsExposurePreview"},
    {"frmMain.mnuTriggersWeb", "mnuTriggersWeb"},
    {"frmMain.mnuTriggersTCPIP", "mnuTriggersTCPIP"},
    {"frmMain.mnuTriggersSound", "mnuTriggersSound"},
    {"frmMain.mnuTriggersSpeech", "mnuTriggersSpeech"},
    {"frmMain.mnuTriggersMotion", "mnuTriggersMotion"},
    {"frmMain.mnuTriggersNone", "mnuTriggersNone"},
    {"frmMain.mnuWorkflowHDR", "mnuWorkflowHDR"},
    {"frmMain.mnuWorkflowBulb", "mnuWorkflowBulb"},
    {"frmMain.mnuWorkflowBurst", "mnuWorkflowBurst"},
    {"frmMain.mnuWorkflowBatch", "mnuWorkflowBatch"},
    {"frmMain.mnuWorkflowPulse", "mnuWorkflowPulse"},
    {"frmMain.mnuWorkflowTimelapse", "mnuWorkflowTimelapse"},
    {"frmMain.mnuWorkflowStopMotion", "mnuWorkflowStopMotion"},
    {"frmMain.mnuWorkflowLongExposure", "mnuWorkflowLongExposure"},
    {"frmMain.mnuWorkflowFocusStacking", "mnuWorkflowFocusStacking"},
    {"frmMain.mnuWorkflowNone", "mnuWorkflowNone"},
    {"frmMain.mnuBrowserAttached", "mnuBrowserAttached"},
    {"frmMain.mnuBrowserDetached", "mnuBrowserDetached"},
    {"frmMain.mnuBrowserHidden", "mnuBrowserHidden"},
    {"frmMain.mnuViewLiveViewDetached", "mnuViewLiveViewDetached"},
    {"frmMain.mnuViewLiveViewAttached", "mnuViewLiveViewAttached"},
    {"frmMain.mnuViewMetaData", "mnuViewMetadata"},
    {"frmMain.mnuViewLayers", "mnuViewLayers"},
    {"frmMain.mnuViewLVImageSize", "mnuViewLVImageSize"},
    {"frmMain.mnuViewLVImageSizeQVGA", "mnuViewLVImageSizeQVGA"},
    {"frmMain.mnuViewLVImageSizeVGA", "mnuViewLVImageSizeVGA"},
    {"frmMain.mnuViewLVImageSizeXGA", "mnuViewLVImageSizeXGA"},
};

// The flash boxes that are usable only while a camera is connected and its flash is up.
const char *const FlashBoxes[] = {
    "cbFlashMode",        "cbFlashTTLComp",           "cbFlashManualPower",
    "cbFlashModeBuiltIn", "cbFlashCompBuiltInManual", "cbFlashCompBuiltInTTL",
    "cbFlashModeGroupA",  "cbFlashCompGroupAManual",  "cbFlashCompGroupATTLAA",
    "cbFlashModeGroupB",  "cbFlashCompGroupBManual",  "cbFlashCompGroupBTTLAA",
    "cbFlashChannel",     "gbFlashCommander",
};

// What each flash mode shows and hides; "Command" goes on to lay out the commander group.
struct FlashModeLayout
{
    // Compared exactly, including case, with the selected text of cbFlashMode.
    const char *FMode;
    const char *FShow;
    const char *FHide[2];
    bool FCommander;
};

const FlashModeLayout FlashModeLayouts[] = {
    {"TTL", "cbFlashTTLComp", {"gbFlashCommander", "cbFlashManualPower"}, false},
    {"Manual", "cbFlashManualPower", {"gbFlashCommander", "cbFlashTTLComp"}, false},
    {"Command", "gbFlashCommander", {"cbFlashManualPower", "cbFlashTTLComp"}, true},
};

// One flash of the commander group: its mode box and its two compensation boxes.
struct CommanderGroup
{
    const char *FModeBox;
    const char *FManualBox;
    const char *FAutoBox; // TTL (and AA for the remote groups)
    // When false, "AA" matches no branch for this flash and its boxes stay as they are.
    bool FAcceptsAA;
    // The mode text that hides both compensation boxes.
    const char *FOffText;
};

// The order matters: a mode box without a selection takes over the mode of the entry before it.
const CommanderGroup CommanderGroups[] = {
    {"cbFlashModeBuiltIn", "cbFlashCompBuiltInManual", "cbFlashCompBuiltInTTL", false, "--"},
    {"cbFlashModeGroupA", "cbFlashCompGroupAManual", "cbFlashCompGroupATTLAA", true, "Off"},
    {"cbFlashModeGroupB", "cbFlashCompGroupBManual", "cbFlashCompGroupBTTLAA", true, "Off"},
};

constexpr int CompensationGap = 30;
constexpr int RotationLevel = 1; // "Rotation - Level"

QObject *MainControl(const BRXTGuiStateManager &AManager, const char *AName)
{
    return AManager.Registry().Control(MainWindow, QLatin1String(AName));
}

// Gives null both for a missing control and for one of another class, so callers need a single
// check.
template <class T> T *MainControlAs(const BRXTGuiStateManager &AManager, const char *AName)
{
    return qobject_cast<T *>(MainControl(AManager, AName));
}

void SetVisible(const BRXTGuiStateManager &AManager, const char *AName, bool AVisible)
{
    QObject *control = MainControl(AManager, AName);
    if (!control)
        return;
    SetControlVisible(control, AVisible);
    // A control of a form row hides and shows with the label of its row.
    auto *widget = qobject_cast<QWidget *>(control);
    // Menu actions are not widgets and have no form row, so they stop here with a null parent.
    QWidget *parent = widget ? widget->parentWidget() : nullptr;
    if (!parent)
        return;
    // The search also reaches forms nested deeper under the parent. labelForField returns null for
    // a form that does not hold the widget, so other rows keep their labels.
    for (const QFormLayout *form : parent->findChildren<QFormLayout *>())
        if (QWidget *label = form->labelForField(widget))
            label->setVisible(AVisible);
}

// The text of the selected item; empty with no selection.
QString SelectedText(const QComboBox *ABox)
{
    return ABox && ABox->currentIndex() >= 0 ? ABox->itemText(ABox->currentIndex()) : QString();
}

bool HasSelection(const QComboBox *ABox)
{
    return ABox && ABox->currentIndex() >= 0;
}

// Must hold before a rule dereferences Environment() to read settings; the pointer is tested first
// because it can be null.
bool SettingsReady(const BRXTGuiStateManager &AManager)
{
    return AManager.Environment() && AManager.Environment()->HasSettings();
}

// Docks a top-aligned panel below its top-aligned siblings: the leading run of fixed
// items in its parent's layout. A stretch or a stretching widget after them (the area
// that fills the rest) stays below the panel.
void DockBelowTopAligned(QWidget *APanel)
{
    QWidget *parent = APanel->parentWidget();
    auto *layout = parent ? qobject_cast<QBoxLayout *>(parent->layout()) : nullptr;
    // Leaves a panel alone that its parent's box layout does not hold directly; removing and
    // inserting it would otherwise pull it into a layout it was never part of.
    if (!layout || layout->indexOf(APanel) < 0)
        return;
    // The panel comes out first so that it is not counted among its own siblings. With two fixed
    // items, the panel and a stretching area, the remaining three are A, B and the area; the loop
    // stops at index 2 and the panel goes between B and the area.
    layout->removeWidget(APanel);
    int index = 0;
    while (index < layout->count() && !layout->itemAt(index)->spacerItem() && layout->stretch(index) == 0)
        ++index;
    layout->insertWidget(index, APanel);
}

void PlaceCompensationBox(const BRXTGuiStateManager &AManager, const QWidget *AModeBox, const char *ABox)
{
    auto *box = MainControlAs<QWidget>(AManager, ABox);
    if (!box)
        return;
    // Both positions are relative to a parent widget, so the boxes line up only if they share one.
    // A mode box at x 10 with width 100 puts the compensation box at x 140, on the same y.
    box->move(AModeBox->x() + AModeBox->width() + CompensationGap, AModeBox->y());
    box->setVisible(true);
}

void LayOutCommanderGroup(const BRXTGuiStateManager &AManager)
{
    // A box without a selection counts as showing the previous box's mode.
    QString mode;
    // With "TTL" in the built-in box and no selection in group A, group A is laid out as TTL too.
    // With "--" carried over instead, no branch of group A matches, because its own off text is
    // "Off", and its boxes keep their state.
    for (const CommanderGroup &group : CommanderGroups) {
        auto *modeBox = MainControlAs<QComboBox>(AManager, group.FModeBox);
        if (HasSelection(modeBox))
            mode = SelectedText(modeBox);
        // Without a mode box there is nothing to place the compensation boxes beside; the mode
        // carried so far still passes on to the next group.
        if (!modeBox)
            continue;
        const bool automatic =
            mode == QLatin1String("TTL") || (group.FAcceptsAA && mode == QLatin1String("AA"));
        // At most one compensation box per flash stays shown: the other one is hidden before the
        // matching one is placed, since both would occupy the same spot. A mode that fits no
        // branch changes nothing.
        if (automatic) {
            SetVisible(AManager, group.FManualBox, false);
            PlaceCompensationBox(AManager, modeBox, group.FAutoBox);
        } else if (mode == QLatin1String("Manual")) {
            SetVisible(AManager, group.FAutoBox, false);
            PlaceCompensationBox(AManager, modeBox, group.FManualBox);
        } else if (mode == QLatin1String(group.FOffText)) {
            SetVisible(AManager, group.FManualBox, false);
            SetVisible(AManager, group.FAutoBox, false);
        }
    }
}

} // namespace

void AddMenuItemControl(BRXTGuiControlList &AList, const QString &AName, QAction *AItem)
{
    // A name already in the list keeps its entry, so registering again adds no duplicate. The two
    // null members are left empty because the action alone stands for the control.
    if (AList.IndexOf(AName) < 0)
        AList.Append(BRXTGuiControl{AName, QString(), nullptr, nullptr, AItem});
}

void RegisterMainMenuItems(BRXTGuiControlList &AList, const brxTGuiControlRegistry &ARegistry)
{
    for (const MenuItemName &item : MainMenuItems) {
        QObject *control = ARegistry.Control(MainWindow, QLatin1String(item.FItemName));
        auto *action = qobject_cast<QAction *>(control);
        // A submenu is not itself an action; the entry that opens it is its menuAction(), and that
        // is what has to be enabled or hidden.
        if (auto *menu = qobject_cast<QMenu *>(control))
            action = menu->menuAction();
        if (action)
            AddMenuItemControl(AList, QLatin1String(item.FFullName), action);
    }
}

void LocalStateRules(BRXTGuiStateManager &AManager)
{
    UpdateStackShotAndProControls(AManager);
    UpdateCopystandRotation(AManager);
    UpdateImageSizeControl(AManager);
    UpdateExposureDelayControl(AManager);
    UpdateFlashControls(AManager);
}

void UpdateStackShotAndProControls(BRXTGuiStateManager &AManager)
{
    if (!SettingsReady(AManager))
        return;
    const brxTGuiStateEnvironment &env = *AManager.Environment();
    // The rotation rule is applied here as well, so a direct call to this function covers it while
    // live view is on.
    if (env.LiveViewEnabled())
        UpdateCopystandRotation(AManager);
    if (auto *panel = MainControlAs<QWidget>(AManager, "pnlFSStackshotControls")) {
        const bool useStackshot = env.FSUseStackshot();
        // isHidden() tests the panel's own hidden flag and stays false when only an ancestor is
        // hidden. The panel is therefore docked just when it goes from hidden to shown, before it
        // appears, and not on every refresh.
        if (panel->isHidden() && useStackshot)
            DockBelowTopAligned(panel);
        panel->setVisible(useStackshot);
    }
    const bool pro = AManager.InState(gsPro);
    // Both items follow the gsPro state in either direction, so they come back as soon as the
    // state is active again.
    SetVisible(AManager, "mnuTriggersTCPIP", pro);
    SetVisible(AManager, "actProfilesPrint", pro);
}

void UpdateCopystandRotation(BRXTGuiStateManager &AManager)
{
    if (!SettingsReady(AManager) || AManager.Environment()->UseLiveViewGL())
        return;
    auto *rotation = MainControlAs<QComboBox>(AManager, "gbLVImageRotationOverride");
    auto *copystand = MainControlAs<QAbstractButton>(AManager, "cbLVImageCopystandMode");
    if (!rotation || !copystand)
        return;
    const bool copystandMode = copystand->isChecked();
    // Copystand mode fixes the rotation, so the list is locked while the box is checked.
    // Unchecking only unlocks it; the level rotation stays selected until another one is chosen.
    rotation->setEnabled(!copystandMode);
    if (!copystandMode)
        return;
    {
        // The handler runs once, below, whether or not the selection moves.
        const QSignalBlocker blocker(rotation);
        // Setting the index that is already current emits no signal, and a changed one is blocked
        // here, which is why the handler has to be called explicitly.
        rotation->setCurrentIndex(RotationLevel);
    }
    // Called after the blocker's scope has ended, so signals raised by the box from here on are
    // delivered again.
    AManager.Environment()->gbLVImageRotationOverrideSelect();
}

void UpdateImageSizeControl(BRXTGuiStateManager &AManager)
{
    if (!AManager.Environment())
        return;
    auto *imageSize = MainControlAs<QWidget>(AManager, "cbImageSize");
    if (!imageSize)
        return;
    switch (AManager.Environment()->Manufacturer()) {
    case 0: { // Nikon: no size choice for raw files
        const auto *imageType = MainControlAs<QComboBox>(AManager, "cbImageType");
        const bool typeEnabled = imageType && ControlEnabled(imageType);
        // The whole text has to be "raw" in any case: "RAW" disables the size box, while "RAW +
        // JPEG" leaves it enabled. A missing or disabled type box disables it as well.
        imageSize->setEnabled(typeEnabled && SelectedText(imageType).toLower() != QLatin1String("raw"));
        break;
    }
    case 1: // Canon
        // Only hidden, never shown again here; for other manufacturers both visibility and enabled
        // state stay as they were.
        imageSize->setVisible(false);
        break;
    default:
        break;
    }
}

void UpdateExposureDelayControl(BRXTGuiStateManager &AManager)
{
    auto *delay = MainControlAs<QComboBox>(AManager, "cbExposureDelay");
    // A filled list is not touched, so whatever enabled state it had before this call stands.
    if (delay && delay->count() == 0)
        SetControlEnabled(delay, false);
}

void UpdateFlashControls(BRXTGuiStateManager &AManager)
{
    SetVisible(AManager, "mnuViewFlash", AManager.InState(gsHasInternalFlash));

    // All three conditions are needed: a connected camera whose flash is down, or one without a
    // built-in flash, disables every box in FlashBoxes.
    const bool usable = !AManager.InState(gsDisconnected) && !AManager.InState(gsInternalFlashDown) &&
                        AManager.InState(gsHasInternalFlash);
    for (const char *name : FlashBoxes) {
        if (QObject *control = MainControl(AManager, name))
            SetControlEnabled(control, usable);
    }

    const auto *flashMode = MainControlAs<QComboBox>(AManager, "cbFlashMode");
    // With no mode selected the boxes keep their visibility; only their enabled state has been
    // updated by now.
    if (!HasSelection(flashMode))
        return;
    const QString mode = SelectedText(flashMode);
    for (const FlashModeLayout &layout : FlashModeLayouts) {
        if (mode != QLatin1String(layout.FMode))
            continue;
        // "Manual", for instance, shows cbFlashManualPower and hides gbFlashCommander and
        // cbFlashTTLComp. A mode without a table row runs through the loop and changes no
        // visibility.
        SetVisible(AManager, layout.FShow, true);
        for (const char *hidden : layout.FHide)
            SetVisible(AManager, hidden, false);
        // The commander group is laid out only after it has been shown and the single-flash boxes
        // are gone.
        if (layout.FCommander)
            LayOutCommanderGroup(AManager);
        return;
    }
}
