/*
 * Checks the state of the preview widget rather than its picture: page count, current page,
 * outline, paper orientation, zoom and locking. A fixture holds rows, report and preview together,
 * and its helper loads, binds and shows them, more than once in some tests. Pages are numbered
 * from 1 and outline rows from 0, and the two must move together.
 */
#include "platform/report/brxTReportPreview.h"

#include "platform/report/brxTReport.h"
#include "tests/support/report/ReportFixture.h"

#include <QListWidget>
#include <QPrintPreviewWidget>

#include <gtest/gtest.h>

namespace {

class brxTReportPreviewTest : public ::testing::Test
{
protected:
    // A failed ASSERT in here leaves only this helper, not the test that called it; the test goes
    // on with its own checks.
    void Show(int ARows, const QString &ATemplate = QStringLiteral("Rows - Detail.fr3"))
    {
        // Assigned in place, so the address the report got from an earlier call stays valid.
        FRows = vtest::FixtureRows(ARows);
        ASSERT_TRUE(FReport.LoadFromFile(vtest::FixtureTemplate(ATemplate)));
        FReport.SetRowSource(QStringLiteral("frxDBDataset1"), &FRows);
        FPreview.resize(800, 600);
        FPreview.SetReport(&FReport);
        ASSERT_TRUE(FPreview.ShowReport()) << FReport.ErrorText().toStdString();
    }

    // The report uses the rows and the preview uses the report, so the preview is declared last
    // and destroyed first.
    brxTReportTableSource FRows;
    brxTReport FReport;
    brxTReportPreview FPreview;
};

TEST_F(brxTReportPreviewTest, ShowsThePreparedPagesWithAnOutline)
{
    Show(25);
    EXPECT_EQ(FPreview.PageCount(), 3);
    EXPECT_EQ(FPreview.PageNo(), 1);
    EXPECT_EQ(FPreview.Outline()->count(), 3);
    EXPECT_EQ(FPreview.Outline()->width(), brxTReportPreview::OutlineWidth);
    EXPECT_EQ(FPreview.Outline()->currentRow(), 0);
}

TEST_F(brxTReportPreviewTest, ShowsThePagesOnTheTemplatesPaper)
{
    Show(25);
    EXPECT_EQ(FPreview.Pages()->orientation(), QPageLayout::Portrait);
    // Shown again in the same preview, so the paper has to follow the new template and not stay as
    // first set.
    Show(9, QStringLiteral("Labels - Landscape.fr3"));
    EXPECT_EQ(FPreview.PageCount(), 3);
    EXPECT_EQ(FPreview.Pages()->orientation(), QPageLayout::Landscape);
}

TEST_F(brxTReportPreviewTest, NavigatesWithinThePages)
{
    Show(25);
    std::vector<int> changed;
    // Connected after the report is shown, so the list holds only the moves made below.
    QObject::connect(&FPreview, &brxTReportPreview::PageChanged, [&](int APage) { changed.push_back(APage); });
    struct TStep
    {
        void (brxTReportPreview::*FMove)();
        int FPage;
    };
    // Next on the last page and Prior on the first stay where they are, so six moves give four
    // signals.
    const std::vector<TStep> steps = {
        {&brxTReportPreview::Next, 2}, {&brxTReportPreview::Last, 3},  {&brxTReportPreview::Next, 3},
        {&brxTReportPreview::Prior, 2}, {&brxTReportPreview::First, 1}, {&brxTReportPreview::Prior, 1},
    };
    for (const TStep &step : steps) {
        (FPreview.*step.FMove)();
        EXPECT_EQ(FPreview.PageNo(), step.FPage);
        EXPECT_EQ(FPreview.Outline()->currentRow(), step.FPage - 1);
    }
    EXPECT_EQ(changed, (std::vector<int>{2, 3, 2, 1})); // staying put is no change

    // The link works both ways: choosing outline row 2 brings up page 3.
    FPreview.Outline()->setCurrentRow(2); // a click in the outline
    EXPECT_EQ(FPreview.PageNo(), 3);
}

TEST_F(brxTReportPreviewTest, ZoomsByFactorOrToTheWholePage)
{
    Show(25);
    FPreview.SetZoom(0.1);
    EXPECT_DOUBLE_EQ(FPreview.Zoom(), 0.1);
    // Setting a factor ends the whole-page fit, which returns only when asked for.
    EXPECT_FALSE(FPreview.IsWholePage());
    FPreview.SetZoom(3.0);
    EXPECT_DOUBLE_EQ(FPreview.Zoom(), 3.0);
    FPreview.ZoomWholePage();
    EXPECT_TRUE(FPreview.IsWholePage());
}

TEST_F(brxTReportPreviewTest, LocksCountAndAlwaysRelease)
{
    Show(3);
    {
        // The lock lasts as long as its object, so the blocks decide when it ends. When the inner
        // one ends, the outer still holds, and the widget must stay disabled until the count is
        // back to zero.
        brxTReportPreview::TLock outer(FPreview);
        EXPECT_TRUE(FPreview.IsLocked());
        EXPECT_FALSE(FPreview.isEnabled());
        {
            brxTReportPreview::TLock inner(FPreview);
        }
        EXPECT_TRUE(FPreview.IsLocked());
    }
    EXPECT_FALSE(FPreview.IsLocked());
    EXPECT_TRUE(FPreview.isEnabled());
}

TEST_F(brxTReportPreviewTest, NoRowsOrAFailedPrepareShowNoPages)
{
    Show(0);
    EXPECT_EQ(FPreview.PageCount(), 0);
    // 0 stands for no page, and moving on from there must not invent page 1.
    EXPECT_EQ(FPreview.PageNo(), 0);
    FPreview.Next();
    EXPECT_EQ(FPreview.PageNo(), 0);

    Show(4);
    EXPECT_EQ(FPreview.PageCount(), 1);
    // Without rows the report can no longer be prepared. The page shown just before has to go,
    // from the outline as well.
    FReport.SetRowSource(QStringLiteral("frxDBDataset1"), nullptr);
    EXPECT_FALSE(FPreview.ShowReport());
    EXPECT_EQ(FPreview.PageCount(), 0);
    EXPECT_EQ(FPreview.Outline()->count(), 0);
}

} // namespace
