// The live-view frame in a real session: the simulated camera staged, the real controller
// and camera thread, frames shown on the software viewer, clicks and buttons turned into
// camera commands the camera follows.
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "liveview/frame/brxTLiveViewMath.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/liveview/session/LiveViewSession.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/WaitFor.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class LiveViewSessionTest : public ::testing::Test
{
protected:
    LiveViewSessionTest() { BRXTGuiStateManager::CreateGlobal(); }
    ~LiveViewSessionTest() override { BRXTGuiStateManager::DestroyGlobal(); }

    static bool InState(int AState) { return BRXGuiStateManager()->InState(AState); }
    static bool WaitState(const std::function<bool()> &ACondition) { return vtest::WaitFor(ACondition, 20000); }

    // Drives the lens well off the subject and waits for a frame that shows it.
    static void Defocus(vtest::TLiveViewSession &ASession)
    {
        const std::size_t from = ASession.Seen.size();
        ASession.Frame->AdjustFocus(-600);
        ASSERT_TRUE(ASession.Completed(QStringLiteral("LIVEVIEWFOCUSDRIVE_SET"), from));
        ASSERT_TRUE(ASession.Frames(2));
    }

    // Clicks the software viewer on picture point APoint.
    static void ClickPicture(TframeLiveView &AFrame, QPoint APoint)
    {
        BRXGR32BitmapLayer *layer = AFrame.ImageViewer()->ImageLayer();
        const QPoint view = layer->GetBufferPointFromOriginalImagePoint(APoint);
        TImgView32 *image = AFrame.ImageViewer()->Image();
        vtest::MoveMouse(image, view);
        QTest::mouseClick(image, Qt::LeftButton, {}, view);
    }
};

TEST_F(LiveViewSessionTest, CanonFramesReachTheViewerAndAClickMovesTheCamerasAFArea)
{
    vtest::TLiveViewSession session(QStringLiteral("5D Mark IV"));
    ASSERT_TRUE(session.Ready());
    ASSERT_TRUE(session.Frames(2));
    TframeLiveView &frame = *session.Frame;

    // The first frame put the AF area at the camera's AF centre, in sensor pixels.
    EXPECT_EQ(frame.FocusBoxLast(), brxTLiveViewMath::SensorAFCentre(session.LastFrame));
    EXPECT_EQ(frame.FullImageSize(), QSize(session.LastFrame.FTotalSizeX, session.LastFrame.FTotalSizeY));
    const QImage shown = frame.ImageViewer()->ImageLayer()->ImageBitmapOrig().Image();
    EXPECT_EQ(shown.size(), QSize(960, 640));
    ASSERT_TRUE(session.Frames(1));
    EXPECT_NE(frame.ImageViewer()->ImageLayer()->ImageBitmapOrig().Image(), shown) << "the frame counter moves";

    // A click queues the AF area at the clicked sensor point; the camera follows.
    const std::size_t from = session.Seen.size();
    ClickPicture(frame, {600, 400});
    const QPoint point = frame.LastClick();
    EXPECT_NEAR(point.x(), 600 * session.LastFrame.FTotalSizeX / 960, 10);
    EXPECT_NEAR(point.y(), 400 * session.LastFrame.FTotalSizeY / 640, 10);
    ASSERT_TRUE(session.Completed(QStringLiteral("LIVEVIEWCONTRASTAFAREA_SET"), from));
    EXPECT_EQ(session.Last(QStringLiteral("LIVEVIEWCONTRASTAFAREA_SET"))->Point, point);
    EXPECT_EQ(frame.FocusBoxLast(), point);
    ASSERT_TRUE(session.Frames(1));
    const QPoint followed(session.LastFrame.FAFFrameCenterCoordsX, session.LastFrame.FAFFrameCenterCoordsY);
    EXPECT_NEAR(followed.x(), 600, 2);
    EXPECT_NEAR(followed.y(), 400, 2);

    // Contrast AF from a lens driven out of focus: in transit, then idle and good.
    Defocus(session);
    frame.btnContrastAFClick();
    ASSERT_TRUE(WaitState([] { return InState(gsContrastFocusInTransit); }));
    ASSERT_TRUE(WaitState([] { return InState(gsContrastFocusIdle) && !InState(gsContrastFocusInTransit); }));
    EXPECT_TRUE(InState(gsContrastFocusResultGood));
    EXPECT_FALSE(InState(gsContrastFocusResultBad));
    EXPECT_EQ(frame.FocusBoxColor(0, 2), 0x00FF00);
}

TEST_F(LiveViewSessionTest, CanonZoomFocusStepsAndDepthOfFieldReachTheCamera)
{
    vtest::TLiveViewSession session(QStringLiteral("5D Mark IV"));
    ASSERT_TRUE(session.Ready());
    ASSERT_TRUE(session.Frames(1));
    TframeLiveView &frame = *session.Frame;
    ASSERT_GE(frame.ZoomList().size(), 2);

    std::size_t from = session.Seen.size();
    frame.btnZoom0Click(frame.Button(QStringLiteral("btnZoom1")));
    ASSERT_TRUE(session.Completed(QStringLiteral("LIVEVIEWZOOM_SET"), from));
    EXPECT_EQ(session.Last(QStringLiteral("LIVEVIEWZOOM_SET"))->Int, 1);
    EXPECT_TRUE(session.Last(QStringLiteral("LIVEVIEWZOOM_SET"))->Success);
    ASSERT_TRUE(session.Completed(QStringLiteral("BATCH_END"), from));
    EXPECT_EQ(session.Last(QStringLiteral("BATCH_END"))->Int, 7);

    from = session.Seen.size();
    frame.AdjustFocus(-30);
    ASSERT_TRUE(session.Completed(QStringLiteral("LIVEVIEWFOCUSDRIVE_SET"), from));
    EXPECT_TRUE(session.Last(QStringLiteral("LIVEVIEWFOCUSSTEP_SET"))->Success);
    EXPECT_EQ(session.Last(QStringLiteral("LIVEVIEWFOCUSDRIVE_SET"))->Int, 0);
    EXPECT_TRUE(session.Last(QStringLiteral("LIVEVIEWFOCUSDRIVE_SET"))->Success);

    from = session.Seen.size();
    frame.btnDOFPreviewClick();
    ASSERT_TRUE(session.Completed(QStringLiteral("LIVEVIEWDOFPREVIEW_SET"), from));
    EXPECT_EQ(session.Last(QStringLiteral("LIVEVIEWDOFPREVIEW_SET"))->Int, 1);
    EXPECT_TRUE(session.Last(QStringLiteral("LIVEVIEWDOFPREVIEW_SET"))->Success);
}

TEST_F(LiveViewSessionTest, NikonBranchesOnTheNikonCamera)
{
    vtest::TLiveViewSession session(QStringLiteral("Nikon D850"));
    ASSERT_TRUE(session.Ready());
    ASSERT_TRUE(session.Frames(2));
    TframeLiveView &frame = *session.Frame;
    EXPECT_EQ(frame.FocusBoxLast(), brxTLiveViewMath::SensorAFCentre(session.LastFrame));

    // Zoom without a batch.
    ASSERT_GE(frame.ZoomList().size(), 2);
    std::size_t from = session.Seen.size();
    frame.btnZoom0Click(frame.Button(QStringLiteral("btnZoom1")));
    ASSERT_TRUE(session.Completed(QStringLiteral("LIVEVIEWZOOM_SET"), from));
    EXPECT_EQ(session.Last(QStringLiteral("LIVEVIEWZOOM_SET"))->Int, 1);
    EXPECT_EQ(session.Count(QStringLiteral("BATCH_BEGIN"), brxComplete), 0);
    from = session.Seen.size();
    frame.btnZoom0Click(frame.Button(QStringLiteral("btnZoom0")));
    ASSERT_TRUE(session.Completed(QStringLiteral("LIVEVIEWZOOM_SET"), from));

    // Contrast AF: the frame marks it in transit at once, the camera's frames end it.
    Defocus(session);
    frame.btnContrastAFClick();
    EXPECT_TRUE(InState(gsContrastFocusInTransit));
    ASSERT_TRUE(WaitState([] { return InState(gsContrastFocusIdle) && !InState(gsContrastFocusInTransit); }));

    // An AF-area click goes straight to the camera.
    from = session.Seen.size();
    ClickPicture(frame, {300, 200});
    ASSERT_TRUE(session.Completed(QStringLiteral("LIVEVIEWCONTRASTAFAREA_SET"), from));
    EXPECT_EQ(session.Last(QStringLiteral("LIVEVIEWCONTRASTAFAREA_SET"))->Point, frame.LastClick());
    EXPECT_EQ(session.Count(QStringLiteral("BATCH_BEGIN"), brxComplete), 0);
}

} // namespace
