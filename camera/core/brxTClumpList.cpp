/*
 * Keeps result texts in order with their optional camera value indices; the two lookups translate
 * between a list position and a camera value, in opposite directions.
 */
#include "camera/core/brxTClumpList.h"

void brxTClumpList::Add(const QString &AText, std::optional<brxTResValListAddon> AAddon)
{
    FEntries.append(Entry{AText, AAddon});
}

QStringList brxTClumpList::Texts() const
{
    QStringList texts;
    texts.reserve(FEntries.size());
    for (const Entry &e : FEntries)
        texts.append(e.FText);
    return texts;
}

qint32 GetResValListClumpValInt(const brxTClumpList &AStrings, int AIndex)
{
    if (AIndex < 0 || AIndex >= AStrings.Count())
        return -1;
    const auto &addon = AStrings.At(AIndex).FAddon;
    // With a first entry tagged 7 and a second one untagged, position 0 gives 7 and position 1
    // gives 1, its own index.
    return addon ? addon->FValInt : AIndex;
}

int FindResValListClumpValInt(const brxTClumpList &AStrings, qint32 AValInt)
{
    // An entry without a tag never matches; it cannot stand for a camera value.
    for (int i = 0; i < AStrings.Count(); ++i)
        if (const auto &addon = AStrings.At(i).FAddon; addon && addon->FValInt == AValInt)
            return i;
    return -1;
}

void ClearResValListClumps(brxTClumpList &AStrings)
{
    AStrings.Clear();
}
