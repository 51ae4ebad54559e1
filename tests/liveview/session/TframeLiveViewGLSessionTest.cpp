// The live-view frame on the GPU display in a real session with the simulated Canon
// camera (run under Xvfb): the pictures drawn are the decoded frames, the counter moves,
// the monitor mirrors them, and a click on the picture moves the camera's AF area.
#include "camera/core/TThreadJpeg.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/gl/brxTGLLVSceneViewer.h"
#include "liveview/monitor/TfrmLiveViewMonitor.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "tests/liveview/session/LiveViewSession.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/WaitFor.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The next frame the viewer swaps, grabbed.
QImage Shot(brxTGLLVDisplay &ADisplay)
{
    brxTGLLVSceneViewer *viewer = ADisplay.SceneViewer();
    int swaps = 0;
    const QMetaObject::Connection counting =
        QObject::connect(viewer, &QOpenGLWidget::frameSwapped, [&swaps] { ++swaps; });
    viewer->update();
    vtest::WaitFor([&swaps] { return swaps > 0; }, 20000);
    QObject::disconnect(counting);
    return viewer->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

// Whether the viewer's pixel lies within 2 of the decoded picture around the picture point
// the display maps it to (the texture is sampled between pixels).
::testing::AssertionResult DrawnAsDecoded(const QImage &AShot, const QImage &ADecoded, QPoint AView, QPoint APicture)
{
    const QColor drawn = AShot.pixelColor(AView);
    for (const auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
        int low = 255, high = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(std::clamp(APicture.x() + dx, 0, ADecoded.width() - 1),
                               std::clamp(APicture.y() + dy, 0, ADecoded.height() - 1));
                const int value = (ADecoded.pixelColor(p).*channel)();
                low = std::min(low, value);
                high = std::max(high, value);
            }
        const int value = (drawn.*channel)();
        if (value < low - 2 || value > high + 2)
            return ::testing::AssertionFailure() << "view " << AView.x() << "," << AView.y() << " is "
                                                 << drawn.name().toStdString() << ", the picture near "
                                                 << APicture.x() << "," << APicture.y() << " ranges " << low << ".."
                                                 << high;
    }
    return ::testing::AssertionSuccess();
}

TEST(LiveViewGLSession, FramesAreDrawnAsDecodedMirroredAndClicksMoveTheAFArea)
{
    BRXTGuiStateManager::CreateGlobal();
    {
        vtest::TLiveViewSession session(QStringLiteral("5D Mark IV"), true);
        ASSERT_TRUE(session.Ready());
        TfrmLiveViewMonitor monitor(session.Host.FSettings);
        session.Host.FSettings.FfrmMonitorVisible = true;
        TframeLiveView &frame = *session.Frame;
        ASSERT_NE(frame.ViewerGL(), nullptr);
        EXPECT_FALSE(frame.ImageViewer()->isVisible());
        ASSERT_TRUE(session.Frames(2));
        EXPECT_FALSE(session.Host.MsgSkip) << "the first frame lets the settings panel show messages";
        brxTGLLVDisplay &display = *frame.ViewerGL();
        EXPECT_EQ(display.MainImageWidth(), 960);
        EXPECT_EQ(display.ImageInfo().FFullSizeWidth, session.LastFrame.FTotalSizeX);

        // What is drawn is the frame as decoded.
        const QImage first = Shot(display);
        TThreadJpeg jpeg;
        ASSERT_TRUE(jpeg.LoadFromData(session.LastFrame.FImageJpegStream));
        const QImage decoded = jpeg.Bitmap();
        int checked = 0;
        for (int y = first.height() / 8; y < first.height(); y += first.height() / 4)
            for (int x = first.width() / 8; x < first.width(); x += first.width() / 4) {
                const TImagePoint p = display.ImageCoordinatesAt(x, y);
                if (!p.OverImage)
                    continue;
                EXPECT_TRUE(DrawnAsDecoded(first, decoded, {x, y}, {p.ULX, p.ULY}));
                ++checked;
            }
        EXPECT_GE(checked, 8);

        // The counter moves from frame to frame.
        ASSERT_TRUE(session.Frames(2));
        EXPECT_NE(Shot(display), first);

        // The monitor came with the first frame and shows the same pictures.
        ASSERT_TRUE(monitor.isVisible());
        ASSERT_TRUE(monitor.HasGLMonitor());
        EXPECT_EQ(monitor.ivGLMonitor()->MainImageWidth(), 960);

        // A click on the picture: AF area in a batch 20, the camera follows.
        const std::size_t from = session.Seen.size();
        const QPoint target = [&] {
            for (int y = 0; y < first.height(); y += 4)
                for (int x = 0; x < first.width(); x += 4) {
                    const TImagePoint p = display.ImageCoordinatesAt(x, y);
                    if (p.OverImage && p.ULX == 240 && std::abs(p.ULY - 160) <= 2)
                        return QPoint(x, y);
                }
            return QPoint(-1, -1);
        }();
        ASSERT_GE(target.x(), 0);
        const TImagePoint at = display.ImageCoordinatesAt(target.x(), target.y());
        vtest::MoveMouse(display.SceneViewer(), target);
        QTest::mouseClick(display.SceneViewer(), Qt::LeftButton, {}, target);
        ASSERT_TRUE(session.Completed(QStringLiteral("LIVEVIEWCONTRASTAFAREA_SET"), from));
        const QPoint sensor(session.LastFrame.FTotalSizeX * at.ULX / 960, session.LastFrame.FTotalSizeY * at.ULY / 640);
        EXPECT_EQ(session.Last(QStringLiteral("LIVEVIEWCONTRASTAFAREA_SET"))->Point, sensor);
        EXPECT_EQ(session.Last(QStringLiteral("BATCH_BEGIN"))->Int, 20);
        EXPECT_TRUE(frame.FocusInvalid());
        ASSERT_TRUE(session.Frames(2));
        EXPECT_NEAR(session.LastFrame.FAFFrameCenterCoordsX, at.ULX, 2);
        EXPECT_NEAR(session.LastFrame.FAFFrameCenterCoordsY, at.ULY, 2);
    }
    BRXTGuiStateManager::DestroyGlobal();
}

} // namespace
