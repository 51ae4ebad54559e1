// The live-view frame on the software viewer, fed hand-made camera frames, with a camera
// that notes its commands and a host double for the main window.
#include "camera/core/brxTCommand.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/monitor/TfrmLiveViewMonitor.h"
#include "liveview/monitor/brxTBitmapView.h"
#include "liveview/motion/BRXGR32OverlayMotionDetect.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/overlays/BRXGR32OverlayFocusPad.h"
#include "liveview/overlays/BRXGR32OverlayHistogram.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/liveview/frame/LiveViewFrameRig.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"

#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

// googletest finds this by argument-dependent lookup, so it has to stay in the global namespace,
// where Qt's list type lives. A failed comparison of command lists then prints one readable line
// such as [RecordMovieEnd; SessionMsg()].
inline void PrintTo(const QStringList &AList, std::ostream *AOut)
{
    *AOut << '[' << AList.join(QStringLiteral("; ")).toStdString() << ']';
}

namespace {

using vtest::HandMadeFrame;

// A colour here is a whole 0xAARRGGBB pixel, so 0xFF0000FF fills the picture with opaque blue. One
// flat colour makes it easy to tell this frame from the four-coloured quadrant frame.
QImage Uniform(int AWidth, int AHeight, TColor32 AColor)
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(AColor);
    return image;
}

// Builds a whole frame for each test, wired to a recording camera, a host double and a clock moved
// by hand. A test feeds pictures through Load or calls a handler directly, then looks at the GUI
// states, the host's counters and the command list from TakeCalls. No test has to wait for real
// time or real hardware.
class LiveViewFrameTest : public ::testing::Test
{
protected:
    LiveViewFrameTest()
    {
        // The state manager is created before the frame because the frame's buttons are to be
        // found in its registry, and the tests ask it for states throughout.
        BRXTGuiStateManager::CreateGlobal();
        auto camera = std::make_unique<vtest::TRecordingLiveViewCamera>();
        // The frame takes ownership of the camera two lines further on, so the plain pointer is
        // saved first. It is valid just as long as FFrame lives.
        FCamera = camera.get();
        // Given in seconds: the countdown test expects a timer interval of 10 x 1000 = 10000 ms.
        FHost.FSettings.FLVThermalCountdownRestartDelay = 10;
        FFrame = std::make_unique<TframeLiveView>(FHost, std::move(camera));
        FFrame->resize(1000, 720);
        // With the manual clock a recording's elapsed time is exactly what a test advances it by.
        FFrame->SetClock(FClock);
        FFrame->Init();
    }
    ~LiveViewFrameTest() override
    {
        // Torn down in the reverse of the order of creation: the monitor, the frame, and last the
        // state manager that both may still reach while they are being destroyed.
        FMonitor.reset();
        FFrame.reset();
        BRXTGuiStateManager::DestroyGlobal();
    }

    // Wraps the picture as the completed answer to a camera command, which is how frames get into
    // TframeLiveView::Load. The result is true when live view goes on and false when this frame
    // made it close, as the countdown test shows.
    bool Load(const brxTCamLiveViewImage &AFrame)
    {
        brxTCommand cmd;
        cmd.FCommand = QStringLiteral("LIVEVIEWIMAGE_GET");
        cmd.FCommandStatus = brxComplete;
        cmd.FLiveViewImage = AFrame;
        return FFrame->Load(cmd);
    }
    static bool InState(int AState) { return BRXGuiStateManager()->InState(AState); }
    // Empties the log as it reads it, so every expectation compares just the commands sent since
    // the previous call. A step whose commands are of no interest calls it and drops the result.
    QStringList TakeCalls()
    {
        const QStringList calls = FCamera->Calls;
        FCamera->Calls.clear();
        return calls;
    }

    // The host and the clock are declared before the frame, which uses both, so they outlive it.
    // The monitor works on the settings inside this host too.
    vtest::TLiveViewHostDouble FHost;
    std::shared_ptr<vtest::TManualClock> FClock = std::make_shared<vtest::TManualClock>();
    vtest::TRecordingLiveViewCamera *FCamera = nullptr;
    std::unique_ptr<TframeLiveView> FFrame;
    std::unique_ptr<TfrmLiveViewMonitor> FMonitor;
};

TEST_F(LiveViewFrameTest, IsTheOneGlobalFrameWithItsNamedControlsAllDisabled)
{
    EXPECT_EQ(TframeLiveView::Global(), FFrame.get());
    EXPECT_EQ(FFrame->objectName(), QStringLiteral("frameLiveView"));
    // Looked up by the frame's name and the button's name, the registry must give the very same
    // object the frame holds. Renaming either object would cut the button off from the state
    // rules.
    EXPECT_EQ(BRXGuiStateManager()->Registry().Control(QStringLiteral("frameLiveView"), QStringLiteral("btnZoom3")),
              FFrame->Button(QStringLiteral("btnZoom3")))
        << "the GUI state rules reach the header's buttons";
    for (const char *name : {"btnCloseLV", "btnHideAll", "btnContrastAF", "btnLVFocusNearCoarse", "btnLVFocusNearFine",
                             "btnLVFocusFarFine", "btnLVFocusFarCoarse", "btnZoom0", "btnZoom1", "btnZoom2", "btnZoom3",
                             "btnRecord", "btnDOFPreview", "btnLVHistogram", "btnShoot"}) {
        // The search goes by object name and type together, so a button of another class or with a
        // changed name gives null. The fatal check then ends the test before the pointer is used.
        TsSpeedButton *button = FFrame->findChild<TsSpeedButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
    }
    EXPECT_EQ(FFrame->Button(QStringLiteral("btnCloseLV"))->toolTip(), QStringLiteral("Close Live View Session"));
    EXPECT_EQ(FFrame->Button(QStringLiteral("btnZoom2"))->text(), QStringLiteral("3"));
    // The buttons without a caption show a glyph, so that a user finds them; recording's is red.
    for (const char *name : {"btnHideAll", "btnRecord", "btnLVHistogram", "btnShoot"})
        EXPECT_FALSE(FFrame->Button(QLatin1String(name))->icon().isNull()) << name;
    // The icon is judged by what it draws: the middle pixel of a 16 x 16 rendering must have a red
    // part above 200, so the glyph has to cover its centre.
    const QImage record = FFrame->Button(QStringLiteral("btnRecord"))->icon().pixmap(16, 16).toImage();
    EXPECT_GT(record.pixelColor(record.width() / 2, record.height() / 2).red(), 200);
    EXPECT_NE(FFrame->findChild<QProgressBar *>(QStringLiteral("gaCountDown")), nullptr);
    EXPECT_TRUE(FFrame->ImageViewer()->isVisibleTo(FFrame.get()));
    EXPECT_EQ(FFrame->ViewerGL(), nullptr) << "no OpenGL view without the GPU live view";
}

TEST_F(LiveViewFrameTest, TheFirstFramePlacesTheAFAreaAndIsShownOnTheViewer)
{
    // Shown before live view starts, as the main window shows it.
    vtest::GrabWidget(FFrame.get());
    // The AF centre comes in picture pixels and is stored in sensor pixels, here a factor of 6.25
    // on both axes.
    EXPECT_TRUE(Load(HandMadeFrame(vtest::QuadrantFrame(960, 640), {300, 100})));
    // Round(300 x 6000 / 960), Round(100 x 4000 / 640).
    EXPECT_EQ(FFrame->FocusBoxLast(), QPoint(1875, 625));
    // The AF position counts as the last click as well, so that a later move has a starting point
    // even if the user has not clicked yet.
    EXPECT_EQ(FFrame->LastClick(), QPoint(1875, 625));
    EXPECT_EQ(FFrame->FullImageSize(), QSize(6000, 4000));
    EXPECT_FALSE(FFrame->IsFirstFrame());
    EXPECT_FALSE(FFrame->ImageViewer()->SessionLayer()->Skip());

    // A later frame does not move the AF area.
    Load(HandMadeFrame(vtest::QuadrantFrame(960, 640), {700, 500}));
    // Had the second frame been taken over, the area would be at (4375, 3125). After the first
    // frame the position belongs to the user's clicks and pans, not to the incoming pictures.
    EXPECT_EQ(FFrame->FocusBoxLast(), QPoint(1875, 625));

    const QImage shot = vtest::GrabWidget(FFrame->ImageViewer());
    // The picture need not fill the viewer, so the probes are placed relative to the layer's own
    // location and not to the widget's size.
    const QRect picture = MakeRect(FFrame->ImageViewer()->ImageLayer()->Location()).ToQRect();
    // An empty or tiny picture would put all four probes on nearly the same pixel, so the test
    // stops here in that case.
    ASSERT_GT(picture.width(), 100);
    const int qx = picture.width() / 4, qy = picture.height() / 4;
    // One and three quarters of the width and height are the middles of the quadrants, far from
    // the edges where JPEG and scaling mix colours. The tolerance of 8 covers the remaining loss.
    EXPECT_TRUE(vtest::PixelIs(shot, picture.topLeft() + QPoint(qx, qy), vtest::ColorOf(vtest::QuadrantRed), 8));
    EXPECT_TRUE(vtest::PixelIs(shot, picture.topLeft() + QPoint(3 * qx, qy), vtest::ColorOf(vtest::QuadrantGreen), 8));
    EXPECT_TRUE(vtest::PixelIs(shot, picture.topLeft() + QPoint(qx, 3 * qy), vtest::ColorOf(vtest::QuadrantBlue), 8));
    EXPECT_TRUE(vtest::PixelIs(shot, picture.topLeft() + QPoint(3 * qx, 3 * qy), vtest::ColorOf(vtest::QuadrantYellow), 8));
}

TEST_F(LiveViewFrameTest, BadFramesAreSkippedAndLiveViewGoesOn)
{
    Load(HandMadeFrame(vtest::QuadrantFrame(960, 640)));
    // Compared whole with the picture after the bad frame, so even a partly decoded picture would
    // be noticed.
    const QImage before = FFrame->ImageViewer()->ImageLayer()->ImageBitmapOrig().Image();

    brxTCamLiveViewImage corrupt = HandMadeFrame(Uniform(960, 640, 0xFF0000FF));
    // The first 20 bytes stay, so the stream begins like a JPEG and then breaks off into filler.
    // Failure therefore comes from decoding and not from an empty stream.
    corrupt.FImageJpegStream = corrupt.FImageJpegStream.left(20) + QByteArray(500, '\x55');
    EXPECT_TRUE(Load(corrupt)) << "a bad picture does not end live view";
    EXPECT_EQ(FFrame->ImageViewer()->ImageLayer()->ImageBitmapOrig().Image(), before);

    brxTCamLiveViewImage empty = HandMadeFrame(vtest::QuadrantFrame(960, 640));
    // The stream itself is still whole; the zero width alone marks the frame as having no picture.
    empty.FJPEGSizeX = 0; // the camera sent no picture
    EXPECT_TRUE(Load(empty));

    // A good frame after the two bad ones must get through, which shows that no error state is
    // left behind. Flat blue replaces the quadrants at the centre.
    Load(HandMadeFrame(Uniform(960, 640, 0xFF0000FF)));
    const TColor32 centre = FFrame->ImageViewer()->ImageLayer()->ImageBitmapOrig().Pixel(480, 320);
    EXPECT_TRUE(vtest::ColorNear(vtest::ColorOf(centre), QColor(0, 0, 255), 8));
}

TEST_F(LiveViewFrameTest, TheCountdownClosesLiveViewBelowTwoRoundedMinutes)
{
    // On the host's first frame 90 s gives a gauge with both maximum and value 2, a full bar to
    // count down from.
    FHost.FirstFrame = true;
    brxTCamLiveViewImage frame = HandMadeFrame(vtest::QuadrantFrame(96, 64));
    frame.FCountDownTime = 90; // Round(1.5) = 2
    EXPECT_TRUE(Load(frame));
    EXPECT_EQ(FHost.Closes, 0);
    EXPECT_EQ(FFrame->CountDownGauge()->maximum(), 2);
    EXPECT_EQ(FFrame->CountDownGauge()->value(), 2);

    FHost.FirstFrame = false;
    // With the restart setting on, the close caused by the countdown also starts the cool-down
    // timer checked below.
    FHost.FSettings.FLVThermalCountdownRestart = true;
    frame.FCountDownTime = 89; // Round(1.48) = 1
    // False tells the caller that this frame ended live view. The gauge is still brought down to
    // 1.
    EXPECT_FALSE(Load(frame));
    EXPECT_EQ(FHost.Closes, 1);
    EXPECT_EQ(FFrame->CountDownGauge()->value(), 1);
    ASSERT_TRUE(FFrame->ThermalCountdownRestartTimer()->isActive());
    EXPECT_EQ(FFrame->ThermalCountdownRestartTimer()->interval(), 10000);
    // The handler is called directly instead of waiting ten seconds. It has to stop the timer
    // itself, or live view would be opened again at each further interval.
    FFrame->tmrThermalCountdownRestartTimer();
    EXPECT_FALSE(FFrame->ThermalCountdownRestartTimer()->isActive());
    EXPECT_EQ(FHost.Opens, 1) << "live view opens again after the camera cooled down";

    // Never while white balance is being calibrated.
    FCamera->Calibrating = true;
    // The same 89 s that closed live view before now lets it go on, and the close counter stays at
    // the 1 from the earlier step.
    EXPECT_TRUE(Load(frame));
    EXPECT_EQ(FHost.Closes, 1);
}

TEST_F(LiveViewFrameTest, TheFocusStatesFollowTheDriveFrameByFrame)
{
    brxTCamLiveViewImage frame = HandMadeFrame(vtest::QuadrantFrame(96, 64));
    frame.FFocusDriveState = 0;
    frame.FFocusResult = 1;
    // The very first frame already counts as a change of drive state, so an idle drive sets its
    // states without having run before.
    Load(frame);
    EXPECT_TRUE(InState(gsContrastFocusIdle));
    EXPECT_TRUE(InState(gsContrastFocusResultBad));
    EXPECT_TRUE(FFrame->FocusInvalid());

    // Going from 0 to 1 is the step that counts as a new focus attempt. It swaps idle for in
    // transit and clears the invalid mark, which would otherwise keep the box red.
    frame.FFocusDriveState = 1;
    Load(frame);
    EXPECT_TRUE(InState(gsContrastFocusInTransit));
    EXPECT_FALSE(InState(gsContrastFocusIdle));
    EXPECT_FALSE(FFrame->FocusInvalid()) << "a drive from idle makes the AF area valid";
    // TColor holds blue, green and red from high to low byte, so this is red FF with green A5, an
    // orange.
    EXPECT_EQ(FFrame->FocusBoxColor(1, 1), 0x00A5FF);

    // The result is read when the drive comes to rest, and good replaces the bad left from the
    // first frame.
    frame.FFocusDriveState = 0;
    frame.FFocusResult = 2;
    Load(frame);
    EXPECT_TRUE(InState(gsContrastFocusIdle));
    EXPECT_TRUE(InState(gsContrastFocusResultGood));
    EXPECT_FALSE(InState(gsContrastFocusResultBad));
    EXPECT_EQ(FFrame->FocusBoxColor(0, 2), 0x00FF00);

    // Result 3 with the drive idle: red box, good and bad stay as they were.
    frame.FFocusDriveState = 1;
    // The drive has to run once more, because the states follow changes of the drive and the new
    // result is read at the next return to idle.
    Load(frame);
    frame.FFocusDriveState = 0;
    frame.FFocusResult = 3;
    Load(frame);
    EXPECT_TRUE(InState(gsContrastFocusResultGood));
    EXPECT_FALSE(InState(gsContrastFocusResultBad));
    EXPECT_EQ(FFrame->FocusBoxColor(0, 3), 0x0000FF);

    // A running focus stack owns the focus states.
    BRXGuiStateManager()->AddState(gsInProcessStackingCapture);
    // Without the stacking state this step from 0 to 1 would add in transit, as it did near the
    // top of the test.
    frame.FFocusDriveState = 1;
    Load(frame);
    EXPECT_FALSE(InState(gsContrastFocusInTransit));
}

TEST_F(LiveViewFrameTest, ARecordingShowsElapsedAndRemainingTime)
{
    FCamera->Maker = brxCanon;
    // One handler both starts and stops: the first click begins the movie and the next one ends
    // it, going by the recording state in between.
    FFrame->btnRecordClick();
    EXPECT_TRUE(FFrame->Button(QStringLiteral("btnRecord"))->isChecked());
    EXPECT_TRUE(InState(gsRecordingMovie));
    EXPECT_TRUE(InState(gsCamBusy));
    EXPECT_TRUE(FHost.MovieFirstFrame);
    EXPECT_EQ(TakeCalls(), QStringList{QStringLiteral("RecordMovieBegin")});

    // The part of a second is dropped: 125.4 s shows as 02:05. The remaining time comes in
    // milliseconds, so 1800000 is 30:00.
    FClock->AdvanceSeconds(125.4);
    brxTCamLiveViewImage frame = HandMadeFrame(vtest::QuadrantFrame(96, 64));
    frame.FMovieRecordingTimeRemaining = 1800000;
    Load(frame);
    EXPECT_EQ(FFrame->ImageViewer()->SessionLayer()->Msg(), QStringLiteral("02:05 / 30:00"));
    EXPECT_EQ(FHost.Keeps, 1) << "the movie's first frame is kept";

    // On a Canon body the stop releases the busy state at once and sends an empty session message,
    // whereas the Nikon case below goes through a transferring state.
    FFrame->btnRecordClick();
    EXPECT_TRUE(InState(gsRecordingMovieNot));
    EXPECT_FALSE(InState(gsCamBusy));
    EXPECT_EQ(TakeCalls(), (QStringList{QStringLiteral("RecordMovieEnd"), QStringLiteral("SessionMsg()")}));
    FFrame->ClearMovieMsg();
    EXPECT_TRUE(FFrame->ImageViewer()->SessionLayer()->Msg().isEmpty());

    // A Nikon body stays busy until the movie has been transferred.
    FCamera->Maker = brxNikon;
    FFrame->btnRecordClick();
    // Drops the commands of the second start, so that the next expectation holds just those of the
    // stop.
    TakeCalls();
    FFrame->btnRecordClick();
    EXPECT_TRUE(InState(gsMovieTransferring));
    EXPECT_EQ(TakeCalls(), (QStringList{QStringLiteral("RecordMovieEnd"), QStringLiteral("SessionMsg(Saving...)")}));
}

TEST_F(LiveViewFrameTest, ZoomButtonsSendTheCameraStep)
{
    // Two steps for four zoom buttons: the buttons for index 2 and 3 lie past the end of the list,
    // which is what the maker-specific cases below depend on.
    FFrame->SetZoomList({QStringLiteral("1x"), QStringLiteral("5x")});
    FCamera->Maker = brxCanon;
    // One handler serves the zoom buttons and takes its index from the button passed in. Index 2
    // is kept as the frame's zoom index, while the camera is sent the last list entry, index 1,
    // because Canon clamps.
    FFrame->btnZoom0Click(FFrame->Button(QStringLiteral("btnZoom2")));
    EXPECT_EQ(FFrame->ZoomIndex(), 2);
    EXPECT_TRUE(FFrame->Button(QStringLiteral("btnZoom2"))->isChecked());
    // For Canon the step travels in a batch with a pause of 1000 after it; the Nikon case below
    // sends the bare command.
    EXPECT_EQ(TakeCalls(), (QStringList{QStringLiteral("BatchBegin(7)"), QStringLiteral("LiveViewZoomSet(1, 5x)"),
                                        QStringLiteral("Pause(1000)"), QStringLiteral("BatchEnd(7)")}));
    // The button that is down already does nothing.
    FFrame->btnZoom0Click(FFrame->Button(QStringLiteral("btnZoom2")));
    EXPECT_TRUE(TakeCalls().isEmpty());

    // Nikon: no clamp, and never past the list.
    FCamera->Maker = brxNikon;
    FFrame->btnZoom0Click(FFrame->Button(QStringLiteral("btnZoom1")));
    EXPECT_EQ(TakeCalls(), QStringList{QStringLiteral("LiveViewZoomSet(1, 5x)")});
    // The zoom buttons exclude one another, so pressing another one lets this one up.
    EXPECT_FALSE(FFrame->Button(QStringLiteral("btnZoom2"))->isChecked());
    // Index 3 of a list of two: Nikon sends nothing here, where Canon would have sent the last
    // entry.
    FFrame->btnZoom0Click(FFrame->Button(QStringLiteral("btnZoom3")));
    EXPECT_TRUE(TakeCalls().isEmpty());
    FFrame->SetZoomList({});
    FCamera->Maker = brxCanon;
    // Even Canon's clamp has no last entry to fall back on when the list is empty, so no index is
    // ever read from it.
    FFrame->Zoom();
    EXPECT_TRUE(TakeCalls().isEmpty()) << "no zoom without the camera's list";
}

TEST_F(LiveViewFrameTest, ClicksAndPansMoveTheAFArea)
{
    Load(HandMadeFrame(vtest::QuadrantFrame(960, 640), {480, 320}));
    // The starting point for every number below: (480, 320) in the picture times 6.25. The fatal
    // check stops the test if it is off, since the later positions build on each other.
    ASSERT_EQ(FFrame->FocusBoxLast(), QPoint(3000, 2000));
    FFrame->ImageViewerImageLayerSingleClick(nullptr, 96, 64);
    // A click is scaled just like the AF centre, 96 x 6.25 = 600 and 64 x 6.25 = 400.
    EXPECT_EQ(TakeCalls(), QStringList{QStringLiteral("LiveViewSetContrastAFArea(600, 400)")});
    // The focus result belonged to the old place, so the area is marked invalid until the drive
    // runs again.
    EXPECT_TRUE(FFrame->FocusInvalid());

    // While the camera pans, clicks are dropped.
    FCamera->Panning = true;
    FFrame->ImageViewerImageLayerSingleClick(nullptr, 500, 500);
    FFrame->Pan(10, 10);
    EXPECT_TRUE(TakeCalls().isEmpty());
    FCamera->Panning = false;

    // Pan far right with a 600-pixel AF frame: it stops at 5700.
    FFrame->Pan(100000, 0);
    EXPECT_EQ(TakeCalls(), QStringList{QStringLiteral("LiveViewSetContrastAFArea(5700, 400)")});
    // A positive vertical pan moves the area up, towards smaller y, so 400 is driven down to the
    // stop at 200, half the height of the AF frame. The x of 5700 is kept from the step before.
    FFrame->Pan(0, 100000);
    EXPECT_EQ(TakeCalls(), QStringList{QStringLiteral("LiveViewSetContrastAFArea(5700, 200)")});

    // Zoomed, a click moves the area by its offset from the picture's centre.
    FFrame->SetZoomList({QStringLiteral("1x"), QStringLiteral("5x")});
    FFrame->btnZoom0Click(FFrame->Button(QStringLiteral("btnZoom1")));
    // The zoom step's own command is not of interest here.
    TakeCalls();
    // 100 right of and 20 above the centre: the area goes right and up.
    FFrame->ImageViewerImageLayerSingleClick(nullptr, 480 + 100, 320 - 20);
    // The offset (100, -20) is added to the last position (5700, 200) as it is, without the factor
    // 6.25 an unzoomed click gets.
    EXPECT_EQ(TakeCalls(), QStringList{QStringLiteral("LiveViewSetContrastAFArea(5800, 180)")});

    // A double click starts contrast AF.
    FFrame->ImageViewerImageLayerDblClick(nullptr, 10, 10);
    // The position of the double click is not used: there is just the start command and no move to
    // (10, 10).
    EXPECT_EQ(TakeCalls(), QStringList{QStringLiteral("LiveViewContrastAutoFocusStart")});
}

TEST_F(LiveViewFrameTest, FocusStepsSendTheStepSizeOnlyWhenItChanges)
{
    // A step of zero is no movement and must not reach the camera.
    FFrame->AdjustFocus(0);
    EXPECT_TRUE(TakeCalls().isEmpty());
    FFrame->btnLVFocusNearFineClick(); // 3.2 -> 3
    // The size is set first and the drive follows, since the drive relies on it. The sign carries
    // the direction: negative is near and positive is far.
    EXPECT_EQ(TakeCalls(), (QStringList{QStringLiteral("LiveViewFocusStepSet(3, -3)"),
                                        QStringLiteral("LiveViewFocusDriveSet(0, Near -3)")}));
    FFrame->btnLVFocusFarFineClick();
    // Turning from near to far leaves the size at 3, so the step command is left out. The
    // comparison is by magnitude, not by the signed value.
    EXPECT_EQ(TakeCalls(), QStringList{QStringLiteral("LiveViewFocusDriveSet(1, Far 3)")});
    FFrame->btnLVFocusFarCoarseClick(); // 40.9 -> 40
    EXPECT_EQ(TakeCalls(), (QStringList{QStringLiteral("LiveViewFocusStepSet(40, 40)"),
                                        QStringLiteral("LiveViewFocusDriveSet(1, Far 40)")}));
    FFrame->btnLVFocusNearCoarseClick();
    EXPECT_EQ(TakeCalls(), QStringList{QStringLiteral("LiveViewFocusDriveSet(0, Near -40)")});
    // Each step brings up a timer that later hides the focus box; it is still running right after
    // the last one.
    EXPECT_TRUE(FFrame->ImageViewer()->FocusPadLayer()->HideFocusBoxTimer().Active());
}

TEST_F(LiveViewFrameTest, ContrastAFDepthOfFieldAndTheOtherButtons)
{
    FCamera->Maker = brxNikon;
    FFrame->btnContrastAFClick();
    // The click itself sets the state, without waiting for a frame that reports the drive as
    // running.
    EXPECT_TRUE(InState(gsContrastFocusInTransit));
    EXPECT_EQ(TakeCalls(), QStringList{QStringLiteral("LiveViewContrastAutoFocusStart")});

    FFrame->btnDOFPreviewClick();
    // The preview command has a pause of 500 on both sides, and the batch keeps the sequence
    // together.
    EXPECT_EQ(TakeCalls(), (QStringList{QStringLiteral("BatchBegin(20)"), QStringLiteral("Pause(500)"),
                                        QStringLiteral("LiveViewDOFPreviewSet(1, Enable)"),
                                        QStringLiteral("Pause(500)"), QStringLiteral("BatchEnd(20)")}));
    FFrame->btnDOFPreviewClick();
    // The same handler switches back. Here the test just looks for the command and leaves its
    // surroundings open.
    EXPECT_TRUE(TakeCalls().contains(QStringLiteral("LiveViewDOFPreviewSet(0, Disable)")));

    FFrame->btnLVHistogramClick();
    EXPECT_TRUE(FFrame->ImageViewer()->HistLayer()->Enabled());
    FFrame->btnHideAllClick();
    EXPECT_TRUE(FFrame->ImageViewer()->HideLayers());
    FFrame->btnShootClick();
    EXPECT_EQ(FHost.Shots, 1);
    FFrame->btnCloseLVClick();
    EXPECT_EQ(FHost.Closes, 1);

    // A real click on an enabled toggle toggles it once.
    TsSpeedButton *hide = FFrame->Button(QStringLiteral("btnHideAll"));
    // The handler calls above work on a disabled button, but Qt ignores click() on one, so it is
    // enabled first.
    hide->setEnabled(true);
    hide->click();
    // The direct call earlier left the button down, so one real click must bring it up. If both
    // the button and the handler toggled it, it would end up down again.
    EXPECT_FALSE(hide->isChecked());
    EXPECT_FALSE(FFrame->ImageViewer()->HideLayers());
}

TEST_F(LiveViewFrameTest, FramesAreKeptForSavingAsDecoded)
{
    // The host decides per frame whether a picture is kept and in which form; the frame hands the
    // decoded picture over at its own size of 96 x 64.
    FHost.MustSaveAsJPG = true;
    Load(HandMadeFrame(vtest::QuadrantFrame(96, 64)));
    EXPECT_EQ(FHost.Keeps, 1);
    EXPECT_TRUE(FHost.KeptAsJPG);
    EXPECT_EQ(FHost.Kept.size(), QSize(96, 64));
}

TEST_F(LiveViewFrameTest, MotionTriggersReachTheMainWindow)
{
    // The signal is sent by hand, so this checks the connection from the layer to the host and not
    // the detection of motion.
    Q_EMIT FFrame->ImageViewer()->MotionDetectLayer()->OnTriggered(FFrame->ImageViewer()->MotionDetectLayer());
    EXPECT_EQ(FHost.MotionTriggers, 1);
}

TEST_F(LiveViewFrameTest, TheMonitorAppearsWithTheFirstFrameAndHonoursAUserClose)
{
    // The monitor is given the host's own settings object, so a wish set by the test is seen by it
    // and a close by the user is seen by the test.
    FMonitor = std::make_unique<TfrmLiveViewMonitor>(FHost.FSettings);
    EXPECT_EQ(TfrmLiveViewMonitor::Global(), FMonitor.get());
    EXPECT_FALSE(FMonitor->isVisible());
    EXPECT_EQ(FMonitor->windowTitle(), QStringLiteral("Live View Monitor"));
    Load(HandMadeFrame(vtest::QuadrantFrame(96, 64)));
    EXPECT_FALSE(FMonitor->isVisible()) << "not without the user's wish";

    // This flag is the user's wish. Setting it opens nothing by itself; the next loaded frame
    // does.
    FHost.FSettings.FfrmMonitorVisible = true;
    Load(HandMadeFrame(vtest::QuadrantFrame(960, 640)));
    ASSERT_TRUE(FMonitor->isVisible());
    EXPECT_EQ(FMonitor->geometry(), QRect(140, 140, 400, 400)) << "first start: the default placement";
    // Another frame arrives while the window is open, and the grab below shows that one.
    Load(HandMadeFrame(vtest::QuadrantFrame(960, 640)));
    const QImage shot = vtest::GrabWidget(FMonitor->ivMonitor());
    const QSize size = shot.size();
    EXPECT_TRUE(vtest::PixelIs(shot, {size.width() / 4, size.height() / 4}, vtest::ColorOf(vtest::QuadrantRed), 8));
    EXPECT_TRUE(vtest::PixelIs(shot, {3 * size.width() / 4, 3 * size.height() / 4},
                               vtest::ColorOf(vtest::QuadrantYellow), 8));

    // A hide by the program (live view off) keeps the wish: back with the next frame.
    FMonitor->hide();
    // hide() and close() differ here: hide() leaves the flag alone, close() clears it.
    Load(HandMadeFrame(vtest::QuadrantFrame(960, 640)));
    EXPECT_TRUE(FMonitor->isVisible());

    // The user's close ends it.
    FMonitor->move(200, 210);
    // The place is remembered at the close, so the move has to come before it.
    FMonitor->close();
    EXPECT_FALSE(FHost.FSettings.FfrmMonitorVisible);
    Load(HandMadeFrame(vtest::QuadrantFrame(960, 640)));
    EXPECT_FALSE(FMonitor->isVisible());

    // Shown again, it comes back where the user left it.
    FHost.FSettings.FfrmMonitorVisible = true;
    Load(HandMadeFrame(vtest::QuadrantFrame(960, 640)));
    ASSERT_TRUE(FMonitor->isVisible());
    EXPECT_EQ(FMonitor->pos(), QPoint(200, 210));
}

} // namespace
