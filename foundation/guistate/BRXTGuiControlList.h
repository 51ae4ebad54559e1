#pragma once

#include "foundation/guistate/BRXTGuiControl.h"

#include <QHash>

#include <vector>

// The managed controls of all open windows under their full names ("frmMain.pnlTop.btnX").
// Entries keep their registration order; a full name may occur more than once. Lookups
// ignore case.
class BRXTGuiControlList
{
public:
    void Clear();
    void Append(BRXTGuiControl AControl);
    // Index of the first entry with that full name, or -1.
    int IndexOf(const QString &AFullName) const;
    // Drops every entry whose full name begins with APrefix (case-sensitive).
    void RemoveByPrefix(const QString &APrefix);

    // Registers the managed controls below AParent, whose full name is AHeirarchy:
    // widgets with Tag 0, 2 or 3 and labels of the two skinned label classes; the children
    // of every widget are walked whatever its Tag.
    void AddChildren(QWidget *AParent, const QString &AHeirarchy);

    int Count() const { return static_cast<int>(FItems.size()); }
    const BRXTGuiControl &At(int AIndex) const { return FItems.at(static_cast<std::size_t>(AIndex)); }
    const std::vector<BRXTGuiControl> &Items() const { return FItems; }

    // A child's full name below its parent's: an unnamed child takes its parent's name.
    static QString ChildFullName(const QString &AParentFullName, const QString &AChildName);

private:
    void Reindex();

    std::vector<BRXTGuiControl> FItems;
    QHash<QString, int> FFirstIndex; // folded full name -> first index
};
