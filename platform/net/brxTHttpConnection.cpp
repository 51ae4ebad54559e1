/*
 * Runs one client socket from the first byte to closing. ReadRequests collects bytes in FBuffer
 * and cuts out complete heads, Answer checks each and calls the handler, and Send writes the
 * result; refusals go through Fail, which also ends in Send. FClosing is the shared stop sign:
 * once set, the read handler and both timers do nothing more. One timer watches for silence, the
 * other limits how long a started head may take.
 */
#include "platform/net/brxTHttpConnection.h"

#include "platform/net/brxTHttpRequest.h"
#include "platform/net/brxTHttpResponse.h"

#include <QPointer>
#include <QTcpSocket>

brxTHttpConnection::brxTHttpConnection(QTcpSocket *ASocket, const TLimits &ALimits, THandler AHandler,
                                       QObject *AParent)
    : QObject(AParent), FSocket(ASocket), FLimits(ALimits), FHandler(std::move(AHandler))
{
    FSocket->setParent(this);
    FIdle.setSingleShot(true);
    FRequestDeadline.setSingleShot(true);
    connect(&FIdle, &QTimer::timeout, this, &brxTHttpConnection::CheckIdle);
    connect(&FRequestDeadline, &QTimer::timeout, this, [this] {
        if (!FClosing && !FBuffer.isEmpty())
            Fail(408);
    });
    connect(FSocket, &QTcpSocket::readyRead, this, &brxTHttpConnection::ReadRequests);
    connect(FSocket, &QTcpSocket::disconnected, this, &brxTHttpConnection::Finished);
    Touch();
    FIdle.start(FLimits.FIdleMs);
}

void brxTHttpConnection::CheckIdle()
{
    if (FClosing)
        return;
    // If the timer fires at 10000 ms but the last activity was 4000 ms ago, it is armed again for
    // the remaining 6000.
    const qint64 left = FLimits.FIdleMs - FActive.elapsed();
    if (left > 0)
        FIdle.start(static_cast<int>(left));
    else
        Abort();
}

void brxTHttpConnection::StartRequestClock()
{
    FRequestDeadline.start(FLimits.FRequestMs);
}

void brxTHttpConnection::Abort()
{
    // Set before the socket is aborted, so that a handler called on the way returns at once.
    FClosing = true;
    FIdle.stop();
    FRequestDeadline.stop();
    FSocket->abort();
    Q_EMIT Finished();
}

void brxTHttpConnection::ReadRequests()
{
    if (FClosing)
        return;
    Touch();
    // Only bytes arriving in an empty buffer start the clock; later fragments of the same head
    // must not extend its deadline.
    const bool started = FBuffer.isEmpty();
    if (FBuffer.isEmpty())
        FBuffer = FSocket->readAll();
    else
        FBuffer += FSocket->readAll();
    if (started && !FBuffer.isEmpty())
        StartRequestClock();
    for (;;) {
        qsizetype end = FBuffer.indexOf("\r\n\r\n");
        qsizetype skip = 4;
        const qsizetype bare = FBuffer.indexOf("\n\n");
        // Blank lines made of bare line feeds are accepted too. Whichever ending comes first wins,
        // or two pipelined requests with different endings would be taken for one head.
        if (bare >= 0 && (end < 0 || bare < end)) {
            end = bare;
            skip = 2;
        }
        if (end < 0) {
            // An unfinished head waits in the buffer for the next read, so its size is checked
            // here too, before any ending has been seen.
            if (FBuffer.size() > FLimits.FMaxHeadBytes)
                Fail(431);
            return;
        }
        if (end > FLimits.FMaxHeadBytes) {
            Fail(431);
            return;
        }
        const QByteArray head = FBuffer.left(end);
        FBuffer.remove(0, end + skip);
        // What follows the head began a request of its own.
        if (FBuffer.isEmpty())
            FRequestDeadline.stop();
        else
            StartRequestClock();
        // After false this object may already be deleted, so no member may be touched.
        if (!Answer(head))
            return;
    }
}

bool brxTHttpConnection::Answer(const QByteArray &AHead)
{
    brxTHttpRequest request;
    if (!brxTHttpRequest::Parse(AHead, request)) {
        Fail(400);
        return false;
    }
    if (request.FMethod != "GET") {
        Fail(405);
        return false;
    }
    // Requests carry no body here; one that announces a body cannot be framed safely.
    bool found = false;
    const QByteArray length = request.Header("content-length", &found);
    if ((found && length.trimmed() != "0") || !request.Header("transfer-encoding").isEmpty()) {
        Fail(400);
        return false;
    }
    const QByteArray connection = request.Header("connection").toLower();
    // HTTP/1.1 stays open unless told to close; other versions close unless they ask for
    // keep-alive.
    bool keepAlive = request.FVersion == "HTTP/1.1" ? !connection.contains("close") : connection.contains("keep-alive");
    ++FAnswered;
    // FAnswered already includes this request: with a limit of 100, the hundredth answer closes
    // the connection.
    if (FAnswered >= FLimits.FMaxRequests)
        keepAlive = false;

    brxTHttpResponse response;
    // The handler may delete this connection; the guard then turns null and nothing more is sent.
    const QPointer<brxTHttpConnection> self(this);
    FHandler(request, response);
    if (!self)
        return false;
    Send(response, keepAlive);
    if (response.FAfter)
        QMetaObject::invokeMethod(parent() ? parent() : this, std::move(response.FAfter), Qt::QueuedConnection);
    return keepAlive && !FClosing;
}

void brxTHttpConnection::Send(const brxTHttpResponse &AResponse, bool AKeepAlive)
{
    // Head and body go out as two writes into the socket's buffer and leave in one flush;
    // a kept page is never copied into a joined answer.
    const QByteArray body = AResponse.Body();
    // With the default limits the first answer says "timeout=10, max=99".
    const QByteArray keepAlive = AKeepAlive ? "timeout=" + QByteArray::number(FLimits.FIdleMs / 1000) +
                                                  ", max=" + QByteArray::number(FLimits.FMaxRequests - FAnswered)
                                            : QByteArray();
    FSocket->write(AResponse.Head(body.size(), AKeepAlive, keepAlive));
    FSocket->write(body);
    FSocket->flush();
    if (!AKeepAlive) {
        FClosing = true;
        FIdle.stop();
        FRequestDeadline.stop();
        // Closes only after the pending bytes are written, unlike abort, which drops them.
        FSocket->disconnectFromHost();
    } else {
        Touch();
    }
}

void brxTHttpConnection::Fail(int AStatus)
{
    brxTHttpResponse response;
    response.FStatus = AStatus;
    if (AStatus == 405)
        response.FHeaders.append(qMakePair(QByteArray("Allow"), QByteArray("GET")));
    // Drops pipelined requests behind the refused one, since none will be answered.
    FBuffer.clear();
    Send(response, false);
}
