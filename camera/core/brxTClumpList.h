#pragma once

#include "camera/core/brxTResValListAddon.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A result list whose entries may each carry the camera's own value index: the texts go
// to a combo box, the index goes back to the camera when the user picks one.
class brxTClumpList
{
public:
    struct Entry
    {
        QString FText;
        std::optional<brxTResValListAddon> FAddon;

        bool operator==(const Entry &) const = default;
    };

    void Add(const QString &AText, std::optional<brxTResValListAddon> AAddon = std::nullopt);
    void Clear() { FEntries.clear(); }
    int Count() const { return static_cast<int>(FEntries.size()); }
    bool IsEmpty() const { return FEntries.isEmpty(); }
    const Entry &At(int AIndex) const { return FEntries.at(AIndex); }
    QStringList Texts() const;

    bool operator==(const brxTClumpList &) const = default;

private:
    QList<Entry> FEntries;
};

// The value index of entry AIndex: -1 outside the list, the index itself for an entry
// without an addon.
qint32 GetResValListClumpValInt(const brxTClumpList &AStrings, int AIndex);

// The position of the first entry tagged AValInt, -1 when none is.
int FindResValListClumpValInt(const brxTClumpList &AStrings, qint32 AValInt);

void ClearResValListClumps(brxTClumpList &AStrings);
