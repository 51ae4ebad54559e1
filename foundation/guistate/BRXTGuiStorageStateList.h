#pragma once

#include <QString>
#include <QStringList>

// The two rule lists of one designer storage line "full-name;disable-list;;hide-list;".
class BRXTGuiStorageStateList
{
public:
    // Parses the second and fourth fields of a stored line.
    static BRXTGuiStorageStateList FromLine(const QString &ALine);
    // A stored list: names split at commas and blanks, each optionally in double quotes.
    static QStringList ParseList(const QString &AField);
    // The line's first field, the control's full name.
    static QString KeyOf(const QString &ALine);
    // The line of a control: its full name and its two lists.
    static QString BuildLine(const QString &AKey, const QStringList &ADisabled, const QStringList &AHidden);

    QStringList FStateListDisabled;
    QStringList FStateListHidden;
};
