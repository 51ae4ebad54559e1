// The batch report templates over the rows of the Data grid: every template loads and
// prints every row, and the barcode sheets, exported to PDF and rendered, scan back to
// every BID.

#include "platform/report/brxTReport.h"
#include "platform/report/brxTReportPdfExport.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"
#include "tests/support/report/PdfTools.h"
#include "tests/workflows/batch/BatchFixture.h"
#include "workflows/batch/brxTBatchReports.h"
#include "workflows/batch/brxTBatchSetup.h"
#include "workflows/batch/brxTBatchShooting.h"

#include <gtest/gtest.h>

namespace {

// FBIDs holds the BIDs put into the database, sorted, and is what the grid rows and the printed
// output are compared with.
class BatchReports : public vtest::BatchFixture
{
protected:
    void SetUp() override
    {
        for (int i = 1; i <= 10; ++i) {
            // The number is padded to three digits, giving SCH078-001 to SCH078-010, so that
            // sorting as text keeps the numeric order.
            const QString bid = QStringLiteral("SCH078-%1").arg(i, 3, 10, QLatin1Char('0'));
            FBIDs << bid;
            AddRow(QStringLiteral("SCH078"), bid, {QStringLiteral("Specimen %1").arg(i), QStringLiteral("Drawer %1").arg(i)});
        }
        // A short BID has wide bars, which need the widest quiet zones.
        FBIDs << QStringLiteral("b/7 x") << QStringLiteral("7");
        AddRow(QStringLiteral("SCH078"), QStringLiteral("b/7 x"), {QStringLiteral("Grüße")});
        AddRow(QStringLiteral("SCH078"), QStringLiteral("7"));
        // QString sorts by character code: "7" comes first, then the SCH078 codes, then "b/7 x".
        // The grid is expected to start with the same BID.
        FBIDs.sort();
        ASSERT_TRUE(FShooting->BatchSetConnection());
        ASSERT_TRUE(FShooting->Setup().LoadInternalSetup());
    }

    // The template exported to a PDF over the grid's rows.
    QString Export(const QString &ATemplate)
    {
        // The report is given the address of these rows, so they are declared before it and
        // outlive both preparing and exporting.
        const brxTReportTableSource rows = brxTBatchReports::Rows(FShooting->Setup().qrySetup());
        brxTReport report;
        EXPECT_TRUE(report.LoadFromFile(QStringLiteral(VANTORIX_SOURCE_DIR "/data/reports/") + ATemplate))
            << report.ErrorText().toStdString();
        report.SetRowSource(QLatin1String(brxTBatchReports::SourceName), &rows);
        // EXPECT is used throughout because ASSERT cannot be used in a function that returns a
        // value. After a failure the path is still returned.
        EXPECT_TRUE(report.PrepareReport()) << report.ErrorText().toStdString();
        brxTReportPdfExport pdf;
        // Every export writes to the same file name, so a caller has to read the PDF before
        // exporting the next template.
        pdf.FFileName = FFolder.File(QStringLiteral("out.pdf"));
        EXPECT_TRUE(pdf.Export(report)) << pdf.ErrorText().toStdString();
        return pdf.FFileName;
    }

    vtest::TempFolder FFolder;
    QStringList FBIDs;
};

TEST_F(BatchReports, TheRowsCarryEveryFieldTheTemplatesRead)
{
    const brxTReportTableSource rows = brxTBatchReports::Rows(FShooting->Setup().qrySetup());
    EXPECT_EQ(rows.FieldNames(), QStringList({"JOB", "BID", "BD1", "BD2", "BD3", "BD4", "BD5", "BD6", "BD7",
                                              "BD8", "BD9"}));
    // The test must stop here on a wrong count, because row 0 is read next. Column 0 is JOB and
    // column 1 is BID, as in the field list above.
    ASSERT_EQ(rows.RowCount(), FBIDs.size());
    EXPECT_EQ(rows.Value(0, 1).toString(), FBIDs.first());
    EXPECT_EQ(rows.Value(0, 0).toString(), QStringLiteral("SCH078"));
}

TEST_F(BatchReports, BarcodeSheetsScanBackToEveryBid)
{
    for (const char *name : {"BarcodesOneColumn.fr3", "BarcodesTwoColumn.fr3", "BarcodesThreeColumn.fr3",
                             "BarcodesFourPerPage.fr3"}) {
        SCOPED_TRACE(name);
        const QString pdf = Export(QLatin1String(name));
        QStringList scanned;
        for (int page = 1; page <= vtest::PdfPageCount(pdf); ++page)
            scanned << vtest::DecodeBarcodes(vtest::PdfPageImage(pdf, page, 150));
        // Sorting removes the influence of page layout and decoding order. Since whole lists are
        // compared, a BID that is missing, misread or scanned twice fails the template.
        scanned.sort();
        EXPECT_EQ(scanned, FBIDs);
    }
}

TEST_F(BatchReports, DetailListsPrintEveryRowsValues)
{
    for (const char *name : {"Batch Detail - Portrait.fr3", "Batch Detail - Landscape.fr3"}) {
        SCOPED_TRACE(name);
        const QString text = vtest::PdfText(Export(QLatin1String(name)));
        for (const QString &bid : std::as_const(FBIDs))
            EXPECT_TRUE(text.contains(bid)) << bid.toStdString();
        // "Drawer 10" occurs only in the tenth row's BD2, so it shows that descriptions are
        // printed too, and "Grüße" that letters outside ASCII can be read back from the PDF.
        EXPECT_TRUE(text.contains(QStringLiteral("Drawer 10")));
        EXPECT_TRUE(text.contains(QStringLiteral("Grüße")));
    }
}

} // namespace
