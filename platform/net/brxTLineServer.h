#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QTcpServer;
class QTcpSocket;

// A TCP server for a line-based text protocol, on the thread that owns it: every client
// gets the banner line on connect, and each line it sends (up to and including its LF) is
// handed on. A client that sends more than the line limit without a line end is reported
// and closed. Lines sent to clients end with CR LF.
//
// Lines are handed on from a queued call, never from inside the socket's read handler, and
// at most LinesPerTurn of them per turn of the event loop, so a flood of lines leaves the
// program responsive, and whatever a line's handler does (a modal message, which spins an
// event loop in which clients may leave and be freed) cannot pull a socket from under the
// server. A client's next line is handed on only once the handler of its last one has
// returned. Lines that arrived before a client left are still handed on.
//
// At most MaxClients clients are served at once; one more is told "Too many clients" and
// closed, and a new client is accepted again once one has gone.
class brxTLineServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultLineLimit = 255;
    static constexpr int LinesPerTurn = 64;
    static constexpr int DefaultMaxClients = 16;
    // What an unserved client reads before it is closed.
    static constexpr const char *RefusalLine = "Too many clients";

    explicit brxTLineServer(QObject *AParent = nullptr);
    ~brxTLineServer() override;

    void SetBanner(const QByteArray &ABanner) { FBanner = ABanner; }
    void SetLineLimit(int ALimit) { FLineLimit = ALimit; }
    int LineLimit() const { return FLineLimit; }
    void SetMaxClients(int AMax) { FMaxClients = AMax; }
    int MaxClients() const { return FMaxClients; }
    // The clients served now.
    int ClientCount() const;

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
    // One line as received, with its line end. The client may be freed by the time the
    // handler returns: keep it in a QPointer across anything that may spin an event loop.
    void LineReceived(QTcpSocket *AClient, const QByteArray &ALine);
    // The client sent ALength bytes without a line end; its data is dropped and it is closed.
    void LineLimitExceeded(QTcpSocket *AClient, qint64 ALength);
    void ClientError(QTcpSocket *AClient, const QString &AMessage);
    void ServerError(const QString &AMessage);

private:
    // Where the handing-on of a client's lines stands.
    struct TClient
    {
        bool FScheduled = false;  // a turn is queued
        bool FDelivering = false; // a line's handler runs
        bool FGone = false;       // the peer left; the socket is freed once its lines are handed on
    };

    void Accept();
    void Refuse(QTcpSocket *ASocket);
    void Schedule(QTcpSocket *AClient);
    // One turn: hands on up to LinesPerTurn complete lines of the client.
    void ReadTurn(const QPointer<QTcpSocket> &AClient);
    // Drops the data of a client that sent ALength bytes past the line limit and closes it.
    void Exceeded(QTcpSocket *AClient, qint64 ALength);
    void Left(QTcpSocket *AClient);
    // Frees a client that left once nothing of it is pending.
    void FreeIfDone(QTcpSocket *AClient);

    std::unique_ptr<QTcpServer> FServer;
    QByteArray FBanner;
    int FLineLimit = DefaultLineLimit;
    int FMaxClients = DefaultMaxClients;
    QHash<QTcpSocket *, TClient> FClients;
};
