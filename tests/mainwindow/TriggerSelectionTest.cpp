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

#include <QAction>
#include <QListWidget>
#include <QTabWidget>
#include <QTcpServer>

namespace {

// The states of which one at a time is expected to be in. ActiveChoices tests just these and
// reports them in this order, so a new trigger kind must be added here before the tests can notice
// it staying in beside another one.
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

    // Gathers every choice state that is in, and doesn't stop at the first. Comparing the result
    // with a one-element list therefore fails both when no kind is chosen and when an old one
    // stays in beside the new one.
    QList<int> ActiveChoices() const
    {
        QList<int> active;
        for (int state : ChoiceStates)
            if (States().InState(state))
                active << state;
        return active;
    }

    // A null page counts as not shown. So does a page that isn't in the tab widget: indexOf then
    // gives -1, and isTabVisible is false for an index out of range.
    bool TabShown(QWidget *APage) const
    {
        return APage && Main().pcTabs->isTabVisible(Main().pcTabs->indexOf(APage));
    }
};

TEST_F(TriggerSelection, EachMenuItemChoosesItsKindAloneWithItsTabInFront)
{
    // The rows run in order on one window, so each choice also has to replace the one before it;
    // the last row goes from Motion to None. An FInActive of -1 marks the kind without an inactive
    // state, and its check is skipped.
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
        // Brings the first tab to the front again, so that a tab found in front below was put
        // there by this row's menu item and not left over from the row before. For None, index 0
        // must simply stay.
        Main().pcTabs->setCurrentIndex(0);
        QAction *item = Main().MenuItem(QLatin1String(c.FItem));
        ASSERT_NE(item, nullptr);
        item->trigger();
        // Runs the state rules now, because the tab visibility checked below comes from them.
        States().DoRefresh();
        EXPECT_EQ(ActiveChoices(), QList<int>{c.FChoice});
        EXPECT_EQ(Main().Settings()->FTrigger, c.FChoice);
        EXPECT_TRUE(item->isChecked());
        if (c.FInActive >= 0) {
            EXPECT_TRUE(States().InState(c.FInActive));
        }
        // Choosing a kind only selects it. Its active state stays out here because no enable box
        // has been ticked.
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
    // Port 0 lets the system pick a free port, so the test can't collide with a server already
    // running. The text has to be set before the box is ticked, as ticking it starts the server.
    Main().edtTriggerWebPort->setText(QStringLiteral("0"));
    Main().cbTriggerWebEnable->setChecked(true);
    ASSERT_TRUE(States().InState(gsTriggerWebActive));
    // The real port number must be read while the server still runs; it is needed again after the
    // stop.
    const quint16 port = Main().HttpServerTriggerWeb()->ServerPort();
    ASSERT_NE(port, 0);

    Main().MenuItem(QStringLiteral("mnuTriggersSound"))->trigger();
    EXPECT_FALSE(Main().cbTriggerWebEnable->isChecked());
    EXPECT_FALSE(Main().HttpServerTriggerWeb()->IsListening());
    EXPECT_TRUE(States().InState(gsTriggerWebInActive));
    EXPECT_FALSE(States().InState(gsTriggerWebActive));
    EXPECT_TRUE(States().InState(gsTriggerSound));
    // Listening on the same port tests the release at the system itself, beyond what IsListening
    // reports.
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, port)) << "the port is free again";
}

TEST_F(TriggerSelection, ChoosingTCPIPStopsTheWebServerToo)
{
    Main().MenuItem(QStringLiteral("mnuTriggersWeb"))->trigger();
    Main().edtTriggerWebPort->setText(QStringLiteral("0"));
    Main().cbTriggerWebEnable->setChecked(true);
    const quint16 port = Main().HttpServerTriggerWeb()->ServerPort();
    // A port of 0 would make the listen call below succeed on some other free port and prove
    // nothing.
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
    // takeItem hands the item over to the caller, hence the delete. The missing entry marks the
    // list: 81 - 1 = 80 must still be there after the second choice of Web, while filling it again
    // would change the count.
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

TEST_F(TriggerSelection, ChoiceFromTheSettingsAndAnUnknownStoredNumber)
{
    // Writes the setting directly, so the menu mark, the state and the front tab have to follow
    // from it, the reverse of a menu click.
    Main().Settings()->FTrigger = gsTriggerTCPIP;
    Main().SelectTriggerFromSettings(true);
    EXPECT_EQ(ActiveChoices(), QList<int>{gsTriggerTCPIP});
    EXPECT_TRUE(Main().MenuItem(QStringLiteral("mnuTriggersTCPIP"))->isChecked());
    EXPECT_EQ(Main().pcTabs->currentWidget(), static_cast<QWidget *>(Main().tsTCPIP));

    // A number that is none of the choice states. It must fall back to gsTriggerNone, and the
    // setting itself must be corrected too, so the unknown number doesn't stay stored.
    Main().Settings()->FTrigger = 4711;
    Main().SelectTriggerFromSettings(false);
    EXPECT_EQ(Main().Settings()->FTrigger, gsTriggerNone);
    EXPECT_EQ(ActiveChoices(), QList<int>{gsTriggerNone});
    EXPECT_TRUE(Main().MenuItem(QStringLiteral("mnuTriggersNone"))->isChecked());
}

} // namespace
