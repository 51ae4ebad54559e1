#include "platform/net/brxTHttpServer.h"

#include "platform/net/brxTHttpRequest.h"
#include "platform/net/brxTHttpResponse.h"
#include "platform/net/brxTListenAddress.h"

#include <QTcpServer>
#include <QTcpSocket>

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
    return brxTListenAddress::Listen(*FServer, AAddress, APort, AError);
}

void brxTHttpServer::Stop()
{
    FServer->close();
    for (brxTHttpConnection *connection : findChildren<brxTHttpConnection *>(Qt::FindDirectChildrenOnly)) {
        connection->disconnect(this);
        connection->Abort();
        connection->deleteLater();
    }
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
        auto handler = [this](const brxTHttpRequest &ARequest, brxTHttpResponse &AResponse) {
            if (FHandler)
                FHandler(ARequest, AResponse);
        };
        auto *connection = new brxTHttpConnection(socket, FLimits, handler, this);
        connect(connection, &brxTHttpConnection::Finished, connection, &QObject::deleteLater);
    }
}
