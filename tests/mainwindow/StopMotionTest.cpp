// Stop motion on the started program: frame rate, playback between marks, loop, the
// dispatcher's rows, and the strip's frame laid over live view.

#include "catalogue/browser/TfrmImageFullScreen.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTStepTimer.h"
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
#include "tests/mainwindow/StopMotionFixture.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/WaitFor.h"
#include "workflows/tabs/brxTWorkflowStrip.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QCheckBox>
#include <QMenu>
#include <QTest>

#include <memory>
#include <optional>

namespace {

using vtest::AnsweringDialogService;

class StopMotion : public StopMotionFixture
{};

// A step timer on a clock the test moves: a countdown ends when the clock reaches it.
class TSteppedStepTimer : public brxTStepTimer
{
public:
    // The clock is shared by reference, so slots that read the test's variable see the time at
    // which the step fell due.
    explicit TSteppedStepTimer(qint64 &ANow) : FNow(ANow) {}
    void Start(int AIntervalMs) override { FDue = FNow + AIntervalMs; }
    void Stop() override { FDue.reset(); }
    bool Active() const override { return FDue.has_value(); }
    // Moves the clock to the end of the running countdown and ends it; false when none runs.
    bool RunToTheNextStep()
    {
        if (!FDue)
            return false;
        FNow = *FDue;
        // Cleared before Step(), because the step may call Start() for the next countdown, which a
        // later reset would wipe out. At 125 ms a step at 125 that restarts the timer leaves FDue
        // at 250.
        FDue.reset();
        Step();
        return true;
    }

private:
    qint64 &FNow;
    std::optional<qint64> FDue;
};

TEST_F(StopMotion, TheFramerateSetsTheStripsStepAndIsAskedWithinOneToThirty)
{
    // The steps are 1000 / fps in whole milliseconds: 1000 / 8 = 125, 1000 / 30 = 33. The row
    // without an answer stands for a cancelled dialog and comes after 30, so it shows that the
    // stored rate and the step stay as they were.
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

TEST_F(StopMotion, PlaybackStepsAtTheChosenFramerateOnTheClock)
{
    ShootFrames(4);
    qint64 now = 0;
    auto owned = std::make_unique<TSteppedStepTimer>(now);
    TSteppedStepTimer &timer = *owned;
    Thumbs().SetNavCycleTimer(std::move(owned));
    QList<qint64> shownAt;
    QObject::connect(&Thumbs(), &brxTDBThumbStrip::OnNavCycleEvent,
                     [&](brxTDBThumbStrip *, int, int, int, double) { shownAt << now; });
    const struct
    {
        int FFps;
        qint64 FStepMs;
    } cases[] = {{8, 125}, {30, 33}, {1, 1000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FFps);
        FDialogs->AnswerInteger(c.FFps);
        Main().mnuSMFramerate->trigger();
        now = 0;
        shownAt.clear();
        Main().btnSMPlayClick();
        // Four frames need four steps: at 8 fps frames 2, 3 and 4 come at 125, 250 and 375 ms, and
        // the step at 500 ms ends playback. The limit of 10 turns an endless playback into a
        // failed check instead of a hang.
        for (int step = 0; step < 10 && timer.RunToTheNextStep(); ++step) {
        }
        EXPECT_EQ(shownAt, (QList<qint64>{c.FStepMs, 2 * c.FStepMs, 3 * c.FStepMs})) << "frames 2 to 4";
        EXPECT_EQ(now, 4 * c.FStepMs) << "the end of playback one step after the last frame";
        EXPECT_TRUE(States().InState(gsWorkflowStopMotionNotPlaying));
        EXPECT_FALSE(Thumbs().NavCycleRunning());
    }
}

TEST_F(StopMotion, PlaybackFollowsTheMarksReplayPlaysToTheLastFrameAndLoopRepeats)
{
    ShootFrames(5);
    // Only steps are reported, so the frame that playback starts on is missing from the list.
    EXPECT_EQ(PlayToTheEnd(&TfrmMain::btnSMPlayClick), (QList<int>{2, 3, 4, 5})) << "no marks: every frame";
    EXPECT_FALSE(Main().btnSMPlay->isChecked());

    // Marks are set on the current row, so the row is chosen before each action. Begin 2 and end 4
    // give 3, 4 for Play; Replay starts at the same mark but runs past the end mark to 5.
    Rows().SetRecNo(2);
    ASSERT_TRUE(Run(11)); // Mark Begin
    Rows().SetRecNo(4);
    ASSERT_TRUE(Run(13)); // Mark End
    EXPECT_EQ(Thumbs().NavCycleBegin(), 2);
    EXPECT_EQ(Thumbs().NavCycleEnd(), 4);
    EXPECT_EQ(PlayToTheEnd(&TfrmMain::btnSMPlayClick), (QList<int>{3, 4}));
    EXPECT_EQ(PlayToTheEnd(&TfrmMain::btnSMReplayClick), (QList<int>{3, 4, 5})) << "to the last frame";
    ASSERT_TRUE(Run(12)); // Clear Marks
    // Both marks at 1 mean no marks, not a range of one frame: the loop below runs through all
    // five.
    EXPECT_EQ(Thumbs().NavCycleBegin(), 1);
    EXPECT_EQ(Thumbs().NavCycleEnd(), 1);

    Main().mnuSMLoop->trigger();
    EXPECT_TRUE(Main().Settings()->FSMPlaybackLoop);
    QList<int> shown;
    QObject::connect(&Thumbs(), &brxTDBThumbStrip::OnNavCycleEvent,
                     [&shown](brxTDBThumbStrip *, int, int ACurrent, int, double) { shown << ACurrent; });
    Main().btnSMPlayClick();
    // More steps may arrive before Stop is called, so at least six are awaited and the first six
    // compared.
    ASSERT_TRUE(vtest::WaitFor([&shown] { return shown.size() >= 6; }));
    Main().btnSMStopClick();
    EXPECT_EQ(shown.mid(0, 6), (QList<int>{2, 3, 4, 5, 2, 3})) << "the loop starts over";
    EXPECT_TRUE(States().InState(gsWorkflowStopMotionNotPlaying));
    EXPECT_FALSE(Thumbs().NavCycleRunning());

    ASSERT_TRUE(Run(14)); // Replay unticks Loop first
    EXPECT_FALSE(Main().mnuSMLoop->isChecked());
    // With Loop still on, playback would not end and this wait would fail.
    EXPECT_TRUE(vtest::WaitFor([] { return States().InState(gsWorkflowStopMotionNotPlaying); }));
}

TEST_F(StopMotion, FlipAndOpacityToggleSwitchScrubbingAndTheViewerTogglesFullScreen)
{
    ShootFrames(2);
    // Starts from row 1 so that the jump to the last row can be seen.
    Rows().First();
    ASSERT_TRUE(Run(10)); // Flip: the last frame and scrubbing inverted
    EXPECT_EQ(Rows().RecNo(), 2);
    EXPECT_TRUE(Main().cbSMSyncLV->isChecked());
    EXPECT_TRUE(Main().Settings()->FSMLVSync);
    EXPECT_TRUE(Thumbs().EOFSnappable());
    // A second Flip turns scrubbing off again, which lets the next action show that it switches it
    // on.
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

TEST_F(StopMotion, TheStripTakesTheKeyboardFocusWhenTheMouseComesOverIt)
{
    TfrmMain &main = Main();
    ShootFrames(3);
    brxTDBThumbStrip &thumbs = Thumbs();
    main.activateWindow();
    // The focus is put elsewhere first; otherwise the strip might hold it already and the enter
    // event would prove nothing.
    main.cbSMEnabled->setFocus();
    ASSERT_TRUE(vtest::WaitFor([&main] { return QApplication::focusWidget() == main.cbSMEnabled; }));
    const QPointF at(5, 5);
    QEnterEvent enter(at, at, thumbs.mapToGlobal(at));
    QCoreApplication::sendEvent(&thumbs, &enter);
    ASSERT_TRUE(vtest::WaitFor([&thumbs] { return QApplication::focusWidget() == &thumbs; }));
    // Its keys now step the frames.
    Rows().First();
    // Sent to whichever widget has the focus, so the step to row 2 shows that the keys reach the
    // strip through it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(Rows().RecNo(), 2);
}

// The strip's frame over the software viewer, on the offscreen platform.
class StopMotionOverlay : public StopMotionOverlayFixture
{};

TEST_F(StopMotionOverlay, TheFrameIsBlendedAtTheOpacityGreyOnRequestAndGoneAfterTheLastFrame)
{
    TfrmMain &main = Main();
    main.cbSMSyncLVGrayScale->setChecked(false);
    const QColor live = Centre();
    ASSERT_GT(live.red(), 200);
    EXPECT_TRUE(vtest::ColorNear(live, Live, 8));
    main.cbSMSyncLV->setChecked(true);
    SetOpacity(255);
    const QColor full = Centre();
    EXPECT_GT(full.blue(), 150) << "the kept live-view frame of the capture";
    // 128 of 255 is about half: red 255 and 0 give some 127, blue 0 and 255 some 128, so both
    // margins of 40 below leave ample room.
    SetOpacity(128);
    const QColor half = Centre();
    for (auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
        EXPECT_GE((half.*channel)(), std::min((live.*channel)(), (full.*channel)()) - 3);
        EXPECT_LE((half.*channel)(), std::max((live.*channel)(), (full.*channel)()) + 3);
    }
    EXPECT_GT(half.blue(), live.blue() + 40);
    EXPECT_LT(half.red(), live.red() - 40);
    // The value is cut, not rounded: 254.7 becomes 254, where rounding would give 255.
    SetOpacity(254.7f);
    EXPECT_EQ(FFrame->ImageViewer()->DBImageLayer()->Opacity(), 254) << "the software layer takes whole steps";

    main.cbSMSyncLVGrayScale->setChecked(true);
    // The opacity is still 254 of 255, so live red adds only about 1 to the red channel, within
    // the tolerance of 6.
    const QColor grey = Centre();
    EXPECT_NEAR(grey.red(), grey.green(), 6);
    EXPECT_NEAR(grey.green(), grey.blue(), 6);

    // The wheel handlers are called directly, so the test needs no wheel event and no wait for the
    // delayed step.
    main.brxTDBThumbStripStopMotionWheelNormal();
    EXPECT_EQ(FFrame->ImageViewer()->SessionLayer()->Msg(), QStringLiteral("History"));
    main.brxTDBThumbStripStopMotionWheelPastEOF();
    EXPECT_FALSE(FFrame->ImageViewer()->DBImageLayer()->Enabled()) << "past the last frame: pure live view";
    EXPECT_TRUE(FFrame->ImageViewer()->SessionLayer()->Msg().isEmpty());

    // The message is already empty here; with scrubbing off the handler must not bring it back.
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
    // The tab takes its range at set-up, so it is selected again after the restart. Main() is
    // called anew because main was bound before it.
    Main().SelectWorkflow(gsWorkflowStopMotion);
    EXPECT_EQ(Main().tbSMSyncLVOpacity->MinVal(), 25.0f);
    EXPECT_EQ(Main().tbSMSyncLVOpacity->MaxVal(), 255.0f);
    // 0.5 lies below the range, so it is raised to the minimum of 25, not scaled to half of the
    // range.
    EXPECT_EQ(Main().tbSMSyncLVOpacity->Val(), 25.0f);
}

} // namespace
