/*
 * Orders rule lists for display and matches stored rules to controls. Every match between a stored
 * line and a control goes through RuleKey, which reduces both full names to window and control, so
 * names that differ only in the panels between them compare equal. The functions keep no state and
 * work only on the lists and storage passed in.
 */
#include "foundation/guistate/brxTStateDesignerLists.h"

#include "foundation/guistate/BRXTGuiControlList.h"
#include "foundation/guistate/BRXTGuiStorage.h"
#include "foundation/guistate/brxTStateManagerBuilder.h"

#include <QSet>

#include <algorithm>

namespace {

qsizetype IndexOf(const QStringList &AList, const QString &AName)
{
    for (qsizetype i = 0; i < AList.size(); ++i) {
        if (AList[i].compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

QStringList brxTStateDesignerLists::FormatList(const QStringList &AAvail, const QStringList &AUsed)
{
    const QLatin1String mark(UnknownMark);
    struct Keyed
    {
        QString FKey;
        QString FName;
    };
    std::vector<Keyed> keyed;
    for (const QString &name : AUsed) {
        const qsizetype index = IndexOf(AAvail, name);
        if (index >= 0) {
            // The position is padded to six digits so that text order equals numeric order: index
            // 2 gives "000002" and sorts before "000010", where plain "10" would come before "2".
            keyed.push_back({QStringLiteral("%1").arg(index, 6, 10, QLatin1Char('0')) + name, name});
        } else {
            // Marked once: a name shown again is not marked again.
            const QString marked = name.startsWith(mark) ? name : mark + name;
            keyed.push_back({marked, marked});
        }
    }
    // Digits sort before the X of the mark, so known names come first and marked ones follow
    // alphabetically. Names with equal keys keep their order from AUsed.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &A, const Keyed &B) {
        return QString::compare(A.FKey, B.FKey, Qt::CaseInsensitive) < 0;
    });
    QStringList result;
    for (const Keyed &k : keyed)
        result << k.FName;
    return result;
}

int brxTStateDesignerLists::SearchControls(const QStringList &AControls, const QString &AText)
{
    const QString text = AText.trimmed().toUpper();
    // The length is taken after trimming: " btn " leaves 3 characters and finds nothing, while
    // "bulb" is searched for.
    if (text.size() <= 3)
        return -1;
    for (qsizetype i = 0; i < AControls.size(); ++i) {
        if (AControls[i].toUpper().contains(text))
            return static_cast<int>(i);
    }
    return -1;
}

QString brxTStateDesignerLists::RuleKey(const QString &AFullName)
{
    return brxTStateManagerBuilder::Target(AFullName).Key();
}

int brxTStateDesignerLists::IndexOfRule(const BRXTGuiStorage &AStorage, const QString &AFullName)
{
    const QString key = RuleKey(AFullName);
    const std::vector<BRXTGuiStorage::Entry> &entries = AStorage.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The stored name is reduced as well, since a line may have been written under a longer
        // full name.
        if (RuleKey(BRXTGuiStorageStateList::KeyOf(entries[i].FLine)) == key)
            return static_cast<int>(i);
    }
    return -1;
}

bool brxTStateDesignerLists::IsManaged(const BRXTGuiControlList &AControls, const QString &AStoredName)
{
    const QString key = RuleKey(AStoredName);
    const std::vector<BRXTGuiControl> &items = AControls.Items();
    return std::any_of(items.cbegin(), items.cend(),
                       [&key](const BRXTGuiControl &AControl) { return RuleKey(AControl.FCtlFullName) == key; });
}

QStringList brxTStateDesignerLists::ListNotInCurrent(const BRXTGuiStorage &AStorage,
                                                     const BRXTGuiControlList &AControls)
{
    // The keys are collected once, so each stored line costs one hash lookup instead of a pass
    // over all controls.
    QSet<QString> managed;
    for (const BRXTGuiControl &control : AControls.Items())
        managed.insert(RuleKey(control.FCtlFullName));
    QStringList names;
    for (const BRXTGuiStorage::Entry &entry : AStorage.Entries()) {
        const QString name = BRXTGuiStorageStateList::KeyOf(entry.FLine);
        if (!managed.contains(RuleKey(name)))
            names << name;
    }
    return names;
}
