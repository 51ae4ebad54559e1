/*
 * Takes fixture templates through the whole report path and inspects what comes out: load, bind
 * rows, prepare, then export to PDF or print. Most tests start from a prepared report and read the
 * resulting PDF back as text, document properties or a page image. The rest provoke failures and
 * check both the message and that no file is created or overwritten. Printing goes to a QPrinter
 * in PDF mode, so its pages can be read the same way as exported ones.
 */
#include "platform/report/brxTReport.h"
#include "platform/report/brxTReportPdfExport.h"

#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/report/PdfTools.h"
#include "tests/support/report/ReportFixture.h"

#include <QFile>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

using vtest::FixtureCode;
using vtest::FixtureName;

// The data set name the fixture templates refer to; rows bound under another name would not be
// found when the report is prepared.
const QString Rows = QStringLiteral("frxDBDataset1");

// The fixture template over ARows fixture rows, prepared.
class PreparedReport
{
public:
    PreparedReport(const QString &ATemplate, int ARows) : FRows(vtest::FixtureRows(ARows))
    {
        // The ASSERT macros return from the function and cannot be used in a constructor, so a
        // failed load is recorded and the test goes on.
        EXPECT_TRUE(FReport.LoadFromFile(vtest::FixtureTemplate(ATemplate))) << FReport.ErrorText().toStdString();
        FReport.SetRowSource(Rows, &FRows);
        // A fixed time keeps the printed text independent of the clock.
        FReport.SetPrintTime(QDateTime(QDate(2024, 5, 1), QTime(9, 30)));
        // Also succeeds for zero rows, which gives a prepared report with no pages.
        EXPECT_TRUE(FReport.PrepareReport()) << FReport.ErrorText().toStdString();
    }
    brxTReport &operator*() { return FReport; }
    brxTReport *operator->() { return &FReport; }

private:
    // The report is given the address of these rows, so they are declared first and destroyed
    // last.
    brxTReportTableSource FRows;
    brxTReport FReport;
};

QString ExportPdf(brxTReport &AReport, const vtest::TempFolder &AFolder)
{
    brxTReportPdfExport pdf;
    pdf.FFileName = AFolder.File(QStringLiteral("report.pdf"));
    pdf.FAuthor = QStringLiteral("Morvane");
    pdf.FSubject = QStringLiteral("Morvne Report");
    // An ASSERT needs a function that returns void. After a failure the path is still returned,
    // and the checks of the caller fail in turn.
    EXPECT_TRUE(pdf.Export(AReport)) << pdf.ErrorText().toStdString();
    return pdf.FFileName;
}

// Pages of pdftotext's output, split at the form feeds.
QStringList PdfPages(const QString &APdf)
{
    QStringList pages = vtest::PdfText(APdf).split(QLatin1Char('\f'));
    // Each page ends with a form feed, so three pages split into four parts, the last one empty.
    // Only that last part is dropped; a blank page in the middle still counts.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TEST(brxTReportOutput, PdfHoldsThePagesTextsInRowOrderAndPageNumbers)
{
    // 25 rows fill pages of 9, 9 and 7.
    PreparedReport report(QStringLiteral("Rows - Detail.fr3"), 25);
    EXPECT_EQ(report->PreparedPages(), 3); // 9 rows a page
    vtest::TempFolder folder;
    const QString pdf = ExportPdf(*report, folder);

    EXPECT_EQ(vtest::PdfPageCount(pdf), 3);
    const QString size = vtest::PdfInfo(pdf, QStringLiteral("Page size"));
    EXPECT_EQ(size, QStringLiteral("595 x 842 pts (A4)"));
    EXPECT_EQ(vtest::PdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Fixture rows"));
    const QString xmp = vtest::PdfInfo(pdf, QStringLiteral("XMP"));
    EXPECT_TRUE(xmp.contains(QStringLiteral("Morvane"))) << xmp.toStdString();
    EXPECT_TRUE(xmp.contains(QStringLiteral("Morvne Report")));

    const QStringList pages = PdfPages(pdf);
    // Must stop here on a mismatch, because the loops below index the pages directly.
    ASSERT_EQ(pages.size(), 3);
    qsizetype last = -1;
    for (int row = 1; row <= 25; ++row) {
        // Zero-based page of a row: row 9 gives 8 / 9 = 0, row 10 gives 1 and row 25 gives 2.
        const int page = (row - 1) / 9;
        SCOPED_TRACE(row);
        const qsizetype at = pages[page].indexOf(FixtureName(row));
        EXPECT_GE(at, 0) << "row " << row << " on page " << page + 1;
        // The line break after the number keeps "Row 1" from matching "Row 10".
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Row %1\n").arg(row)));
        // Offsets are counted within one page's text, so the first row of a page (1, 10, 19) has
        // no predecessor to compare with.
        if (row % 9 != 1) {
            EXPECT_GT(at, last) << "rows in order";
        }
        last = at;
    }
    for (int page = 1; page <= 3; ++page) {
        EXPECT_TRUE(pages[page - 1].contains(QStringLiteral("Page %1 of 3").arg(page))) << pages[page - 1].toStdString();
        EXPECT_TRUE(pages[page - 1].contains(QStringLiteral("Fixture rows")));
    }
}

TEST(brxTReportOutput, RenderedPageShowsTheBarcodesImagesAndFilledRectangle)
{
    PreparedReport report(QStringLiteral("Rows - Detail.fr3"), 25);
    vtest::TempFolder folder;
    const QString pdf = ExportPdf(*report, folder);
    // Used both to render the page and to turn millimetres into pixels; the two must agree or the
    // probes miss their targets.
    constexpr int dpi = 150;
    const QImage page = vtest::PdfPageImage(pdf, 3, dpi); // rows 19 to 25
    ASSERT_FALSE(page.isNull());

    QStringList expected;
    for (int row = 19; row <= 25; ++row)
        expected << FixtureCode(row);
    // The whole list is compared, so a missing, extra or misplaced barcode fails.
    EXPECT_EQ(vtest::DecodeBarcodes(page), expected);

    const auto at = [](double AX, double AY) { return QPoint(vtest::MmToPixels(AX, dpi), vtest::MmToPixels(AY, dpi)); };
    // Margins 10 mm; header 20 mm; the photo of the first row at 115..145 x 1..23 mm in its band,
    // the header's rectangle at 150..190 x 2..16 mm.
    EXPECT_TRUE(vtest::PixelIs(page, at(10 + 130, 10 + 20 + 12), vtest::FixturePhotoColour, 16));
    // The seventh and last row of the page: its band starts at 10 + 20 + 6 * 25 = 180 mm, and the
    // probe lies 12 mm below that.
    EXPECT_TRUE(vtest::PixelIs(page, at(10 + 130, 10 + 20 + 6 * 25 + 12), vtest::FixturePhotoColour, 16));
    EXPECT_TRUE(vtest::PixelIs(page, at(10 + 130, 10 + 20 + 7 * 25 + 12), Qt::white, 0)) << "no eighth row";
    EXPECT_TRUE(vtest::PixelIs(page, at(10 + 170, 10 + 9), vtest::FixtureRectColour, 2));
}

TEST(brxTReportOutput, LandscapeLabelsPrintFourQrCodesAPage)
{
    PreparedReport report(QStringLiteral("Labels - Landscape.fr3"), 9);
    EXPECT_EQ(report->PreparedPages(), 3);
    vtest::TempFolder folder;
    const QString pdf = ExportPdf(*report, folder);
    EXPECT_EQ(vtest::PdfPageCount(pdf), 3);
    const QString size = vtest::PdfInfo(pdf, QStringLiteral("Page size"));
    EXPECT_EQ(size, QStringLiteral("842 x 595 pts (A4)"));
    // With four labels a page, page 2 holds rows 5 to 8; the ninth row stands alone on page 3.
    EXPECT_EQ(vtest::DecodeBarcodes(vtest::PdfPageImage(pdf, 2, 100)),
              (QStringList{FixtureCode(5), FixtureCode(6), FixtureCode(7), FixtureCode(8)}));
}

// Having no rows is no fault while preparing. It becomes one when output is asked for, and export
// and print then give the same message, the first through the exporter and the second through the
// report.
TEST(brxTReportOutput, AnEmptyRowSourceGivesNoPagesAndNoFile)
{
    PreparedReport report(QStringLiteral("Rows - Detail.fr3"), 0);
    EXPECT_EQ(report->PreparedPages(), 0);
    vtest::TempFolder folder;
    brxTReportPdfExport pdf;
    pdf.FFileName = folder.File(QStringLiteral("empty.pdf"));
    EXPECT_FALSE(pdf.Export(*report));
    EXPECT_EQ(pdf.ErrorText(), QStringLiteral("The report has no pages."));
    EXPECT_FALSE(QFile::exists(pdf.FFileName));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.File(QStringLiteral("printed.pdf")));
    EXPECT_FALSE(report->Print(printer));
    EXPECT_EQ(report->ErrorText(), QStringLiteral("The report has no pages."));
    // A missing file shows that the report refused before it began to paint on the printer.
    EXPECT_FALSE(QFile::exists(printer.outputFileName()));
}

TEST(brxTReportOutput, TemplateAndBindingFaultsAreClearErrors)
{
    vtest::TempFolder folder;
    brxTReportTableSource rows = vtest::FixtureRows(3);
    brxTReport report;
    // Bound once, before any template is loaded. The binding outlives the loads below: the
    // template read from data gets as far as the check of its fields, which needs these rows.
    report.SetRowSource(Rows, &rows);

    EXPECT_FALSE(report.PrepareReport());
    EXPECT_EQ(report.ErrorText(), QStringLiteral("No report template is loaded."));

    const QString missing = folder.File(QStringLiteral("Profile - Detail.fr3"));
    EXPECT_FALSE(report.LoadFromFile(missing));
    EXPECT_EQ(report.ErrorText(), QStringLiteral("The report template \"%1\" does not exist.").arg(missing));
    EXPECT_FALSE(report.IsLoaded());

    // The JSON breaks off after a comma, so the reader meets the end of the text inside the
    // object.
    const QString broken = folder.Write(QStringLiteral("Broken.fr3"), "{\"format\": \"vantorix-report\", ");
    EXPECT_FALSE(report.LoadFromFile(broken));
    EXPECT_TRUE(report.ErrorText().contains(QStringLiteral("is malformed at line 1"))) << report.ErrorText().toStdString();
    // A failed load leaves nothing that could be prepared.
    EXPECT_FALSE(report.PrepareReport());

    // Well formed, so it loads. Field names are compared with the data set only when the report is
    // prepared, and that is where this one fails.
    const QByteArray unknownField = R"({"format": "vantorix-report", "version": 1, "data": {"source": "frxDBDataset1",
        "height": 10, "items": [{"type": "text", "x": 0, "y": 0, "width": 10, "height": 5, "text": "[KEYWORDS]"}]}})";
    ASSERT_TRUE(report.LoadFromData(unknownField, QStringLiteral("Unknown field")));
    EXPECT_FALSE(report.PrepareReport());
    EXPECT_EQ(report.ErrorText(),
              QStringLiteral("The report reads the field \"KEYWORDS\", which the data set \"frxDBDataset1\" does not have."));

    ASSERT_TRUE(report.LoadFromFile(vtest::FixtureTemplate(QStringLiteral("Rows - Detail.fr3"))));
    // A null pointer takes the rows away again, and preparing must name the data set that lacks
    // them.
    report.SetRowSource(Rows, nullptr);
    EXPECT_FALSE(report.PrepareReport());
    EXPECT_EQ(report.ErrorText(), QStringLiteral("The report's data set \"frxDBDataset1\" has no rows bound to it."));
    report.SetRowSource(QStringLiteral("FRXDBDATASET1"), &rows); // names compare without case
    EXPECT_TRUE(report.PrepareReport()) << report.ErrorText().toStdString();
    EXPECT_EQ(report.PreparedPages(), 1);
}

struct TRange
{
    const char *FPageNumbers;
    int FCopies;
    std::vector<int> FPrinted; // the page numbers the PDF shows, in order
};

TEST(brxTReportOutput, PrintsTheChosenPagesAndCopiesOntoAPdfPrinter)
{
    PreparedReport report(QStringLiteral("Rows - Detail.fr3"), 100);
    // 100 rows at 9 a page make 11 full pages and a twelfth with one row.
    ASSERT_EQ(report->PreparedPages(), 12);
    const std::vector<TRange> cases = {
        {"1-12", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"3-5", 1, {3, 4, 5}},
        {"7", 1, {7}},
        {"3-4", 2, {3, 4, 3, 4}}, // the PDF printer makes no copies itself: they are painted again, collated
    };
    for (const TRange &c : cases) {
        SCOPED_TRACE(c.FPageNumbers);
        // A fresh folder for each case, so a PDF left by the previous case cannot pass for this
        // one's output.
        vtest::TempFolder folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.File(QStringLiteral("printed.pdf")));
        // The options belong to the report and last from one print to the next, so each case sets
        // both of them.
        report->PrintOptions().FPageNumbers = QString::fromLatin1(c.FPageNumbers);
        report->PrintOptions().FCopies = c.FCopies;
        ASSERT_TRUE(report->Print(printer)) << report->ErrorText().toStdString();
        const QStringList pages = PdfPages(printer.outputFileName());
        // Counting first catches pages printed beyond the chosen ones. The texts keep their place
        // in the whole report: printing 3-5 shows "Page 3 of 12", not "Page 1 of 3".
        ASSERT_EQ(pages.size(), static_cast<qsizetype>(c.FPrinted.size()));
        for (size_t i = 0; i < c.FPrinted.size(); ++i)
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of 12").arg(c.FPrinted[i]))) << i;
    }
}

TEST(brxTReportOutput, PrintHandsThePrinterNameToThePrinterFactoryUnchanged)
{
    PreparedReport report(QStringLiteral("Rows - Detail.fr3"), 20);
    vtest::TempFolder folder;
    brxTReportPrintOptions seen;
    // Print without an argument gets its printer from this function. It keeps a copy of the
    // options it was given and returns a PDF printer, so the test needs no real device. The locals
    // are captured by reference, so it may be called only while this test runs.
    report->SetPrinterFactory([&](const brxTReportPrintOptions &AOptions) {
        seen = AOptions;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder.File(QStringLiteral("printed.pdf")));
        return printer;
    });
    // The order is printer name, copies, page numbers. The name belongs to no real printer and
    // must still arrive as written, with no fallback to another one.
    report->PrintOptions() = {QStringLiteral("Office Laser (gone)"), 1, QStringLiteral("2-3")};
    ASSERT_TRUE(report->Print()) << report->ErrorText().toStdString();
    EXPECT_EQ(seen.FPrinter, QStringLiteral("Office Laser (gone)"));
    EXPECT_EQ(seen.FPageNumbers, QStringLiteral("2-3"));
    // 20 rows make three pages, so two pages in the file show that the range was applied to the
    // printer the factory made.
    EXPECT_EQ(vtest::PdfPageCount(folder.File(QStringLiteral("printed.pdf"))), 2);
}

TEST(brxTReportOutput, OutputThatCannotBeOpenedIsReported)
{
    PreparedReport report(QStringLiteral("Rows - Detail.fr3"), 5);
    vtest::TempFolder folder;
    // A plain file used as a folder makes the path below impossible to create, whatever rights the
    // user running the test has.
    const QString notAFolder = folder.Write(QStringLiteral("file.txt"), "x");

    brxTReportPdfExport pdf;
    pdf.FFileName = notAFolder + QStringLiteral("/report.pdf");
    EXPECT_FALSE(pdf.Export(*report));
    // Only the start is compared, since the exporter's message may go on after these words; the
    // message from Print further down is compared whole.
    EXPECT_TRUE(pdf.ErrorText().startsWith(QStringLiteral("The file \"%1\" cannot be written").arg(pdf.FFileName)))
        << pdf.ErrorText().toStdString();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf.FFileName);
    EXPECT_FALSE(report->Print(printer));
    EXPECT_EQ(report->ErrorText(), QStringLiteral("The file \"%1\" cannot be written.").arg(pdf.FFileName));

    // A printer the system does not know: the default factory's printer does not open.
    report->SetPrinterFactory({});
    // Empty page numbers ask for all pages, so the printer is the only thing that can fail.
    report->PrintOptions() = {QStringLiteral("No Such Printer"), 1, QString()};
    EXPECT_FALSE(report->Print());
    EXPECT_TRUE(report->ErrorText().contains(QStringLiteral("cannot be opened"))) << report->ErrorText().toStdString();
}

TEST(brxTReportOutput, NothingToExportLeavesAnExistingFileAsItWas)
{
    // The exporter has to look for pages before it opens the file, because opening for writing
    // would already empty it.
    PreparedReport report(QStringLiteral("Rows - Detail.fr3"), 0); // nothing to write
    vtest::TempFolder folder;
    const QString existing = folder.Write(QStringLiteral("kept.pdf"), "earlier report");
    brxTReportPdfExport pdf;
    pdf.FFileName = existing;
    EXPECT_FALSE(pdf.Export(*report));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing the bytes also catches a file that was truncated or replaced, which a check that
    // it exists would miss.
    EXPECT_EQ(file.readAll(), QByteArray("earlier report"));
}

} // namespace
