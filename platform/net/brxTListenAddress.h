#pragma once

#include <QHostAddress>
#include <QString>

class QTcpServer;

// The address and port a server listens on, parsed from the texts a user typed.
struct brxTListenAddress
{
    QHostAddress FAddress;
    quint16 FPort = 0;

    // False with AError set when the address is no IPv4/IPv6 address or the port is not a
    // whole number 0..65535 (0: any free port). Blanks around either are ignored.
    static bool Parse(const QString &AAddress, const QString &APort, brxTListenAddress &AResult, QString &AError);
    // (Re)starts AServer listening on the typed address and port; false with AError set
    // when the texts are invalid or the address is not local or the port in use.
    static bool Listen(QTcpServer &AServer, const QString &AAddress, const QString &APort, QString &AError);
};
