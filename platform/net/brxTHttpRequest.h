#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// One parsed HTTP request head. The target is kept as sent: the path and the query text
// (the part after "?") are raw bytes, nothing decoded or rewritten.
struct brxTHttpRequest
{
    QByteArray FMethod;
    QByteArray FPath;
    QByteArray FQuery;
    QByteArray FVersion;                         // "HTTP/1.1"
    QList<QPair<QByteArray, QByteArray>> FHeaders; // names in lower case, values trimmed
    // The server's own origin, "http://" + the Host header; empty without one.
    QByteArray FOwnOrigin;

    // The first header of that lower-case name; AFound tells whether there was one.
    QByteArray Header(const QByteArray &AName, bool *AFound = nullptr) const;

    // Parses a head (request line and header lines, without the blank line). False when it
    // is malformed: no three-part request line, a target not starting with "/", a version
    // other than HTTP/1.x, or a header line without a colon.
    static bool Parse(const QByteArray &AHead, brxTHttpRequest &ARequest);
};
