// The sound trigger listening to the test sound server's microphone: tones written into
// its FIFO raise the gauge and run the rule. The reset timer's end is run by hand.
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsTrackBar.h"
#include "tests/support/AudioPipe.h"
#include "tests/support/WaitFor.h"
#include "tests/workflows/triggers/TriggerRig.h"
#include "workflows/triggers/brxTSoundTrigger.h"
#include "workflows/triggers/brxTTriggerLog.h"
#include "workflows/triggers/brxTTriggerReaction.h"

#include <QComboBox>
#include <QSpinBox>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Sound takes one path through these tests: FPipe writes samples to the test microphone, the
// trigger turns them into level reports, the gauge averages them, and a gauge at or above the
// threshold calls the rule in Reaction(). The rule logs what it does and hands the action's number
// to FHost, which keeps it in Executed. Listen() comes before Play(), since the gauge follows the
// microphone while the trigger is listening.
class SoundTrigger : public ::testing::Test
{
protected:
    SoundTrigger()
    {
        BRXTGuiStateManager::CreateGlobal();
        BRXGuiStateManager()->AddState(gsTriggerSoundInActive);
        FSound = new brxTSoundTrigger(FHost, &FTab);
        FSound->Reaction().FillActionList();
    }
    // Deleted in the body, which runs before the members are destroyed, so the trigger goes while
    // its tab, host, pipe and state manager still exist.
    ~SoundTrigger() override
    {
        delete FSound;
        BRXTGuiStateManager::DestroyGlobal();
    }

    void SetUp() override
    {
        if (!FPipe.Ready())
            GTEST_SKIP() << FPipe.Error().toStdString();
    }

    // Picks the test microphone and switches listening on.
    void Listen()
    {
        // The device is looked up after the tab is set up. findText() gives -1 for a missing
        // device, which ends Listen() here; a fatal check leaves just this helper, so callers wrap
        // it in ASSERT_NO_FATAL_FAILURE.
        FSound->InitSoundTriggerTab();
        const int index = FSound->cbTriggerSoundDevices->findText(vtest::AudioPipe::DeviceDescription());
        ASSERT_GE(index, 0);
        FSound->cbTriggerSoundDevices->setCurrentIndex(index);
        FSound->cbTriggerSoundDevicesChange();
        EXPECT_EQ(FHost.Settings.FTriggerSoundMicDeviceIndex, index);
        FSound->cbTriggerSoundEnable->setChecked(true);
        ASSERT_TRUE(FSound->Listening());
        ASSERT_EQ(Log(), QStringList{"Started listening..."});
        EXPECT_TRUE(BRXGuiStateManager()->InState(gsTriggerSoundActive));
    }
    QStringList Log() const { return FSound->Reaction().memLog->Lines(); }
    int Gauge() const { return FSound->gaTriggerSoundLevel->value(); }
    // Writes audio and waits until the gauge settles where the condition says.
    void Play(const QByteArray &AAudio, const std::function<bool(int)> &AGauge)
    {
        // The wait ends as soon as the gauge meets the condition, not when the audio has run out,
        // so later reports of the same tone can still arrive after Play() returns.
        ASSERT_TRUE(FPipe.Write(AAudio));
        ASSERT_TRUE(vtest::WaitFor([&] { return AGauge(Gauge()); })) << "gauge at " << Gauge();
    }

    QWidget FTab;
    vtest::TTriggerHostDouble FHost;
    brxTSoundTrigger *FSound = nullptr;
    vtest::AudioPipe FPipe;
};

TEST_F(SoundTrigger, ALoudToneTriggersOnceAndAgainOnlyAfterTheReset)
{
    ASSERT_NO_FATAL_FAILURE(Listen());
    ASSERT_TRUE(vtest::SelectAction(FSound->Reaction().cbAction, QStringLiteral("Shoot")));
    FSound->Reaction().cbActionEnable->setChecked(true);
    // The longest reset, so the real timer never ends during the test; its end is run by hand.
    FSound->Reaction().spnActionReset->setValue(65);

    // The gauge is the truncated mean of its old value and the new level. 32000 is about 97
    // percent of full scale, so reports of 97 would take it through 48, 72 and 84 to 90, passing
    // the default threshold of 80 at the third.
    Play(vtest::AudioPipe::Tone(300, 32000), [](int AGauge) { return AGauge >= 90; });
    ASSERT_TRUE(vtest::WaitFor([&] { return !FHost.Executed.isEmpty(); }));
    EXPECT_EQ(FHost.Executed, QList<int>{3});
    // New lines go in at the top, so the order of events reads from the end: listening, trigger,
    // action, reset time.
    EXPECT_EQ(Log(), (QStringList{"Action: Resetting...", "Action: Shoot", "Trigger", "Started listening..."}))
        << "every further loud report of the tone falls in the reset time";

    // Quiet, then a second tone within the reset time: ignored without a log line.
    Play(vtest::AudioPipe::Silence(200), [](int AGauge) { return AGauge < 5; });
    // The silence before this had to bring the gauge down first. Otherwise the first tone would
    // still satisfy the condition and the second would go unproved.
    Play(vtest::AudioPipe::Tone(300, 32000), [](int AGauge) { return AGauge >= 90; });
    EXPECT_EQ(FHost.Executed.size(), 1);
    EXPECT_EQ(Log().size(), 4);

    ASSERT_TRUE(FSound->Reaction().tmrReset->isActive());
    FSound->Reaction().tmrResetTimer();
    EXPECT_EQ(Log().first(), QStringLiteral("Action: Ready"));
    Play(vtest::AudioPipe::Silence(200), [](int AGauge) { return AGauge < 5; });
    ASSERT_TRUE(FPipe.Write(vtest::AudioPipe::Tone(300, 32000)));
    ASSERT_TRUE(vtest::WaitFor([&] { return FHost.Executed.size() == 2; }));
}

TEST_F(SoundTrigger, AQuietToneOnlyMovesTheGauge)
{
    ASSERT_NO_FATAL_FAILURE(Listen());
    ASSERT_TRUE(vtest::SelectAction(FSound->Reaction().cbAction, QStringLiteral("Shoot")));
    // The rule is fully armed here, so an empty Executed shows that the threshold held the tone
    // back and not a switched-off action.
    FSound->Reaction().cbActionEnable->setChecked(true);
    // A third of full scale settles the running average near 33, far below 80.
    Play(vtest::AudioPipe::Tone(400, 11000), [](int AGauge) { return AGauge >= 30; });
    EXPECT_LE(Gauge(), 40);
    EXPECT_EQ(Log(), QStringList{"Started listening..."});
    EXPECT_TRUE(FHost.Executed.isEmpty());
}

TEST_F(SoundTrigger, WithTheActionOffALoudToneOnlyLogsTrigger)
{
    ASSERT_NO_FATAL_FAILURE(Listen());
    FSound->tbTriggerSoundThreshold->setValue(60);
    Play(vtest::AudioPipe::Tone(200, 32000), [](int AGauge) { return AGauge >= 90; });
    // One copy serves the checks below. How many loud reports a tone yields is not fixed, so the
    // Trigger lines are compared with the list's size, less the opening line.
    const QStringList log = Log();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.last(), QStringLiteral("Started listening..."));
    EXPECT_EQ(log.count(QStringLiteral("Trigger")), log.size() - 1) << "one Trigger per loud report, nothing else";
    EXPECT_TRUE(FHost.Executed.isEmpty());
}

TEST_F(SoundTrigger, SwitchingOffStopsListeningAndZeroesTheGauge)
{
    ASSERT_NO_FATAL_FAILURE(Listen());
    // 16000 is about 48 percent of full scale: enough to lift the gauge visibly above 0, yet under
    // the threshold, so no trigger line gets into the log.
    Play(vtest::AudioPipe::Tone(200, 16000), [](int AGauge) { return AGauge >= 40; });
    FSound->cbTriggerSoundEnable->setChecked(false);
    EXPECT_FALSE(FSound->Listening());
    EXPECT_EQ(Gauge(), 0);
    EXPECT_EQ(Log().first(), QStringLiteral("Stopped listening"));
    EXPECT_TRUE(BRXGuiStateManager()->InState(gsTriggerSoundInActive));
    EXPECT_FALSE(BRXGuiStateManager()->InState(gsTriggerSoundActive));
}

TEST_F(SoundTrigger, TheGaugeIsARunningAverageAndTheThresholdItselfTriggers)
{
    FSound->tbTriggerSoundThreshold->setValue(75);
    ASSERT_TRUE(vtest::SelectAction(FSound->Reaction().cbAction, QStringLiteral("Shoot")));
    FSound->Reaction().cbActionEnable->setChecked(true);
    ASSERT_NO_FATAL_FAILURE(Listen());
    // Reports come queued; run them by hand from here on, from a gauge at 0.
    FSound->gaTriggerSoundLevel->setValue(0);
    // From 0 the steps are (0+100)/2 = 50, which is below the threshold of 75, then (50+100)/2 =
    // 75, which meets it exactly, then (75+0)/2 = 37. No wait stands between the calls, so queued
    // microphone reports cannot slip in.
    FSound->FastGainIndicatorTriggerSoundGainData(100);
    EXPECT_EQ(Gauge(), 50);
    FSound->FastGainIndicatorTriggerSoundGainData(100);
    EXPECT_EQ(Gauge(), 75);
    EXPECT_EQ(FHost.Executed, QList<int>{3}) << "a level equal to the threshold triggers";
    FSound->FastGainIndicatorTriggerSoundGainData(0);
    EXPECT_EQ(Gauge(), 37) << "truncated";
}

TEST_F(SoundTrigger, WithoutAChosenDeviceEnabledStaysUncheckedAndSaysSo)
{
    FSound->cbTriggerSoundDevices->clear();
    // With the list empty there is no current device. The switch takes itself back while it is
    // being set, and the failure is the sole log line because listening never began.
    FSound->cbTriggerSoundEnable->setChecked(true);
    EXPECT_FALSE(FSound->cbTriggerSoundEnable->isChecked());
    EXPECT_FALSE(FSound->Listening());
    EXPECT_EQ(Log(), QStringList{"Unable to enable microphone."});
}

TEST_F(SoundTrigger, ControlsCarryTheirNamesAndDesignValues)
{
    for (const char *name : {"cbTriggerSoundDevices", "cbTriggerSoundEnable", "gaTriggerSoundLevel",
                             "tbTriggerSoundThreshold", "cbActionEnableSound", "cbActionSound", "spnActionResetSound",
                             "spnMovieDurationSound", "memLogSound"})
        EXPECT_NE(FTab.findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(FSound->tbTriggerSoundThreshold->value(), 80);
    EXPECT_EQ(FSound->tbTriggerSoundThreshold->maximum(), 100);
    EXPECT_EQ(FSound->cbTriggerSoundEnable->text(), QStringLiteral("Enabled"));
}

} // namespace
