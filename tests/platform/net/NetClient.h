#pragma once

#include <QByteArray>
#include <QTcpSocket>

namespace vtest {

// A loopback client for the network tests: connects, sends raw bytes and waits (by
// events, with a limit) for what the server sends or for its close.
class NetClient
{
public:
    explicit NetClient(quint16 APort);
    bool Connected() const { return FSocket.state() == QAbstractSocket::ConnectedState; }
    void Send(const QByteArray &ABytes);
    // Everything received so far once it holds ACount occurrences of AText (or the limit
    // passed); the received bytes are kept.
    QByteArray WaitFor(const QByteArray &AText, int ACount = 1);
    // True when the server closed the connection.
    bool WaitClosed();
    // Leaves: closes the connection from this side.
    void Close() { FSocket.disconnectFromHost(); }
    QByteArray Received() const { return FReceived; }

private:
    QTcpSocket FSocket;
    QByteArray FReceived;
    bool FWasConnected = false;
};

} // namespace vtest
