#pragma once

#include "platform/net/brxTHttpConnection.h"
#include "platform/net/brxTOwnHostNames.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on the thread that owns it, answering GET requests through one
// handler: keep-alive connections with an idle time-out and a request limit, a listen
// backlog of 5, raw query text, and standard answers for what it does not serve.
//
// Only requests addressed to this server reach the handler: one whose Host header names
// another server (as a browser sends it when a foreign name was made to point here) is
// answered 421 and runs nothing. At most MaxClients connections are served at once; one
// more is answered 503 and closed, and connections are taken again once some have gone.
class brxTHttpServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int ListenBacklog = 5;
    static constexpr int DefaultMaxClients = 16;

    explicit brxTHttpServer(QObject *AParent = nullptr);
    ~brxTHttpServer() override;

    void SetHandler(brxTHttpConnection::THandler AHandler) { FHandler = std::move(AHandler); }
    void SetLimits(const brxTHttpConnection::TLimits &ALimits) { FLimits = ALimits; }
    void SetMaxClients(int AMax) { FMaxClients = AMax; }
    int ClientCount() const { return int(FConnections.size()); }

    // Starts listening; false with AError set when it cannot.
    bool Start(const QString &AAddress, const QString &APort, QString &AError);
    // Stops listening and closes every connection; the port is free again.
    void Stop();
    bool IsListening() const;
    quint16 ServerPort() const;

private:
    void Accept();
    void Refuse(QTcpSocket *ASocket);
    void Handle(const brxTHttpRequest &ARequest, brxTHttpResponse &AResponse);

    std::unique_ptr<QTcpServer> FServer;
    brxTHttpConnection::THandler FHandler;
    brxTHttpConnection::TLimits FLimits;
    int FMaxClients = DefaultMaxClients;
    QSet<brxTHttpConnection *> FConnections;
    brxTOwnHostNames FHostNames;
};
