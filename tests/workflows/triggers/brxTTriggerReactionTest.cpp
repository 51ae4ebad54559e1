// The action rule of the sound and motion triggers, driven directly; the timers' ends are
// run by hand, so no test waits for them.
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "tests/support/db/TestDatabase.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsCheckBox.h"
#include "liveview/frame/TframeLiveView.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "tests/liveview/frame/LiveViewFrameRig.h"
#include "tests/workflows/triggers/TriggerRig.h"
#include "workflows/triggers/brxTTriggerLog.h"
#include "workflows/triggers/brxTTriggerReaction.h"

#include <QComboBox>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

// The speech trigger test defines the same function. Being inline, the two may be linked into one
// program as long as their text stays identical.
inline void PrintTo(const QStringList &AList, std::ostream *AOut)
{
    *AOut << '[' << AList.join(QStringLiteral("; ")).toStdString() << ']';
}

namespace {

// Each test runs once per trigger kind, sound and motion, with the kind taken from GetParam().
// DoTrigger() stands for one event from the microphone or camera; the rule answers through its
// log, its two timers and FHost.Executed, or through the live-view frame for the recording action.
// OpenFrame() is called by the tests that need a frame, and FHost.LiveView is a separate flag that
// they set themselves.
class TriggerReaction : public ::testing::TestWithParam<const brxTTriggerKind *>
{
protected:
    TriggerReaction()
    {
        BRXTGuiStateManager::CreateGlobal();
        FReaction = new brxTTriggerReaction(*GetParam(), FHost, &FParent);
        FReaction->FillActionList();
    }
    ~TriggerReaction() override
    {
        // As a member the frame would otherwise outlive this body and be destroyed after the
        // global state manager.
        FFrame.reset();
        BRXTGuiStateManager::DestroyGlobal();
    }

    void Choose(const char *ACaption, bool AEnabled = true)
    {
        // Sets the box without calling cbActionEnableClick(), so no "Action: Ready" line appears
        // in the log. Tests that want what the click does call it themselves.
        ASSERT_TRUE(vtest::SelectAction(FReaction->cbAction, QString::fromLatin1(ACaption)));
        FReaction->cbActionEnable->setChecked(AEnabled);
    }
    QStringList Log() const { return FReaction->memLog->Lines(); }

    // A live-view frame on the software viewer with a camera that notes its commands.
    void OpenFrame()
    {
        auto camera = std::make_unique<vtest::TRecordingLiveViewCamera>();
        // The address is taken before the camera moves into the frame. The frame owns it from then
        // on, so FCamera is good for as long as FFrame lives.
        FCamera = camera.get();
        FFrame = std::make_unique<TframeLiveView>(FFrameHost, std::move(camera));
        FFrame->Init();
        FHost.Frame = FFrame.get();
    }

    QWidget FParent;
    vtest::TTriggerHostDouble FHost;
    brxTTriggerReaction *FReaction = nullptr;
    vtest::TLiveViewHostDouble FFrameHost;
    vtest::TRecordingLiveViewCamera *FCamera = nullptr;
    std::unique_ptr<TframeLiveView> FFrame;
};

TEST_P(TriggerReaction, RunsTheChosenActionOnceAndHoldsOffUntilTheResetTimeEnds)
{
    Choose("Shoot");
    FReaction->spnActionReset->setValue(7);
    FReaction->DoTrigger();
    EXPECT_EQ(FHost.Executed, QList<int>{3});
    EXPECT_EQ(Log(), (QStringList{"Action: Resetting...", "Action: Shoot", "Trigger"}));
    ASSERT_TRUE(FReaction->tmrReset->isActive());
    // The box counts seconds and the timer milliseconds: 7 becomes 7000.
    EXPECT_EQ(FReaction->tmrReset->interval(), 7000);

    FReaction->DoTrigger();
    EXPECT_EQ(FHost.Executed.size(), 1) << "ignored during the reset time";
    EXPECT_EQ(Log().size(), 3) << "and without a log line";

    // The handler is called in place of the timeout. It stops the timer as well as logging, and
    // that reopens the rule for the next trigger.
    FReaction->tmrResetTimer();
    EXPECT_FALSE(FReaction->tmrReset->isActive());
    EXPECT_EQ(Log().first(), QStringLiteral("Action: Ready"));
    FReaction->DoTrigger();
    EXPECT_EQ(FHost.Executed, (QList<int>{3, 3}));
}

TEST_P(TriggerReaction, WithoutAnEnabledActionOnlyTheTriggerIsLogged)
{
    Choose("Shoot", false);
    FReaction->DoTrigger();
    // The second event is logged too: with no action run, no reset time began that could swallow
    // it.
    FReaction->DoTrigger();
    EXPECT_EQ(Log(), (QStringList{"Trigger", "Trigger"}));
    FReaction->cbActionEnable->setChecked(true);
    // An index of -1 leaves the rule enabled with nothing chosen, which must end the same way as a
    // rule that is off.
    FReaction->cbAction->setCurrentIndex(-1);
    FReaction->DoTrigger();
    EXPECT_EQ(Log().size(), 3);
    EXPECT_TRUE(FHost.Executed.isEmpty());
    EXPECT_FALSE(FReaction->tmrReset->isActive());
}

TEST_P(TriggerReaction, UncheckingTheActionStopsTheResetAndCheckingLogsReady)
{
    Choose("Shoot");
    FReaction->DoTrigger();
    ASSERT_TRUE(FReaction->tmrReset->isActive());
    FReaction->cbActionEnable->setChecked(false);
    // Without this stop, the old reset time would still be running when the action is checked
    // again and would hold off its first trigger.
    FReaction->cbActionEnableClick();
    EXPECT_FALSE(FReaction->tmrReset->isActive());
    FReaction->cbActionEnable->setChecked(true);
    FReaction->cbActionEnableClick();
    EXPECT_EQ(Log().first(), QStringLiteral("Action: Ready"));
}

TEST_P(TriggerReaction, RecordByDurationNeedsLiveView)
{
    Choose("LV - Action Record by Duration");
    FReaction->DoTrigger();
    EXPECT_EQ(Log().first(), QStringLiteral("Action: Live View not enabled")) << "no frame";
    // The frame alone is not enough, as FHost.LiveView is still false. The empty camera list shows
    // that the refusal comes before any recording command.
    OpenFrame();
    FReaction->DoTrigger();
    EXPECT_EQ(Log().first(), QStringLiteral("Action: Live View not enabled")) << "live view is off";
    EXPECT_TRUE(FCamera->Calls.isEmpty());
    EXPECT_TRUE(FHost.Executed.isEmpty());
}

TEST_P(TriggerReaction, RecordByDurationRecordsForTheDurationThenWaitsTheResetTime)
{
    Choose("LV - Action Record by Duration");
    FReaction->spnMovieDuration->setValue(4);
    FReaction->spnActionReset->setValue(3);
    OpenFrame();
    FHost.LiveView = true;
    // The hold-off has two parts in a row: 4 seconds on tmrMovie while recording, then 3 seconds
    // on tmrReset, so about 7 seconds pass between this trigger and the next one that can act.
    FReaction->DoTrigger();
    // Recording goes through the frame, so its record button shows as pressed along with the
    // camera's command.
    EXPECT_EQ(FCamera->Calls, QStringList{"RecordMovieBegin"});
    EXPECT_TRUE(FFrame->Button(QStringLiteral("btnRecord"))->isChecked());
    EXPECT_EQ(Log().first(), QStringLiteral("Action: Recording"));
    ASSERT_TRUE(FReaction->tmrMovie->isActive());
    EXPECT_EQ(FReaction->tmrMovie->interval(), 4000);
    EXPECT_FALSE(FReaction->tmrReset->isActive()) << "the reset starts when the movie ends";
    EXPECT_TRUE(FHost.Executed.isEmpty()) << "the dispatcher never performs this action";

    // Further events while it records: the motion trigger ignores them silently, the
    // sound trigger logs them and does nothing more.
    const int lines = int(Log().size());
    FReaction->DoTrigger();
    EXPECT_EQ(Log().size(), GetParam()->FMotion ? lines : lines + 1);
    EXPECT_EQ(FCamera->Calls.size(), 1);

    // The end of the movie stops the recording, releases the button and clears the session message
    // before the reset time starts.
    FReaction->tmrMovieTimer();
    EXPECT_EQ(FCamera->Calls, (QStringList{"RecordMovieBegin", "RecordMovieEnd", "SessionMsg()"}));
    EXPECT_FALSE(FFrame->Button(QStringLiteral("btnRecord"))->isChecked());
    EXPECT_FALSE(FReaction->tmrMovie->isActive());
    ASSERT_TRUE(FReaction->tmrReset->isActive());
    EXPECT_EQ(FReaction->tmrReset->interval(), 3000);
    FReaction->tmrResetTimer();
    EXPECT_EQ(Log().first(), QStringLiteral("Action: Ready"));
}

TEST_P(TriggerReaction, ARecordingStartedElsewhereIsLeftAlone)
{
    Choose("LV - Action Record by Duration");
    OpenFrame();
    FHost.LiveView = true;
    FFrame->btnRecordClick();
    // Drops the commands of the manual start, so whatever is in the list afterwards would come
    // from the trigger.
    FCamera->Calls.clear();
    FReaction->DoTrigger();
    EXPECT_TRUE(FCamera->Calls.isEmpty());
    // A running movie timer would end by stopping a recording that the trigger did not start.
    EXPECT_FALSE(FReaction->tmrMovie->isActive());
}

TEST_P(TriggerReaction, ControlsCarryTheirNames)
{
    const QString suffix = QString::fromLatin1(GetParam()->FSuffix);
    for (const QString &name : {QStringLiteral("cbActionEnable"), QStringLiteral("cbAction"), QStringLiteral("spnActionReset"),
                                QStringLiteral("spnMovieDuration"), QStringLiteral("ccTrigger%1Action")}) {
        // Most names end in the suffix, while one carries it in the middle: for Sound the results
        // are "cbActionSound" and "ccTriggerSoundAction".
        const QString full = name.contains(QLatin1Char('%')) ? name.arg(suffix) : name + suffix;
        EXPECT_NE(FParent.findChild<QWidget *>(full), nullptr) << full.toStdString();
    }
    EXPECT_NE(FParent.findChild<brxTTriggerLog *>(QString::fromLatin1(GetParam()->FLogName)), nullptr);
    EXPECT_EQ(FReaction->cbAction->count(), 81);
    EXPECT_EQ(FReaction->spnActionReset->minimum(), 2);
    EXPECT_EQ(FReaction->spnActionReset->maximum(), 65);
    EXPECT_EQ(FReaction->spnMovieDuration->value(), 1);
}

TEST_P(TriggerReaction, EachBoxKeepsItsOwnProfileKeyAndAFreshSectionFindsTheStoredPosition)
{
    vtest::TestDatabase settingsDb{QStringLiteral("brxSettings")};
    brxTDBProfile *profile = brxTDBProfile::CreateGlobal();
    // The guard also runs when an ASSERT leaves the test early. Declared after settingsDb, it
    // destroys the profile while the database still exists.
    const auto destroy = qScopeGuard([] { brxTDBProfile::DestroyGlobal(); });
    profile->SetConnection(settingsDb.Connection());
    profile->SetName(QStringLiteral("Default"));
    const QString area = QString::fromLatin1(GetParam()->FArea) + QLatin1Char('.');
    const QString suffix = QString::fromLatin1(GetParam()->FSuffix);

    Choose("Shoot");
    // Each handler saves its own box, and they are called by hand because setting a value from
    // code moves no focus that would end an edit.
    FReaction->cbActionEnableClick();
    FReaction->cbActionExit();
    FReaction->spnActionReset->setValue(9);
    FReaction->spnActionResetExit();
    FReaction->spnMovieDuration->setValue(17);
    FReaction->spnMovieDurationExit();
    // The fallback values false, -1 and 0 differ from what is expected, so a key that was never
    // written fails the check. 9 and 17 differ from each other, so swapped keys show up as well.
    EXPECT_TRUE(profile->GetKeyValBool(area + "cbActionEnable" + suffix, false));
    EXPECT_EQ(profile->GetKeyValInt(area + "cbAction" + suffix, -1), FReaction->cbAction->currentIndex());
    EXPECT_EQ(profile->GetKeyValInt(area + "spnActionReset" + suffix, 0), 9);
    EXPECT_EQ(profile->GetKeyValInt(area + "spnMovieDuration" + suffix, 0), 17) << "the movie box's own value";

    // The main window's profile sets the stored position as soon as the tabs exist: a
    // section holds its pick list from the start.
    QWidget other;
    // FillActionList() is deliberately not called on this one. The stored value is a position in
    // the list, and setting a position on an empty box would leave nothing selected, hence the
    // count check first. Being declared after its parent widget, it is also destroyed before it.
    brxTTriggerReaction fresh(*GetParam(), FHost, &other);
    ASSERT_EQ(fresh.cbAction->count(), FReaction->cbAction->count());
    fresh.cbAction->setCurrentIndex(profile->GetKeyValInt(area + "cbAction" + suffix, -1));
    EXPECT_EQ(fresh.cbAction->currentText(), QStringLiteral("Shoot"));
}

// The suffix becomes the last part of the test's name, so a failure reads "Sound" or "Motion"
// instead of an index. GoogleTest requires these names to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(SoundAndMotion, TriggerReaction, ::testing::Values(&brxTriggerSound, &brxTriggerMotion),
                         [](const auto &AInfo) { return std::string(AInfo.param->FSuffix); });

} // namespace
