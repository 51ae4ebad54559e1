#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;
struct brxTHttpRequest;
struct brxTHttpResponse;

// One client connection of the HTTP server: reads request heads (pipelined ones in order),
// answers malformed ones with 400, other methods than GET with 405 and oversized heads
// with 431, and hands every GET to the handler. The answer is flushed before the
// handler's follow-up runs. The connection closes after an idle time, after its last
// allowed request, on "Connection: close" and after every error answer.
class brxTHttpConnection : public QObject
{
    Q_OBJECT

public:
    using THandler = std::function<void(const brxTHttpRequest &, brxTHttpResponse &)>;

    struct TLimits
    {
        int FIdleMs = 10000;        // keep-alive time-out, also for a request that never ends
        int FMaxRequests = 100;     // answers per connection
        int FMaxHeadBytes = 8192;   // request line and headers
    };

    // Takes ownership of the connected socket.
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

    QTcpSocket *FSocket;
    TLimits FLimits;
    THandler FHandler;
    QTimer FIdle;
    QByteArray FBuffer;
    int FAnswered = 0;
    bool FClosing = false;
};
