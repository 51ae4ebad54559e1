/*
 * Copies the current row of a query into a brxTBatchRow and defines the column names and their
 * order, which the import, post and report code also rely on.
 */
#include "workflows/batch/brxTBatchRow.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

std::optional<QString> ColumnValue(const QSqlQuery &AQuery, const QSqlRecord &ARecord, const QString &AName)
{
    // Matches by name without regard to case, and the first match wins. Only an absent column
    // gives nullopt; a null one comes back as empty text through toString().
    for (int i = 0; i < ARecord.count(); ++i) {
        if (ARecord.fieldName(i).compare(AName, Qt::CaseInsensitive) == 0)
            return AQuery.value(i).toString();
    }
    return std::nullopt;
}

} // namespace

const QStringList &brxTBatchRow::ColumnNames()
{
    static const QStringList Names = [] {
        // Importing and posting skip the first name to reach BID, so JOB has to stay in front.
        QStringList names{QStringLiteral("JOB"), QStringLiteral("BID")};
        for (int i = 0; i < DescCount; ++i)
            names << DescColumn(i);
        return names;
    }();
    return Names;
}

QString brxTBatchRow::DescColumn(int AIndex)
{
    return QStringLiteral("BD") + QString::number(AIndex + 1);
}

brxTBatchRow brxTBatchRow::FromQuery(const QSqlQuery &AQuery)
{
    // The query must already stand on a row, as it does after a successful next().
    const QSqlRecord record = AQuery.record();
    brxTBatchRow row;
    row.FJob = ColumnValue(AQuery, record, QStringLiteral("JOB"));
    row.FBID = ColumnValue(AQuery, record, QStringLiteral("BID"));
    for (int i = 0; i < DescCount; ++i)
        row.FDesc[i] = ColumnValue(AQuery, record, DescColumn(i));
    return row;
}
