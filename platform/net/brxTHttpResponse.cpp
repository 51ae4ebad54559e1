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
    {431, "Request Header Fields Too Large"},
    {500, "Internal Server Error"},
};

} // namespace

QByteArray brxTHttpResponse::Reason(int AStatus)
{
    for (const auto &reason : Reasons)
        if (reason.FStatus == AStatus)
            return reason.FReason;
    return "Unknown";
}

QByteArray brxTHttpResponse::Serialize(bool AKeepAlive) const
{
    const QByteArray status = QByteArray::number(FStatus) + ' ' + Reason(FStatus);
    QByteArray body = FBody;
    QByteArray type = FContentType;
    if (body.isEmpty() && FStatus != 200) {
        body = "<html><head><title>" + status + "</title></head><body><h1>" + status + "</h1></body></html>";
        type = "text/html; charset=utf-8";
    }
    QByteArray out = "HTTP/1.1 " + status + "\r\n";
    if (!type.isEmpty())
        out += "Content-Type: " + type + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += AKeepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    for (const auto &header : FHeaders)
        out += header.first + ": " + header.second + "\r\n";
    out += "\r\n";
    out += body;
    return out;
}
