/*
 * Drives the viewer with synthetic wheel, move, press and leave events and checks where the
 * picture ends up, at which scale, and which signals report it. Each interactive test starts from
 * a fresh rig whose frame is already fitted, so the expected rectangles follow from that one start
 * position. The events go to the inner view widget; the results are read from the picture layer,
 * the viewer's signals and, in places, a grabbed screenshot. Order matters within a test: fitting
 * has to end before a notch zooms or a drag pans.
 */
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace vtest;

namespace {

// Rectangles are compared as text, so a failed check prints all four edges of both sides.
std::string Text(const TRect &R)
{
    return "(" + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + ","
        + std::to_string(R.Bottom) + ")";
}

// A viewer showing a fitted 960 x 640 frame at (125, 0) 750 x 500, Scale 78.
struct ViewerMouseTest : ::testing::Test
{
    void SetUp() override
    {
        // 640 rows into 500 gives the factor 0.78125, so 960 columns become 750 and (1000 - 750) /
        // 2 leaves 125 on each side. The fatal check stops the test early if this start position
        // is wrong.
        FRig.Show(QuadrantFrame(960, 640));
        ASSERT_EQ(Text(Location()), Text(Rect(125, 0, 875, 500)));
    }

    TImgView32 *View() const { return FRig.Viewer->Image(); }
    BRXGR32BitmapLayer *Layer() const { return FRig.Layer; }
    TRect Location() const { return MakeRect(FRig.Layer->Location()); }
    // (500, 250) is the centre of the view and of the fitted picture, so zooming about either one
    // gives the same rectangle here.
    bool Wheel(int ADelta) { return TurnWheel(View(), QPoint(500, 250), ADelta); }

    TViewerRig FRig;
};

} // namespace

TEST(brxTImageViewerZoomTest, ZoomStepForWidthAndScale)
{
    struct TCase
    {
        int Width;
        float Scale, Step;
    };
    // The pairs sit on both sides of the limits: width 1000 and 1001 at scale 100 give 10 and 7,
    // and the scales 500/501 and 900/901 are tried too. Widths of 0 or less and above 7000 give
    // the plain step of 10.
    const TCase cases[] = {
        {0, 50, 10},       {1000, 100, 10},   {1001, 100, 7},     {2000, 101, 14},  {2500, 500, 10},
        {3500, 501, 12},   {4500, 900, 9},    {5500, 901, 4.8f},  {6000, 150, 2.4f}, {7000, 1000, 4},
        {8000, 50, 10},    {7001, 1001, 10},  {-5, 100, 10},      {960, 0, 10},
    };
    for (const TCase &c : cases)
        EXPECT_FLOAT_EQ(brxTImageViewer::ZoomStepFor(c.Width, c.Scale), c.Step) << c.Width << " at " << c.Scale;
}

TEST_F(ViewerMouseTest, TheFirstNotchEndsFittingAndLaterNotchesZoomAboutTheCentre)
{
    QSignalSpy settings(FRig.Viewer.get(), &brxTImageViewer::OnSettingChange);
    // The first notch is used up by switching fitting off: it counts as handled and leaves scale
    // and position alone.
    EXPECT_TRUE(Wheel(120));
    EXPECT_FALSE(Layer()->FitToWindow());
    ASSERT_EQ(settings.count(), 1);
    EXPECT_EQ(settings.at(0).at(1).toInt(), brxTImageViewer::SettingFitToWindow);
    EXPECT_EQ(Layer()->Scale(), 78.0f) << "the step starts at 0";
    EXPECT_EQ(Text(Location()), Text(Rect(125, 0, 875, 500)));

    // Step 10 x 1: 845 x 563 about the old centre.
    EXPECT_TRUE(Wheel(120));
    EXPECT_EQ(Layer()->Scale(), 88.0f);
    // The edges stay symmetrical about the old centre: 77 + 923 = 1000 and -32 + 532 = 500.
    EXPECT_EQ(Text(Location()), Text(Rect(77, -32, 923, 532)));
    EXPECT_TRUE(Layer()->Adjusting());
    EXPECT_TRUE(Wheel(-120));
    EXPECT_EQ(Layer()->Scale(), 78.0f);
    EXPECT_EQ(settings.count(), 1) << "fitting ended once";

    // The view shows the zoomed picture after the repaint.
    Wheel(120);
    const QImage shot = FRig.Shot();
    // Three pixels right of the new left edge 77 is picture, three pixels left of it is
    // background.
    EXPECT_TRUE(PixelIs(shot, {80, 3}, ColorOf(QuadrantRed), 2));
    EXPECT_TRUE(PixelIs(shot, {74, 3}, QColor(0, 0, 0)));
}

TEST_F(ViewerMouseTest, TheWheelKeepsTheScaleWithin1And999)
{
    // Fitting is switched off directly here, yet the first notch still only sets the step and
    // leaves the scale at 8.
    Layer()->SetFitToWindow(false);
    Layer()->SetScale(8);
    EXPECT_TRUE(Wheel(120)) << "sets the step (10) for a 960-pixel picture";
    EXPECT_EQ(Layer()->Scale(), 8.0f);
    EXPECT_TRUE(Wheel(-120));
    EXPECT_EQ(Layer()->Scale(), 1.0f) << "8 less 10 stops at 1";
    EXPECT_FALSE(Wheel(-120)) << "a notch at 1 is not handled";
    EXPECT_EQ(Layer()->Scale(), 1.0f);
    // At scale 1 a view pixel covers 100 picture pixels, so 3 pixels in from the corner is picture
    // point 300.
    EXPECT_EQ(Layer()->GetScaledPoint(Location().Left + 3, Location().Top + 3), QPoint(300, 300));

    Layer()->SetScale(995);
    // From 995 a step of 4 or more reaches the upper limit, where the scale stops; the next notch
    // is then reported as not handled.
    EXPECT_TRUE(Wheel(120));
    EXPECT_EQ(Layer()->Scale(), 999.0f);
    EXPECT_FALSE(Wheel(120));
    EXPECT_EQ(Layer()->Scale(), 999.0f);
}

TEST_F(ViewerMouseTest, DraggingPansWhileTwentyPixelsStayInView)
{
    Wheel(120); // ends fitting
    MoveMouse(View(), {200, 100});
    EXPECT_NE(Layer()->ScaledMouse(), QPoint(-1, -1)) << "over the picture";
    QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(FRig.Viewer->RealMouse(), QPoint(200, 100));
    MoveMouse(View(), {250, 130}, Qt::LeftButton);
    // The picture moves by the mouse's way since the press: (50, 30) added to (125, 0).
    EXPECT_EQ(Text(Location()), Text(Rect(175, 30, 925, 530)));
    EXPECT_TRUE(FRig.Viewer->Dragging());
    EXPECT_TRUE(Layer()->Adjusting());

    MoveMouse(View(), {1060, 130}, Qt::LeftButton); // left edge would reach 985 > 1000 - 20
    EXPECT_EQ(Text(Location()), Text(Rect(175, 30, 925, 530))) << "refused: stays where it was";
    // The refused move must not count as a new starting point. Measured from the last accepted
    // mouse position, x 250, the way is 800 and 175 + 800 = 975; measured from 1060 it would be
    // -10.
    MoveMouse(View(), {1050, 130}, Qt::LeftButton); // left edge 975
    EXPECT_EQ(Text(Location()), Text(Rect(975, 30, 1725, 530)));
    MoveMouse(View(), {1050, 580}, Qt::LeftButton); // top edge would reach 480 = 500 - 20
    EXPECT_EQ(Text(Location()), Text(Rect(975, 30, 1725, 530)));
    MoveMouse(View(), {1050, 575}, Qt::LeftButton);
    EXPECT_EQ(Text(Location()), Text(Rect(975, 475, 1725, 975)));
    MoveMouse(View(), {500, -5}, Qt::LeftButton); // above the view: ignored
    EXPECT_EQ(Text(Location()), Text(Rect(975, 475, 1725, 975)));
    // Again measured from the last accepted position (1050, 575): -350 and -175 bring (975, 475)
    // to (625, 300).
    MoveMouse(View(), {700, 400}, Qt::LeftButton);
    EXPECT_EQ(Text(Location()), Text(Rect(625, 300, 1375, 800)));

    QSignalSpy clicks(FRig.Viewer.get(), &brxTImageViewer::OnImageLayerSingleClick);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(700, 400));
    EXPECT_EQ(clicks.count(), 0) << "the click that ends a pan raises nothing";
    EXPECT_FALSE(FRig.Viewer->Dragging());
    EXPECT_FALSE(Layer()->Adjusting());

    const QImage shot = FRig.Shot();
    EXPECT_TRUE(PixelIs(shot, {630, 305}, ColorOf(QuadrantRed), 2)) << "the picture's top-left corner";
    EXPECT_TRUE(PixelIs(shot, {620, 305}, QColor(0, 0, 0)));
    EXPECT_TRUE(PixelIs(shot, {630, 295}, QColor(0, 0, 0)));
}

TEST_F(ViewerMouseTest, DraggingAFittedPictureMovesNothing)
{
    // No notch comes first, so fitting is still on and the same gesture that pans elsewhere
    // neither moves the picture nor starts a drag.
    QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(500, 250));
    MoveMouse(View(), {600, 300}, Qt::LeftButton);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(600, 300));
    EXPECT_EQ(Text(Location()), Text(Rect(125, 0, 875, 500)));
    EXPECT_FALSE(FRig.Viewer->Dragging());
}

TEST_F(ViewerMouseTest, ClicksOnThePictureReportPicturePoints)
{
    QSignalSpy moves(FRig.Viewer.get(), &brxTImageViewer::OnImageLayerMouseMove);
    QSignalSpy clicks(FRig.Viewer.get(), &brxTImageViewer::OnImageLayerSingleClick);
    QSignalSpy doubles(FRig.Viewer.get(), &brxTImageViewer::OnImageLayerDblClick);

    // (130, 5) is picture point (5 / 0.78, 5 / 0.78) rounded.
    MoveMouse(View(), {130, 5});
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.at(0).at(2).toInt(), 6);
    EXPECT_EQ(moves.at(0).at(3).toInt(), 6);
    EXPECT_EQ(moves.at(0).at(4).value<TColor32>(), QuadrantRed);
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(130, 5));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(1).toInt(), 6);
    EXPECT_EQ(clicks.at(0).at(2).toInt(), 6);

    // Beside the picture nothing is under the mouse.
    MoveMouse(View(), {50, 250});
    EXPECT_EQ(moves.last().at(2).toInt(), -1);
    EXPECT_EQ(moves.last().at(3).toInt(), -1);
    // The press lands left of the picture's edge at 125, so the click count stays at 1.
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(50, 250));
    EXPECT_EQ(clicks.count(), 1);

    // A double click: the first release clicks, the double click reports its point.
    MoveMouse(View(), {870, 495});
    QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(870, 495));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(870, 495));
    QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(870, 495));
    QTest::mouseDClick(View(), Qt::LeftButton, {}, QPoint(870, 495));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(870, 495));
    // The first release adds the second click; the release after the double click adds none.
    EXPECT_EQ(clicks.count(), 2);
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles.at(0).at(1).toInt(), 955); // (870 - 125) / 0.78
    EXPECT_EQ(doubles.at(0).at(2).toInt(), 635); // 495 / 0.78

    // Leaving the view forgets the point: a click after it raises nothing.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(View(), &leave);
    EXPECT_EQ(Layer()->ScaledMouse(), QPoint(-1, -1));
    // (300, 300) lies over the picture, but no move has followed the leave event, so there is no
    // stored point to report.
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(clicks.count(), 2);
}
