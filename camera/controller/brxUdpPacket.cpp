/*
 * Sends one text datagram through a socket that lives for a single call, resolving a host name
 * first when needed and logging each failure before returning false.
 */
#include "camera/controller/brxUdpPacket.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QUdpSocket>

bool SendUdpText(const QString &AAddress, quint16 APort, const QString &AData)
{
    QHostAddress address(AAddress);
    if (address.isNull()) {
        // The lookup blocks the calling thread until it ends, and only the first address found is
        // tried.
        const QList<QHostAddress> found = QHostInfo::fromName(AAddress).addresses();
        if (found.isEmpty()) {
            qWarning("UDP packet not sent: cannot resolve %s", qUtf8Printable(AAddress));
            return false;
        }
        address = found.first();
    }
    QUdpSocket socket;
    const QByteArray bytes = AData.toUtf8();
    if (socket.writeDatagram(bytes, address, APort) != bytes.size()) {
        qWarning("UDP packet not sent to %s: %s", qUtf8Printable(AAddress),
                 qUtf8Printable(socket.errorString()));
        return false;
    }
    return true;
}
