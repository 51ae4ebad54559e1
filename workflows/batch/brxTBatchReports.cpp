/*
 * Supplies the fixed table of print menu items and turns an open data set into a table that a
 * report can read.
 */
#include "workflows/batch/brxTBatchReports.h"

#include "platform/dataset/brxTDataSet.h"
#include "workflows/batch/brxTBatchRow.h"

namespace {

// The span from Items() points straight into this array, which lives as long as the program, so
// callers may keep it.
constexpr brxTBatchReports::TItem ReportItems[] = {
    {"mnuPrintDetailPortrait", "Detail - Portrait", "Batch Detail - Portrait.fr3"},
    {"mnuPrintDetailLandscape", "Detail - Landscape", "Batch Detail - Landscape.fr3"},
    {"mnuPrintBarcodesOneColumn", "Barcodes - One Column", "BarcodesOneColumn.fr3"},
    {"mnuPrintBarcodesTwoColumn", "Barcodes - Two Column", "BarcodesTwoColumn.fr3"},
    {"mnuPrintBarcodesThreeColumn", "Barcodes - Three Column", "BarcodesThreeColumn.fr3"},
    {"mnuPrintBarcodesFourPerPage", "Barcodes - Four per Page", "BarcodesFourPerPage.fr3"},
};

} // namespace

std::span<const brxTBatchReports::TItem> brxTBatchReports::Items()
{
    return ReportItems;
}

brxTReportTableSource brxTBatchReports::Rows(brxTDataSet &ADataSet)
{
    // The same list names the table's fields and orders each row's values, so position 0 is JOB, 1
    // is BID and 2 is BD1 in both.
    const QStringList fields = brxTBatchRow::ColumnNames();
    brxTReportTableSource rows(fields);
    // A closed data set gives a table that has its fields but no rows.
    if (!ADataSet.Active())
        return rows;
    for (int row = 0; row < ADataSet.RecordCount(); ++row) {
        QVariantList values;
        for (const QString &field : fields)
            values << ADataSet.Value(row, field);
        rows.AddRow(values);
    }
    return rows;
}
