#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QTcpServer;
class QTcpSocket;

// A TCP server for a line-based text protocol, on the thread that owns it: every client
// gets the banner line on connect, and each line it sends (up to and including its LF) is
// handed on as it arrives. A client that sends more than the line limit without a line end
// is reported and closed. Lines sent to clients end with CR LF.
class brxTLineServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultLineLimit = 255;

    explicit brxTLineServer(QObject *AParent = nullptr);
    ~brxTLineServer() override;

    void SetBanner(const QByteArray &ABanner) { FBanner = ABanner; }
    void SetLineLimit(int ALimit) { FLineLimit = ALimit; }
    int LineLimit() const { return FLineLimit; }

    // Starts listening; false with AError set when it cannot (address not local, port in use).
    bool Listen(const QString &AAddress, const QString &APort, QString &AError);
    // Stops listening and closes every client.
    void Close();
    bool IsListening() const;
    quint16 ServerPort() const;

    // Writes the text and CR LF to a client that is still connected.
    static void SendLine(QTcpSocket *AClient, const QByteArray &AText);

Q_SIGNALS:
    void ClientConnected(QTcpSocket *AClient);
    void ClientDisconnected(QTcpSocket *AClient);
    // One line as received, with its line end.
    void LineReceived(QTcpSocket *AClient, const QByteArray &ALine);
    // The client sent ALength bytes without a line end; its data is dropped and it is closed.
    void LineLimitExceeded(QTcpSocket *AClient, qint64 ALength);
    void ClientError(QTcpSocket *AClient, const QString &AMessage);
    void ServerError(const QString &AMessage);

private:
    void Accept();
    void ReadLines(QTcpSocket *AClient);

    std::unique_ptr<QTcpServer> FServer;
    QByteArray FBanner;
    int FLineLimit = DefaultLineLimit;
};
