// Stop motion on the started program: frame rate, playback between marks, loop, the
// dispatcher's rows, and the strip's frame laid over live view.

#include "catalogue/browser/TfrmImageFullScreen.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/overlays/BRXGR32OverlayDBImage.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "platform/dataset/brxTDataSet.h"
#include "tests/liveview/frame/LiveViewFrameRig.h"
#include "tests/mainwindow/CaptureFilingFixture.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/WaitFor.h"
#include "workflows/tabs/brxTWorkflowStrip.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

namespace {

using vtest::AnsweringDialogService;

class StopMotion : public CaptureFilingFixture
{
protected:
    void SetUp() override
    {
        CaptureFilingFixture::SetUp();
        if (HasFatalFailure())
            return;
        Main().Settings()->FSMFramerate = 30; // short runs: a step every 33 ms
        Main().SelectWorkflow(gsWorkflowStopMotion);
        Main().cbSMEnabled->setChecked(true);
    }

    brxTWorkflowStrip &Strip() { return *Main().WorkflowStrip(QStringLiteral("StopMotion")); }
    brxTDBThumbStrip &Thumbs() { return *Strip().Strip(); }
    brxTDataSet &Rows() { return *Strip().DataSet(); }
    bool Run(int AId) { return Main().Actions()->ExecuteActionId(AId); }

    // ACount frames shot with live view on, each with the live-view frame beside it.
    void ShootFrames(int ACount)
    {
        KeepLiveViewFrame();
        for (int i = 0; i < ACount; ++i)
            Deliver(QStringLiteral("jpg"), Jpeg());
        ASSERT_TRUE(vtest::WaitFor([&] { return Strip().DataSet() && Rows().RecordCount() == ACount; }));
    }

    // Plays (by the handler) until the end of playback; the frames shown, by number.
    QList<int> PlayToTheEnd(void (TfrmMain::*AStart)())
    {
        QList<int> shown;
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
};

TEST_F(StopMotion, TheFramerateSetsTheStripsStepAndIsAskedWithinOneToThirty)
{
    const struct
    {
        std::optional<int> FAnswer;
        int FStored;
        int FStepMs;
    } cases[] = {{8, 8, 125}, {30, 30, 33}, {std::nullopt, 30, 33}, {1, 1, 1000}};
    for (const auto &c : cases) {
        FDialogs->AnswerInteger(c.FAnswer);
        Main().mnuSMFramerate->trigger();
        EXPECT_EQ(Main().Settings()->FSMFramerate, c.FStored);
        EXPECT_EQ(Thumbs().NavCycleInterval(), c.FStepMs);
    }
    const auto &asked = std::get<brxTInputIntegerRequest>(FDialogs->Asked().back().FRequest);
    EXPECT_EQ(asked.Caption(), QStringLiteral("Set Framerate"));
    EXPECT_EQ(asked.FMinVal, 1);
    EXPECT_EQ(asked.FMaxVal, 30);
}

TEST_F(StopMotion, PlaybackFollowsTheMarksReplayPlaysToTheLastFrameAndLoopRepeats)
{
    ShootFrames(5);
    EXPECT_EQ(PlayToTheEnd(&TfrmMain::btnSMPlayClick), (QList<int>{2, 3, 4, 5})) << "no marks: every frame";
    EXPECT_FALSE(Main().btnSMPlay->isChecked());

    Rows().SetRecNo(2);
    ASSERT_TRUE(Run(11)); // Mark Begin
    Rows().SetRecNo(4);
    ASSERT_TRUE(Run(13)); // Mark End
    EXPECT_EQ(Thumbs().NavCycleBegin(), 2);
    EXPECT_EQ(Thumbs().NavCycleEnd(), 4);
    EXPECT_EQ(PlayToTheEnd(&TfrmMain::btnSMPlayClick), (QList<int>{3, 4}));
    EXPECT_EQ(PlayToTheEnd(&TfrmMain::btnSMReplayClick), (QList<int>{3, 4, 5})) << "to the last frame";
    ASSERT_TRUE(Run(12)); // Clear Marks
    EXPECT_EQ(Thumbs().NavCycleBegin(), 1);
    EXPECT_EQ(Thumbs().NavCycleEnd(), 1);

    Main().mnuSMLoop->trigger();
    EXPECT_TRUE(Main().Settings()->FSMPlaybackLoop);
    QList<int> shown;
    QObject::connect(&Thumbs(), &brxTDBThumbStrip::OnNavCycleEvent,
                     [&shown](brxTDBThumbStrip *, int, int ACurrent, int, double) { shown << ACurrent; });
    Main().btnSMPlayClick();
    ASSERT_TRUE(vtest::WaitFor([&shown] { return shown.size() >= 6; }));
    Main().btnSMStopClick();
    EXPECT_EQ(shown.mid(0, 6), (QList<int>{2, 3, 4, 5, 2, 3})) << "the loop starts over";
    EXPECT_TRUE(States().InState(gsWorkflowStopMotionNotPlaying));
    EXPECT_FALSE(Thumbs().NavCycleRunning());

    ASSERT_TRUE(Run(14)); // Replay unticks Loop first
    EXPECT_FALSE(Main().mnuSMLoop->isChecked());
    EXPECT_TRUE(vtest::WaitFor([] { return States().InState(gsWorkflowStopMotionNotPlaying); }));
}

TEST_F(StopMotion, FlipAndOpacityToggleSwitchScrubbingAndTheViewerTogglesFullScreen)
{
    ShootFrames(2);
    Rows().First();
    ASSERT_TRUE(Run(10)); // Flip: the last frame and scrubbing inverted
    EXPECT_EQ(Rows().RecNo(), 2);
    EXPECT_TRUE(Main().cbSMSyncLV->isChecked());
    EXPECT_TRUE(Main().Settings()->FSMLVSync);
    EXPECT_TRUE(Thumbs().EOFSnappable());
    ASSERT_TRUE(Run(10));
    EXPECT_FALSE(Main().Settings()->FSMLVSync);
    ASSERT_TRUE(Run(15)); // Opacity Toggle: scrubbing on
    EXPECT_TRUE(Main().Settings()->FSMLVSync);

    ASSERT_TRUE(Run(86));
    ASSERT_NE(frmImageFullScreen(), nullptr);
    EXPECT_TRUE(frmImageFullScreen()->isVisible());
    ASSERT_TRUE(Run(86));
    EXPECT_TRUE(vtest::WaitFor([] { return !frmImageFullScreen() || !frmImageFullScreen()->isVisible(); }));
}

// The live view over which the strip's frame is laid: the software viewer, filled red.
class StopMotionOverlay : public StopMotion
{
protected:
    void SetUp() override
    {
        StopMotion::SetUp();
        if (HasFatalFailure())
            return;
        // A frame on a recording camera takes the place of the program's own, so that the
        // test decides what live view shows.
        delete Main().LiveViewFrame();
        FFrame = std::make_unique<TframeLiveView>(FHost, std::make_unique<vtest::TRecordingLiveViewCamera>());
        ASSERT_EQ(TframeLiveView::Global(), FFrame.get());
        FFrame->resize(640, 480);
        FFrame->Init();
        FFrame->show();
        ASSERT_TRUE(LoadRedFrame());
        ShootFrames(2);
    }
    // The camera's next live-view frame, all red: the overlay is laid over each frame.
    bool LoadRedFrame()
    {
        QImage red(960, 640, QImage::Format_RGB32);
        red.fill(Qt::red);
        brxTCommand cmd;
        cmd.FCommand = QStringLiteral("LIVEVIEWIMAGE_GET");
        cmd.FCommandStatus = brxComplete;
        cmd.FLiveViewImage = vtest::HandMadeFrame(red);
        return FFrame->Load(cmd);
    }
    void TearDown() override { FFrame.reset(); }

    QColor Centre()
    {
        EXPECT_TRUE(LoadRedFrame());
        brxTImageViewer *viewer = FFrame->ImageViewer();
        const QImage shot = vtest::GrabWidget(viewer);
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    }
    void SetOpacity(float AValue)
    {
        Main().tbSMSyncLVOpacity->SetVal(AValue);
        Main().tbSMSyncLVOpacitySelected();
    }

    vtest::TLiveViewHostDouble FHost;
    std::unique_ptr<TframeLiveView> FFrame;
};

TEST_F(StopMotionOverlay, TheFrameIsBlendedAtTheOpacityGreyOnRequestAndGoneAfterTheLastFrame)
{
    TfrmMain &main = Main();
    main.cbSMSyncLVGrayScale->setChecked(false);
    const QColor live = Centre();
    ASSERT_GT(live.red(), 200);
    main.cbSMSyncLV->setChecked(true);
    SetOpacity(255);
    const QColor full = Centre();
    EXPECT_GT(full.blue(), 150) << "the kept live-view frame of the capture";
    SetOpacity(128);
    const QColor half = Centre();
    for (auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
        EXPECT_GE((half.*channel)(), std::min((live.*channel)(), (full.*channel)()) - 3);
        EXPECT_LE((half.*channel)(), std::max((live.*channel)(), (full.*channel)()) + 3);
    }
    EXPECT_GT(half.blue(), live.blue() + 40);
    EXPECT_LT(half.red(), live.red() - 40);
    SetOpacity(254.7f);
    EXPECT_EQ(FFrame->ImageViewer()->DBImageLayer()->Opacity(), 254) << "the software layer takes whole steps";

    main.cbSMSyncLVGrayScale->setChecked(true);
    const QColor grey = Centre();
    EXPECT_NEAR(grey.red(), grey.green(), 6);
    EXPECT_NEAR(grey.green(), grey.blue(), 6);

    main.brxTDBThumbStripStopMotionWheelNormal();
    EXPECT_EQ(FFrame->ImageViewer()->SessionLayer()->Msg(), QStringLiteral("History"));
    main.brxTDBThumbStripStopMotionWheelPastEOF();
    EXPECT_FALSE(FFrame->ImageViewer()->DBImageLayer()->Enabled()) << "past the last frame: pure live view";
    EXPECT_TRUE(FFrame->ImageViewer()->SessionLayer()->Msg().isEmpty());

    main.cbSMSyncLV->setChecked(false);
    main.brxTDBThumbStripStopMotionWheelNormal();
    EXPECT_TRUE(FFrame->ImageViewer()->SessionLayer()->Msg().isEmpty()) << "scrubbing off leaves the overlay alone";
}

TEST_F(StopMotion, TheStoredOpacityIsTakenIntoTheRangeOfTheDisplayInUse)
{
    // The software viewer's range is 25..255; a value stored by the GPU display is raised.
    TfrmMain &main = Main();
    main.Settings()->FSMLVSyncOpacity = 0.5f;
    ASSERT_TRUE(CloseTwoPass());
    RestartProgram();
    RunStartupTimer();
    Main().SelectWorkflow(gsWorkflowStopMotion);
    EXPECT_EQ(Main().tbSMSyncLVOpacity->MinVal(), 25.0f);
    EXPECT_EQ(Main().tbSMSyncLVOpacity->MaxVal(), 255.0f);
    EXPECT_EQ(Main().tbSMSyncLVOpacity->Val(), 25.0f);
}

} // namespace
