/*
 * Serves line-based text clients: complete lines are taken from each socket in queued turns and
 * emitted as signals. A readyRead or a disconnect with lines left calls Schedule, which queues
 * ReadTurn; ReadTurn hands on lines and then either schedules another turn or lets FreeIfDone
 * release the socket. The flags in FClients tie these together: a socket whose peer left is freed
 * only when no turn is queued and no handler is running for it, because handlers may spin event
 * loops that re-enter this code.
 */
#include "platform/net/brxTLineServer.h"

#include "platform/net/brxTListenAddress.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace {

// What a client may have buffered before the server stops reading from it: the sender is
// held back by TCP instead of the program's memory growing with a flood.
constexpr qint64 ReadBufferBytes = 64 * 1024;

} // namespace

brxTLineServer::brxTLineServer(QObject *AParent)
    : QObject(AParent), FServer(std::make_unique<QTcpServer>())
{
    connect(FServer.get(), &QTcpServer::newConnection, this, &brxTLineServer::Accept);
    connect(FServer.get(), &QTcpServer::acceptError, this,
            [this](QAbstractSocket::SocketError) { Q_EMIT ServerError(FServer->errorString()); });
}

brxTLineServer::~brxTLineServer()
{
    // The owner is going away: its handlers hear nothing more.
    blockSignals(true);
    Close();
}

bool brxTLineServer::Listen(const QString &AAddress, const QString &APort, QString &AError)
{
    return brxTListenAddress::Listen(*FServer, AAddress, APort, AError);
}

void brxTLineServer::Close()
{
    FServer->close();
    // Covers refused sockets too, which are children of the server but have no entry in FClients.
    for (QTcpSocket *client : findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly))
        client->abort();
}

bool brxTLineServer::IsListening() const
{
    return FServer->isListening();
}

quint16 brxTLineServer::ServerPort() const
{
    return FServer->serverPort();
}

int brxTLineServer::ClientCount() const
{
    // A client that left may keep its entry until its remaining lines are handed on, but it no
    // longer takes up a place.
    return int(std::count_if(FClients.cbegin(), FClients.cend(), [](const TClient &AClient) { return !AClient.FGone; }));
}

void brxTLineServer::SendLine(QTcpSocket *AClient, const QByteArray &AText)
{
    if (!AClient || AClient->state() != QAbstractSocket::ConnectedState)
        return;
    AClient->write(AText + "\r\n");
    AClient->flush();
}

void brxTLineServer::Accept()
{
    while (QTcpSocket *client = FServer->nextPendingConnection()) {
        client->setParent(this);
        if (ClientCount() >= FMaxClients) {
            Refuse(client);
            continue;
        }
        client->setReadBufferSize(ReadBufferBytes);
        FClients.insert(client, {});
        connect(client, &QTcpSocket::readyRead, this, [this, client] { Schedule(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] { Left(client); });
        connect(client, &QTcpSocket::errorOccurred, this, [this, client](QAbstractSocket::SocketError AError) {
            // The peer's own close is the normal end of a session, not an error.
            if (AError != QAbstractSocket::RemoteHostClosedError)
                Q_EMIT ClientError(client, client->errorString());
        });
        if (!FBanner.isEmpty())
            SendLine(client, FBanner);
        // A slot may spin an event loop in which the client leaves and is freed, so the raw
        // pointer is not used after the signal.
        const QPointer<QTcpSocket> guard(client);
        Q_EMIT ClientConnected(client);
        // Lines that arrived with the connection are not lost.
        if (guard && guard->bytesAvailable() > 0)
            Schedule(guard);
    }
}

void brxTLineServer::Refuse(QTcpSocket *ASocket)
{
    connect(ASocket, &QTcpSocket::disconnected, ASocket, &QObject::deleteLater);
    ASocket->write(QByteArray(RefusalLine) + "\r\n");
    ASocket->disconnectFromHost();
}

void brxTLineServer::Schedule(QTcpSocket *AClient)
{
    const auto it = FClients.find(AClient);
    // Several readyRead signals before the turn runs lead to one queued turn, not one each.
    if (it == FClients.end() || it->FScheduled)
        return;
    it->FScheduled = true;
    QMetaObject::invokeMethod(
        this, [this, client = QPointer<QTcpSocket>(AClient)] { ReadTurn(client); }, Qt::QueuedConnection);
}

void brxTLineServer::ReadTurn(const QPointer<QTcpSocket> &AClient)
{
    if (!AClient)
        return;
    auto it = FClients.find(AClient.data());
    if (it == FClients.end())
        return;
    // If this turn ends early because a handler is still running, nothing is lost: the outer turn
    // goes on reading and looks for further lines at its end.
    it->FScheduled = false;
    // A handler spinning an event loop: its client's next line waits until it returns.
    if (it->FDelivering)
        return;
    it->FDelivering = true;
    // With 150 lines waiting, the turns hand on 64, 64 and 22, and other events get their chance
    // in between.
    for (int n = 0; n < LinesPerTurn; ++n) {
        QTcpSocket *client = AClient.data();
        if (!client->canReadLine()) {
            if (client->bytesAvailable() > FLineLimit)
                Exceeded(client, client->bytesAvailable());
            break;
        }
        const QByteArray line = client->readLine();
        // The limit counts text without its line end: 255 characters plus CR LF make 257 bytes,
        // yet content is 255 and passes a limit of 255.
        qsizetype content = line.size();
        while (content > 0 && (line[content - 1] == '\n' || line[content - 1] == '\r'))
            --content;
        if (content > FLineLimit) {
            Exceeded(client, line.size());
            break;
        }
        Q_EMIT LineReceived(client, line);
        if (!AClient)
            return;
    }
    // Looked up again because a slot may have let Accept insert clients, which can rehash FClients
    // and invalidate the earlier iterator.
    it = FClients.find(AClient.data());
    if (it == FClients.end())
        return;
    it->FDelivering = false;
    if (AClient->canReadLine())
        Schedule(AClient);
    else
        FreeIfDone(AClient);
}

void brxTLineServer::Exceeded(QTcpSocket *AClient, qint64 ALength)
{
    AClient->readAll();
    const QPointer<QTcpSocket> guard(AClient);
    Q_EMIT LineLimitExceeded(AClient, ALength);
    if (guard)
        guard->abort();
}

void brxTLineServer::Left(QTcpSocket *AClient)
{
    const auto it = FClients.find(AClient);
    if (it == FClients.end() || it->FGone)
        return;
    // Set before the signal, so that a slot asking ClientCount already sees the place free.
    it->FGone = true;
    const QPointer<QTcpSocket> guard(AClient);
    Q_EMIT ClientDisconnected(AClient);
    if (!guard)
        return;
    if (guard->canReadLine())
        Schedule(guard);
    else
        FreeIfDone(guard);
}

void brxTLineServer::FreeIfDone(QTcpSocket *AClient)
{
    const auto it = FClients.find(AClient);
    if (it == FClients.end() || !it->FGone || it->FScheduled || it->FDelivering)
        return;
    FClients.erase(it);
    // Deferred because this can run inside the socket's own disconnected signal.
    AClient->deleteLater();
}
