/*
 * Decides whether a Host header value means this server. Reset stores the listening address and
 * port and reads the machine's names and addresses; Names compares against that stored set first
 * and reads the machine again only on a mismatch, so a value that matches at once costs no system
 * lookups.
 */
#include "platform/net/brxTOwnHostNames.h"

#include <QHostInfo>
#include <QNetworkInterface>

void brxTOwnHostNames::Reset(const QHostAddress &AAddress, quint16 APort)
{
    FListen = AAddress;
    FPort = APort;
    ReadMachine();
}

bool brxTOwnHostNames::Names(const QByteArray &AHost)
{
    if (Known(AHost))
        return true;
    ReadMachine();
    return Known(AHost);
}

bool brxTOwnHostNames::Known(const QByteArray &AHost) const
{
    QByteArray host = AHost.trimmed();
    QByteArray port;
    if (host.startsWith('[')) {
        // An IPv6 address in brackets, then maybe the port.
        const qsizetype close = host.indexOf(']');
        if (close < 0)
            return false;
        // For "[::1]:8080" rest is ":8080", which leaves port "8080" and host "::1"; a lone ":"
        // after the bracket is refused.
        const QByteArray rest = host.mid(close + 1);
        if (!rest.isEmpty() && (!rest.startsWith(':') || rest.size() == 1))
            return false;
        port = rest.mid(1);
        host = host.mid(1, close - 1);
    } else if (const qsizetype colon = host.indexOf(':'); colon >= 0) {
        port = host.mid(colon + 1);
        host = host.left(colon);
        if (port.isEmpty())
            return false;
    }
    if (!port.isEmpty()) {
        bool ok = false;
        const uint number = port.toUInt(&ok);
        // toUInt may accept more than digits, such as a leading plus sign, so each character is
        // checked too.
        for (char c : port)
            if (c < '0' || c > '9')
                ok = false;
        if (!ok || number != FPort)
            return false;
    }
    if (host.isEmpty())
        return false;
    const QHostAddress address(QString::fromLatin1(host));
    // Compared as addresses, so another spelling matches too: "0:0:0:0:0:0:0:1" equals "::1".
    if (!address.isNull())
        return FAddresses.contains(address);
    QString name = QString::fromLatin1(host).toLower();
    if (name.endsWith(u'.'))
        name.chop(1);
    return FNames.contains(name);
}

void brxTOwnHostNames::ReadMachine()
{
    FAddresses = {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)};
    const bool any = FListen == QHostAddress(QHostAddress::Any) || FListen == QHostAddress(QHostAddress::AnyIPv4) ||
                     FListen == QHostAddress(QHostAddress::AnyIPv6);
    if (!FListen.isNull() && !any)
        FAddresses << FListen;
    FAddresses << QNetworkInterface::allAddresses();
    FNames = {QStringLiteral("localhost")};
    const QString machine = QHostInfo::localHostName().toLower();
    if (!machine.isEmpty()) {
        FNames << machine;
        const QString domain = QHostInfo::localDomainName().toLower();
        if (!domain.isEmpty())
            FNames << machine + u'.' + domain;
    }
}
