// The TCP/IP trigger: another program runs actions by their English caption, asks for the
// active GUI states and follows what it started through status lines.
//
// Replies go to the client that sent the line, and the START / STATUS_COMPLETE of a line's
// batch go to that line's sender while it is connected; the other notices go to the
// client that connected last, until that client itself disconnects.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsTabSheet.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "mainwindow/frmmain/brxTTriggerServerControls.h"
#include "platform/net/brxTLineServer.h"
#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/triggers/brxTTriggerLog.h"

#include <QTabWidget>
#include <QTcpSocket>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

// Passed to both BatchBegin and BatchEnd in TcpClientLine, so the two calls carry the same number.
constexpr int TCPIPBatch = 15;
constexpr const char *Banner = "VantorixNikonv5.0";

// Does nothing when no profile is available, so the edit keeps its text but the change is not
// stored.
void StoreProfile(const QString &AKey, const QString &AValue)
{
    if (brxTDBProfile *profile = brxDBProfile())
        profile->SetKeyValStr(AKey, AValue);
}

} // namespace

// Builds the page and the server and wires them together, but does not listen yet: that waits for
// the enable box and for the states set by InitTCPIPTriggerTab.
void TfrmMain::BuildTCPIPTriggerTab()
{
    auto c = brxTTriggerServerControls::Build(pcTabs, QStringLiteral("tsTCPIP"), QStringLiteral("TCPIP"),
                                              TriggerCaption(gsTriggerTCPIP), QStringLiteral("127.0.0.1"),
                                              QStringLiteral("5000"));
    c.AddLog(QStringLiteral("TCPIP"));
    tsTCPIP = c.FPage;
    cbTriggerTCPIPEnable = c.FEnable;
    edtTriggerTCPIPIP = c.FIP;
    edtTriggerTCPIPPort = c.FPort;
    memTriggerTCPIPLog = c.FLog;

    FWSocketThrdServerTriggerTCPIP = std::make_unique<brxTLineServer>();
    brxTLineServer *server = FWSocketThrdServerTriggerTCPIP.get();
    server->setObjectName(QStringLiteral("WSocketThrdServerTriggerTCPIP"));
    server->SetBanner(Banner);
    server->SetLineLimit(brxTLineServer::DefaultLineLimit);
    // A new connection takes over as the receiver of general notices, while older clients can
    // still send lines and get their own replies.
    connect(server, &brxTLineServer::ClientConnected, this, [this](QTcpSocket *AClient) {
        FTCPIPClient = AClient;
        LogTCPIP(TranslateText(QStringLiteral("Client connection accepted")));
    });
    // With A connected first and B second, A leaving changes nothing, while B leaving sets the
    // pointer to null. It does not fall back to A, so general notices stop until another client
    // connects.
    connect(server, &brxTLineServer::ClientDisconnected, this, [this](QTcpSocket *AClient) {
        if (FTCPIPClient == AClient)
            FTCPIPClient = nullptr;
        LogTCPIP(TranslateText(QStringLiteral("Client disconnected")));
    });
    connect(server, &brxTLineServer::LineReceived, this, &TfrmMain::TcpClientLine);
    connect(server, &brxTLineServer::LineLimitExceeded, this, [this](QTcpSocket *AClient, qint64) {
        LogTCPIP(TranslateText(QStringLiteral("Line limit exceeded from")) + u' ' + AClient->peerAddress().toString());
    });
    connect(server, &brxTLineServer::ClientError, this, [this](QTcpSocket *, const QString &AMessage) {
        LogTCPIP(TranslateText(QStringLiteral("Client exception occurred")) + QStringLiteral(": QTcpSocket: ") + AMessage);
    });
    connect(server, &brxTLineServer::ServerError, this, [this](const QString &AMessage) {
        LogTCPIP(TranslateText(QStringLiteral("Server exception occurred")) + QStringLiteral(": QTcpServer: ") + AMessage);
    });

    // Wired by toggled, so a profile that sets the box runs the handler just as a click does.
    connect(cbTriggerTCPIPEnable, &QAbstractButton::toggled, this, &TfrmMain::cbTriggerTCPIPEnableClick);
    connect(edtTriggerTCPIPIP, &QLineEdit::editingFinished, this, &TfrmMain::edtTriggerTCPIPIPExit);
    connect(edtTriggerTCPIPPort, &QLineEdit::editingFinished, this, &TfrmMain::edtTriggerTCPIPPortExit);
}

bool TfrmMain::InitTCPIPTriggerTab(bool AShow)
{
    FTriggerTCPIPInitialized = true;
    // The inactive state is a precondition for starting: cbTriggerTCPIPEnableClick does not listen
    // until it is set.
    States().RemoveAddState(gsTriggerTCPIPActive, gsTriggerTCPIPInActive);
    if (AShow)
        ShowTriggerTab(QStringLiteral("tsTCPIP"));
    return true;
}

void TfrmMain::cbTriggerTCPIPEnableClick()
{
    const bool checked = cbTriggerTCPIPEnable->isChecked();
    if (brxTDBProfile *profile = brxDBProfile())
        profile->SetKeyValBool(QStringLiteral("TRTCPIP.cbTriggerTCPIPEnable"), checked);
    brxTLineServer &server = *FWSocketThrdServerTriggerTCPIP;
    // A box checked by a profile while another trigger is chosen starts nothing: the
    // server would run unseen, its tab hidden.
    if (checked && States().InState(gsTriggerTCPIPInActive) && States().InState(gsTriggerTCPIP)) {
        QString error;
        // Address and port are read from the edits at this moment, so editing them while the
        // server runs has no effect until the next start. On failure the inactive state stays, and
        // checking the box again makes another attempt.
        if (!server.Listen(edtTriggerTCPIPIP->text(), edtTriggerTCPIPPort->text(), error)) {
            LogTCPIP(TranslateText(QStringLiteral("Unable to start TCPIP server")));
            return;
        }
        // Cleared after a successful start, so a failed attempt keeps the earlier log lines.
        memTriggerTCPIPLog->clear();
        LogTCPIP(TranslateText(QStringLiteral("TCPIP server started")));
        States().RemoveAddRefreshState(gsTriggerTCPIPInActive, gsTriggerTCPIPActive);
    } else if (!checked && States().InState(gsTriggerTCPIPActive)) {
        server.Close();
        // Senders still waiting belong to the stopped server. Left in the queue, they would be
        // matched with batches of the next run.
        FTCPIPBatchClients.clear();
        LogTCPIP(TranslateText(QStringLiteral("TCPIP server stopped")));
        States().RemoveAddRefreshState(gsTriggerTCPIPActive, gsTriggerTCPIPInActive);
    }
}

// Handles one line: GETSTATE is answered at once, and other text is looked up as an action caption
// and run inside a camera batch.
void TfrmMain::TcpClientLine(QTcpSocket *AClient, const QByteArray &ALine)
{
    QByteArray bytes = ALine;
    // Strips a run of line ends of either kind, so a caption ending in CR LF, LF or CR gives the
    // same text for the lookup.
    while (!bytes.isEmpty() && (bytes.endsWith('\r') || bytes.endsWith('\n')))
        bytes.chop(1);
    const QString line = QString::fromLatin1(bytes);
    LogTCPIP(TranslateText(QStringLiteral("Received")) + u':' + line);

    // The comparison is exact: lower case or a trailing space makes the line an action caption
    // instead.
    if (line == QLatin1String("GETSTATE")) {
        const QString result = QStringLiteral("GETSTATE_RESULT:") + States().StateList().join(u',');
        brxTLineServer::SendLine(AClient, result.toLatin1());
        LogTCPIP(result, true);
        return;
    }
    const int id = CaptionToActionId(line);
    // An unknown caption is logged, but the client gets no reply. STATUS_DENIED is kept for a
    // known action that did not run.
    if (id < 0) {
        LogTCPIP(TranslateText(QStringLiteral("Invalid Action")) + u':' + line, true);
        return;
    }
    LogTCPIP(TranslateText(QStringLiteral("Action")) + u':' + line);
    // The action may show a message, whose event loop may see the client leave and be freed.
    const QPointer<QTcpSocket> client(AClient);
    // The batch commands reach the camera thread only while a session runs; otherwise no
    // START or STATUS_COMPLETE will come for this line.
    if (CamController->Active())
        FTCPIPBatchClients.append(client);
    // Begin and end enclose the commands the action queues, so the sender can be told when they
    // start and when they are done.
    CamController->BatchBegin(TCPIPBatch);
    // With no FActions the action counts as not run, and the sender gets STATUS_DENIED.
    const bool ran = FActions && FActions->ExecuteActionId(id);
    if (!ran)
        brxTLineServer::SendLine(client.data(), "STATUS_DENIED");
    // Reached for a denied action too, so that the begin above does not stay open.
    CamController->BatchEnd(TCPIPBatch);
}

// A status is dropped without a log entry when the box is missing or unchecked, or when the client
// is null.
void TfrmMain::SendTCPIPStatus(QTcpSocket *AClient, const char *AText)
{
    if (cbTriggerTCPIPEnable && cbTriggerTCPIPEnable->isChecked() && AClient)
        brxTLineServer::SendLine(AClient, AText);
}

void TfrmMain::TCPIPConnectStarted()
{
    SendTCPIPStatus(FTCPIPClient, "STATUS_START");
}

void TfrmMain::TCPIPBatchBegin()
{
    // The sender is looked at but left in the queue, since TCPIPBatchEnd needs it again. An empty
    // queue means that the batch has no waiting sender, and the latest client is told instead.
    SendTCPIPStatus(FTCPIPBatchClients.isEmpty() ? FTCPIPClient.data() : FTCPIPBatchClients.first().data(), "START");
}

void TfrmMain::TCPIPBatchEnd()
{
    // Takes the sender out, so the next batch belongs to the next line. With A and B queued, A
    // gets START and STATUS_COMPLETE, then B gets both. A sender that has gone is a null entry
    // that keeps its place: its notices are dropped, not passed to another client.
    QTcpSocket *client = FTCPIPBatchClients.isEmpty() ? FTCPIPClient.data() : FTCPIPBatchClients.takeFirst().data();
    SendTCPIPStatus(client, "STATUS_COMPLETE");
}

void TfrmMain::TCPIPCancelled()
{
    // A cancel drops every queued command, the pending batch ends with them.
    FTCPIPBatchClients.clear();
    // Sent once to the latest client, not to the senders whose batches were dropped.
    SendTCPIPStatus(FTCPIPClient, "STATUS_CANCELLED");
}

void TfrmMain::edtTriggerTCPIPIPExit()
{
    // Just stores the text; a running server keeps the address it was started with.
    StoreProfile(QStringLiteral("TRTCPIP.edtTriggerTCPIPIP"), edtTriggerTCPIPIP->text());
}

void TfrmMain::edtTriggerTCPIPPortExit()
{
    StoreProfile(QStringLiteral("TRTCPIP.edtTriggerTCPIPPort"), edtTriggerTCPIPPort->text());
}

void TfrmMain::mnuTriggerTCPIPClearClick()
{
    memTriggerTCPIPLog->clear();
}

// Event lines are inserted at the top; the callers use append for the GETSTATE result and the
// invalid action notice.
void TfrmMain::LogTCPIP(const QString &AText, bool AAppend)
{
    if (AAppend)
        memTriggerTCPIPLog->Append(AText);
    else
        memTriggerTCPIPLog->InsertTop(AText);
}


