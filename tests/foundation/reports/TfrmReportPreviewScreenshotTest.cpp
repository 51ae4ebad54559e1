/*
 * Opens the report preview as a modal window, grabs its pages as an image and compares single
 * pixels with the fixture's colours. The script goes to AnswerModal before ShowReportPreview is
 * called, because it has to act while that call is still running. Positions are counted on an A4
 * sheet of 210 by 297 millimetres.
 */
#include "foundation/reports/TfrmReportPreview.h"

#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsPanel.h"
#include "platform/report/brxTReportPreview.h"
#include "tests/foundation/reports/ReportWindowsFixture.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/report/PreviewPageProbe.h"
#include "tests/support/report/ReportFixture.h"

#include <QCoreApplication>
#include <QPrintPreviewWidget>
#include <QSlider>

namespace {

using TfrmReportPreviewScreenshot = vtest::ReportWindowsFixture;

TEST_F(TfrmReportPreviewScreenshot, ShowsTheWholeFirstPageWithItsImageAndFilledRectangleUnderTheHeader)
{
    LoadReport(25);
    FDialogs->AnswerModal([](QWidget &AWindow) {
        auto &preview = static_cast<TfrmReportPreview &>(AWindow);
        // Lets pending layout and paint events run first, so that the geometry read below is that
        // of the window as shown.
        QCoreApplication::processEvents();
        // The header bar runs above the pages, the buttons in it.
        const QRect header = preview.pnlHeader->geometry();
        EXPECT_EQ(header.top(), 0);
        EXPECT_LT(header.bottom(), preview.frxPreview->geometry().top());
        EXPECT_TRUE(header.contains(preview.btnFirst->geometry().center()));
        EXPECT_TRUE(preview.tbZoom->isVisible());

        const QImage pages = vtest::GrabWidget(preview.frxPreview->Pages());
        const vtest::PreviewPageProbe page(pages, QSizeF(210, 297), 10);
        // A failed ASSERT leaves only this lambda, which keeps the next line from dereferencing a
        // page that was not found.
        ASSERT_TRUE(page.Page());
        EXPECT_GT(page.Page()->height(), pages.height() * 8 / 10) << "the whole page fills the view";
        EXPECT_TRUE(vtest::PixelIs(pages, page.At(10 + 170, 10 + 9), vtest::FixtureRectColour, 10));
        EXPECT_TRUE(vtest::PixelIs(pages, page.At(10 + 130, 10 + 20 + 12), vtest::FixturePhotoColour, 24));
        // The same photo 4 * 25 = 100 further down, at 142 instead of 42.
        EXPECT_TRUE(vtest::PixelIs(pages, page.At(10 + 130, 10 + 20 + 4 * 25 + 12), vtest::FixturePhotoColour, 24));
        EXPECT_TRUE(vtest::PixelIs(pages, page.At(10 + 100, 10 + 20 + 4 * 25 + 20), Qt::white, 0));
    });
    ASSERT_TRUE(ShowReportPreview(FHost.get(), FSettings, FReport, TemplateFile()));
}

} // namespace
