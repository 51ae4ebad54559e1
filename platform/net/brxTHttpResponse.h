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
    // Status line, headers and body as sent.
    QByteArray Serialize(bool AKeepAlive) const;
};
