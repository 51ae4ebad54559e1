#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QSet>
#include <QString>

// The names by which a request may reach a server of this machine: the address the server
// listens on, "localhost", the loopback addresses, the machine's own addresses and its host
// name, each alone or with the server's port. A browser led to the server by a foreign
// name (a page of another site that rebinds its own name to this machine) sends that name
// as the request's Host, which names none of these.
class brxTOwnHostNames
{
public:
    // The server listens on AAddress (an "any" address stands for all of the machine's)
    // and APort.
    void Reset(const QHostAddress &AAddress, quint16 APort);

    // Whether the value of a Host header ("127.0.0.1:8080", "[::1]", "MyMachine") names
    // this server. The machine's names and addresses are read again once before a name is
    // refused: they may have changed since the server started.
    bool Names(const QByteArray &AHost);

private:
    bool Known(const QByteArray &AHost) const;
    void ReadMachine();

    QHostAddress FListen;
    quint16 FPort = 0;
    QList<QHostAddress> FAddresses;
    QSet<QString> FNames; // lower case, without a trailing dot
};
