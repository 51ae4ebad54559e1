/*
 * Checks that the result of a database query can serve as the rows of a report. The fixture fills
 * a test database with three rows, one without a photo, and each test runs the same query on it.
 * The first test compares the table read from the query cell by cell; the second binds such a
 * table to a template, exports it and looks for texts and photos in the PDF.
 */
#include "platform/report/brxTReportTableSource.h"

#include "platform/report/brxTReport.h"
#include "platform/report/brxTReportPdfExport.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/db/TestDatabase.h"
#include "tests/support/report/PdfTools.h"
#include "tests/support/report/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

// Rows of a query as a report's data set, as the profile report binds its print query.
class brxTReportTableSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FConnection.IsOpen()) << FConnection.LastError().toStdString();
        // NO is an SQL keyword and is therefore quoted in each statement. SUB_TYPE 0 makes the
        // photo a binary blob, so its bytes are stored as they are.
        ASSERT_TRUE(FConnection.Execute(QStringLiteral(
            "CREATE TABLE SHOTS (\"NO\" INTEGER NOT NULL, NAME VARCHAR(100), CODE VARCHAR(20), PHOTO BLOB SUB_TYPE 0)")))
            << FConnection.LastError().toStdString();
        const QByteArray photo = vtest::SolidJpeg(vtest::FixturePhotoColour, QSize(60, 44));
        // Inserted from 3 down to 1, so that ascending rows in the result come from the query's
        // ORDER BY and not from the order of insertion.
        for (int row = 3; row >= 1; --row) {
            // One affected row is expected per insert. Row 2 gets a null photo, which the tests
            // need as their case without an image.
            ASSERT_EQ(FConnection.ExecuteRows(QStringLiteral("INSERT INTO SHOTS (\"NO\", NAME, CODE, PHOTO) VALUES (?, ?, ?, ?)"),
                                              {row, vtest::FixtureName(row), vtest::FixtureCode(row),
                                               row == 2 ? QVariant() : QVariant(photo)}),
                      1);
        }
    }

    // Each call runs the query anew and returns it standing before its first row.
    std::optional<QSqlQuery> Query()
    {
        return FConnection.Exec(QStringLiteral("SELECT \"NO\", NAME, CODE, PHOTO FROM SHOTS ORDER BY \"NO\""));
    }

    // The database takes the monitor, and the connection comes from the database, so the three
    // must be declared in this order.
    brxTDBMonitor FMonitor;
    vtest::TestDatabase FDatabase{QStringLiteral("brxSettings"), FMonitor};
    brxTDBConnection FConnection = FDatabase.Connection();
};

TEST_F(brxTReportTableSourceTest, ReadsEveryRowOfAQueryWhereverItStands)
{
    for (const bool positioned : {false, true}) {
        SCOPED_TRACE(positioned ? "on the first row" : "before the first row");
        std::optional<QSqlQuery> query = Query();
        ASSERT_TRUE(query);
        if (positioned) {
            ASSERT_TRUE(query->next()); // callers go to the first row before they print
        }
        // Simply stepping on from the current position would lose row 1 when the query already
        // stands on it.
        const brxTReportTableSource rows = brxTReportTableSource::FromQuery(*query);
        EXPECT_EQ(rows.FieldNames(), (QStringList{"NO", "NAME", "CODE", "PHOTO"}));
        ASSERT_EQ(rows.RowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            // Table rows count from 0, the stored numbers from 1.
            EXPECT_EQ(rows.Value(row, 0).toInt(), row + 1);
            EXPECT_EQ(rows.Value(row, 1).toString(), vtest::FixtureName(row + 1));
        }
        EXPECT_FALSE(rows.Blob(0, 3).isEmpty());
        EXPECT_TRUE(rows.Blob(1, 3).isEmpty());
        // Row 3 is one past the end and gives an invalid value instead of failing.
        EXPECT_FALSE(rows.Value(3, 0).isValid()) << "past the last row";
    }
}

TEST_F(brxTReportTableSourceTest, AQueryBoundReportPrintsItsRowsAndImages)
{
    std::optional<QSqlQuery> query = Query();
    ASSERT_TRUE(query);
    const brxTReportTableSource rows = brxTReportTableSource::FromQuery(*query);
    brxTReport report;
    ASSERT_TRUE(report.LoadFromFile(vtest::FixtureTemplate(QStringLiteral("Rows - Detail.fr3"))));
    // The report gets only the address, so the rows have to live until the export below is done.
    report.SetRowSource(QStringLiteral("frxDBDataset1"), &rows);
    ASSERT_TRUE(report.PrepareReport()) << report.ErrorText().toStdString();
    vtest::TempFolder folder;
    brxTReportPdfExport pdf;
    pdf.FFileName = folder.File(QStringLiteral("shots.pdf"));
    ASSERT_TRUE(pdf.Export(report)) << pdf.ErrorText().toStdString();

    const QString text = vtest::PdfText(pdf.FFileName);
    // A text that is not found gives -1. The first check rules that out for row 1, and the two
    // comparisons after it then fail for a missing row as well as for a misplaced one.
    const qsizetype first = text.indexOf(QStringLiteral("1. ") + vtest::FixtureName(1));
    const qsizetype second = text.indexOf(QStringLiteral("2. ") + vtest::FixtureName(2));
    const qsizetype third = text.indexOf(QStringLiteral("3. ") + vtest::FixtureName(3));
    EXPECT_GE(first, 0) << text.toStdString();
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));

    constexpr int dpi = 100;
    const QImage page = vtest::PdfPageImage(pdf.FFileName, 1, dpi);
    // The photo column is probed at 10 mm margin + 130 mm. The first row starts at 30 mm and each
    // row is 25 mm high, so the probes lie at 42, 67 and 92 mm.
    const auto at = [](double AY) { return QPoint(vtest::MmToPixels(140, dpi), vtest::MmToPixels(AY, dpi)); };
    EXPECT_TRUE(vtest::PixelIs(page, at(30 + 12), vtest::FixturePhotoColour, 16));
    EXPECT_TRUE(vtest::PixelIs(page, at(30 + 25 + 12), Qt::white, 0)) << "a null blob prints no image";
    EXPECT_TRUE(vtest::PixelIs(page, at(30 + 50 + 12), vtest::FixturePhotoColour, 16));
}

} // namespace
