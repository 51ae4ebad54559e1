// The TCP/IP trigger on the real main window with the simulated Canon body: a client on
// 127.0.0.1 runs actions by caption, asks for the GUI states and receives the status lines
// of what it started.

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

#include <QAction>
#include <QPlainTextEdit>
#include <QTcpServer>

namespace {

class TCPIPTrigger : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        StartProgram({.FSimIni = "[Camera]\nBody=5D Mark IV\n"});
        RunStartupTimer();
        States().DoRefresh();
        Main().edtFolder->setText(FCaptures.Path());
        Main().MenuItem(QStringLiteral("mnuTriggersTCPIP"))->trigger();
    }

    void Enable(const QString &APort = QStringLiteral("0"))
    {
        Main().edtTriggerTCPIPPort->setText(APort);
        Main().cbTriggerTCPIPEnable->setChecked(true);
    }
    quint16 Port() const { return Main().WSocketThrdServerTriggerTCPIP()->ServerPort(); }
    QString Log() const { return Main().memTriggerTCPIPLog->toPlainText(); }

    void Connect()
    {
        TfrmMain &main = Main();
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
        Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
        ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));
        main.btnConnectClick();
        ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }));
        ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnShootNoAF->isEnabled(); }));
    }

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

    // Every line end gives the same reply; the lower-case word and a trailing blank match nothing.
    client.Send("GETSTATE\r\nGETSTATE\nGETSTATE\r\r\ngetstate\r\nShoot \r\n");
    const QByteArray replies = client.WaitFor("GETSTATE_RESULT:", 3);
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
    const QByteArray shot = client.WaitFor("STATUS_COMPLETE", 2);
    EXPECT_TRUE(shot.endsWith("START\r\nSTATUS_COMPLETE\r\n")) << shot.toStdString();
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
    auto second = std::make_unique<vtest::NetClient>(Port());
    second->WaitFor("\r\n");
    ASSERT_TRUE(vtest::WaitFor([this] { return Main().TCPIPClient() != nullptr; }, 5000));

    first.Send("GETSTATE\r\n");
    first.WaitFor("GETSTATE_RESULT:");
    EXPECT_FALSE(second->Received().contains("GETSTATE_RESULT:"));

    // Not connected: the batch commands reach no camera thread, the refusal still comes.
    first.Send("Shoot\r\n");
    EXPECT_TRUE(first.WaitFor("STATUS_DENIED").endsWith("STATUS_DENIED\r\n"));
    EXPECT_FALSE(second->Received().contains("STATUS_DENIED"));

    // The first one leaving does not take the notices from the second.
    Main().SendTCPIPStatus(Main().TCPIPClient(), "STATUS_CANCELLED");
    EXPECT_TRUE(second->WaitFor("STATUS_CANCELLED").endsWith("STATUS_CANCELLED\r\n"));
    second.reset();
    ASSERT_TRUE(vtest::WaitFor([this] { return Main().TCPIPClient() == nullptr; }, 5000));
    EXPECT_TRUE(Log().startsWith(QStringLiteral("Client disconnected")));
}

TEST_F(TCPIPTrigger, OverlongLinesCloseTheClientAndABusyPortIsLogged)
{
    Enable();
    vtest::NetClient client(Port());
    client.WaitFor("\r\n");
    client.Send(QByteArray(256, 'x'));
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_TRUE(vtest::WaitFor([this] { return Log().contains(QStringLiteral("Line limit exceeded from")); }, 5000));

    Main().cbTriggerTCPIPEnable->setChecked(false);
    EXPECT_TRUE(States().InState(gsTriggerTCPIPInActive));
    EXPECT_TRUE(Log().startsWith(QStringLiteral("TCPIP server stopped")));

    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::LocalHost, 0));
    Main().edtTriggerTCPIPIP->setText(QStringLiteral(" 127.0.0.1 "));
    Enable(QString::number(busy.serverPort()));
    EXPECT_TRUE(Log().startsWith(QStringLiteral("Unable to start TCPIP server")));
    EXPECT_TRUE(States().InState(gsTriggerTCPIPInActive));
    EXPECT_TRUE(Main().cbTriggerTCPIPEnable->isChecked());
}

} // namespace
