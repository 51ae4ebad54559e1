/*
 * Turns a response into the bytes of its head and body. Both halves ask StandardPage, so the HTML
 * type goes with the generated page and the handler's own type with its own body. The caller
 * fetches Body first, because Head needs its size for Content-Length.
 */
#include "platform/net/brxTHttpResponse.h"

namespace {

const struct
{
    int FStatus;
    const char *FReason;
} Reasons[] = {
    {200, "OK"},
    {400, "Bad Request"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {408, "Request Timeout"},
    {421, "Misdirected Request"},
    {431, "Request Header Fields Too Large"},
    {500, "Internal Server Error"},
    {503, "Service Unavailable"},
};

} // namespace

QByteArray brxTHttpResponse::Reason(int AStatus)
{
    for (const auto &reason : Reasons)
        if (reason.FStatus == AStatus)
            return reason.FReason;
    // Reached for a status missing from the table, so the status line still has a phrase.
    return "Unknown";
}

QByteArray brxTHttpResponse::Body() const
{
    if (!StandardPage())
        return FBody;
    const QByteArray status = QByteArray::number(FStatus) + ' ' + Reason(FStatus);
    return "<html><head><title>" + status + "</title></head><body><h1>" + status + "</h1></body></html>";
}

QByteArray brxTHttpResponse::Head(qsizetype ABodySize, bool AKeepAlive, const QByteArray &AKeepAliveValue) const
{
    // The reference keeps the chosen temporary alive until the function ends.
    const QByteArray &type = StandardPage() ? QByteArrayLiteral("text/html; charset=utf-8") : FContentType;
    QByteArray out;
    // Room set aside to spare reallocations while appending; a longer head still grows as needed.
    out.reserve(160 + type.size() + AKeepAliveValue.size());
    out += "HTTP/1.1 ";
    out += QByteArray::number(FStatus);
    out += ' ';
    out += Reason(FStatus);
    out += "\r\n";
    if (!type.isEmpty()) {
        out += "Content-Type: ";
        out += type;
        out += "\r\n";
    }
    out += "Content-Length: ";
    out += QByteArray::number(ABodySize);
    // The leading line break ends the Content-Length line.
    out += AKeepAlive ? "\r\nConnection: keep-alive\r\n" : "\r\nConnection: close\r\n";
    if (AKeepAlive && !AKeepAliveValue.isEmpty()) {
        out += "Keep-Alive: ";
        out += AKeepAliveValue;
        out += "\r\n";
    }
    for (const auto &header : FHeaders) {
        out += header.first;
        out += ": ";
        out += header.second;
        out += "\r\n";
    }
    // The empty line that ends the head; the body must follow directly.
    out += "\r\n";
    return out;
}
