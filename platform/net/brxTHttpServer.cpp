/*
 * Accepts TCP connections and wraps those within the client limit in a brxTHttpConnection, whose
 * requests come back through Handle, where the Host header is checked before the owner's handler
 * runs. FConnections holds the connections being served and is what the limit counts. Connections
 * over the limit stay plain sockets parented to the server, so Stop can find both kinds among its
 * children.
 */
#include "platform/net/brxTHttpServer.h"

#include "platform/net/brxTHttpRequest.h"
#include "platform/net/brxTHttpResponse.h"
#include "platform/net/brxTListenAddress.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {

constexpr int Misdirected = 421;
constexpr int Unavailable = 503;

} // namespace

brxTHttpServer::brxTHttpServer(QObject *AParent)
    : QObject(AParent), FServer(std::make_unique<QTcpServer>())
{
    FServer->setListenBacklogSize(ListenBacklog);
    connect(FServer.get(), &QTcpServer::newConnection, this, &brxTHttpServer::Accept);
}

brxTHttpServer::~brxTHttpServer()
{
    Stop();
}

bool brxTHttpServer::Start(const QString &AAddress, const QString &APort, QString &AError)
{
    if (!brxTListenAddress::Listen(*FServer, AAddress, APort, AError))
        return false;
    // Read from the socket after it listens, because port "0" gets its real number only then:
    // asked for 0 and given 50000, the server must recognise "localhost:50000".
    FHostNames.Reset(FServer->serverAddress(), FServer->serverPort());
    return true;
}

void brxTHttpServer::Stop()
{
    FServer->close();
    FConnections.clear();
    for (brxTHttpConnection *connection : findChildren<brxTHttpConnection *>(Qt::FindDirectChildrenOnly)) {
        // Disconnected first, so that aborting cannot run the Finished slot for a connection that
        // is already removed and about to be deleted here.
        connection->disconnect(this);
        connection->Abort();
        connection->deleteLater();
    }
    for (QTcpSocket *refused : findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly))
        refused->abort();
}

bool brxTHttpServer::IsListening() const
{
    return FServer->isListening();
}

quint16 brxTHttpServer::ServerPort() const
{
    return FServer->serverPort();
}

void brxTHttpServer::Accept()
{
    while (QTcpSocket *socket = FServer->nextPendingConnection()) {
        if (FConnections.size() >= FMaxClients) {
            Refuse(socket);
            continue;
        }
        auto handler = [this](const brxTHttpRequest &ARequest, brxTHttpResponse &AResponse) {
            Handle(ARequest, AResponse);
        };
        auto *connection = new brxTHttpConnection(socket, FLimits, handler, this);
        FConnections.insert(connection);
        connect(connection, &brxTHttpConnection::Finished, this, [this, connection] {
            FConnections.remove(connection);
            connection->deleteLater();
        });
    }
}

void brxTHttpServer::Refuse(QTcpSocket *ASocket)
{
    // Pending sockets are children of the QTcpServer; reparenting lets Stop find and abort one
    // that is still closing.
    ASocket->setParent(this);
    connect(ASocket, &QTcpSocket::disconnected, ASocket, &QObject::deleteLater);
    brxTHttpResponse response;
    response.FStatus = Unavailable;
    const QByteArray body = response.Body();
    ASocket->write(response.Head(body.size(), false));
    ASocket->write(body);
    // Closes only after the bytes written above have gone out; abort would drop them.
    ASocket->disconnectFromHost();
}

void brxTHttpServer::Handle(const brxTHttpRequest &ARequest, brxTHttpResponse &AResponse)
{
    bool found = false;
    const QByteArray host = ARequest.Header("host", &found);
    if (found && !FHostNames.Names(host)) {
        AResponse.FStatus = Misdirected;
        return;
    }
    if (FHandler)
        FHandler(ARequest, AResponse);
}
