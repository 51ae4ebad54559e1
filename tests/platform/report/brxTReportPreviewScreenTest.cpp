/*
 * Takes a picture of the preview widget and checks that the first page's photos and header
 * rectangle appear where the page layout puts them. The widget is shown and its events handled
 * before the page is fitted and grabbed. A probe then finds the paper in the picture and turns
 * page millimetres into pixels.
 */
#include "platform/report/brxTReportPreview.h"

#include "platform/report/brxTReport.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/report/PreviewPageProbe.h"
#include "tests/support/report/ReportFixture.h"

#include <QCoreApplication>
#include <QPrintPreviewWidget>

#include <gtest/gtest.h>

namespace {

TEST(brxTReportPreviewScreen, ShowsTheFixturesImageAndFilledRectangleWhereThePagePutsThem)
{
    brxTReportTableSource rows = vtest::FixtureRows(25);
    brxTReport report;
    ASSERT_TRUE(report.LoadFromFile(vtest::FixtureTemplate(QStringLiteral("Rows - Detail.fr3"))));
    report.SetRowSource(QStringLiteral("frxDBDataset1"), &rows);
    brxTReportPreview preview;
    preview.resize(900, 1000);
    preview.SetReport(&report);
    ASSERT_TRUE(preview.ShowReport());
    preview.show();
    // Lets the widget take its final size first; the whole-page zoom depends on it.
    QCoreApplication::processEvents();
    preview.ZoomWholePage();
    const QImage shot = vtest::GrabWidget(preview.Pages());

    const vtest::PreviewPageProbe page(shot, QSizeF(210, 297), 10);
    // The page may not be found in the picture, and the next line reads its height.
    ASSERT_TRUE(page.Page());
    EXPECT_GT(page.Page()->height(), 600) << "the whole page fills the view's height";
    EXPECT_TRUE(vtest::PixelIs(shot, page.At(10 + 170, 10 + 9), vtest::FixtureRectColour, 8));
    EXPECT_TRUE(vtest::PixelIs(shot, page.At(10 + 130, 10 + 20 + 12), vtest::FixturePhotoColour, 20));
    // The ninth and last row of the page, at 10 + 20 + 8 * 25 + 12 = 242 mm, so the lower part of
    // the paper is checked too.
    EXPECT_TRUE(vtest::PixelIs(shot, page.At(10 + 130, 10 + 20 + 8 * 25 + 12), vtest::FixturePhotoColour, 20));
    EXPECT_TRUE(vtest::PixelIs(shot, page.At(10 + 100, 10 + 5), Qt::white, 0)) << "the header is blank beside the title";
}

} // namespace
