// Spoken commands: espeak-ng phrases written into the test sound server's microphone reach
// the recogniser, whose results run the mapped actions.
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "tests/support/AudioPipe.h"
#include "tests/support/WaitFor.h"
#include "tests/workflows/triggers/TriggerRig.h"
#include "workflows/triggers/brxTSAPI54.h"
#include "workflows/triggers/brxTSpeechTrigger.h"
#include "workflows/triggers/brxTTriggerLog.h"
#include "platform/speech/brxTSpeechRecognizer.h"

#include <QSpinBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <ostream>

// It stands in the global namespace because GoogleTest finds PrintTo by argument-dependent lookup
// on QStringList; from inside the unnamed namespace below it would not be found.
inline void PrintTo(const QStringList &AList, std::ostream *AOut)
{
    *AOut << '[' << AList.join(QStringLiteral("; ")).toStdString() << ']';
}

namespace {

// The tests write phrases into the mapping table with Map(), load them with Enable(), then speak
// through FPipe. The recogniser's results come back as lines in the log and as action numbers in
// FHost.Executed. Map() goes first because switching on with no phrase mapped turns the switch off
// again. Recognition runs behind the audio, so results are awaited, not read straight after Say().
class SpeechTrigger : public ::testing::Test
{
protected:
    SpeechTrigger()
    {
        BRXTGuiStateManager::CreateGlobal();
        BRXGuiStateManager()->AddState(gsTriggerSpeechInActive);
        // The settings are filled before the trigger is built and before SetUp() fills the tab
        // from them. A language of -1 means none chosen yet.
        FHost.Settings.FVoiceMic = vtest::AudioPipe::DeviceDescription();
        FHost.Settings.FVoiceLanguage = -1;
        FHost.Settings.FVoiceThreshold = 80;
        FSpeech = new brxTSpeechTrigger(FHost, &FTab);
    }
    ~SpeechTrigger() override
    {
        delete FSpeech;
        BRXTGuiStateManager::DestroyGlobal();
    }
    void SetUp() override
    {
        if (!FPipe.Ready())
            GTEST_SKIP() << FPipe.Error().toStdString();
        // Runs after the skip check, so the tab is set up when the microphone is there to be
        // listed. A failure here keeps the test body from running.
        ASSERT_TRUE(FSpeech->InitSpeechTriggerTab());
    }

    void Map(const char *ACaption, const char *APhrase)
    {
        // The caption must match one row exactly; none or several would leave it open which action
        // the phrase belongs to.
        const auto rows = FSpeech->lvTriggerSpeechMapping->findItems(QString::fromLatin1(ACaption), Qt::MatchExactly,
                                                                     brxTSpeechTrigger::MappingCaptionColumn);
        ASSERT_EQ(rows.size(), 1) << ACaption;
        rows[0]->setText(brxTSpeechTrigger::MappingPhraseColumn, QString::fromLatin1(APhrase));
    }
    void Enable()
    {
        FSpeech->cbTriggerSpeechEnable->setChecked(true);
    }
    // Speaks into the microphone.
    void Say(const char *AText)
    {
        // No audio means the phrase could not be synthesised. Stopping here gives a clear failure
        // in place of a later wait that runs out.
        const QByteArray audio = vtest::AudioPipe::Spoken(QString::fromLatin1(AText));
        ASSERT_FALSE(audio.isEmpty());
        ASSERT_TRUE(FPipe.Write(audio));
    }
    // The recogniser's channel normalisation settles on the first utterance it hears.
    void WarmUp()
    {
        Say("hello there");
    }
    QStringList Log() const { return FSpeech->memTriggerSpeechLog->Lines(); }

    QWidget FTab;
    vtest::TTriggerHostDouble FHost;
    brxTSpeechTrigger *FSpeech = nullptr;
    vtest::AudioPipe FPipe;
};

TEST_F(SpeechTrigger, WithAPrefixOnlyPrefixedPhrasesRunTheirActions)
{
    // The prefix is set before Enable() on purpose: changing it while the recogniser runs switches
    // speech off and locks the switch. It is stored in lower case.
    FSpeech->edtSpeechPrefix->setText(QStringLiteral("Computer"));
    FSpeech->edtSpeechPrefixChange();
    EXPECT_EQ(FHost.Settings.FVoicePrefix, QStringLiteral("computer"));
    Map("Shoot", "shoot");
    Map("AF", "focus");
    Enable();
    ASSERT_TRUE(FSpeech->Recogniser().Enabled()) << Log().join(QLatin1Char('\n')).toStdString();
    // These lines run oldest first, unlike the sound trigger's log. The first three belong to
    // connecting, which is why the recognised phrases are read from index 3 on below.
    EXPECT_EQ(Log(), (QStringList{"Ready", "Connecting...", "Connected."}));
    EXPECT_TRUE(BRXGuiStateManager()->InState(gsTriggerSpeechActive));
    WarmUp();

    Say("computer shoot");
    ASSERT_TRUE(vtest::WaitFor([&] { return !FHost.Executed.isEmpty(); }));
    EXPECT_EQ(FHost.Executed, QList<int>{3});
    // The log shows the mapped phrase without its prefix.
    EXPECT_EQ(Log().last(), QStringLiteral("shoot"));
    EXPECT_EQ(FSpeech->lvTriggerSpeechMapping->currentItem()->text(0), QStringLiteral("Shoot"));

    // Neither the bare phrase nor speech outside the grammar does anything; the next
    // prefixed phrase shows that they were heard and passed over.
    Say("shoot");
    Say("the weather is nice today");
    Say("computer focus");
    const int afOnly = 16;
    ASSERT_TRUE(vtest::WaitFor([&] { return FHost.Executed.size() == 2; }));
    EXPECT_EQ(FHost.Executed, (QList<int>{3, afOnly}));
    EXPECT_EQ(Log().mid(3), (QStringList{"shoot", "focus"}));
}

TEST_F(SpeechTrigger, TestOnlyLogsWithoutRunning)
{
    FSpeech->cbVoiceTestOnly->setChecked(true);
    FSpeech->cbVoiceTestOnlyClick();
    // No prefix is set in this test, so "computer" is part of the mapped phrase itself and appears
    // in the log. That line is what the wait looks for, as no action will run to signal the end.
    Map("Shoot", "computer shoot");
    Enable();
    WarmUp();
    Say("computer shoot");
    ASSERT_TRUE(vtest::WaitFor([&] { return Log().contains(QStringLiteral("computer shoot")); }));
    EXPECT_TRUE(FHost.Executed.isEmpty());
}

// A plain TEST without the fixture: it needs no microphone and therefore runs even where the audio
// tests are skipped.
TEST(SpeechSetUp, TheFailureTextNamesWhatToLookAtOnThisSystem)
{
    const QString text = brxTSAPI54::InitFailureText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Unable to initialize speech recognition.")));
    for (const char *place : {"microphone", "sound settings", "speech model files"})
        EXPECT_TRUE(text.contains(QLatin1String(place))) << place;
    EXPECT_FALSE(text.contains(QStringLiteral("Windows"))) << text.toStdString();
}

TEST_F(SpeechTrigger, WithoutAMappedPhraseTheSwitchGoesOffAgain)
{
    Enable();
    EXPECT_FALSE(FSpeech->cbTriggerSpeechEnable->isChecked());
    EXPECT_FALSE(FSpeech->Recogniser().Enabled());
    // The missing phrase is noticed after the connection is up, so the log shows a full connect
    // followed by a full disconnect.
    EXPECT_EQ(Log(), (QStringList{"Ready", "Connecting...", "Connected.", "Disconnecting...", "Disconnected."}));
}

TEST_F(SpeechTrigger, APhraseTheRecogniserCannotHearIsLoggedAndSpeechStaysOff)
{
    const struct
    {
        const char *FPhrase;
        const char *FWord;
    } cases[] = {{"shoot 2", "2"}, {"shoot qwzxv", "qwzxv"}};
    for (const auto &c : cases) {
        Map("Shoot", c.FPhrase);
        // Both rounds share one trigger. The second can switch on again because the first left the
        // switch unchecked, and its single error line shows that the first round's error is no
        // longer in the log.
        Enable();
        EXPECT_FALSE(FSpeech->cbTriggerSpeechEnable->isChecked()) << c.FPhrase;
        EXPECT_FALSE(FSpeech->Recogniser().Enabled());
        const QStringList errors = Log().filter(QStringLiteral("Error:"));
        ASSERT_EQ(errors.size(), 1) << c.FPhrase;
        EXPECT_TRUE(errors[0].contains(QString::fromLatin1(c.FWord))) << errors[0].toStdString();
    }
}

TEST_F(SpeechTrigger, TwentyGrammarReloadsWhileListening)
{
    Map("Shoot", "computer shoot");
    Enable();
    ASSERT_TRUE(FSpeech->Recogniser().Enabled());
    for (int reload = 0; reload < 20; ++reload) {
        // Even rounds load "computer live view" and odd ones "computer focus", so the grammar
        // differs at each reload. The noise gives the recogniser audio to work on meanwhile.
        Map("AF", reload % 2 ? "computer focus" : "computer live view");
        ASSERT_TRUE(FPipe.Write(vtest::AudioPipe::Noise(120, 3000)));
        // The switch is already on, so ticking it again would change nothing; the reload is asked
        // for directly.
        FSpeech->SetSpeechEnabled(true);
        ASSERT_TRUE(FSpeech->Recogniser().GrammarLoaded());
    }
    WarmUp();
    Say("computer shoot");
    // An exact match: neither the noise nor the warm-up phrase may have run an action, and the
    // untouched "computer shoot" must have outlived the reloads.
    ASSERT_TRUE(vtest::WaitFor([&] { return FHost.Executed == QList<int>{3}; }));
}

TEST_F(SpeechTrigger, SwitchingOffOrTypingAPrefixDisablesTheSwitchUntilRestart)
{
    Map("Shoot", "shoot");
    Enable();
    ASSERT_TRUE(FSpeech->Recogniser().Enabled());
    FSpeech->edtSpeechPrefix->setText(QStringLiteral("camera"));
    FSpeech->edtSpeechPrefixChange();
    EXPECT_FALSE(FSpeech->Recogniser().Enabled());
    EXPECT_FALSE(FSpeech->cbTriggerSpeechEnable->isEnabled());
    EXPECT_EQ(FSpeech->cbTriggerSpeechEnable->text(), QStringLiteral("Enable - App restart required"));
    // This line is put at the top of the log, whereas the connection lines are appended.
    EXPECT_EQ(Log().first(), QStringLiteral("Offline"));
    EXPECT_TRUE(BRXGuiStateManager()->InState(gsTriggerSpeechInActive));
}

TEST_F(SpeechTrigger, TheTabListsMicrophonesLanguagesAndEveryAction)
{
    EXPECT_EQ(FSpeech->lvTriggerSpeechMapping->topLevelItemCount(), 81);
    EXPECT_EQ(FSpeech->lvTriggerSpeechMapping->headerItem()->text(2), QStringLiteral("Word or Phrase"));
    EXPECT_EQ(FSpeech->cbSpeechMics->currentText(), vtest::AudioPipe::DeviceDescription());
    EXPECT_EQ(FSpeech->cbSpeechLanguages->currentText(), QStringLiteral("English (United States) [1033]"));
    EXPECT_EQ(FHost.Settings.FVoiceLanguage, 1033) << "the first language is stored when none was chosen";
    EXPECT_EQ(FSpeech->seSpeechThreshold->value(), 80);
    // The fixture starts at 80, so the 70 stored here can only come from the reset.
    FSpeech->btnResetThresholdClick();
    EXPECT_EQ(FHost.Settings.FVoiceThreshold, 70);
}

TEST_F(SpeechTrigger, TheThresholdReachesTheRecogniserAtEveryLoad)
{
    Map("Shoot", "shoot");
    // Changed after the tab was set up, so the 92 seen in the context shows that the setting is
    // read at load time. The box then changes it to 55, and a further load while running carries
    // that over.
    FHost.Settings.FVoiceThreshold = 92; // the component's own value
    Enable();
    ASSERT_NE(FSpeech->Recogniser().Context(), nullptr);
    EXPECT_EQ(FSpeech->Recogniser().Context()->RejectionThreshold(), 92);
    FSpeech->seSpeechThreshold->setValue(55);
    FSpeech->SetSpeechEnabled(true);
    EXPECT_EQ(FSpeech->Recogniser().Context()->RejectionThreshold(), 55);
}

} // namespace
