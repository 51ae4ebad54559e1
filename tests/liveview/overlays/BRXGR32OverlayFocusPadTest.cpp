// The focus pad driven by the mouse as a user drags its cross during live view, and the AF
// box's colour from frame to frame.
#include "foundation/delphi/DelphiMath.h"
#include "liveview/overlays/BRXGR32OverlayFocus.h"
#include "liveview/overlays/BRXGR32OverlayFocusPad.h"
#include "liveview/overlays/BRXGR32OverlayHistogram.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/liveview/overlays/OverlaySamples.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace vtest;

namespace {

// A 960 x 640 viewer in live view with the pad and the AF box on and the pad's hide timer
// in the test's hand; the pad strip covers x 760 .. 959.
struct FocusPadTest : ::testing::Test
{
    static constexpr int PadLeft = 760;

    void SetUp() override
    {
        FRig.Show(FFrame);
        auto timer = std::make_unique<FakeLayerTimer>();
        FHideTimer = timer.get();
        Pad()->SetHideFocusBoxTimer(std::move(timer));
        Pad()->SetOpacity(128);
        Pad()->SetColor(0xFFFF0000);
        Pad()->SetEnabled(true);
        FRig.Viewer->FocusLayer()->SetOpacity(255);
        FRig.Viewer->FocusLayer()->SetBorderSize(1);
        FRig.Viewer->FocusLayer()->SetEnabled(true);
        NextFrame();
        ASSERT_EQ(Pad()->FocusPadRect(), Rect(PadLeft, 0, 960, 641));
    }

    BRXGR32OverlayFocusPad *Pad() const { return FRig.Viewer->FocusPadLayer(); }
    TImgView32 *View() const { return FRig.Viewer->Image(); }
    // The next live-view frame arrives and is painted; the pad raises its request then.
    QImage NextFrame() { return FRig.Show(FFrame); }
    // The left button dragged to (AX, AY), then a frame.
    void DragTo(int AX, int AY)
    {
        MoveMouse(View(), {AX, AY}, Qt::LeftButton);
        NextFrame();
    }

    const QImage FFrame = OverlayFrame();
    TViewerRig FRig{OverlayFrameWidth, OverlayFrameHeight};
    FakeLayerTimer *FHideTimer = nullptr;
};

} // namespace

TEST_F(FocusPadTest, SmallDragsAskForFocusStepsAndJumpsDoNot)
{
    QSignalSpy requests(FRig.Viewer.get(), &brxTImageViewer::OnFocusPadLayerChange);
    BRXGR32OverlayFocus *box = FRig.Viewer->FocusLayer();

    // A press far from the cross moves it there and asks for nothing.
    QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(PadLeft + 100, 150));
    EXPECT_EQ(Pad()->CrossX(), 100);
    EXPECT_EQ(Pad()->CrossY(), 150);
    NextFrame();
    EXPECT_EQ(requests.count(), 0);
    EXPECT_EQ(Pad()->Step(), 200) << "150 pixels down: 100 + 2 x 50 steps";
    EXPECT_FALSE(box->HideBox());

    // 10 pixels to the right: one request, farther, by the step of the cross's height.
    DragTo(PadLeft + 110, 150);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_FALSE(requests.at(0).at(1).toBool()) << "the step did not change";
    EXPECT_EQ(requests.at(0).at(2).toInt(), 200);
    EXPECT_TRUE(requests.at(0).at(3).toBool()) << "right is far";
    EXPECT_TRUE(box->HideBox()) << "the AF box hides while focus is driven by hand";
    EXPECT_TRUE(FHideTimer->Active());
    EXPECT_EQ(FHideTimer->FInterval, 2000);

    // Another frame with the cross where it was: nothing more.
    NextFrame();
    EXPECT_EQ(requests.count(), 1);

    // Left and higher: nearer, with a new step.
    DragTo(PadLeft + 104, 60);
    ASSERT_EQ(requests.count(), 2);
    EXPECT_TRUE(requests.at(1).at(1).toBool()) << "the step changed";
    EXPECT_EQ(requests.at(1).at(2).toInt(), 60);
    EXPECT_FALSE(requests.at(1).at(3).toBool()) << "left is near";

    // A jump of 40 pixels asks for nothing.
    DragTo(PadLeft + 64, 60);
    EXPECT_EQ(requests.count(), 2);
    EXPECT_EQ(Pad()->CrossX(), 64);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(PadLeft + 64, 60));

    // Two seconds after the last request the AF box returns.
    FHideTimer->Elapse();
    EXPECT_FALSE(box->HideBox());
    EXPECT_FALSE(FHideTimer->Active());
}

TEST_F(FocusPadTest, TheCrossIsDrawnWhereItIsAndKeptInsideTheStrip)
{
    struct TCase
    {
        int PressX, PressY;
        int CrossX;
        int Step;
    };
    // A cross pressed at x = 5 is drawn at 12; one beyond the right margin at width - 16.
    const TCase cases[] = {{PadLeft + 5, 50, 12, 50}, {PadLeft + 50, 100, 50, 100}, {PadLeft + 195, 150, 184, 200}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.PressX);
        QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(c.PressX, c.PressY));
        QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(c.PressX, c.PressY));
        const QImage shot = NextFrame();
        EXPECT_EQ(Pad()->CrossX(), c.CrossX);
        EXPECT_EQ(Pad()->Step(), c.Step);
        EXPECT_TRUE(PixelIs(shot, {PadLeft + c.CrossX, c.PressY + 40}, QColor(255, 0, 0))) << "vertical line";
        EXPECT_TRUE(PixelIs(shot, {PadLeft + 30, c.PressY}, QColor(255, 0, 0))) << "horizontal line";
        EXPECT_FALSE(PixelIs(shot, {PadLeft + c.CrossX + 2, c.PressY + 40}, QColor(255, 0, 0)));
    }
    // The picture keeps out of the strip: fitted into 760 pixels.
    EXPECT_EQ(MakeRect(FRig.Layer->Location()), Rect(0, 66, 760, 573));
}

TEST_F(FocusPadTest, StepWritesPlaceTheCross)
{
    struct TCase
    {
        int Step;
        int CrossY;
    };
    const TCase cases[] = {{50, 50}, {100, 100}, {200, 150}, {301, 200}};
    for (const TCase &c : cases) {
        Pad()->SetStep(c.Step);
        EXPECT_EQ(Pad()->CrossY(), c.CrossY) << c.Step;
        EXPECT_EQ(Pad()->CrossX(), 100);
        EXPECT_TRUE(FHideTimer->Active());
        NextFrame();
        EXPECT_EQ(Pad()->Step(), BRXGR32OverlayFocusPad::StepForCrossY(c.CrossY));
    }
    // A height outside the view keeps the cross where it is.
    Pad()->SetStep(2000);
    EXPECT_EQ(Pad()->CrossY(), 200);
    Pad()->SetStep(0);
    EXPECT_EQ(Pad()->CrossY(), 200);
    for (const auto &[height, step] : {std::pair{50, 50}, std::pair{100, 100}, std::pair{150, 200}})
        EXPECT_EQ(BRXGR32OverlayFocusPad::StepForCrossY(height), step);
}

TEST_F(FocusPadTest, ClicksOnThePadAreNoPictureClicks)
{
    QSignalSpy doubles(FRig.Viewer.get(), &brxTImageViewer::OnImageLayerDblClick);
    MoveMouse(View(), {PadLeft + 50, 300});
    QTest::mouseDClick(View(), Qt::LeftButton, {}, QPoint(PadLeft + 50, 300));
    EXPECT_EQ(doubles.count(), 0);
    // Over the picture, left of the pad, a double click reports its point.
    MoveMouse(View(), {380, 300});
    QTest::mouseDClick(View(), Qt::LeftButton, {}, QPoint(380, 300));
    EXPECT_EQ(doubles.count(), 1);

    // With the pad off, the strip's area is no pad.
    Pad()->SetEnabled(false);
    QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(PadLeft + 100, 200));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(PadLeft + 100, 200));
    EXPECT_NE(Pad()->CrossY(), 200);
}

TEST_F(FocusPadTest, TheStripStopsAboveAnInsetOfSomeHeight)
{
    BRXGR32OverlayHistogram *inset = FRig.Viewer->HistLayer();
    inset->SetEnabled(true);
    EXPECT_EQ(Pad()->StripRect(Rect(0, 0, 960, 640)), Rect(760, 0, 960, 642));
    inset->SetGraphRect(Rect(0, 0, 100, 81));
    EXPECT_EQ(Pad()->StripRect(Rect(0, 0, 960, 640)), Rect(760, 0, 960, 561));
    EXPECT_EQ(Pad()->StripRect(Rect(0, 0, 150, 640)), Rect(0, 0, 150, 561)) << "never left of the viewport";
}

TEST(AFBoxColourTest, GreenAtZoomOneOnlyWhereTheLastDriveEnded)
{
    TViewerRig rig(OverlayFrameWidth, OverlayFrameHeight);
    BRXGR32OverlayFocus *box = rig.Viewer->FocusLayer();
    box->SetOpacity(255);
    box->SetBorderSize(1);
    box->SetEnabled(true);
    const QColor orange(255, 165, 0), red(255, 0, 0), green(0, 255, 0);
    struct TFrame
    {
        const char *Name;
        int CentreX, DriveState, Result;
        float Zoom;
        QColor Colour;
    };
    // The ring's left side lies at centre - 51 on row 160.
    const TFrame frames[] = {
        {"not focused yet", 480, 0, 0, 1, red},
        {"driving, whatever the result", 480, 1, 2, 1, orange},
        {"still driving", 480, 1, 0, 1, orange},
        {"focused at zoom 1: the centre is recorded", 480, 0, 2, 1, green},
        {"the frame moved after focusing", 300, 0, 2, 1, red},
        {"moved, but zoomed in", 300, 0, 2, 5, green},
        {"back where focus ended", 480, 0, 2, 1, green},
    };
    for (const TFrame &f : frames) {
        SCOPED_TRACE(f.Name);
        rig.Layer->AssignBitmap(OverlayFrame(), AFMeta(f.CentreX, 160, 100, 60, f.DriveState, f.Result, f.Zoom));
        const QImage shot = rig.Shot();
        EXPECT_TRUE(PixelIs(shot, {f.CentreX - 51, 160}, f.Colour));
    }
    EXPECT_EQ(box->FocusedCoords(), QPoint(480, 160));
    EXPECT_FALSE(box->Flag());

    // HideBox: no box, the picture shows through.
    box->SetHideBox(true);
    rig.Layer->AssignBitmap(OverlayFrame(), AFMeta(480, 160, 100, 60, 0, 2, 1));
    EXPECT_TRUE(PixelIs(rig.Shot(), {429, 160}, QColor(RampLevel(429), RampLevel(429), RampLevel(429))));
}

TEST(AFBoxColourTest, TheBoxFollowsTheTurnedPicture)
{
    // Turned clockwise (override 3) the 960 x 640 frame becomes 640 x 960, fitted into
    // 960 x 640 at scale 67 from (Trunc((960 - 427) / 2), 0). An AF frame at the frame's
    // top-left corner lands at the turned picture's top-right.
    TViewerRig rig(OverlayFrameWidth, OverlayFrameHeight);
    rig.Layer->SetRotationOverride(3);
    BRXGR32OverlayFocus *box = rig.Viewer->FocusLayer();
    box->SetOpacity(255);
    box->SetBorderSize(1);
    box->SetEnabled(true);
    rig.Layer->AssignBitmap(OverlayFrame(), AFMeta(100, 50, 100, 60, 1, 0, 1));
    rig.Shot();
    const TRect location = MakeRect(rig.Layer->Location());
    const std::optional<TRect> frame = box->FrameRect();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(location, Rect(266, 0, 693, 640));
    // Image x 50..150 runs down from the top; image y 20..80 runs left from the right edge.
    const auto scaled = [](int AValue) { return int(delphi::Round(AValue * 0.67)); };
    EXPECT_EQ(frame->Right, location.Right - scaled(20));
    EXPECT_EQ(frame->Left, location.Right - scaled(80));
    EXPECT_EQ(frame->Top, location.Top + scaled(50));
    EXPECT_EQ(frame->Bottom, location.Top + scaled(150));
}
