/*
 * Splits a request head into method, path, query, version and headers, and looks headers up by
 * name. Parse stores names in lower case because Header compares them exactly. It fills the
 * request as it goes, so after a false return some fields may already be set.
 */
#include "platform/net/brxTHttpRequest.h"

QByteArray brxTHttpRequest::Header(const QByteArray &AName, bool *AFound) const
{
    for (const auto &header : FHeaders) {
        if (header.first == AName) {
            if (AFound)
                *AFound = true;
            return header.second;
        }
    }
    if (AFound)
        *AFound = false;
    return {};
}

bool brxTHttpRequest::Parse(const QByteArray &AHead, brxTHttpRequest &ARequest)
{
    QList<QByteArray> lines = AHead.split('\n');
    // Lines may end in CR LF or in LF alone.
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (lines.isEmpty())
        return false;
    const QList<QByteArray> parts = lines.first().split(' ');
    // Splitting at single spaces makes a doubled space yield a fourth, empty part, which is
    // refused.
    if (parts.size() != 3 || parts[0].isEmpty() || !parts[1].startsWith('/') || !parts[2].startsWith("HTTP/1."))
        return false;
    for (char c : parts[0])
        if (c < 'A' || c > 'Z')
            return false;
    ARequest.FMethod = parts[0];
    ARequest.FVersion = parts[2];
    const qsizetype question = parts[1].indexOf('?');
    // Only the first question mark divides: "/a?b=1?c" gives "/a" and "b=1?c".
    ARequest.FPath = question < 0 ? parts[1] : parts[1].left(question);
    ARequest.FQuery = question < 0 ? QByteArray() : parts[1].mid(question + 1);
    ARequest.FHeaders.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // Zero is refused as well, as the name would be empty.
        if (colon <= 0)
            return false;
        ARequest.FHeaders.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    const QByteArray host = ARequest.Header("host");
    ARequest.FOwnOrigin = host.isEmpty() ? QByteArray() : "http://" + host;
    return true;
}
