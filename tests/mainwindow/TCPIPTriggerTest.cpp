// The TCP/IP trigger on the real main window with the simulated Canon body: a client on
// 127.0.0.1 runs actions by caption, asks for the GUI states and receives the status lines
// of what it started; clients that leave mid-action or flood the server with lines do not
// knock the window over.

#include "camera/controller/brxTCamController.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "platform/net/brxTLineServer.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/platform/net/NetClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"
#include "workflows/triggers/brxTTriggerLog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QTcpServer>
#include <QTimer>

namespace {

// Network clients inside the test process talk to the window's own line server, and the answers
// are checked on three sides: the bytes the client received, the trigger's log box and the shared
// GUI states. SetUp leaves the page open with the server still off, so a test calls Enable first
// and only then asks Port where to connect. Connect is needed only where a shot has to run;
// without it the batch commands are refused. Sockets, camera thread and window work
// asynchronously, so results are polled with WaitFor, not read straight after a Send. The last
// test takes none of these shortcuts and reaches the same server through the menu.
class TCPIPTrigger : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        // The body named here has to be the one Connect looks up in the camera list; findText
        // gives -1 for a name that is not there.
        StartProgram({.FSimIni = "[Camera]\nBody=5D Mark IV\n"});
        RunStartupTimer();
        // A disabled QAction ignores trigger(), so the state rules are refreshed before the menu
        // item is used below.
        States().DoRefresh();
        Main().edtFolder->setText(FCaptures.Path());
        Main().MenuItem(QStringLiteral("mnuTriggersTCPIP"))->trigger();
    }

    // Port 0 lets the system pick a free port, so test runs side by side do not collide. The text
    // goes in before the tick because ticking starts the server. Ticking a box that is already
    // ticked signals nothing, so a restart has to untick it first.
    void Enable(const QString &APort = QStringLiteral("0"))
    {
        Main().edtTriggerTCPIPPort->setText(APort);
        Main().cbTriggerTCPIPEnable->setChecked(true);
    }
    // The number the server really listens on; the edit still says 0 after a start on a free port.
    // Ask only after Enable has succeeded.
    quint16 Port() const { return Main().WSocketThrdServerTriggerTCPIP()->ServerPort(); }
    // New lines go in at the top, so startsWith checks the latest event and contains looks through
    // the whole kept log.
    QString Log() const { return Main().memTriggerTCPIPLog->toPlainText(); }

    // A failed ASSERT in here leaves only this helper, and the calling test goes on with its next
    // line.
    void Connect()
    {
        TfrmMain &main = Main();
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand.
        Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
        ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));
        main.btnConnectClick();
        ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }));
        ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnShootNoAF->isEnabled(); }));
    }

    // Built from the states at the moment of the call, so it equals a received reply only while no
    // state has changed since the server answered.
    static QByteArray StateReply() { return "GETSTATE_RESULT:" + States().StateList().join(u',').toLatin1() + "\r\n"; }

    vtest::TempFolder FCaptures;
};

TEST_F(TCPIPTrigger, LinesRunActionsAndGetStateAnswersTheSender)
{
    Enable();
    ASSERT_TRUE(States().InState(gsTriggerTCPIPActive));
    EXPECT_EQ(Log(), QStringLiteral("TCPIP server started"));
    vtest::NetClient client(Port());
    EXPECT_EQ(client.WaitFor("\r\n"), QByteArray("VantorixNikonv5.0\r\n"));
    Connect();
    // The connection the window started is announced too.
    EXPECT_EQ(client.WaitFor("STATUS_START\r\n"), QByteArray("VantorixNikonv5.0\r\nSTATUS_START\r\n"));

    // Every line end gives the same reply; the lower-case word and a trailing blank match nothing.
    client.Send("GETSTATE\r\nGETSTATE\nGETSTATE\r\r\ngetstate\r\nShoot \r\n");
    // The 3 waits for the third reply. WaitFor hands back everything received since the client
    // connected, not just the new bytes, which is why later checks cut the text at a marker.
    const QByteArray replies = client.WaitFor("GETSTATE_RESULT:", 3);
    // Lines are handled in the order sent, so once the last one is in the log the refused
    // lower-case word before it is there too.
    EXPECT_TRUE(vtest::WaitFor([this] { return Log().contains(QStringLiteral("Invalid Action:Shoot ")); }, 5000));
    EXPECT_EQ(replies.mid(replies.indexOf("GETSTATE_RESULT:")), StateReply() + StateReply() + StateReply());
    EXPECT_TRUE(Log().contains(QStringLiteral("Invalid Action:getstate")));

    // Refused: the denial, then the batch notices once the camera thread reaches them.
    client.Send("LV - Action Record by Duration\r\n");
    const QByteArray denied = client.WaitFor("STATUS_COMPLETE");
    const QByteArray tail = denied.mid(denied.indexOf("STATUS_DENIED"));
    EXPECT_EQ(tail, QByteArray("STATUS_DENIED\r\nSTART\r\nSTATUS_COMPLETE\r\n"));

    // "Shoot" runs the shot inside the batch.
    client.Send("Shoot\r\n");
    // The refused batch has already left one STATUS_COMPLETE in the buffer, so the one that ends
    // this shot is the second.
    const QByteArray shot = client.WaitFor("STATUS_COMPLETE", 2);
    EXPECT_TRUE(shot.endsWith("START\r\nSTATUS_COMPLETE\r\n")) << shot.toStdString();
    // Skipping the length of the earlier buffer keeps the denial of the refused action from being
    // found again.
    EXPECT_FALSE(shot.mid(denied.size()).contains("STATUS_DENIED")) << "the shot ran";
    EXPECT_TRUE(Log().startsWith(QStringLiteral("Action:Shoot"))) << "the newest line is at the top";

    // A cancel from the window reaches the client too.
    Main().CamController->Cancel(-1);
    EXPECT_TRUE(client.WaitFor("STATUS_CANCELLED").endsWith("STATUS_CANCELLED\r\n"));
}

TEST_F(TCPIPTrigger, RepliesGoToTheSenderNoticesToTheLastClientUntilItLeaves)
{
    Enable();
    vtest::NetClient first(Port());
    first.WaitFor("\r\n");
    // Held by pointer so that this client can be dropped in the middle of the test while the first
    // stays connected.
    auto second = std::make_unique<vtest::NetClient>(Port());
    second->WaitFor("\r\n");
    ASSERT_TRUE(vtest::WaitFor([this] { return Main().TCPIPClient() != nullptr; }, 5000));

    first.Send("GETSTATE\r\n");
    first.WaitFor("GETSTATE_RESULT:");
    // Checked only once the first client has its answer; before that, an empty buffer would prove
    // nothing.
    EXPECT_FALSE(second->Received().contains("GETSTATE_RESULT:"));

    // Not connected: the batch commands reach no camera thread, the refusal still comes.
    first.Send("Shoot\r\n");
    EXPECT_TRUE(first.WaitFor("STATUS_DENIED").endsWith("STATUS_DENIED\r\n"));
    EXPECT_FALSE(second->Received().contains("STATUS_DENIED"));

    // The first one leaving does not take the notices from the second.
    Main().SendTCPIPStatus(Main().TCPIPClient(), "STATUS_CANCELLED");
    EXPECT_TRUE(second->WaitFor("STATUS_CANCELLED").endsWith("STATUS_CANCELLED\r\n"));
    second.reset();
    // The first client is still connected here, yet the notices are not handed back to it: the
    // target becomes null until another client connects.
    ASSERT_TRUE(vtest::WaitFor([this] { return Main().TCPIPClient() == nullptr; }, 5000));
    EXPECT_TRUE(Log().startsWith(QStringLiteral("Client disconnected")));
}

TEST_F(TCPIPTrigger, OverlongLinesCloseTheClientAndABusyPortIsLogged)
{
    Enable();
    vtest::NetClient client(Port());
    client.WaitFor("\r\n");
    // There is no line end in these 256 bytes, so the limit has to act on an unfinished line; a
    // server waiting for the end would keep collecting.
    client.Send(QByteArray(256, 'x'));
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_TRUE(vtest::WaitFor([this] { return Log().contains(QStringLiteral("Line limit exceeded from")); }, 5000));

    // Besides stopping the server, this makes the later Enable a real change of the box, without
    // which no second start would be tried.
    Main().cbTriggerTCPIPEnable->setChecked(false);
    EXPECT_TRUE(States().InState(gsTriggerTCPIPInActive));
    EXPECT_TRUE(Log().startsWith(QStringLiteral("TCPIP server stopped")));

    // This listener has to live until Enable has run, as it is what keeps the port occupied.
    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::LocalHost, 0));
    Main().edtTriggerTCPIPIP->setText(QStringLiteral(" 127.0.0.1 "));
    Enable(QString::number(busy.serverPort()));
    EXPECT_TRUE(Log().startsWith(QStringLiteral("Unable to start TCPIP server")));
    EXPECT_TRUE(States().InState(gsTriggerTCPIPInActive));
    // After a failed start the tick stays while the state is inactive, so the state and not the
    // box tells whether the server runs.
    EXPECT_TRUE(Main().cbTriggerTCPIPEnable->isChecked());
}

TEST_F(TCPIPTrigger, ClientLeavesDuringActionAndTheLinesItSentStillRun)
{
    Enable();
    auto client = std::make_unique<vtest::NetClient>(Port());
    client->WaitFor("\r\n");
    ASSERT_TRUE(vtest::WaitFor([this] { return Main().TCPIPClient() != nullptr; }));
    // "Profile - Save" shows its message; the client leaves meanwhile and the message's
    // event loop sees it go.
    bool shown = false;
    // Registered before the line is sent, or the message could open with nobody to act on it. An
    // ASSERT failing inside the callback leaves only the callback; shown then stays false and the
    // wait below reports it.
    FDialogs->WhileNextMessageShown([&] {
        client->Close();
        ASSERT_TRUE(vtest::WaitFor([this] { return Main().TCPIPClient() == nullptr; }));
        // Objects waiting in deleteLater are destroyed now, while the client's action is still on
        // the stack, so the code that resumes after the message has to cope with a connection
        // object that is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shown = true;
    });
    // Both lines travel in one Send, so the second is already on its way when the client closes
    // during the first.
    client->Send("Profile - Save\r\nGETSTATE\r\n");
    ASSERT_TRUE(vtest::WaitFor([&shown] { return shown; }));
    EXPECT_TRUE(vtest::WaitFor([this] { return Log().startsWith(QStringLiteral("Received:GETSTATE")); }))
        << Log().left(200).toStdString();
    EXPECT_TRUE(Log().contains(QStringLiteral("Action:Profile - Save")));

    // The window goes on serving.
    vtest::NetClient next(Port());
    next.WaitFor("\r\n");
    next.Send("GETSTATE\r\n");
    EXPECT_TRUE(next.WaitFor("GETSTATE_RESULT:").contains("GETSTATE_RESULT:"));
}

TEST_F(TCPIPTrigger, LineFloodKeepsTheWindowTurningAndTheLogToRecentLines)
{
    Enable();
    vtest::NetClient client(Port());
    client.WaitFor("\r\n");
    // How many lines the window took before its event loop had its next turn.
    int handled = 0;
    // Stays -1 if the timer below never fires, which the check for a value above 0 catches.
    int atNextTurn = -1;
    // The first line arms a zero timer, which fires when control is back in the event loop. The
    // count it stores is therefore the number of lines taken in one turn, and that may not exceed
    // LinesPerTurn.
    QObject::connect(Main().WSocketThrdServerTriggerTCPIP(), &brxTLineServer::LineReceived, &Main(),
                     [&handled, &atNextTurn] {
                         if (handled++ == 0)
                             QTimer::singleShot(0, [&handled, &atNextTurn] { atNextTurn = handled; });
                     });
    constexpr int Count = 5000;
    QByteArray flood;
    for (int i = 0; i < Count; ++i)
        flood += "flood " + QByteArray::number(i) + "\r\n";
    client.Send(flood + "GETSTATE\r\n");
    EXPECT_TRUE(client.WaitFor("GETSTATE_RESULT:").contains("GETSTATE_RESULT:"));
    EXPECT_EQ(handled, Count + 1) << "every line, in order: the state query came last";
    EXPECT_GT(atNextTurn, 0);
    EXPECT_LE(atNextTurn, brxTLineServer::LinesPerTurn);

    const QStringList lines = Main().memTriggerTCPIPLog->Lines();
    EXPECT_LE(lines.size(), brxTTriggerLog::MaxLines);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("Received:GETSTATE")) << "the newest line is kept";
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("GETSTATE_RESULT:")));
}

// The TCP/IP trigger as a user reaches it: from the Triggers menu of the started window.
class TcpIpTriggerFromMenu : public MainWindowFixture
{
protected:
    vtest::TempFolder FCaptures;
};

TEST_F(TcpIpTriggerFromMenu, TheItemIsThereAndTheTriggerAnswersAndShoots)
{
    StartProgram({.FSimIni = "[Camera]\nBody=5D Mark IV\n"});
    RunStartupTimer();
    TfrmMain &main = Main();
    EXPECT_TRUE(States().InState(gsPro));
    EXPECT_FALSE(States().InState(gsStandard));
    QAction *item = main.MenuItem(QStringLiteral("mnuTriggersTCPIP"));
    ASSERT_NE(item, nullptr);
    auto *menu = main.findChild<QMenu *>(QStringLiteral("pumMainTriggers"));
    ASSERT_NE(menu, nullptr);
    // An action can exist without hanging in any menu; this shows that a user can reach it.
    EXPECT_TRUE(menu->actions().contains(item));
    EXPECT_EQ(item->text(), QStringLiteral("TCP/IP"));
    ASSERT_TRUE(vtest::WaitFor([item] { return item->isVisible() && item->isEnabled(); }));
    EXPECT_TRUE(vtest::WaitFor([&main] { return main.MenuItem(QStringLiteral("actProfilesPrint"))->isVisible(); }));

    item->trigger();
    EXPECT_TRUE(States().InState(gsTriggerTCPIP));
    main.edtFolder->setText(FCaptures.Path());
    main.edtTriggerTCPIPPort->setText(QStringLiteral("0"));
    // Unlike setChecked, click() does nothing on a disabled box, so this also shows that the box
    // can be used.
    main.cbTriggerTCPIPEnable->click();
    ASSERT_TRUE(States().InState(gsTriggerTCPIPActive));
    vtest::NetClient client(main.WSocketThrdServerTriggerTCPIP()->ServerPort());
    client.WaitFor("\r\n");
    client.Send("GETSTATE\r\n");
    const QByteArray state = client.WaitFor("GETSTATE_RESULT:");
    EXPECT_TRUE(state.contains("gsPro")) << state.toStdString();
    EXPECT_TRUE(state.contains("gsTriggerTCPIPActive")) << state.toStdString();

    main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
    Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
    ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnConnect));
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnShootNoAF->isEnabled(); }));
    client.Send("Shoot\r\n");
    const QByteArray shot = client.WaitFor("STATUS_COMPLETE");
    EXPECT_FALSE(shot.contains("STATUS_DENIED")) << shot.toStdString();
    // STATUS_COMPLETE ends the batch, not the filing of the picture, so the folder is polled for
    // the file.
    EXPECT_TRUE(vtest::WaitFor([this] {
        return !QDir(FCaptures.Path()).entryList({QStringLiteral("*.jpg")}, QDir::Files).isEmpty();
    })) << Messages().join(u'/').toStdString();
}

} // namespace
