/*
 * Turns typed address and port texts into values and starts a QTcpServer on them.
 */
#include "platform/net/brxTListenAddress.h"

#include <QTcpServer>

bool brxTListenAddress::Parse(const QString &AAddress, const QString &APort, brxTListenAddress &AResult,
                              QString &AError)
{
    QHostAddress address;
    // Takes literal addresses only; a host name such as "localhost" is not looked up and fails
    // here.
    if (!address.setAddress(AAddress.trimmed())) {
        AError = QStringLiteral("invalid address \"%1\"").arg(AAddress.trimmed());
        return false;
    }
    bool ok = false;
    const uint port = APort.trimmed().toUInt(&ok);
    if (!ok || port > 65535) {
        AError = QStringLiteral("invalid port \"%1\"").arg(APort.trimmed());
        return false;
    }
    AResult.FAddress = address;
    AResult.FPort = static_cast<quint16>(port);
    return true;
}

bool brxTListenAddress::Listen(QTcpServer &AServer, const QString &AAddress, const QString &APort, QString &AError)
{
    brxTListenAddress at;
    // Parsed before a running server is closed, so invalid texts leave it listening; a failed
    // listen below does not, since close has run by then.
    if (!Parse(AAddress, APort, at, AError))
        return false;
    if (AServer.isListening())
        AServer.close();
    if (!AServer.listen(at.FAddress, at.FPort)) {
        AError = AServer.errorString();
        return false;
    }
    return true;
}
