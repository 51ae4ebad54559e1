#include "platform/report/brxTReportTableSource.h"

#include <QSqlQuery>
#include <QSqlRecord>

brxTReportTableSource::brxTReportTableSource(QStringList AFieldNames) : FFieldNames(std::move(AFieldNames)) {}

brxTReportTableSource brxTReportTableSource::FromQuery(QSqlQuery &AQuery)
{
    const QSqlRecord record = AQuery.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    brxTReportTableSource source(names);
    // A query positioned on its first row (as callers leave it after "go to the first
    // row") starts there; one before it moves on.
    if (!AQuery.isValid())
        AQuery.next();
    for (; AQuery.isValid(); AQuery.next()) {
        QVariantList row;
        row.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            row << AQuery.value(i);
        source.AddRow(std::move(row));
    }
    return source;
}

void brxTReportTableSource::AddRow(QVariantList AValues)
{
    FRows.append(std::move(AValues));
}

QVariant brxTReportTableSource::Value(int ARow, int AField) const
{
    if (ARow < 0 || ARow >= FRows.size())
        return {};
    return FRows.at(ARow).value(AField);
}
