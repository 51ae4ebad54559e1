// The sound and motion triggers on the real main window: chosen from the Triggers menu,
// reached by the live-view frame's motion signal, stopped by another choice.

#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsTrackBar.h"
#include "foundation/widgets/brxTColorTrackBar.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "liveview/frame/TframeLiveView.h"
#include "tests/mainwindow/LiveViewMainWindowFixture.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/WaitFor.h"
#include "tests/workflows/triggers/TriggerRig.h"
#include "workflows/triggers/brxTMotionTrigger.h"
#include "workflows/triggers/brxTSoundTrigger.h"
#include "workflows/triggers/brxTTriggerLog.h"
#include "workflows/triggers/brxTTriggerReaction.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

// Each test begins with the program started and its startup timer run. Choose fires the menu
// item's own action, so a trigger is selected along the path a user's click takes.
class HandsFreeTriggers : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        StartProgram();
        RunStartupTimer();
        States().DoRefresh();
    }
    void Choose(const char *AItem) { Main().MenuItem(QLatin1String(AItem))->trigger(); }
};

TEST_F(HandsFreeTriggers, TheFrameMotionSignalRunsTheMotionRule)
{
    Choose("mnuTriggersMotion");
    brxTTriggerReaction &reaction = Main().MotionTrigger()->Reaction();
    EXPECT_EQ(reaction.cbAction->count(), 81) << "the pick list is filled at the first choice";
    // Emitting the window's signal directly stands in for a frame that saw motion, so neither a
    // camera nor live view is needed. This test leaves cbActionEnable alone and expects the bare
    // "Trigger" line, with no "Action:" line beside it.
    Q_EMIT Main().OnLiveViewMotion();
    EXPECT_EQ(reaction.memLog->Lines(), QStringList{QStringLiteral("Trigger")});
}

TEST_F(HandsFreeTriggers, ASoundRunsItsActionThroughTheDispatcher)
{
    Choose("mnuTriggersSound");
    brxTTriggerReaction &reaction = Main().SoundTrigger()->Reaction();
    ASSERT_TRUE(vtest::SelectAction(reaction.cbAction, QStringLiteral("Shoot")));
    reaction.cbActionEnable->setChecked(true);
    Main().DoTriggerSound();
    // The log lists its newest line first. Read from the end: the sound is noted, the chosen
    // action runs, then the reset begins, which is why tmrReset must be running afterwards.
    EXPECT_EQ(reaction.memLog->Lines(),
              (QStringList{"Action: Resetting...", "Action: Shoot", "Trigger"}));
    EXPECT_TRUE(reaction.tmrReset->isActive());
}

TEST_F(HandsFreeTriggers, ChoosingAnotherTriggerStopsMotionDetection)
{
    Choose("mnuTriggersMotion");
    // Motion detection has to be on first, or the checks after the second choice would pass
    // without anything having been stopped.
    Main().MotionTrigger()->cbTriggerMotionEnable->setChecked(true);
    EXPECT_TRUE(States().InState(gsTriggerMotionActive));
    Choose("mnuTriggersWeb");
    EXPECT_FALSE(Main().MotionTrigger()->cbTriggerMotionEnable->isChecked());
    EXPECT_TRUE(States().InState(gsTriggerMotionInActive));
    EXPECT_FALSE(States().InState(gsTriggerMotionActive));
}

TEST_F(HandsFreeTriggers, TickingSoundWithoutAMicrophoneSaysSoAndLeavesTheBoxUnticked)
{
    Choose("mnuTriggersSound");
    brxTSoundTrigger &sound = *Main().SoundTrigger();
    // No device is selected, so the outcome does not depend on whether the test machine has a
    // microphone.
    sound.cbTriggerSoundDevices->setCurrentIndex(-1);
    // A click ticks the box and also emits clicked(), as a user's would. Finding it unticked
    // afterwards therefore means the program took the tick back.
    sound.cbTriggerSoundEnable->click();
    EXPECT_FALSE(sound.cbTriggerSoundEnable->isChecked());
    EXPECT_FALSE(sound.Listening());
    EXPECT_EQ(sound.Reaction().memLog->Lines(), QStringList{QStringLiteral("Unable to enable microphone.")});
    EXPECT_TRUE(States().InState(gsTriggerSoundInActive));
    // The fallback is true, so a missing key fails the check; it passes when false was really
    // stored.
    EXPECT_FALSE(brxDBProfile()->GetKeyValBool(QStringLiteral("TRSOUND.cbTriggerSoundEnable"), true));
}

TEST_F(HandsFreeTriggers, AThresholdSetWithTheKeysIsStoredWhenTheBarIsLeft)
{
    Choose("mnuTriggersSound");
    brxTSoundTrigger &sound = *Main().SoundTrigger();
    QSlider *threshold = sound.tbTriggerSoundThreshold;
    // Qt reports a focus widget just for the active window, and activation may arrive later
    // through the event loop. Hence the window is activated first and the focus is waited for
    // rather than assumed.
    const auto focus = [this](QWidget *AWidget) {
        Main().activateWindow();
        AWidget->setFocus();
        return vtest::WaitFor([AWidget] { return QApplication::focusWidget() == AWidget; });
    };
    // A known start makes the key's effect exact: one press of Left takes 50 to 49.
    threshold->setValue(50);
    ASSERT_TRUE(focus(threshold));
    QTest::keyClick(threshold, Qt::Key_Left);
    ASSERT_EQ(threshold->value(), 49);
    // Moving the focus to the device list is what leaves the bar. The stored value is read after
    // that, with -1 as a fallback that cannot be mistaken for 49.
    ASSERT_TRUE(focus(sound.cbTriggerSoundDevices));
    EXPECT_EQ(brxDBProfile()->GetKeyValInt(QStringLiteral("TRSOUND.tbTriggerSoundThreshold"), -1), 49);
}

TEST_F(HandsFreeTriggers, TheMotionColourBarCarriesItsCaption)
{
    Choose("mnuTriggersMotion");
    EXPECT_EQ(Main().MotionTrigger()->colTriggerMotionColor->Title()->text(), QStringLiteral("Color"));
}

// Id 85 on the simulated Canon camera: the sound trigger records a movie of the set length
// through the live-view frame's record button, holds off until the reset has run, and
// records nothing without live view.
class RecordByDuration : public vtest::LiveViewMainWindow
{
protected:
    brxTTriggerReaction &Reaction() { return Main().SoundTrigger()->Reaction(); }
    QStringList Log() { return Reaction().memLog->Lines(); }
};

// Goes through live view off, recording, reset and ready again in one run. Each phase builds on
// the log lines, timers and command counts left by the one before, so the blocks cannot be
// reordered or run alone.
TEST_F(RecordByDuration, TheSoundTriggerRecordsForTheMovieDurationThroughTheRecordButton)
{
    TfrmMain &main = Main();
    Connect();
    main.MenuItem(QStringLiteral("mnuTriggersSound"))->trigger();
    brxTTriggerReaction &reaction = Reaction();
    ASSERT_TRUE(vtest::SelectAction(reaction.cbAction, QStringLiteral("LV - Action Record by Duration")));
    reaction.cbActionEnable->setChecked(true);
    // One second for the movie and two for the reset keep the test short, and the different values
    // show which setting each timer took: 1000 ms against 2000 ms.
    reaction.spnMovieDuration->setValue(1);
    reaction.spnActionReset->setValue(2);

    // Live view off: nothing is recorded.
    main.DoTriggerSound();
    // With the newest line first, mid(0, 2) picks the two lines of this sound and ignores anything
    // logged earlier.
    EXPECT_EQ(Log().mid(0, 2), (QStringList{"Action: Live View not enabled", "Trigger"}));
    EXPECT_FALSE(reaction.tmrMovie->isActive());
    EXPECT_FALSE(reaction.tmrReset->isActive()) << "no reset: the next sound may try again";
    EXPECT_EQ(Added("RECORDMOVIE_BEGIN"), 0);

    main.btnLiveView->click();
    ASSERT_TRUE(WaitFrames(2));
    TsSpeedButton *record = main.LiveViewFrame()->Button(QStringLiteral("btnRecord"));
    ASSERT_NE(record, nullptr);
    // Emptied so that the full log can be compared below, without the lines of the refused
    // attempt.
    reaction.memLog->clear();
    main.DoTriggerSound();
    EXPECT_EQ(Log(), (QStringList{"Action: Recording", "Trigger"}));
    EXPECT_TRUE(record->isChecked());
    EXPECT_TRUE(States().InState(gsRecordingMovie));
    EXPECT_TRUE(vtest::WaitFor([this] { return Completed("RECORDMOVIE_BEGIN") == 1; }));
    EXPECT_TRUE(reaction.tmrMovie->isActive());
    EXPECT_EQ(reaction.tmrMovie->interval(), 1000) << "the movie duration";
    EXPECT_FALSE(reaction.tmrReset->isActive()) << "the reset waits for the movie's end";

    // A sound while recording does nothing more.
    main.DoTriggerSound();
    // The second sound adds a single "Trigger" on top; a second "Action: Recording" or another
    // begin command would mean that the recording had been started twice.
    EXPECT_EQ(Log(), (QStringList{"Trigger", "Action: Recording", "Trigger"}));
    EXPECT_EQ(Added("RECORDMOVIE_BEGIN"), 1);

    // The movie timer ends the recording and starts the reset.
    ASSERT_TRUE(vtest::WaitFor([&reaction] { return !reaction.tmrMovie->isActive(); }, 10000));
    EXPECT_FALSE(record->isChecked());
    EXPECT_TRUE(States().InState(gsRecordingMovieNot));
    EXPECT_TRUE(vtest::WaitFor([this] { return Completed("RECORDMOVIE_END") == 1; }));
    EXPECT_TRUE(reaction.tmrReset->isActive());
    EXPECT_EQ(reaction.tmrReset->interval(), 2000);
    main.DoTriggerSound();
    // The same three lines as during the recording: neither the end of the movie nor this sound
    // has added one.
    EXPECT_EQ(Log().size(), 3) << "held off while the reset runs: not even logged";

    ASSERT_TRUE(vtest::WaitFor([&reaction] { return !reaction.tmrReset->isActive(); }, 10000));
    EXPECT_EQ(Log().first(), QStringLiteral("Action: Ready"));
    main.DoTriggerSound();
    EXPECT_EQ(Log().mid(0, 2), (QStringList{"Action: Recording", "Trigger"})) << "ready for the next sound";
    // The count covers the whole test, so 2 is the first recording's begin command plus this one.
    EXPECT_TRUE(vtest::WaitFor([this] { return Added("RECORDMOVIE_BEGIN") == 2; }));
}

} // namespace
