#include "tests/platform/net/NetClient.h"

#include "tests/support/WaitFor.h"

#include <QHostAddress>

namespace vtest {

NetClient::NetClient(quint16 APort)
{
    QObject::connect(&FSocket, &QTcpSocket::readyRead, [this] { FReceived += FSocket.readAll(); });
    FSocket.connectToHost(QHostAddress::LocalHost, APort);
    vtest::WaitFor([this] { return FSocket.state() == QAbstractSocket::ConnectedState; }, 30000);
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
