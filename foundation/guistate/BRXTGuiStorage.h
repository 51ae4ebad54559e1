#pragma once

#include "foundation/guistate/BRXTGuiStorageStateList.h"

#include <QString>

#include <vector>

// The state designer's storage: one rule line per control, as "State.tst" holds them.
// It serves only the designer; refreshes never read it.
class BRXTGuiStorage
{
public:
    struct Entry
    {
        QString FLine;
        BRXTGuiStorageStateList FLists;
    };

    // Replaces the first line whose full name equals AKey (case-sensitive) by a new line
    // appended at the end, or appends one.
    void UpdateStorage(const QString &AKey, const QStringList &AEnable1, const QStringList &AVisible1);
    // Index of the first line with that full name (case-sensitive), or -1.
    int IndexOf(const QString &AKey) const;
    void RemoveAt(int AIndex);
    void Clear() { FEntries.clear(); }

    // Drops the lines of controls without rules ("name;;;;").
    void RemoveLinesWithoutRules();
    // Drops the lines without rules and writes the rest to AFile, replacing it; every line
    // ends with CR LF, UTF-8 without byte-order mark. False when the file cannot be written.
    bool Save(const QString &AFile);
    // Replaces the storage by the lines of AFile that carry rules, in file order. The text
    // may start with a UTF-8 or UTF-16 byte-order mark; without one it is UTF-8 when valid,
    // else Windows-1252. False (storage left empty) when the file cannot be read.
    bool Load(const QString &AFile);

    const std::vector<Entry> &Entries() const { return FEntries; }

    static bool HasNoRules(const QString &ALine) { return ALine.endsWith(QLatin1String(";;;;")); }

private:
    std::vector<Entry> FEntries;
};
