// Live view in the main window on the GPU display (OpenGL, run under Xvfb), on the staged
// Canon simulator: the frames drawn are the camera's pictures as decoded, the display
// panel gets the ISO list's range when live view starts, the focus buttons take its steps,
// and the monitor mirrors on its own GPU display.

#include "camera/controller/brxTCamController.h"
#include "camera/core/TThreadJpeg.h"
#include "camera/core/brxTCommand.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/gl/brxTGLLVSceneViewer.h"
#include "liveview/glpanel/brxTGLLVDisplayProperties.h"
#include "liveview/monitor/TfrmLiveViewMonitor.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "tests/mainwindow/LiveViewMainWindowFixture.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QOpenGLWidget>

#include <functional>

namespace {

// The published values of the GPU display's settings panel that live view reads and sets.
class TGLPanelStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double ImageBrightnessMax MEMBER FImageBrightnessMax)
    Q_PROPERTY(double ImageBrightness MEMBER FImageBrightness)
    Q_PROPERTY(double ImageBrightnessDefault MEMBER FImageBrightnessDefault)
    Q_PROPERTY(bool MsgSkip MEMBER FMsgSkip)
    Q_PROPERTY(double FocusStepCoarse MEMBER FFocusStepCoarse)
    Q_PROPERTY(double FocusStepFine MEMBER FFocusStepFine)

public:
    explicit TGLPanelStandIn(QObject *AOwner) : QObject(AOwner) { setObjectName(QStringLiteral("GLLVViewerProperties")); }

    double FImageBrightnessMax = -1;
    double FImageBrightness = -1;
    double FImageBrightnessDefault = -1;
    bool FMsgSkip = true;
    double FFocusStepCoarse = 420;
    double FFocusStepFine = 17;
};

// The next picture the display's viewer swaps, grabbed.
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

// Whether the picture in AShot of ADisplay is APicture: sampled over the view, each point
// over the picture shows the picture's colours there (the frame counter may have moved since
// the frame was noted, so two points may differ).
::testing::AssertionResult ShowsPicture(const QImage &AShot, brxTGLLVDisplay &ADisplay, const QImage &APicture)
{
    int checked = 0, matching = 0;
    for (int y = AShot.height() / 8; y < AShot.height(); y += AShot.height() / 4)
        for (int x = AShot.width() / 8; x < AShot.width(); x += AShot.width() / 4) {
            const TImagePoint p = ADisplay.ImageCoordinatesAt(x, y);
            if (!p.OverImage)
                continue;
            ++checked;
            matching += vtest::PictureNear(AShot, {x, y}, APicture, {p.ULX, p.ULY}, 1) ? 1 : 0;
        }
    if (checked >= 8 && matching >= checked - 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << matching << " of " << checked << " points over the picture show it";
}

// ADisplay draws the camera's frame AFrame as decoded, and then, once AWaitForMore has
// waited for more frames, those that follow.
void ExpectDrawsTheCamerasFrames(brxTGLLVDisplay &ADisplay, const QByteArray &AFrame,
                                 const std::function<::testing::AssertionResult()> &AWaitForMore)
{
    const QImage first = Shot(ADisplay);
    TThreadJpeg jpeg;
    ASSERT_TRUE(jpeg.LoadFromData(AFrame));
    EXPECT_TRUE(ShowsPicture(first, ADisplay, jpeg.Bitmap()));
    ASSERT_TRUE(AWaitForMore());
    EXPECT_NE(Shot(ADisplay), first) << "the frame counter moves";
}

using vtest::LiveViewMainWindow;

TEST_F(LiveViewMainWindow, TheGPUDisplayShowsTheCamerasFramesAndTakesThePanelsValues)
{
    RestartWithGPUDisplay();
    TfrmMain &main = Main();
    main.resize(1280, 860);
    TframeLiveView *frame = main.LiveViewFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->ViewerGL(), nullptr) << "the GPU display replaces the software viewer";
    EXPECT_FALSE(frame->ImageViewer()->isVisible());
    brxTGLLVDisplay &display = *frame->ViewerGL();
    auto *panel = new TGLPanelStandIn(&main);
    Connect();
    main.Settings()->FISOPinFakeIndex = 2;
    display.SetImageReduceJitter(true);
    main.MenuItem(QStringLiteral("mnuLiveViewMonitor"))->trigger();

    // Live view on: the panel's brightness stands for the ISO list.
    ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnLiveView));
    EXPECT_EQ(panel->FImageBrightnessMax, main.cbISO->count() - 1);
    EXPECT_EQ(panel->FImageBrightness, 2);
    EXPECT_EQ(panel->FImageBrightnessDefault, main.cbISO->currentIndex());
    EXPECT_TRUE(display.ImageReduceJitter()) << "switched off and on again, not left off";
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_FALSE(panel->FMsgSkip) << "the first frame lets the panel show messages";

    // What is drawn is the camera's picture as decoded.
    EXPECT_EQ(display.MainImageWidth(), 960);
    ExpectDrawsTheCamerasFrames(display, FLastFrame, [this] { return WaitFrames(2); });

    // The monitor mirrors on its own GPU display.
    TfrmLiveViewMonitor *monitor = main.LiveViewMonitor();
    ASSERT_TRUE(monitor->isVisible());
    ASSERT_TRUE(monitor->HasGLMonitor());
    EXPECT_EQ(monitor->ivGLMonitor()->MainImageWidth(), 960);

    // The focus buttons take the panel's steps.
    frame->btnLVFocusFarCoarseClick();
    EXPECT_TRUE(QueuedAs("LIVEVIEWFOCUSSTEP_SET", QStringLiteral("420")));
    frame->btnLVFocusNearFineClick();
    EXPECT_TRUE(QueuedAs("LIVEVIEWFOCUSSTEP_SET", QStringLiteral("-17")));

    frame->btnCloseLVClick();
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("LIVEVIEW_DISABLE") == 1; }));
    EXPECT_FALSE(monitor->isVisible());
}

TEST_F(LiveViewMainWindow, MonitorInGpuModeShowsTheCamerasFrames)
{
    RestartWithGPUDisplay();
    TfrmMain &main = Main();
    Connect();
    main.MenuItem(QStringLiteral("mnuLiveViewMonitor"))->trigger();
    ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnLiveView));
    ASSERT_TRUE(WaitFrames(3));
    TfrmLiveViewMonitor *monitor = main.LiveViewMonitor();
    ASSERT_TRUE(monitor->isVisible());
    brxTGLLVDisplay &mirror = *monitor->ivGLMonitor();
    ASSERT_TRUE(mirror.isVisible());
    // What the monitor's display draws when its window is next put on the screen. (The
    // screen itself is no witness here: the GL tests share one display, and another test's
    // window may lie over this one.)
    ExpectDrawsTheCamerasFrames(mirror, FLastFrame, [this] { return WaitFrames(2); });
}

// On the GPU display the panel's brightness slider stands for the ISO list. Setting it up,
// as the ISO list arrives, as an ISO is picked and as live view starts, is no user's move
// of the bar: the camera keeps the profile's ISO. Only a move of the bar asks for another.
TEST_F(LiveViewMainWindow, GpuPanelKeepsIsoWhenLiveViewStarts)
{
    RestartWithGPUDisplay();
    TfrmMain &main = Main();
    brxDBProfile()->SetKeyValStr(QStringLiteral("Body.ISO"), QStringLiteral("800"));
    Connect();
    ASSERT_TRUE(vtest::WaitFor([] { return !States().InState(gsCamBusy); }));
    ASSERT_EQ(main.cbISO->currentText(), QStringLiteral("800"));
    brxTGLLVDisplayProperties &panel = *main.GLLVViewerProperties;
    auto *brightness = panel.findChild<brxTTrackBar *>(QStringLiteral("tbImageBrightness"));
    ASSERT_NE(brightness, nullptr);
    // The ISO list's answer set the bar up: its range is the list, at the camera's ISO.
    EXPECT_EQ(int(panel.ImageBrightnessMax()), main.cbISO->count() - 1);
    EXPECT_EQ(int(panel.ImageBrightnessDefault()), main.cbISO->currentIndex());
    // The camera has taken what the connect queued (the profile's ISO among it).
    main.CamController->NOP(0);
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("NOP") == 1; }));
    ASSERT_TRUE(QueuedAs("ISO_SET", QStringLiteral("800")));
    const int isoSets = Added("ISO_SET");

    ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnLiveView));
    ASSERT_TRUE(WaitFrames(2));
    // The bar reports once more when its flood interval ends: that is waited for too.
    ASSERT_TRUE(vtest::WaitFor([brightness] { return !brightness->FloodPending(); }));
    ASSERT_TRUE(WaitFrames(1));
    EXPECT_EQ(Added("ISO_SET"), isoSets) << FAddedReadable.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(main.cbISO->currentText(), QStringLiteral("800"));

    // The user moves the bar: live view is shown at the ISO it points to.
    const int pointed = main.cbISO->currentIndex() == 1 ? 2 : 1;
    brightness->SetVal(float(pointed));
    EXPECT_TRUE(QueuedAs("ISO_SET", main.cbISO->itemText(pointed)));
}

} // namespace

#include "LiveViewMainWindowGLTest.moc"
