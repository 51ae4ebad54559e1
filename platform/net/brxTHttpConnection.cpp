#include "platform/net/brxTHttpConnection.h"

#include "platform/net/brxTHttpRequest.h"
#include "platform/net/brxTHttpResponse.h"

#include <QTcpSocket>

brxTHttpConnection::brxTHttpConnection(QTcpSocket *ASocket, const TLimits &ALimits, THandler AHandler,
                                       QObject *AParent)
    : QObject(AParent), FSocket(ASocket), FLimits(ALimits), FHandler(std::move(AHandler))
{
    FSocket->setParent(this);
    FIdle.setSingleShot(true);
    FIdle.setInterval(FLimits.FIdleMs);
    connect(&FIdle, &QTimer::timeout, this, &brxTHttpConnection::Abort);
    connect(FSocket, &QTcpSocket::readyRead, this, &brxTHttpConnection::ReadRequests);
    connect(FSocket, &QTcpSocket::disconnected, this, &brxTHttpConnection::Finished);
    FIdle.start();
}

void brxTHttpConnection::Abort()
{
    FClosing = true;
    FIdle.stop();
    FSocket->abort();
    Q_EMIT Finished();
}

void brxTHttpConnection::ReadRequests()
{
    if (FClosing)
        return;
    FIdle.start();
    FBuffer += FSocket->readAll();
    for (;;) {
        qsizetype end = FBuffer.indexOf("\r\n\r\n");
        qsizetype skip = 4;
        const qsizetype bare = FBuffer.indexOf("\n\n");
        if (bare >= 0 && (end < 0 || bare < end)) {
            end = bare;
            skip = 2;
        }
        if (end < 0) {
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
    bool keepAlive = request.FVersion == "HTTP/1.1" ? !connection.contains("close") : connection.contains("keep-alive");
    ++FAnswered;
    if (FAnswered >= FLimits.FMaxRequests)
        keepAlive = false;

    brxTHttpResponse response;
    FHandler(request, response);
    if (keepAlive)
        response.FHeaders.append(qMakePair(QByteArray("Keep-Alive"),
                                           "timeout=" + QByteArray::number(FLimits.FIdleMs / 1000) +
                                               ", max=" + QByteArray::number(FLimits.FMaxRequests - FAnswered)));
    Send(response, keepAlive);
    if (response.FAfter)
        response.FAfter();
    return keepAlive && !FClosing;
}

void brxTHttpConnection::Send(const brxTHttpResponse &AResponse, bool AKeepAlive)
{
    FSocket->write(AResponse.Serialize(AKeepAlive));
    FSocket->flush();
    if (!AKeepAlive) {
        FClosing = true;
        FIdle.stop();
        FSocket->disconnectFromHost();
    } else {
        FIdle.start();
    }
}

void brxTHttpConnection::Fail(int AStatus)
{
    brxTHttpResponse response;
    response.FStatus = AStatus;
    if (AStatus == 405)
        response.FHeaders.append(qMakePair(QByteArray("Allow"), QByteArray("GET")));
    FBuffer.clear();
    Send(response, false);
}
