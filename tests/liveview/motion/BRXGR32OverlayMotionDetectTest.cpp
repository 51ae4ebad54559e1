// Motion detection on the software viewer, frame by frame on a fake clock: the simulated
// camera's scene, still or with its frame counter moving, and a target drawn round the
// counter or elsewhere.
#include "liveview/motion/BRXGR32OverlayMotionDetect.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/liveview/motion/MotionFrames.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the viewer's motion layer through a fixture whose clock moves only when a test moves it,
// so the hold-off and the ageing of the history are exact. A test that needs a target sets it
// first, calls Enable() and then feeds pictures through Frame(). The outcome is read from the hit
// count, from the number of OnTriggered signals and from the tile-coloured pixels in the returned
// shot. The last two tests never switch detection on and place target points with the mouse.
constexpr TColor32 TileColour = 0xFFFF00FFu;

class MotionDetectTest : public ::testing::Test
{
protected:
    MotionDetectTest() : FRig(1000, 700)
    {
        FMotion = FRig.Viewer->MotionDetectLayer();
        FMotion->MotionDetectHistory().SetClock([this] { return FNow; });
        FMotion->SetColor(TileColour);
        FMotion->SetOpacity(255);
        FMotion->SetSensitivity(1);
        FMotion->SetDotSize(20);
        // A hundred frames at the 100 ms step of Frame() fit into this age, so earlier frames stay
        // available for comparison.
        FMotion->SetMaxBufferAgeMS(10000);
        FMotion->SetFilterTweak(128);
        FMotion->SetTriggerDots(1);
        QObject::connect(FMotion, &BRXGR32OverlayMotionDetect::OnTriggered, [this](QObject *) { ++FTriggers; });
    }

    // The target as a rectangle of frame pixels.
    void TargetAround(const QRect &AArea)
    {
        // Points add up, so an old target has to go first. The corners follow the outline, or the
        // sides would cross. QRect's right and bottom are inclusive: CounterArea() gives
        // (760,540), (959,540), (959,639) and (760,639).
        FMotion->Clear();
        for (const QPoint corner : {AArea.topLeft(), AArea.topRight(), AArea.bottomRight(), AArea.bottomLeft()})
            FMotion->AddTargetPoint(corner);
    }

    QImage Frame(int ACounter)
    {
        FNow += 100;
        return FRig.Show(vtest::SceneFrame(ACounter));
    }

    // Live view runs (the first frame turns the picture upright, which clears the
    // history) when detection is switched on; its first frame sets the tile grid, which
    // clears it again. Then the hold-off passes.
    void Enable()
    {
        FRig.Show(vtest::SceneFrame(0));
        FMotion->SetEnabled(true);
        Frame(0);
        // A failed ASSERT returns from Enable() only: the test itself goes on, without the jump
        // past the hold-off below.
        ASSERT_TRUE(FMotion->InHoldOff());
        FNow += BRXGR32OverlayMotionDetect::ClearingDelayMs + 1;
    }

    int TilePixels(const QImage &AShot) const
    {
        // Only exact matches count, which works because the fixture paints tiles at opacity 255; a
        // blended tile would not be found.
        return vtest::CountPixels(AShot, AShot.rect(), vtest::ColorOf(TileColour));
    }

    qint64 FNow = 100000;
    vtest::TViewerRig FRig;
    // Borrowed from the viewer in FRig, not deleted here.
    BRXGR32OverlayMotionDetect *FMotion = nullptr;
    int FTriggers = 0;
};

TEST_F(MotionDetectTest, AStillSceneMarksNothingAndNeverTriggers)
{
    TargetAround(vtest::CounterArea());
    Enable();
    QImage shot;
    for (int i = 0; i < 6; ++i)
        shot = Frame(0);
    EXPECT_EQ(FMotion->Hits(), 0);
    EXPECT_EQ(FTriggers, 0);
    EXPECT_EQ(TilePixels(shot), 0);
}

TEST_F(MotionDetectTest, TheMovingCounterInsideTheTargetTriggersOnTheNextPaint)
{
    TargetAround(vtest::CounterArea());
    Enable();
    QImage shot;
    int counter = 1;
    // Stops at the first paint that has hits, so the trigger count below is read before another
    // paint can act on them. Steps of 7 (7, 14, 21) change the last digit on each frame.
    while (FMotion->Hits() == 0 && counter < 10)
        shot = Frame(counter++ * 7);
    ASSERT_GT(FMotion->Hits(), 0) << "the changing digits are seen";
    EXPECT_EQ(FTriggers, 0) << "the paint that counted does not trigger itself";
    EXPECT_GT(TilePixels(shot), 0);
    // The moving tiles lie over the counter's corner of the picture, not elsewhere.
    const QRect picture = MakeRect(FRig.Layer->Location()).ToQRect();
    EXPECT_EQ(vtest::CountPixels(shot, QRect(picture.left(), picture.top(), picture.width() / 2, picture.height() / 2),
                                 vtest::ColorOf(TileColour)),
              0);

    Frame(counter++ * 7);
    EXPECT_EQ(FTriggers, 1);
    Frame(counter++ * 7);
    EXPECT_EQ(FTriggers, 2) << "again on every paint while the previous one counted hits";
}

TEST_F(MotionDetectTest, ADotSizeChangeSilencesTheTriggerForThreeSeconds)
{
    TargetAround(vtest::CounterArea());
    Enable();
    int counter = 1;
    while (FTriggers == 0 && counter < 30)
        Frame(counter++ * 7);
    ASSERT_GT(FTriggers, 0);

    // The size is the one already set in the fixture: the call itself clears, even without a new
    // value.
    FMotion->SetDotSize(20);
    EXPECT_EQ(FMotion->Hits(), 0) << "clearing forgets the hits counted before it";
    const int before = FTriggers;
    for (int i = 0; i < 25; ++i) // 2.5 s of frames
        EXPECT_EQ(TilePixels(Frame(counter++ * 7)), 0);
    EXPECT_EQ(FTriggers, before);

    // 25 frames of 100 ms and these 600 put the clock 3.1 s past the clearing. Several frames must
    // follow, since one paint has to count hits before a later one can trigger.
    FNow += 600;
    for (int i = 0; i < 4; ++i)
        Frame(counter++ * 7);
    EXPECT_GT(FTriggers, before);
}

TEST_F(MotionDetectTest, ATargetOnAStillPartDoesNotTriggerWhileTheCounterMoves)
{
    TargetAround(QRect(0, 0, 300, 200));
    Enable();
    QImage shot;
    for (int i = 1; i < 8; ++i)
        shot = Frame(i * 7);
    EXPECT_GT(TilePixels(shot), 0) << "the counter's tiles are painted";
    EXPECT_EQ(FMotion->Hits(), 0);
    EXPECT_EQ(FTriggers, 0);
}

TEST_F(MotionDetectTest, MalformedTargetPointsKeepTheGoodOnesAndDetectionGoesOn)
{
    // Reading stops at the bad part, so 960,640 is not taken either, although the text is kept in
    // full. The one point left encloses no area, hence no trigger below.
    FMotion->SetTargetPoints(QStringLiteral("760,540\u0001nonsense\u0001960,640\u0001"));
    EXPECT_EQ(FMotion->Target().Count(), 1);
    EXPECT_EQ(FMotion->TargetPoints(), QStringLiteral("760,540\u0001nonsense\u0001960,640\u0001"));
    Enable();
    for (int i = 1; i < 6; ++i)
        Frame(i * 7);
    EXPECT_EQ(FTriggers, 0);
}

TEST_F(MotionDetectTest, EditingTheTargetWithTheMouse)
{
    FRig.Show(vtest::SceneFrame(1));
    QSignalSpy clicks(FRig.Viewer.get(), &brxTImageViewer::OnImageLayerSingleClick);
    FMotion->SetEditingTarget(true);
    TImgView32 *view = FRig.Viewer->Image();
    const QPoint inside = MakeRect(FRig.Layer->Location()).ToQRect().center();
    vtest::MoveMouse(view, inside);
    // Read after the move, which sets it, and before the click, so it is the position the new
    // point must get.
    const QPoint picturePoint = FRig.Layer->ScaledMouse();
    QTest::mouseClick(view, Qt::LeftButton, {}, inside);
    ASSERT_EQ(FMotion->Target().Count(), 1);
    EXPECT_EQ(FMotion->TargetPoints(),
              QStringLiteral("%1,%2\u0001").arg(picturePoint.x()).arg(picturePoint.y()));
    EXPECT_EQ(clicks.count(), 0) << "a target point is no click on the picture";
    QTest::mouseClick(view, Qt::RightButton, {}, inside);
    EXPECT_EQ(FMotion->Target().Count(), 0);
}

TEST_F(MotionDetectTest, ATargetPointIsDrawnWhereItWasClickedWithACropBand)
{
    // The point is kept in source pixels, counting the rows cut off above the band.
    FRig.Layer->SetCrop(4);
    FRig.Show(vtest::SceneFrame(1));
    FMotion->SetEditingTarget(true);
    TImgView32 *view = FRig.Viewer->Image();
    const TRect l = MakeRect(FRig.Layer->Location());
    const QPoint clicked(l.Left + l.Width() / 3, l.Top + l.Height() / 4);
    vtest::MoveMouse(view, clicked);
    QTest::mouseClick(view, Qt::LeftButton, {}, clicked);
    ASSERT_EQ(FMotion->Target().Count(), 1);
    // Shows that the row is counted from the top of the uncropped picture, not from the top of the
    // band.
    EXPECT_GT(FRig.Layer->ScaledMouse().y(), FRig.Layer->CropTop());
    const QPointF drawn = FMotion->MappedTarget().Points().at(0).at(0);
    // The point is stored in whole source pixels, so the way back to the view may be off by up to
    // a pixel.
    EXPECT_NEAR(drawn.x(), clicked.x(), 1.0);
    EXPECT_NEAR(drawn.y(), clicked.y(), 1.0);
}

} // namespace
