// The Triggers menu on the real main window: one kind chosen at a time, its states, its
// setting, its tab, and every running trigger stopped by a new choice.

#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsTabSheet.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "platform/net/brxTHttpServer.h"
#include "platform/net/brxTLineServer.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/TempFolder.h"
#include "workflows/triggers/brxTSAPI54.h"
#include "workflows/triggers/brxTSpeechTrigger.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTabWidget>
#include <QTcpServer>

#include <functional>

namespace {

constexpr int ChoiceStates[] = {gsTriggerNone, gsTriggerWeb, gsTriggerTCPIP, gsTriggerSpeech, gsTriggerMotion,
                                gsTriggerSound};

class TriggerSelection : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        StartProgram();
        RunStartupTimer();
        // The menu items are enabled once the rules have seen the start-up end.
        States().DoRefresh();
    }

    QList<int> ActiveChoices() const
    {
        QList<int> active;
        for (int state : ChoiceStates)
            if (States().InState(state))
                active << state;
        return active;
    }

    bool TabShown(QWidget *APage) const
    {
        return APage && Main().pcTabs->isTabVisible(Main().pcTabs->indexOf(APage));
    }

    // The two network servers' controls on their tabs.
    struct TServerKind
    {
        const char *FItem;
        TsCheckBox *FBox;
        TsEdit *FIP, *FPort;
        int FActive;
        std::function<bool()> FListening;
        bool FStartsWhileStartingUp;
    };
    std::vector<TServerKind> ServerKinds() const
    {
        TfrmMain &main = Main();
        return {{"mnuTriggersWeb", main.cbTriggerWebEnable, main.edtTriggerWebIP, main.edtTriggerWebPort,
                 gsTriggerWebActive, [&main] { return main.HttpServerTriggerWeb()->IsListening(); }, false},
                {"mnuTriggersTCPIP", main.cbTriggerTCPIPEnable, main.edtTriggerTCPIPIP, main.edtTriggerTCPIPPort,
                 gsTriggerTCPIPActive, [&main] { return main.WSocketThrdServerTriggerTCPIP()->IsListening(); }, true}};
    }
};

TEST_F(TriggerSelection, EachMenuItemChoosesItsKindAloneWithItsTabInFront)
{
    const struct
    {
        const char *FItem;
        int FChoice;
        int FInActive;
        const char *FTab; // null: no tab of ours comes to the front
    } cases[] = {
        {"mnuTriggersWeb", gsTriggerWeb, gsTriggerWebInActive, "tsWeb"},
        {"mnuTriggersTCPIP", gsTriggerTCPIP, gsTriggerTCPIPInActive, "tsTCPIP"},
        {"mnuTriggersSound", gsTriggerSound, gsTriggerSoundInActive, "tsSound"},
        {"mnuTriggersSpeech", gsTriggerSpeech, gsTriggerSpeechInActive, "tsSpeech"},
        {"mnuTriggersMotion", gsTriggerMotion, gsTriggerMotionInActive, "tsMotion"},
        {"mnuTriggersNone", gsTriggerNone, -1, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FItem);
        Main().pcTabs->setCurrentIndex(0);
        QAction *item = Main().MenuItem(QLatin1String(c.FItem));
        ASSERT_NE(item, nullptr);
        item->trigger();
        States().DoRefresh();
        EXPECT_EQ(ActiveChoices(), QList<int>{c.FChoice});
        EXPECT_EQ(Main().Settings()->FTrigger, c.FChoice);
        EXPECT_TRUE(item->isChecked());
        if (c.FInActive >= 0) {
            EXPECT_TRUE(States().InState(c.FInActive));
        }
        for (int active : {gsTriggerWebActive, gsTriggerTCPIPActive, gsTriggerSoundActive, gsTriggerSpeechActive,
                           gsTriggerMotionActive})
            EXPECT_FALSE(States().InState(active)) << active;
        if (c.FTab) {
            EXPECT_EQ(Main().pcTabs->currentWidget()->objectName(), QLatin1String(c.FTab));
        } else {
            EXPECT_EQ(Main().pcTabs->currentIndex(), 0);
        }
        // The state rules show the chosen kind's tab only.
        EXPECT_EQ(TabShown(Main().tsWeb), c.FChoice == gsTriggerWeb);
        EXPECT_EQ(TabShown(Main().tsTCPIP), c.FChoice == gsTriggerTCPIP);
        EXPECT_EQ(TabShown(Main().tsSound), c.FChoice == gsTriggerSound);
        EXPECT_EQ(TabShown(Main().tsSpeech), c.FChoice == gsTriggerSpeech);
        EXPECT_EQ(TabShown(Main().tsMotion), c.FChoice == gsTriggerMotion);
    }
}

TEST_F(TriggerSelection, NoTriggerAtFirstStartShowsNoTriggerTab)
{
    EXPECT_EQ(Main().Settings()->FTrigger, gsTriggerNone);
    States().DoRefresh();
    EXPECT_EQ(ActiveChoices(), QList<int>{gsTriggerNone});
    EXPECT_TRUE(Main().MenuItem(QStringLiteral("mnuTriggersNone"))->isChecked());
    EXPECT_FALSE(TabShown(Main().tsWeb));
    EXPECT_FALSE(TabShown(Main().tsTCPIP));
    EXPECT_FALSE(Main().HttpServerTriggerWeb()->IsListening());
    EXPECT_FALSE(Main().WSocketThrdServerTriggerTCPIP()->IsListening());
}

TEST_F(TriggerSelection, ChoosingSoundStopsARunningWebServerAndFreesItsPort)
{
    Main().MenuItem(QStringLiteral("mnuTriggersWeb"))->trigger();
    Main().edtTriggerWebPort->setText(QStringLiteral("0"));
    Main().cbTriggerWebEnable->setChecked(true);
    ASSERT_TRUE(States().InState(gsTriggerWebActive));
    const quint16 port = Main().HttpServerTriggerWeb()->ServerPort();
    ASSERT_NE(port, 0);

    Main().MenuItem(QStringLiteral("mnuTriggersSound"))->trigger();
    EXPECT_FALSE(Main().cbTriggerWebEnable->isChecked());
    EXPECT_FALSE(Main().HttpServerTriggerWeb()->IsListening());
    EXPECT_TRUE(States().InState(gsTriggerWebInActive));
    EXPECT_FALSE(States().InState(gsTriggerWebActive));
    EXPECT_TRUE(States().InState(gsTriggerSound));
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, port)) << "the port is free again";
}

TEST_F(TriggerSelection, ChoosingTCPIPStopsTheWebServerToo)
{
    Main().MenuItem(QStringLiteral("mnuTriggersWeb"))->trigger();
    Main().edtTriggerWebPort->setText(QStringLiteral("0"));
    Main().cbTriggerWebEnable->setChecked(true);
    const quint16 port = Main().HttpServerTriggerWeb()->ServerPort();
    ASSERT_NE(port, 0);
    Main().MenuItem(QStringLiteral("mnuTriggersTCPIP"))->trigger();
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, port));
    EXPECT_TRUE(States().InState(gsTriggerTCPIPInActive));
}

TEST_F(TriggerSelection, EachKindIsSetUpOnceAndARunningTCPIPServerStops)
{
    Main().MenuItem(QStringLiteral("mnuTriggersWeb"))->trigger();
    ASSERT_EQ(Main().lbTriggerWebAvailable->count(), 81);
    delete Main().lbTriggerWebAvailable->takeItem(0);
    Main().MenuItem(QStringLiteral("mnuTriggersTCPIP"))->trigger();
    Main().edtTriggerTCPIPPort->setText(QStringLiteral("0"));
    Main().cbTriggerTCPIPEnable->setChecked(true);
    ASSERT_TRUE(Main().WSocketThrdServerTriggerTCPIP()->IsListening());

    Main().MenuItem(QStringLiteral("mnuTriggersWeb"))->trigger();
    EXPECT_EQ(Main().lbTriggerWebAvailable->count(), 80) << "the list is filled on the first choice only";
    EXPECT_FALSE(Main().cbTriggerTCPIPEnable->isChecked());
    EXPECT_FALSE(Main().WSocketThrdServerTriggerTCPIP()->IsListening());
    EXPECT_TRUE(States().InState(gsTriggerTCPIPInActive));
}

TEST_F(TriggerSelection, AddressAndPortAreLockedWhileTheirServerRuns)
{
    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::LocalHost, 0));
    for (const TServerKind &k : ServerKinds()) {
        SCOPED_TRACE(k.FItem);
        Main().MenuItem(QLatin1String(k.FItem))->trigger();
        k.FIP->setText(QStringLiteral("127.0.0.1"));
        States().DoRefresh();
        EXPECT_TRUE(k.FIP->isEnabled() && k.FPort->isEnabled()) << "a stopped server's address can be edited";

        // A server that cannot start leaves them open to be put right.
        k.FPort->setText(QString::number(busy.serverPort()));
        k.FBox->setChecked(true);
        States().DoRefresh();
        ASSERT_FALSE(States().InState(k.FActive));
        EXPECT_TRUE(k.FIP->isEnabled() && k.FPort->isEnabled());

        k.FBox->setChecked(false);
        k.FPort->setText(QStringLiteral("0"));
        k.FBox->setChecked(true);
        States().DoRefresh();
        ASSERT_TRUE(States().InState(k.FActive));
        EXPECT_FALSE(k.FIP->isEnabled());
        EXPECT_FALSE(k.FPort->isEnabled());
        EXPECT_TRUE(k.FBox->isEnabled()) << "the box stops the server";
        const QImage locked = k.FPort->grab().toImage();

        k.FBox->setChecked(false);
        States().DoRefresh();
        EXPECT_TRUE(k.FIP->isEnabled() && k.FPort->isEnabled());
        EXPECT_NE(k.FPort->grab().toImage(), locked) << "the locked edit is drawn as disabled";
    }
}

TEST_F(TriggerSelection, WhileStartingUpOnlyTheTCPIPBoxStartsItsServer)
{
    for (const TServerKind &k : ServerKinds()) {
        SCOPED_TRACE(k.FItem);
        Main().MenuItem(QLatin1String(k.FItem))->trigger();
        k.FPort->setText(QStringLiteral("0"));
        States().AddState(gsStartingUp);
        k.FBox->setChecked(true);
        EXPECT_EQ(States().InState(k.FActive), k.FStartsWhileStartingUp);
        EXPECT_EQ(k.FListening(), k.FStartsWhileStartingUp);
        States().RemoveState(gsStartingUp);
    }
}

TEST_F(TriggerSelection, ChoiceFromTheSettingsAndAnUnknownStoredNumber)
{
    Main().Settings()->FTrigger = gsTriggerTCPIP;
    Main().SelectTriggerFromSettings(true);
    EXPECT_EQ(ActiveChoices(), QList<int>{gsTriggerTCPIP});
    EXPECT_TRUE(Main().MenuItem(QStringLiteral("mnuTriggersTCPIP"))->isChecked());
    EXPECT_EQ(Main().pcTabs->currentWidget(), static_cast<QWidget *>(Main().tsTCPIP));

    Main().Settings()->FTrigger = 4711;
    Main().SelectTriggerFromSettings(false);
    EXPECT_EQ(Main().Settings()->FTrigger, gsTriggerNone);
    EXPECT_EQ(ActiveChoices(), QList<int>{gsTriggerNone});
    EXPECT_TRUE(Main().MenuItem(QStringLiteral("mnuTriggersNone"))->isChecked());
}

TEST_F(TriggerSelection, SpeechThatCannotStartFallsBackToNoTriggerAndNoWorkflowWithItsMessage)
{
    // A language folder without its model files: the recogniser has no language to offer.
    vtest::TempFolder models;
    ASSERT_TRUE(QDir(models.Path()).mkpath(QStringLiteral("en-us")));
    brxTSAPI54 &recogniser = Main().SpeechTrigger()->Recogniser();
    const QString installed = recogniser.ModelRoot();
    recogniser.SetModelRoot(models.Path());
    Main().MenuItem(QStringLiteral("mnuWorkflowBulb"))->setChecked(true);
    Main().SelectWorkflow(gsWorkflowBulb);

    QAction *speech = Main().MenuItem(QStringLiteral("mnuTriggersSpeech"));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        speech->trigger();
        States().DoRefresh();
        EXPECT_EQ(Messages().size(), attempt) << "the set-up is tried again at the next choice";
        EXPECT_EQ(Messages().last(), QStringLiteral("Speech Trigger|Unable to initialize Speech Recognition"));
        EXPECT_EQ(Main().Settings()->FTrigger, gsTriggerNone);
        EXPECT_EQ(ActiveChoices(), QList<int>{gsTriggerNone});
        EXPECT_TRUE(Main().MenuItem(QStringLiteral("mnuTriggersNone"))->isChecked());
        EXPECT_FALSE(speech->isChecked());
        EXPECT_FALSE(States().InState(gsTriggerSpeechActive));
        EXPECT_TRUE(States().InState(gsTriggerSpeechInActive)) << "speech is off";
        EXPECT_FALSE(TabShown(Main().tsSpeech));
        EXPECT_FALSE(Main().SpeechTrigger()->cbTriggerSpeechEnable->isChecked());
        EXPECT_FALSE(recogniser.Connected());
        EXPECT_FALSE(recogniser.Enabled());
        EXPECT_EQ(Main().Settings()->FWorkflow, gsWorkflowNone) << "the workflow falls back to none as well";
        EXPECT_TRUE(States().InState(gsWorkflowNone));
        EXPECT_FALSE(States().InState(gsWorkflowBulb));
    }

    // With the models in place the same choice sets the tab up.
    recogniser.SetModelRoot(installed);
    speech->trigger();
    States().DoRefresh();
    EXPECT_EQ(Messages().size(), 2);
    EXPECT_EQ(ActiveChoices(), QList<int>{gsTriggerSpeech});
    EXPECT_TRUE(States().InState(gsTriggerSpeechInActive));
    EXPECT_TRUE(TabShown(Main().tsSpeech));
}

} // namespace
