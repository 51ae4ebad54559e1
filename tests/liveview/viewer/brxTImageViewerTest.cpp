/*
 * Checks what the viewer draws and how it maps points, mostly by handing a sample frame to a rig,
 * grabbing the view and probing single pixels. The sample frames encode their own coordinates or
 * quadrants, so a probed colour tells which part of the picture landed there. Settings made before
 * the frame is shown take part in its first layout; later ones are seen by grabbing the view
 * again. Further tests cover the layer stack of a new viewer, the colours it takes from a skin and
 * the signal for changed settings.
 */
#include "liveview/motion/BRXGR32OverlayMotionDetect.h"
#include "liveview/overlays/BRXGR32OverlayDBImage.h"
#include "liveview/overlays/BRXGR32OverlayEdges.h"
#include "liveview/overlays/BRXGR32OverlayFocus.h"
#include "liveview/overlays/BRXGR32OverlayFocusPad.h"
#include "liveview/overlays/BRXGR32OverlayGrid.h"
#include "liveview/overlays/BRXGR32OverlayHistogram.h"
#include "liveview/overlays/BRXGR32OverlayHistogramInner.h"
#include "liveview/overlays/BRXGR32OverlayHistogramOuter.h"
#include "liveview/overlays/BRXGR32OverlayOnionSkin.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/overlays/BRXGR32OverlayVirtHorizon.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ThemeFolder.h"

#include "foundation/skin/BRXTsSkinManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>

#include <cstdlib>

using namespace vtest;

namespace {

// Exact colours of the default background, of the white background and white squares, and of the
// grey squares.
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor CheckerGrey(0xB0, 0xB0, 0xB0);

QColor Grey(int AValue)
{
    return QColor(AValue, AValue, AValue);
}

// The text form makes a failed comparison show both rectangles edge by edge.
std::string Text(const TRect &R)
{
    return "(" + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + ","
        + std::to_string(R.Bottom) + ")";
}

// The four corners of ARect, three pixels inside.
struct TCornerProbe
{
    QPoint TopLeft, TopRight, BottomLeft, BottomRight;
};

// Right and Bottom are exclusive, so the last pixel is Right - 1 and three further in is Right -
// 4. For (125, 0, 875, 500) the probes are (128, 3), (871, 3), (128, 496) and (871, 496).
TCornerProbe Inside(const TRect &ARect)
{
    return {{ARect.Left + 3, ARect.Top + 3},
            {ARect.Right - 4, ARect.Top + 3},
            {ARect.Left + 3, ARect.Bottom - 4},
            {ARect.Right - 4, ARect.Bottom - 4}};
}

// AColours is in the order top-left, top-right, bottom-left, bottom-right. The checks are not
// fatal, so one run names every wrong corner, which helps to tell a turn from a shift. Probing
// inside the edge keeps the result clear of outermost pixels that may be mixed by resampling.
void ExpectCorners(const QImage &AShot, const TRect &ARect, const QColor (&AColours)[4], int ATolerance = 2)
{
    const TCornerProbe p = Inside(ARect);
    EXPECT_TRUE(PixelIs(AShot, p.TopLeft, AColours[0], ATolerance)) << "top-left";
    EXPECT_TRUE(PixelIs(AShot, p.TopRight, AColours[1], ATolerance)) << "top-right";
    EXPECT_TRUE(PixelIs(AShot, p.BottomLeft, AColours[2], ATolerance)) << "bottom-left";
    EXPECT_TRUE(PixelIs(AShot, p.BottomRight, AColours[3], ATolerance)) << "bottom-right";
}

// The sample colours as QColor, the form in which grabbed pixels are compared.
const QColor Red = ColorOf(QuadrantRed), Green = ColorOf(QuadrantGreen), Blue = ColorOf(QuadrantBlue),
             Yellow = ColorOf(QuadrantYellow), Magenta = ColorOf(BandMagenta), Cyan = ColorOf(BandCyan);

} // namespace

TEST(brxTImageViewerTest, StartsWithTheLayerStackAndOnlyThePictureOn)
{
    brxTImageViewer viewer;
    BRXGR32BitmapLayer *layer = viewer.ImageLayer();
    // Bottom to top, each overlay reading from the picture layer, none switched on.
    struct TSlot
    {
        TCustomLayer *Layer;
        bool Visible;
    };
    // The order is the painting order, so moving a layer in the viewer has to be matched here.
    // Visible and Enabled are separate: most overlays are visible from the start but draw nothing
    // until enabled, while the stored image and the onion skin start hidden as well.
    const TSlot stack[] = {
        {layer, true},
        {viewer.DBImageLayer(), false},
        {viewer.OnionSkinLayer(), false},
        {viewer.MotionDetectLayer(), true},
        {viewer.GridLayer(), true},
        {viewer.EdgesLayer(), true},
        {viewer.HistInnerLayer(), true},
        {viewer.HistOuterLayer(), true},
        {viewer.HistLayer(), true},
        {viewer.FocusLayer(), true},
        {viewer.FocusPadLayer(), true},
        {viewer.SessionLayer(), true},
        {viewer.VirtHorizonLayer(), true},
    };
    // Fatal, because the loop below indexes the viewer's layers by the length of this table.
    ASSERT_EQ(viewer.Image()->Layers().Count(), int(std::size(stack)));
    for (int i = 0; i < int(std::size(stack)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(viewer.Image()->Layers().Items(i), stack[i].Layer);
        EXPECT_EQ(stack[i].Layer->Visible(), stack[i].Visible);
        // The cast gives null for a layer that is not a viewer overlay, such as the picture layer
        // itself, which skips the overlay checks.
        if (auto *overlay = qobject_cast<BRXGR32ViewerOverlay *>(stack[i].Layer)) {
            EXPECT_EQ(overlay->ImageLayer(), layer);
            EXPECT_FALSE(overlay->Enabled());
            EXPECT_FALSE(overlay->MouseEvents()) << "the mouse reaches the picture through the overlays";
        }
    }
    EXPECT_EQ(layer->Parent(), viewer.Image());
    EXPECT_EQ(layer->Viewer(), &viewer);
    EXPECT_TRUE(layer->Visible());
    EXPECT_EQ(layer->Scale(), 100.0f);
    EXPECT_TRUE(layer->Location().IsEmpty());
    EXPECT_EQ(layer->Opacity(), 0) << "nothing shows until the owner sets the opacity";
    EXPECT_EQ(viewer.BackgroundColor(), clBlack32);
    EXPECT_TRUE(viewer.Background());
    EXPECT_EQ(viewer.Mode(), 0);
    EXPECT_EQ(viewer.Image()->RepaintMode(), TRepaintMode::rmOptimizer);
    // The first paint stage is a custom one, which is how the viewer gets its colour or
    // checkerboard below the layers.
    EXPECT_EQ(viewer.Image()->PaintStages().front().Stage, PST_CUSTOM) << "the viewer paints the background";
    EXPECT_EQ(viewer.Image()->focusPolicy(), Qt::StrongFocus);

    // The mode is set on the viewer but used by the picture layer, so it has to be passed on.
    viewer.SetMode(2);
    EXPECT_EQ(layer->Mode(), 2);
}

TEST(brxTImageViewerTest, FitsAFirstFrameIntoTheView)
{
    TViewerRig rig;
    const QImage shot = rig.Show(QuadrantFrame(960, 640));
    // The fit uses the exact factor 500 / 640 = 0.78125, which gives 750 columns. The reported
    // Scale is the whole number 78; computing the width from that would give 748.8.
    EXPECT_EQ(Text(MakeRect(rig.Layer->Location())), Text(Rect(125, 0, 875, 500)));
    EXPECT_EQ(Text(MakeRect(rig.Layer->ImageLocation())), Text(Rect(125, 0, 875, 500)));
    EXPECT_EQ(rig.Layer->Scale(), 78.0f);
    // The buffer holds the visible part of the picture in view pixels, and the source rectangle is
    // the same part in picture pixels. Here nothing is cut off, so they are the whole fitted area
    // and the whole frame.
    EXPECT_EQ(Text(rig.Layer->BMBufferClipRect()), Text(Rect(125, 0, 875, 500)));
    EXPECT_EQ(Text(rig.Layer->BMBufferSrcRect()), Text(Rect(0, 0, 960, 640)));
    EXPECT_EQ(rig.Layer->BMBuffer().Width(), 750);

    ExpectCorners(shot, Rect(125, 0, 875, 500), {Red, Green, Blue, Yellow}, 0);
    // The outermost pixels are full picture colour, not mixed with the background. The last ones
    // are 874 and 499, as the far edges are exclusive; the probes after them start one pixel
    // outside.
    EXPECT_TRUE(PixelIs(shot, {125, 0}, Red));
    EXPECT_TRUE(PixelIs(shot, {874, 499}, Yellow));
    for (const QPoint p : {QPoint(124, 0), QPoint(875, 499), QPoint(60, 250), QPoint(940, 250)})
        EXPECT_TRUE(PixelIs(shot, p, Black)) << "background";
}

TEST(brxTImageViewerTest, BackgroundIsAColourOrACheckerboard)
{
    TViewerRig rig;
    rig.Show(QuadrantFrame(960, 640));
    // False selects the checkerboard, true the plain colour.
    rig.Viewer->SetBackground(false);
    QImage shot = rig.Shot();
    // 13-pixel squares from the top-left corner, grey where column and row parity agree.
    for (const QPoint p : {QPoint(0, 0), QPoint(12, 12), QPoint(13, 13), QPoint(26, 0), QPoint(999, 0), QPoint(0, 499),
                           QPoint(999, 499)})
        EXPECT_TRUE(PixelIs(shot, p, CheckerGrey)) << "grey square";
    // (986, 499) is column 986 / 13 = 75 and row 499 / 13 = 38, odd and even, hence white; (999,
    // 499) is column 76 and row 38, both even, hence grey.
    for (const QPoint p : {QPoint(13, 0), QPoint(0, 13), QPoint(25, 12), QPoint(986, 499)})
        EXPECT_TRUE(PixelIs(shot, p, White)) << "white square";
    EXPECT_TRUE(PixelIs(shot, {130, 5}, Red)) << "the picture stays on top";

    // The plain colour is tried in mode 1, so both modes are shown to paint a background.
    rig.Viewer->SetMode(1);
    rig.Viewer->SetBackground(true);
    rig.Viewer->SetBackgroundColor(0xFF204060);
    shot = rig.Shot();
    EXPECT_TRUE(PixelIs(shot, {0, 0}, QColor(0x20, 0x40, 0x60)));
    EXPECT_TRUE(PixelIs(shot, {999, 499}, QColor(0x20, 0x40, 0x60)));
    EXPECT_TRUE(PixelIs(shot, {130, 5}, Red));
}

TEST(brxTImageViewerTest, CropsAndTurnsShowTheRightCorners)
{
    struct TCase
    {
        const char *Name;
        int Crop;
        int Override;
        bool CopyStand;
        bool Banded;
        TRect Fitted;
        QColor Corners[4];
    };
    // The 16:9 crop keeps 960 x 9 / 16 = 540 of 640 rows and so cuts 50 at the top and bottom,
    // exactly the coloured bands; 540 rows into 500 make the picture 889 wide, from 55 to 944. A
    // 4:3 crop would need 720 rows, more than there are, so the bands stay. A quarter turn fits
    // 960 rows into 500, which leaves 333 columns.
    const TCase cases[] = {
        {"whole frame", 0, 0, false, true, {125, 0, 875, 500}, {Magenta, Magenta, Cyan, Cyan}},
        {"crop 4:3 keeps all", 1, 0, false, true, {125, 0, 875, 500}, {Magenta, Magenta, Cyan, Cyan}},
        {"crop 16:9", 2, 0, false, true, {55, 0, 944, 500}, {Red, Green, Blue, Yellow}},
        {"crop 1.85:1", 3, 0, false, true, {36, 0, 963, 500}, {Red, Green, Blue, Yellow}},
        {"crop 2.39:1", 4, 0, false, true, {0, 40, 1000, 459}, {Red, Green, Blue, Yellow}},
        {"level", 0, 1, false, false, {125, 0, 875, 500}, {Red, Green, Blue, Yellow}},
        {"counter-clockwise", 0, 2, false, false, {333, 0, 666, 500}, {Green, Yellow, Red, Blue}},
        {"clockwise", 0, 3, false, false, {333, 0, 666, 500}, {Blue, Red, Yellow, Green}},
        {"half turn", 0, 4, false, false, {125, 0, 875, 500}, {Yellow, Blue, Green, Red}},
        {"copy stand", 0, 1, true, false, {125, 0, 875, 500}, {Yellow, Blue, Green, Red}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new rig for each case, so no crop or turn carries over to the next one.
        TViewerRig rig;
        // The layout settings come before the frame, so the first fit already uses the cropped and
        // turned size.
        rig.Layer->SetCopyStandMode(c.CopyStand);
        rig.Layer->SetCrop(c.Crop);
        rig.Layer->SetRotationOverride(c.Override);
        const QImage shot = rig.Show(c.Banded ? BandedFrame(960, 640, 50) : QuadrantFrame(960, 640));
        ASSERT_EQ(Text(MakeRect(rig.Layer->Location())), Text(c.Fitted));
        ExpectCorners(shot, c.Fitted, c.Corners);
        // A picture that touches the edge of the view has no pixel beside it to probe. The 2.39:1
        // crop fills the width and has bars above and below; the others fill the height.
        if (c.Fitted.Left > 0) {
            EXPECT_TRUE(PixelIs(shot, {c.Fitted.Left - 1, 250}, Black)) << "left of the picture";
        }
        if (c.Fitted.Top > 0) {
            EXPECT_TRUE(PixelIs(shot, {500, c.Fitted.Top - 1}, Black)) << "above the picture";
        }
    }
}

TEST(brxTImageViewerTest, GreyModeAndOpacity)
{
    TViewerRig rig;
    rig.Layer->SetGrayScale(true);
    const QImage shot = rig.Show(QuadrantFrame(960, 640));
    // Intensities (R x 61 + G x 174 + B x 21) / 256 of the four quadrant colours.
    ExpectCorners(shot, Rect(125, 0, 875, 500), {Grey(60), Grey(173), Grey(20), Grey(234)}, 0);

    TViewerRig faded;
    faded.Viewer->SetBackgroundColor(clWhite32);
    // The rig switches its layer to opaque, so the opacity has to be taken back after it is built.
    faded.Layer->SetOpacity(0);
    QImage invisible = faded.Show(QuadrantFrame(960, 640));
    EXPECT_TRUE(PixelIs(invisible, {130, 5}, White)) << "opacity 0 shows nothing";
    faded.Viewer->SetMode(1);
    faded.Layer->SetOpacity(128);
    // No new frame is handed over: the layer keeps its picture and paints it again at the new
    // opacity.
    invisible = faded.Shot();
    // 128 of 255 is about half: the white's green and blue fall to 255 - 128 = 127, while red is
    // 255 in both colours.
    EXPECT_TRUE(PixelIs(invisible, {130, 5}, QColor(255, 127, 127), 1)) << "half red over white";
}

TEST(brxTImageViewerTest, ATranslucentPictureIsBlendedAndAnOpaqueOneCoversTheBackground)
{
    // A camera's frame (no alpha channel) is copied on to the view; a picture with an
    // alpha channel is still blended over what lies below, at full layer opacity too.
    TViewerRig rig;
    rig.Viewer->SetBackgroundColor(clWhite32);
    QImage opaque = rig.Show(QuadrantFrame(960, 640));
    EXPECT_TRUE(PixelIs(opaque, {130, 5}, QColor(255, 0, 0))) << "an opaque picture covers the white";
    // The conversion gives the frame an alpha channel and a known layout of one 32-bit value per
    // pixel, which the loop below relies on when it replaces the top byte by 0x80.
    QImage translucent = QuadrantFrame(960, 640).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < translucent.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(translucent.scanLine(y));
        for (int x = 0; x < translucent.width(); ++x)
            line[x] = (line[x] & 0x00FFFFFFu) | 0x80000000u;
    }
    // The white shows through the half-transparent red once: half of it in green and blue,
    // and red stays full (blended twice, red fell to three quarters).
    const QColor blended = rig.Show(translucent).pixelColor(130, 5);
    EXPECT_NEAR(blended.red(), 255, 1);
    EXPECT_NEAR(blended.green(), 127, 1);
    EXPECT_NEAR(blended.blue(), 127, 1);
    // The layer must drop the blending again when a frame without translucent pixels follows in
    // the same rig.
    opaque = rig.Show(QuadrantFrame(960, 640));
    EXPECT_TRUE(PixelIs(opaque, {130, 5}, QColor(255, 0, 0))) << "the next camera frame covers again";
}

TEST(brxTImageViewerTest, TheBandsAroundAnOpaquePictureKeepTheBackgroundWhenItsShapeChanges)
{
    // Under an opaque picture (a camera's frame, without alpha channel) the background is
    // left unpainted: wherever a picture of another shape left the view since, the
    // background colour must be back.
    const auto cameraFrame = [](int AWidth, int AHeight) {
        // RGB32 has no alpha channel, which is what marks the frame as opaque.
        return QuadrantFrame(AWidth, AHeight).convertToFormat(QImage::Format_RGB32);
    };
    // One rig for all three frames, because stale pixels can only come from an earlier paint of
    // the same view.
    TViewerRig rig;
    rig.Viewer->SetBackgroundColor(0xFF204060);
    const QColor background(0x20, 0x40, 0x60);
    QImage shot = rig.Show(cameraFrame(960, 640));
    ExpectCorners(shot, Rect(125, 0, 875, 500), {Red, Green, Blue, Yellow}, 0);
    // 960 rows into 500 leave 333 columns in the middle, so the landscape picture's left and right
    // parts must turn back into background.
    shot = rig.Show(cameraFrame(640, 960));
    ExpectCorners(shot, Rect(333, 0, 667, 500), {Red, Green, Blue, Yellow}, 0);
    // (130, 5) and (870, 495) were covered by the landscape picture, (330, 250) and (670, 250) lie
    // just outside the new one, and (0, 0) was never covered.
    for (const QPoint p : {QPoint(130, 5), QPoint(330, 250), QPoint(670, 250), QPoint(870, 495), QPoint(0, 0)})
        EXPECT_TRUE(PixelIs(shot, p, background)) << "left by the landscape picture: " << p.x() << "," << p.y();
    // 1600 columns into 1000 give 250 rows, from 125 to 375. The portrait picture filled the full
    // height, so now the background has to return above and below.
    shot = rig.Show(cameraFrame(1600, 400));
    ExpectCorners(shot, Rect(0, 125, 1000, 375), {Red, Green, Blue, Yellow}, 0);
    for (const QPoint p : {QPoint(340, 5), QPoint(660, 120), QPoint(500, 380), QPoint(999, 499)})
        EXPECT_TRUE(PixelIs(shot, p, background)) << "left by the portrait picture: " << p.x() << "," << p.y();
}

TEST(brxTImageViewerTest, ADisabledLayerShowsOnlyABlackOutline)
{
    TViewerRig rig;
    rig.Viewer->SetBackgroundColor(clWhite32);
    // Disabling does not stop the layout: the frame is still fitted, and the outline marks where
    // it would be.
    rig.Layer->SetEnabled(false);
    const QImage shot = rig.Show(QuadrantFrame(960, 640));
    for (const QPoint p : {QPoint(125, 250), QPoint(874, 250), QPoint(500, 0), QPoint(500, 499), QPoint(125, 0)})
        EXPECT_TRUE(PixelIs(shot, p, Black)) << "outline";
    // (126, 250) is white right beside the outline at 125, so the line is one pixel thick and lies
    // inside the fitted rectangle. (124, 250) and (875, 250) are the first pixels outside.
    for (const QPoint p : {QPoint(124, 250), QPoint(126, 250), QPoint(500, 250), QPoint(875, 250)})
        EXPECT_TRUE(PixelIs(shot, p, White)) << "no picture";
}

TEST(brxTImageViewerTest, AZoomedAndPannedViewShowsItsPartOfThePicture)
{
    TViewerRig rig;
    rig.Show(CoordinateFrame(960, 640));
    // Fitting goes off first, since it works out scale and location by itself.
    rig.Layer->SetFitToWindow(false);
    rig.Layer->SetScale(200);
    // 1920 x 1280 is the frame at 200 percent; scale and location are set separately and have to
    // agree.
    rig.Layer->SetLocation({-200, -100, 1720, 1180});
    const QImage shot = rig.Shot();
    EXPECT_EQ(Text(rig.Layer->BMBufferClipRect()), Text(Rect(0, 0, 1000, 500)));
    // The view's corners mapped back to the picture: (0 + 200) / 2 = 100 and (1000 + 200) / 2 =
    // 600, likewise 50 and 300 for the rows.
    EXPECT_EQ(Text(rig.Layer->BMBufferSrcRect()), Text(Rect(100, 50, 600, 300)));
    // View (x, y) shows picture ((x + 200) / 2, (y + 100) / 2), whose red is a quarter of
    // its x and green a quarter of its y.
    for (const QPoint v : {QPoint(0, 0), QPoint(500, 250), QPoint(998, 498), QPoint(321, 77)}) {
        // (321, 77), for example, shows picture point (260.5, 88.5), so red 65 and green 22. The
        // tolerance of 2 covers the resampling between neighbouring pixels.
        const double px = (v.x() + 200) / 2.0, py = (v.y() + 100) / 2.0;
        EXPECT_TRUE(PixelIs(shot, v, QColor(int(px / 4), int(py / 4), 0), 2)) << v.x() << "," << v.y();
    }
}

TEST(brxTImageViewerTest, APictureNearTheTopLeftCornerIsDrawnFlushWithIt)
{
    TViewerRig rig;
    // White, because the frame's first pixel is black and could not be told from the default
    // background.
    rig.Viewer->SetBackgroundColor(clWhite32);
    rig.Show(CoordinateFrame(960, 640));
    rig.Layer->SetFitToWindow(false);
    rig.Layer->SetScale(100);
    // Left 5 and top 9 are both under ten, so the picture is drawn from (0, 0) although its
    // location says otherwise. Its width stays 960, which the probes at 959 and 960 confirm; red
    // at 959 is 959 / 4 = 239.
    rig.Layer->SetLocation({5, 9, 965, 649});
    QImage shot = rig.Shot();
    EXPECT_EQ(Text(rig.Layer->BMBufferClipRect()), Text(Rect(0, 0, 960, 500)));
    EXPECT_TRUE(PixelIs(shot, {0, 0}, Black)) << "picture pixel (0, 0), not background";
    EXPECT_TRUE(PixelIs(shot, {959, 0}, QColor(239, 0, 0)));
    EXPECT_TRUE(PixelIs(shot, {960, 0}, White));

    rig.Layer->SetLocation({10, 10, 970, 650});
    shot = rig.Shot();
    EXPECT_TRUE(PixelIs(shot, {5, 5}, White)) << "ten pixels in is no longer snapped";
    EXPECT_TRUE(PixelIs(shot, {10, 10}, Black));
}

TEST(brxTImageViewerTest, Mode1DrawsNearestWhileAdjustingAndDraftAfter)
{
    // Half size: nearest picks every odd (white) column, draft averages black and white.
    TViewerRig rig(480, 320);
    rig.Viewer->SetMode(1);
    QImage shot = rig.Show(StripedFrame(960, 640));
    // The frame has to be halved exactly; at another factor the stripes would give neither pure
    // white nor even grey.
    ASSERT_EQ(Text(MakeRect(rig.Layer->Location())), Text(Rect(0, 0, 480, 320)));
    EXPECT_TRUE(rig.Layer->Adjusting());
    EXPECT_TRUE(rig.Timer->Active());
    EXPECT_EQ(rig.Timer->FInterval, 300);
    for (const QPoint p : {QPoint(0, 0), QPoint(101, 100), QPoint(240, 160)})
        EXPECT_TRUE(PixelIs(shot, p, White)) << "nearest";

    // Elapse does nothing on a stopped timer, so this relies on the check above that it is active.
    // Firing ends the adjusting state, and the next paint uses the better resampling: (0 + 255) /
    // 2 gives 128.
    rig.Timer->Elapse();
    shot = rig.Shot();
    EXPECT_FALSE(rig.Layer->Adjusting());
    for (const QPoint p : {QPoint(0, 0), QPoint(101, 100), QPoint(240, 160)})
        EXPECT_TRUE(PixelIs(shot, p, Grey(128))) << "draft";

    // Live view (mode 0) always draws draft.
    TViewerRig live(480, 320);
    shot = live.Show(StripedFrame(960, 640));
    // Still adjusting, as in mode 1 above, yet the stripes are already averaged: the mode decides,
    // not the state alone.
    EXPECT_TRUE(live.Layer->Adjusting());
    EXPECT_TRUE(PixelIs(shot, {101, 100}, Grey(128)));
}

TEST(brxTImageViewerTest, MappingsRoundTripInEveryOrientationAndCropBand)
{
    struct TCase
    {
        const char *Name;
        int Override;
        bool CopyStand;
        int Crop;
    };
    // The bands are combined with turns because crop and turn both shift the mapping, and a wrong
    // order of the two may show only when both are set.
    const TCase cases[] = {
        {"level", 1, false, 0},          {"counter-clockwise", 2, false, 0}, {"clockwise", 3, false, 0},
        {"half turn", 4, false, 0},      {"copy stand", 1, true, 0},         {"16:9 band", 1, false, 2},
        {"1.85:1 band, turned", 2, false, 3}, {"2.39:1 band, half turn", 4, false, 4},
        {"2.39:1 band, copy stand", 1, true, 4},
    };
    // Points of the source picture, one per quadrant, and the colour there; all lie in the
    // narrowest band (rows 119 to 520), whose cut rows still count.
    const std::pair<QPoint, QColor> points[] = {
        {{100, 130}, Red}, {{860, 200}, Green}, {{120, 450}, Blue}, {{850, 510}, Yellow}, {{470, 310}, Red}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TViewerRig rig;
        rig.Layer->SetCopyStandMode(c.CopyStand);
        rig.Layer->SetRotationOverride(c.Override);
        rig.Layer->SetCrop(c.Crop);
        const QImage shot = rig.Show(QuadrantFrame(960, 640));
        for (const auto &[picture, colour] : points) {
            // The way there is checked against the painted pixels first. A round trip alone would
            // also pass if both mappings were wrong in the same manner.
            const QPoint view = rig.Layer->GetBufferPointFromOriginalImagePoint(picture);
            EXPECT_TRUE(PixelIs(shot, view, colour, 2)) << "picture " << picture.x() << "," << picture.y();
            const QPoint back = rig.Layer->GetScaledPoint(view.x(), view.y());
            // One view pixel covers 100 / Scale picture pixels.
            EXPECT_LE(std::abs(back.x() - picture.x()), 2) << picture.x() << "," << picture.y();
            EXPECT_LE(std::abs(back.y() - picture.y()), 2) << picture.x() << "," << picture.y();
            const QPoint again = rig.Layer->GetBufferPointFromOriginalImagePoint(back);
            EXPECT_LE(std::abs(again.x() - view.x()), 1);
            EXPECT_LE(std::abs(again.y() - view.y()), 1);
        }
    }
}

TEST(brxTImageViewerTest, CopiesTheRenderedPictureAndReportsSettingChanges)
{
    TViewerRig rig;
    rig.Show(QuadrantFrame(960, 640));
    // A tenth of the frame in the same shape, so the whole picture fits and its corners stay near
    // the corners of the copy.
    TBitmap32 copy(96, 64);
    rig.Viewer->CopyBMOrigTo(copy);
    EXPECT_EQ(copy.Pixel(2, 2), QuadrantRed);
    EXPECT_EQ(copy.Pixel(93, 2), QuadrantGreen);
    EXPECT_EQ(copy.Pixel(2, 61), QuadrantBlue);
    EXPECT_EQ(copy.Pixel(93, 61), QuadrantYellow);

    QSignalSpy settings(rig.Viewer.get(), &brxTImageViewer::OnSettingChange);
    rig.Viewer->Lock();
    // A change made under the lock is dropped, not saved up: after Unlock, the next change brings
    // the count to 1, not 2.
    rig.Layer->SetFitToWindow(false);
    EXPECT_EQ(settings.count(), 0) << "locked";
    rig.Viewer->Unlock();
    rig.Layer->SetFitToWindow(true);
    ASSERT_EQ(settings.count(), 1);
    EXPECT_EQ(settings.at(0).at(0).value<QObject *>(), rig.Viewer.get());
    // The number itself is pinned here, while the mouse test compares with the named constant and
    // would not notice a renumbering.
    EXPECT_EQ(settings.at(0).at(1).toInt(), 11);
}

TEST(brxTImageViewerTest, TakesItsColoursFromTheSkin)
{
    brxTImageViewer viewer;
    EXPECT_EQ(viewer.property(BRXTsSkinManager::SkinSectionProperty).toString(), QStringLiteral("CHECKBOX"));

    const ThemeFolder folder;
    BRXTsSkinManager manager;
    manager.LoadTheme(folder.Path(), QStringLiteral("Fluent Night"), QStringLiteral("Fluent Night"), 0, 0, 0);
    // Fatal, because without a loaded theme the comparisons below would say nothing about the
    // skin.
    ASSERT_TRUE(manager.IsSkinned()) << manager.LastError().toStdString();
    const brxTSkinColors &skin = manager.SkinColors();
    viewer.UpdateColors(true, &manager);
    // A reference, so after each later UpdateColors the same name shows the new values.
    const brxTImageViewerColors &colors = viewer.Colors();
    EXPECT_EQ(colors.FColBackground, skin.ActiveEditColor());
    EXPECT_EQ(colors.FColText, skin.ActiveEditFontColor());
    EXPECT_EQ(colors.FColSelected, skin.HighlightColor());
    EXPECT_EQ(colors.FColRowTextDisabled, skin.DisabledTextColor());
    EXPECT_EQ(colors.FColBackground32, delphi::ColorToArgb(skin.ActiveEditColor())) << "opaque 32-bit copy";
    EXPECT_EQ(AlphaComponent(colors.FColText32), 255);
    EXPECT_NE(colors.FColGridRowAlt, colors.FColGridRow);

    // Theme switched off: the application's palette.
    manager.SetActive(false);
    viewer.UpdateColors(true, &manager);
    EXPECT_EQ(colors.FColBackground, delphi::QColorToColor(QApplication::palette().color(QPalette::Base)));
    // With the first argument false no manager is needed, and the palette supplies the colours.
    viewer.UpdateColors(false, nullptr);
    EXPECT_EQ(colors.FColText, delphi::QColorToColor(QApplication::palette().color(QPalette::Text)));
}
