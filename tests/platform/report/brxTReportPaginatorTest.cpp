/*
 * Checks how rows are spread over pages and where each band lands, without painting anything. Most
 * tests build a small template in memory, paginate a number of rows and pick the data bands out of
 * the resulting pages; the last one reads a fixture template from file. Positions are in
 * millimetres from the inner corner of the margins, and row numbers start at 0 and run on through
 * the whole report.
 */
#include "platform/report/brxTReportPaginator.h"

#include "platform/report/brxTReportTemplateReader.h"
#include "tests/support/report/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

// A4 portrait, 10 mm margins: 190 x 277 mm inside.
brxTReportTemplate Template(int AColumns, double AGap, bool ADownFirst, double AHeight, int ARowsPerPage = 0)
{
    brxTReportTemplate t;
    // Header and footer take 17 + 10 = 27 mm of the 277 mm. The expected positions below depend on
    // these two heights.
    t.FPageHeader = {true, 17, {}};
    t.FPageFooter = {true, 10, {}};
    t.FData.FPresent = true;
    t.FData.FColumns = AColumns;
    t.FData.FColumnGap = AGap;
    t.FData.FDownFirst = ADownFirst;
    t.FData.FHeight = AHeight;
    t.FData.FRowsPerPage = ARowsPerPage;
    return t; // 250 mm left for data
}

// The result points into the page's own bands, so the page must outlive it and must not change
// meanwhile.
std::vector<const brxTReportPlacedBand *> DataBands(const brxTReportPage &APage)
{
    std::vector<const brxTReportPlacedBand *> bands;
    for (const brxTReportPlacedBand &band : APage.FBands) {
        if (band.FKind == brxTReportBandKind::Data)
            bands.push_back(&band);
    }
    return bands;
}

TEST(brxTReportPaginator, NoRowsGiveNoPages)
{
    // Without rows there is not even a page with only header and footer.
    EXPECT_TRUE(brxTReportPaginator::Paginate(Template(1, 0, false, 25), 0).empty());
}

// The first four fields are the input, the last two the expected result.
struct TCount
{
    int FColumns;
    double FHeight;
    int FRowsPerPage;
    int FRows;
    int FPerPage;
    int FPages;
};

TEST(brxTReportPaginator, CountsPagesFromBandsColumnsAndRows)
{
    // A height of 0 leaves the band height to be worked out from the rows per page, which count
    // lines and not records: 2 lines of 2 columns take 4 rows, so 9 rows need 3 pages. In the last
    // case three bands of 250 / 3 mm must still fit, although the division leaves a rounding error
    // that could otherwise push the third onto the next page.
    const std::vector<TCount> cases = {
        {1, 25, 0, 25, 10, 3},  // 250 / 25 = 10 a page
        {1, 25, 0, 10, 10, 1},  // exactly one page
        {1, 25, 0, 11, 10, 2},
        {1, 26, 0, 25, 9, 3},   // 250 / 26 = 9.6: 9 a page
        {2, 50, 0, 25, 10, 3},  // 5 lines of 2
        {3, 50, 0, 16, 15, 2},  // 5 lines of 3
        {2, 0, 2, 9, 4, 3},     // four labels a page
        {1, 0, 1, 3, 1, 3},     // one row a page
        {1, 250 / 3.0, 0, 7, 3, 3}, // fits to the micrometre
    };
    for (const TCount &c : cases) {
        SCOPED_TRACE(testing::Message() << c.FColumns << " columns, height " << c.FHeight << ", rows a page "
                                        << c.FRowsPerPage << ", " << c.FRows << " rows");
        const brxTReportTemplate t = Template(c.FColumns, 5, false, c.FHeight, c.FRowsPerPage);
        EXPECT_EQ(brxTReportPaginator::RowsPerPage(t), c.FPerPage);
        const std::vector<brxTReportPage> pages = brxTReportPaginator::Paginate(t, c.FRows);
        ASSERT_EQ(static_cast<int>(pages.size()), c.FPages);
        // The sum over all pages shows that no row is lost or placed twice where a page breaks.
        int rows = 0;
        for (const brxTReportPage &page : pages)
            rows += static_cast<int>(DataBands(page).size());
        EXPECT_EQ(rows, c.FRows);
    }
}

TEST(brxTReportPaginator, PlacesHeaderAndFooterOnEveryPageAroundTheRows)
{
    const std::vector<brxTReportPage> pages = brxTReportPaginator::Paginate(Template(1, 0, false, 25), 12);
    ASSERT_EQ(pages.size(), 2u);
    for (size_t p = 0; p < pages.size(); ++p) {
        const brxTReportPage &page = pages[p];
        EXPECT_EQ(page.FBands.front().FKind, brxTReportBandKind::PageHeader);
        EXPECT_EQ(page.FBands.front().FRect, QRectF(0, 0, 190, 17));
        EXPECT_EQ(page.FBands.front().FRow, static_cast<int>(p) * 10); // the page's first row
        EXPECT_EQ(page.FBands.back().FKind, brxTReportBandKind::PageFooter);
        // The footer stands at 277 - 10 = 267 mm on both pages, though the second has only two
        // rows; it does not move up behind the last one.
        EXPECT_EQ(page.FBands.back().FRect, QRectF(0, 267, 190, 10));
    }
    const auto second = DataBands(pages[1]);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]->FRow, 10);
    // The row number runs on from the first page, while the position starts again right below the
    // header. The next band follows at 17 + 25 = 42 mm.
    EXPECT_EQ(second[0]->FRect, QRectF(0, 17, 190, 25));
    EXPECT_EQ(second[1]->FRect, QRectF(0, 42, 190, 25));
}

TEST(brxTReportPaginator, FillsColumnsAcrossOrDown)
{
    // Three columns of 60 mm with 5 mm gaps; bands of 100 mm: two lines a page.
    const std::vector<brxTReportPage> acrossPages = brxTReportPaginator::Paginate(Template(3, 5, false, 100), 5);
    const std::vector<brxTReportPage> downPages = brxTReportPaginator::Paginate(Template(3, 5, true, 100), 5);
    ASSERT_EQ(acrossPages.size(), 1u);
    ASSERT_EQ(downPages.size(), 1u);
    const auto across = DataBands(acrossPages[0]);
    const auto down = DataBands(downPages[0]);
    // Columns start 60 + 5 = 65 mm apart, and the two lines lie at 17 and 117 mm. Row 1 goes to
    // the second column when filling across, but below row 0 when filling down.
    const std::vector<QPointF> acrossAt = {{0, 17}, {65, 17}, {130, 17}, {0, 117}, {65, 117}};
    const std::vector<QPointF> downAt = {{0, 17}, {0, 117}, {65, 17}, {65, 117}, {130, 17}};
    ASSERT_EQ(across.size(), 5u);
    ASSERT_EQ(down.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(across[i]->FRow, static_cast<int>(i));
        EXPECT_EQ(across[i]->FRect.topLeft(), acrossAt[i]);
        EXPECT_DOUBLE_EQ(across[i]->FRect.width(), 60);
        EXPECT_EQ(down[i]->FRect.topLeft(), downAt[i]);
    }
}

TEST(brxTReportPaginator, LaysOutFourLabelsALandscapePage)
{
    QString error;
    const auto labels =
        brxTReportTemplateReader::ReadFile(vtest::FixtureTemplate(QStringLiteral("Labels - Landscape.fr3")), &error);
    ASSERT_TRUE(labels) << error.toStdString();
    const std::vector<brxTReportPage> pages = brxTReportPaginator::Paginate(*labels, 9);
    ASSERT_EQ(pages.size(), 3u);
    const auto first = DataBands(pages[0]);
    ASSERT_EQ(first.size(), 4u);
    // 281 x 194 mm inside the margins: columns of 137.5 mm, 6 mm apart; rows of 97 mm.
    const std::vector<QRectF> expected = {
        {0, 0, 137.5, 97}, {143.5, 0, 137.5, 97}, {0, 97, 137.5, 97}, {143.5, 97, 137.5, 97}};
    for (size_t i = 0; i < 4; ++i) {
        // The sizes are worked out, for instance (281 - 6) / 2 = 137.5 mm for a column, so they
        // are compared within a small tolerance.
        EXPECT_NEAR(first[i]->FRect.x(), expected[i].x(), 1e-9);
        EXPECT_NEAR(first[i]->FRect.y(), expected[i].y(), 1e-9);
        EXPECT_NEAR(first[i]->FRect.width(), expected[i].width(), 1e-9);
        EXPECT_NEAR(first[i]->FRect.height(), expected[i].height(), 1e-9);
    }
    // Nine rows at four a page leave one label for the last page.
    EXPECT_EQ(DataBands(pages[2]).size(), 1u);
}

} // namespace
