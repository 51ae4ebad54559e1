/*
 * Keeps an in-memory copy of the column names and first row of SHORTCUTS, and writes single chords
 * back to the database. Open fills the copy, and the lookups and Store work from it, so Open has
 * to succeed before they can find a column. AddAskField alters the table but not the copy, so a
 * new column is seen only after the next Open. When Open, AddAskField or Store fails, it returns
 * false through Fail, which leaves the reason for LastError.
 */
#include "workflows/shortcuts/brxTShortcutTable.h"

#include "platform/db/brxTDBTransaction.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {

// Adds the newest column only where it is missing, so it can run at every start.
const char *const AskFieldPatch =
    "EXECUTE BLOCK AS "
    "BEGIN "
    "  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS "
    "                  WHERE RDB$RELATION_NAME = 'SHORTCUTS' AND RDB$FIELD_NAME = 'CYCLE_ASK_TAB')) THEN "
    "    EXECUTE STATEMENT 'ALTER TABLE SHORTCUTS ADD CYCLE_ASK_TAB Varchar(24)'; "
    "END";

} // namespace

brxTShortcutTable::brxTShortcutTable(brxTDBConnection AConnection) : FConnection(std::move(AConnection)) {}

bool brxTShortcutTable::Fail(const QString &AMessage)
{
    FLastError = AMessage;
    return false;
}

// A quote inside the name is doubled, so A"B becomes "A""B" and still reads as one identifier.
QString brxTShortcutTable::Quoted(const QString &AName)
{
    QString quoted = AName;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool brxTShortcutTable::Open()
{
    FColumns.clear();
    FRow.clear();
    FLastError.clear();
    if (!FConnection.IsOpen())
        return Fail(FConnection.LastError());
    auto query = FConnection.Exec(QStringLiteral("SELECT * FROM SHORTCUTS"));
    if (!query)
        return Fail(FConnection.LastError());
    const QSqlRecord record = query->record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    QVariantList row;
    // next() is false both when there is no row and on an error, and only lastError tells the two
    // apart. An empty table is a success that leaves FRow empty.
    if (query->next()) {
        for (int i = 0; i < record.count(); ++i)
            row << query->value(i);
    } else if (query->lastError().isValid()) {
        return Fail(query->lastError().text());
    }
    FColumns = std::move(columns);
    FRow = std::move(row);
    return true;
}

bool brxTShortcutTable::AddAskField()
{
    FLastError.clear();
    if (!FConnection.IsOpen())
        return Fail(FConnection.LastError());
    brxTDBTransaction transaction(FConnection);
    if (!transaction.IsActive() || !FConnection.Execute(QString::fromLatin1(AskFieldPatch)) || !transaction.Commit())
        return Fail(FConnection.LastError());
    return true;
}

int brxTShortcutTable::ColumnIndex(const QString &AName) const
{
    // Starts at 1, so the first column, which Store uses to find the row, can never be picked as a
    // target.
    for (int i = 1; i < FColumns.size(); ++i) {
        if (FColumns[i].compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString brxTShortcutTable::Chord(int AColumn) const
{
    if (AColumn < 0 || AColumn >= FRow.size())
        return {};
    return FRow[AColumn].toString();
}

bool brxTShortcutTable::Store(const QString &AColumn, const QString &AChord)
{
    FLastError.clear();
    const int column = ColumnIndex(AColumn);
    if (column < 0)
        return Fail(QStringLiteral("The table SHORTCUTS has no column %1.").arg(AColumn));
    if (FRow.isEmpty())
        return Fail(QStringLiteral("The table SHORTCUTS has no row."));
    // The names come from the table's own column list; the first row is the one whose
    // first column holds what was read, and only one row is written.
    const QString sql = QStringLiteral("UPDATE SHORTCUTS SET %1 = ? WHERE %2 IS NOT DISTINCT FROM ? ROWS 1")
                            .arg(Quoted(FColumns[column]), Quoted(FColumns[0]));
    brxTDBTransaction transaction(FConnection);
    if (!transaction.IsActive())
        return Fail(FConnection.LastError());
    // The commit is tried only when exactly one row was changed. IS NOT DISTINCT FROM also finds a
    // row whose first column is NULL, which a plain = would not match.
    if (FConnection.ExecuteRows(sql, {AChord, FRow[0]}) != 1 || !transaction.Commit())
        return Fail(FConnection.LastError().isEmpty() ? QStringLiteral("The first row of SHORTCUTS is gone.")
                                                      : FConnection.LastError());
    // Changed only after the commit, so a failure in an earlier step leaves the copy as it was.
    FRow[column] = AChord;
    return true;
}
