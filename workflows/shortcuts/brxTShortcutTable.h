#pragma once

#include "platform/db/brxTDBConnection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The table SHORTCUTS of the settings database: one row whose first column is not a
// shortcut and whose other columns are named after command words, each holding a key chord
// (Varchar(24)) or nothing. Only the first row is read and written.
//
// Column names are taken only from the table's own column list as the database reports
// it, so nothing outside can change what a statement does; chords are bound values.
class brxTShortcutTable
{
public:
    static constexpr const char *TableName = "SHORTCUTS";
    // The newest column; databases made before it get it from AddAskField.
    static constexpr const char *AskColumn = "CYCLE_ASK_TAB";

    explicit brxTShortcutTable(brxTDBConnection AConnection);

    // Reads the columns and the first row ("SELECT * FROM SHORTCUTS"). False when that
    // failed: the table then has no columns.
    bool Open();
    // Adds the column CYCLE_ASK_TAB when the table lacks it; changes nothing otherwise.
    // False when the statement failed.
    bool AddAskField();

    // The columns in table order, the first (not a shortcut) included.
    const QStringList &Columns() const { return FColumns; }
    bool HasColumn(const QString &AName) const { return ColumnIndex(AName) >= 0; }
    // The index of a shortcut column (from the second on) by its name, without regard to
    // case; -1 when there is none.
    int ColumnIndex(const QString &AName) const;
    // The chord held in a column of the first row; empty for NULL or a missing row.
    QString Chord(int AColumn) const;

    // Writes a chord into the named shortcut column of the first row. False when there is
    // no such column or row, or the database refused; the chord held stays as it was.
    bool Store(const QString &AColumn, const QString &AChord);

    QString LastError() const { return FLastError; }
    brxTDBConnection &Connection() { return FConnection; }

private:
    bool Fail(const QString &AMessage);
    static QString Quoted(const QString &AName);

    brxTDBConnection FConnection;
    QStringList FColumns;
    QVariantList FRow; // empty when the table has no row
    QString FLastError;
};
