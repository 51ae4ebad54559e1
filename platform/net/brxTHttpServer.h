#pragma once

#include "platform/net/brxTHttpConnection.h"

#include <QObject>
#include <QString>

#include <memory>

class QTcpServer;

// A small HTTP/1.1 server on the thread that owns it, answering GET requests through one
// handler: keep-alive connections with an idle time-out and a request limit, a listen
// backlog of 5, raw query text, and standard answers for what it does not serve.
class brxTHttpServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int ListenBacklog = 5;

    explicit brxTHttpServer(QObject *AParent = nullptr);
    ~brxTHttpServer() override;

    void SetHandler(brxTHttpConnection::THandler AHandler) { FHandler = std::move(AHandler); }
    void SetLimits(const brxTHttpConnection::TLimits &ALimits) { FLimits = ALimits; }

    // Starts listening; false with AError set when it cannot.
    bool Start(const QString &AAddress, const QString &APort, QString &AError);
    // Stops listening and closes every connection; the port is free again.
    void Stop();
    bool IsListening() const;
    quint16 ServerPort() const;

private:
    void Accept();

    std::unique_ptr<QTcpServer> FServer;
    brxTHttpConnection::THandler FHandler;
    brxTHttpConnection::TLimits FLimits;
};
