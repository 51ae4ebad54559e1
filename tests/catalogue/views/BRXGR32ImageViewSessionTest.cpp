/*
 * Tests the layer that draws a message in a black bar along the bottom of an image view. The
 * fixture puts the layer on a grey view, and the tests change its settings, grab the view as an
 * image and probe single pixels or count coloured ones. The bar's width and the text itself use
 * two different font sizes, so the expected numbers are measured here with a separate bitmap's
 * font.
 */
#include "catalogue/views/BRXGR32ImageViewSession.h"

#include "platform/gfx32/TImgView32.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

namespace {

const QColor Grey(128, 128, 128);

// How far the black bar reaches along the row just above the bottom edge.
int BarEnd(const QImage &AShot)
{
    // The scan stops at the first pixel that is not pure black, so a letter reaching down into
    // this row would make the bar look shorter.
    const int y = AShot.height() - 2;
    int x = 0;
    while (x < AShot.width() && vtest::ColorNear(AShot.pixelColor(x, y), Qt::black, 0))
        ++x;
    return x;
}

struct TPathBar : ::testing::Test
{
    void SetUp() override
    {
        FView.SetColor(0xFF808080);
        FView.resize(600, 200);
        FLayer = new BRXGR32ImageViewSession(&FView.Layers());
        FLayer->SetColor(0x00FFFF00); // made opaque when drawn
        FLayer->SetMsg(QStringLiteral("[5/12]  /shoot/IMG_0005.jpg"));
    }

    TImgView32 FView;
    BRXGR32ImageViewSession *FLayer = nullptr;
};

TEST_F(TPathBar, MeasuringSizeFollowsTheViewsWidth)
{
    // Each pair is a view width and the font size expected for it. Width 0 still gives 6, the same
    // as 100.
    const int cases[][2] = {{1200, 9}, {600, 8}, {300, 7}, {100, 6}, {2000, 11}, {0, 6}, {500, 7}, {1500, 10}};
    for (const auto &c : cases)
        EXPECT_EQ(BRXGR32ImageViewSession::MeasureFontSize(c[0]), c[1]) << c[0];
}

TEST_F(TPathBar, IsDrawnOnlyWhileShownAndNotHidden)
{
    const struct
    {
        bool FShowPath;
        bool FHide;
        const char *FMsg;
        bool FDrawn;
    } cases[] = {
        {true, false, "[5/12]  /shoot/IMG_0005.jpg", true},
        {false, false, "[5/12]  /shoot/IMG_0005.jpg", false},
        {true, true, "[5/12]  /shoot/IMG_0005.jpg", false},
        {true, false, "", false},
    };
    for (const auto &c : cases) {
        FLayer->SetShowPath(c.FShowPath);
        FLayer->SetHideLayers(c.FHide);
        FLayer->SetMsg(QString::fromLatin1(c.FMsg));
        const QImage shot = vtest::GrabWidget(&FView);
        // The view is 200 pixels high, so row 198 lies inside the bar and row 170 above it.
        EXPECT_EQ(vtest::PixelIs(shot, {2, 198}, Qt::black), c.FDrawn) << c.FShowPath << c.FHide << c.FMsg;
        EXPECT_TRUE(vtest::PixelIs(shot, {2, 170}, Grey)) << "nothing above the bar";
    }
}

TEST_F(TPathBar, TheBarIsAsWideAsTheTextAtTheMeasuringSizeAndTheTextIsDrawnInItsColour)
{
    FLayer->SetShowPath(true);
    for (const int width : {1200, 400}) {
        FView.resize(width, 200);
        const QImage shot = vtest::GrabWidget(&FView);
        TBitmap32 probe(1, 1);
        probe.Font().setPointSize(BRXGR32ImageViewSession::MeasureFontSize(width));
        const int measured = probe.TextWidth(FLayer->Msg());
        // The measured width is already stored, so from here on the probe gives the width of the
        // text as it is drawn.
        probe.Font().setPointSize(BRXGR32ImageViewSession::TextSize);
        EXPECT_EQ(BarEnd(shot), measured + 10) << width;
        // A bar of 24 pixels covers rows 176 to 199, so row 175 must still show the background.
        EXPECT_TRUE(vtest::PixelIs(shot, {2, 200 - 25}, Grey)) << "24 pixels high";
        EXPECT_TRUE(vtest::PixelIs(shot, {measured + 12, 198}, Grey)) << width;
        // The text: yellow pixels on the bar, and none beyond the text's width at size 10
        // (which may reach past the bar on narrow views).
        const int yellow = vtest::CountPixels(shot, QRect(0, 200 - 22, measured + 10, 20), QColor(255, 255, 0), 60);
        EXPECT_GT(yellow, 30) << width;
        const int drawnWidth = probe.TextWidth(FLayer->Msg());
        // Starts two pixels right of the drawn text and takes in the full height of the bar.
        EXPECT_EQ(vtest::CountPixels(shot, QRect(drawnWidth + 2, 200 - 24, width - drawnWidth - 2, 24),
                                     QColor(255, 255, 0), 60),
                  0)
            << width;
    }
}

} // namespace
