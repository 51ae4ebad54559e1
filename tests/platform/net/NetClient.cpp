#include "tests/platform/net/NetClient.h"

#include "tests/support/WaitFor.h"

#include <QHostAddress>

namespace vtest {

NetClient::NetClient(quint16 APort)
{
    QObject::connect(&FSocket, &QTcpSocket::readyRead, [this] { FReceived += FSocket.readAll(); });
    QObject::connect(&FSocket, &QTcpSocket::connected, [this] { FWasConnected = true; });
    FSocket.connectToHost(QHostAddress::LocalHost, APort);
    // A server that answers and closes at once may have done so by the time this looks.
    vtest::WaitFor([this] { return FWasConnected || FSocket.state() == QAbstractSocket::UnconnectedState; }, 30000);
}

void NetClient::Send(const QByteArray &ABytes)
{
    FSocket.write(ABytes);
    FSocket.flush();
}

QByteArray NetClient::WaitFor(const QByteArray &AText, int ACount)
{
    vtest::WaitFor([&] { return FReceived.count(AText) >= ACount; }, 30000);
    return FReceived;
}

bool NetClient::WaitClosed()
{
    return vtest::WaitFor([this] { return FSocket.state() == QAbstractSocket::UnconnectedState; }, 30000);
}

} // namespace vtest
