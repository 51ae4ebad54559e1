#include "platform/net/brxTLineServer.h"

#include "platform/net/brxTListenAddress.h"

#include <QTcpServer>
#include <QTcpSocket>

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
        connect(client, &QTcpSocket::readyRead, this, [this, client] { ReadLines(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] {
            Q_EMIT ClientDisconnected(client);
            client->deleteLater();
        });
        connect(client, &QTcpSocket::errorOccurred, this, [this, client](QAbstractSocket::SocketError AError) {
            // The peer's own close is the normal end of a session, not an error.
            if (AError != QAbstractSocket::RemoteHostClosedError)
                Q_EMIT ClientError(client, client->errorString());
        });
        if (!FBanner.isEmpty())
            SendLine(client, FBanner);
        Q_EMIT ClientConnected(client);
        // Lines that arrived with the connection are not lost.
        if (client->bytesAvailable() > 0)
            ReadLines(client);
    }
}

void brxTLineServer::ReadLines(QTcpSocket *AClient)
{
    while (AClient->state() == QAbstractSocket::ConnectedState) {
        if (!AClient->canReadLine()) {
            if (AClient->bytesAvailable() > FLineLimit) {
                const qint64 length = AClient->bytesAvailable();
                AClient->readAll();
                Q_EMIT LineLimitExceeded(AClient, length);
                AClient->abort();
            }
            return;
        }
        QByteArray line = AClient->readLine();
        qsizetype content = line.size();
        while (content > 0 && (line[content - 1] == '\n' || line[content - 1] == '\r'))
            --content;
        if (content > FLineLimit) {
            AClient->readAll();
            Q_EMIT LineLimitExceeded(AClient, line.size());
            AClient->abort();
            return;
        }
        Q_EMIT LineReceived(AClient, line);
    }
}
