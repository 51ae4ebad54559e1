#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;
struct brxTHttpRequest;
struct brxTHttpResponse;

// One client connection of the HTTP server: reads request heads (pipelined ones in order),
// answers malformed ones with 400, other methods than GET with 405, oversized heads with
// 431 and heads that take too long to arrive with 408, and hands every GET to the handler.
// The handler's follow-up runs from a queued call once the answer is flushed, never inside
// the socket's read handler, so nothing it does can free the connection from under it.
// The connection closes after an idle time, after its last allowed request, on
// "Connection: close" and after every error answer.
class brxTHttpConnection : public QObject
{
    Q_OBJECT

public:
    using THandler = std::function<void(const brxTHttpRequest &, brxTHttpResponse &)>;

    struct TLimits
    {
        int FIdleMs = 10000;      // keep-alive time-out between requests
        int FRequestMs = 10000;   // a request head must be complete this long after its first byte
        int FMaxRequests = 100;   // answers per connection
        int FMaxHeadBytes = 8192; // request line and headers
    };

    // Takes ownership of the connected socket. The handlers' follow-ups run in the
    // context of AParent (the server): they are dropped when it goes first.
    brxTHttpConnection(QTcpSocket *ASocket, const TLimits &ALimits, THandler AHandler, QObject *AParent);

    void Abort();

Q_SIGNALS:
    void Finished();

private:
    void ReadRequests();
    // Answers one head; false when the connection is closing.
    bool Answer(const QByteArray &AHead);
    void Send(const brxTHttpResponse &AResponse, bool AKeepAlive);
    void Fail(int AStatus);
    // Closes the connection once it has been idle for the limit. The timer is armed for
    // the time left rather than restarted on every request: a busy connection then costs
    // a clock reading per request, not a timer registration.
    void CheckIdle();
    void Touch() { FActive.start(); }
    // The clock of an unfinished request runs from its first byte, however slowly the
    // rest arrives; it stops while no request is pending.
    void StartRequestClock();

    QTcpSocket *FSocket;
    TLimits FLimits;
    THandler FHandler;
    QTimer FIdle;
    QTimer FRequestDeadline;
    QElapsedTimer FActive; // since the last request or answer
    QByteArray FBuffer;
    int FAnswered = 0;
    bool FClosing = false;
};
