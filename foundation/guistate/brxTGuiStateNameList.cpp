/*
 * Keeps FNames, with the spelling and order of adding, in step with FKeys, the folded keys that
 * answer lookups.
 */
#include "foundation/guistate/brxTGuiStateNameList.h"

bool brxTGuiStateNameList::Add(const QString &AName)
{
    const QString key = Key(AName);
    if (FKeys.contains(key))
        return false;
    FKeys.insert(key);
    FNames.append(AName);
    return true;
}

bool brxTGuiStateNameList::Remove(const QString &AName)
{
    const QString key = Key(AName);
    if (!FKeys.remove(key))
        return false;
    // The stored spelling may differ from AName, so entries are compared by key; Add admits one
    // entry per key, so the first match suffices.
    for (qsizetype i = 0; i < FNames.size(); ++i) {
        if (Key(FNames.at(i)) == key) {
            FNames.removeAt(i);
            break;
        }
    }
    return true;
}

void brxTGuiStateNameList::Clear()
{
    FNames.clear();
    FKeys.clear();
}

bool brxTGuiStateNameList::ContainsAnyKey(const QStringList &AKeys) const
{
    for (const QString &key : AKeys) {
        if (FKeys.contains(key))
            return true;
    }
    return false;
}
