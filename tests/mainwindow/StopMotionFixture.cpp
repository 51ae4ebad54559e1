/*
 * Brings the main window to its stop-motion tab, feeds it captured frames and reads back what
 * playback or live view shows. The second fixture adds a live-view frame of its own and works with
 * solid colours, so that one pixel tells how the pictures are mixed. Shot() loads a new live frame
 * before it grabs, so a changed option shows in the next call.
 */
#include "tests/mainwindow/StopMotionFixture.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/gl/BRXGLDBImage.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/gl/brxTGLLVSceneViewer.h"
#include "liveview/overlays/BRXGR32OverlayDBImage.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/dataset/brxTDataSet.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/WaitFor.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QOpenGLWidget>
#include <QWheelEvent>

void StopMotionFixture::SetUp()
{
    CaptureFilingFixture::SetUp();
    // An ASSERT in a called function leaves only that function, so the caller has to look for the
    // failure itself.
    if (HasFatalFailure())
        return;
    Main().Settings()->FSMFramerate = 30; // short runs: a step every 33 ms
    // The display must be chosen before SelectWorkflow; set later, it would leave the opacity bar
    // with the other display's range.
    Main().Settings()->FUseLiveViewGL = UseGPUDisplay();
    Main().SelectWorkflow(gsWorkflowStopMotion);
    Main().cbSMEnabled->setChecked(true);
}

void StopMotionFixture::ShootFrames(int ACount, const QImage &AKept)
{
    KeepLiveViewFrame();
    if (!AKept.isNull()) {
        Main().FLVImage = AKept;
        // QBuffer writes from the start without cutting the array, so an older, longer JPEG would
        // leave its tail behind.
        Main().FLVImageJPG.clear();
        QBuffer jpeg(&Main().FLVImageJPG);
        jpeg.open(QIODevice::WriteOnly);
        AKept.save(&jpeg, "JPG", 100);
    }
    for (int i = 0; i < ACount; ++i)
        Deliver(QStringLiteral("jpg"), Jpeg());
    // RecordCount() covers the whole strip, so ACount must be the total, not an addition to
    // earlier frames. DataSet() is tested first because Rows() dereferences it.
    ASSERT_TRUE(vtest::WaitFor([&] { return Strip().DataSet() && Rows().RecordCount() == ACount; }));
}

QList<int> StopMotionFixture::PlayToTheEnd(void (TfrmMain::*AStart)())
{
    QList<int> shown;
    // Connected before the start so that no step is missed, and disconnected before the return
    // because the slot writes to a local list.
    const auto events = QObject::connect(&Thumbs(), &brxTDBThumbStrip::OnNavCycleEvent,
                                         [&shown](brxTDBThumbStrip *, int, int ACurrent, int, double) {
                                             shown << ACurrent;
                                         });
    (Main().*AStart)();
    EXPECT_TRUE(States().InState(gsWorkflowStopMotionPlaying));
    EXPECT_TRUE(vtest::WaitFor([] { return States().InState(gsWorkflowStopMotionNotPlaying); }));
    QObject::disconnect(events);
    return shown;
}

const QColor StopMotionOverlayFixture::Live(255, 0, 0);
const QColor StopMotionOverlayFixture::Kept(0, 160, 255);

void StopMotionOverlayFixture::SetUp()
{
    StopMotionFixture::SetUp();
    if (HasFatalFailure())
        return;
    OpenLiveViewFrame();
    if (HasFatalFailure())
        return;
    ShootKeptFrames(2);
}

void StopMotionOverlayFixture::OpenLiveViewFrame()
{
    const bool gpu = UseGPUDisplay();
    FHost.FSettings.FUseLiveViewGL = gpu;
    // Both earlier frames go before the new one is built, so that Global() names the new one; on a
    // second call the fixture's own goes first.
    FFrame.reset();
    delete Main().LiveViewFrame();
    FFrame = std::make_unique<TframeLiveView>(FHost, std::make_unique<vtest::TRecordingLiveViewCamera>());
    ASSERT_EQ(TframeLiveView::Global(), FFrame.get());
    FFrame->resize(640, 480);
    FFrame->Init();
    FFrame->show();
    ASSERT_EQ(FFrame->UseGL(), gpu);
    ASSERT_TRUE(LoadLiveFrame());
}

void StopMotionOverlayFixture::LiveViewEnabled()
{
    // The command lives on the stack, so receivers may use the pointer only during the emit.
    brxTCommand cmd;
    cmd.FCommand = QStringLiteral("LIVEVIEW_ENABLE");
    cmd.FCommandStatus = brxComplete;
    cmd.FSuccess = true;
    Q_EMIT Main().CamController->OnLiveViewEnable(Main().CamController, &cmd);
}

void StopMotionOverlayFixture::ShootKeptFrames(int AFrames)
{
    QImage kept(64, 48, QImage::Format_RGB32);
    kept.fill(Kept);
    ShootFrames(AFrames, kept);
}

void StopMotionOverlayFixture::TearDown()
{
    FFrame.reset();
}

bool StopMotionOverlayFixture::LoadLiveFrame()
{
    QImage red(960, 640, QImage::Format_RGB32);
    red.fill(Live);
    brxTCommand cmd;
    cmd.FCommand = QStringLiteral("LIVEVIEWIMAGE_GET");
    cmd.FCommandStatus = brxComplete;
    cmd.FLiveViewImage = vtest::HandMadeFrame(red);
    return FFrame->Load(cmd);
}

QImage StopMotionOverlayFixture::Shot()
{
    EXPECT_TRUE(LoadLiveFrame());
    if (!FFrame->UseGL())
        return vtest::GrabWidget(FFrame->ImageViewer());
    brxTGLLVSceneViewer *viewer = FFrame->ViewerGL()->SceneViewer();
    // Only swaps after this point count, so a picture swapped earlier cannot end the wait.
    int swaps = 0;
    const QMetaObject::Connection counting =
        QObject::connect(viewer, &QOpenGLWidget::frameSwapped, [&swaps] { ++swaps; });
    viewer->update();
    EXPECT_TRUE(vtest::WaitFor([&swaps] { return swaps > 0; }, 20000)) << "no picture swapped";
    QObject::disconnect(counting);
    return viewer->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

QColor StopMotionOverlayFixture::Centre()
{
    const QImage shot = Shot();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

void StopMotionOverlayFixture::SetOpacity(float AValue)
{
    Main().tbSMSyncLVOpacity->SetVal(AValue);
    Main().tbSMSyncLVOpacitySelected();
}

void StopMotionOverlayFixture::Wheel(bool AForward)
{
    brxTDBThumbStrip &thumbs = Thumbs();
    const QPointF at(10, 10);
    // An angle of 120 is one notch, 15 degrees in eighths of a degree; a positive one turns away
    // from the user.
    QWheelEvent event(at, thumbs.mapToGlobal(at), QPoint(), QPoint(0, AForward ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&thumbs, &event);
    // The strip moves after a delay; without the wait the caller could still read the old row.
    EXPECT_TRUE(vtest::WaitFor([&thumbs] { return !thumbs.WheelStepPending(); }));
}

QString StopMotionOverlayFixture::Message() const
{
    return FFrame->UseGL() ? FFrame->ViewerGL()->MsgUL() : FFrame->ImageViewer()->SessionLayer()->Msg();
}

bool StopMotionOverlayFixture::OverlayEnabled() const
{
    return FFrame->UseGL() ? FFrame->GLDBImage()->Enabled() : FFrame->ImageViewer()->DBImageLayer()->Enabled();
}
