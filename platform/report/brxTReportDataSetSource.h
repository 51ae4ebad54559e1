#pragma once

#include "platform/report/brxTReportRowSource.h"

#include <QPointer>

class brxTDataSet;

// The rows of an open dataset as a report reads them: every row of its query, by index,
// without moving its current row. Blobs are fetched a page of rows at a time as the report
// paints them, so a preview of a long list costs the pictures of the pages shown.
class brxTReportDataSetSource : public brxTReportRowSource
{
public:
    static constexpr int BlobPageRows = 25;

    explicit brxTReportDataSetSource(brxTDataSet &ADataSet);

    QStringList FieldNames() const override;
    int RowCount() const override;
    QVariant Value(int ARow, int AField) const override;
    QByteArray Blob(int ARow, int AField) const override;

private:
    QPointer<brxTDataSet> FDataSet;
};
