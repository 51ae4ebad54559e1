#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <functional>

// What a request handler answers. A status without a body gets the server's standard page
// for that status. FAfter runs once the answer is written and flushed to the client.
struct brxTHttpResponse
{
    int FStatus = 404;
    QByteArray FContentType;
    QByteArray FBody;
    QList<QPair<QByteArray, QByteArray>> FHeaders;
    std::function<void()> FAfter;

    // The reason phrase of a status ("Not Found"); "Unknown" for one the server never sends.
    static QByteArray Reason(int AStatus);
    // The body as sent: the handler's, or the standard page of a status without one.
    QByteArray Body() const;
    // Status line and header lines up to the blank line, for a body of ABodySize bytes;
    // AKeepAlive adds "Keep-Alive: <AKeepAliveValue>" when that is not empty.
    QByteArray Head(qsizetype ABodySize, bool AKeepAlive, const QByteArray &AKeepAliveValue = {}) const;

private:
    bool StandardPage() const { return FBody.isEmpty() && FStatus != 200; }
};
