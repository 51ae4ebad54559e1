#pragma once

#include "platform/report/brxTReportRowSource.h"

#include <QList>
#include <QString>

class QSqlQuery;

// Rows kept in memory: filled by the caller row by row, or read from an executed query.
class brxTReportTableSource : public brxTReportRowSource
{
public:
    explicit brxTReportTableSource(QStringList AFieldNames = {});

    // Reads every remaining row of an executed query, its columns as fields. Blob columns
    // come along as bytes.
    static brxTReportTableSource FromQuery(QSqlQuery &AQuery);

    // A row shorter than the field list reads as null in the missing fields.
    void AddRow(QVariantList AValues);
    void Clear() { FRows.clear(); }

    QStringList FieldNames() const override { return FFieldNames; }
    int RowCount() const override { return static_cast<int>(FRows.size()); }
    QVariant Value(int ARow, int AField) const override;

private:
    QStringList FFieldNames;
    QList<QVariantList> FRows;
};
