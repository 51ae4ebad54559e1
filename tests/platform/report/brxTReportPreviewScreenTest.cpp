#include "platform/report/brxTReportPreview.h"

#include "platform/report/brxTReport.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/report/ReportFixture.h"

#include <QCoreApplication>
#include <QPrintPreviewWidget>

#include <gtest/gtest.h>

namespace {

// The run of white pixels through APoint along one line of the image.
std::pair<int, int> WhiteRun(const QImage &AImage, QPoint APoint, bool AVertical)
{
    const auto white = [&](int AAt) {
        const QPoint p = AVertical ? QPoint(APoint.x(), AAt) : QPoint(AAt, APoint.y());
        return AImage.rect().contains(p) && AImage.pixel(p) == qRgb(255, 255, 255);
    };
    int from = AVertical ? APoint.y() : APoint.x();
    int to = from;
    while (white(from - 1))
        --from;
    while (white(to + 1))
        ++to;
    return {from, to};
}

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
    QCoreApplication::processEvents();
    preview.ZoomWholePage();
    const QImage shot = vtest::GrabWidget(preview.Pages());

    // The page is the white area around the middle of the view: find its edges along the
    // left margin (always blank), then scale millimetres to the page's pixels.
    const QPoint middle(shot.width() / 2, shot.height() / 2);
    const auto [left, right] = WhiteRun(shot, QPoint(middle.x(), shot.height() / 2 - 1), false);
    (void)right;
    const int marginX = left + 3;
    const auto [top, bottom] = WhiteRun(shot, QPoint(marginX, middle.y()), true);
    const double perMm = (bottom - top + 1) / 297.0;
    ASSERT_GT(perMm, 2.0) << "the page fills the view";
    const auto at = [&](double AX, double AY) {
        return QPoint(left + static_cast<int>(AX * perMm), top + static_cast<int>(AY * perMm));
    };
    EXPECT_TRUE(vtest::PixelIs(shot, at(10 + 170, 10 + 9), vtest::FixtureRectColour, 8));
    EXPECT_TRUE(vtest::PixelIs(shot, at(10 + 130, 10 + 20 + 12), vtest::FixturePhotoColour, 20));
    EXPECT_TRUE(vtest::PixelIs(shot, at(10 + 130, 10 + 20 + 8 * 25 + 12), vtest::FixturePhotoColour, 20));
    EXPECT_TRUE(vtest::PixelIs(shot, at(10 + 100, 10 + 5), Qt::white, 0)) << "the header is blank beside the title";
}

} // namespace
