#pragma once

#include <QString>

// The engines the program attaches to: its own Firebird databases, and ODBC data sources
// that hold a user's batch data.
enum class brxTDBProvider
{
    Firebird,
    ODBC
};

// Where a database lives and how to attach to it. The default is the embedded engine on a
// local file; naming a host attaches through a Firebird server over TCP instead.
// The password is whatever the installation configured: the program carries none.
struct brxTDBConnectionInfo
{
    QString FDatabase; // Firebird: file path (on the server when FHost is set); ODBC: data source name
    QString FHost;     // Firebird only; empty: embedded engine
    int FPort = -1;    // -1: the server's default port
    QString FUserName = QStringLiteral("SYSDBA");
    QString FPassword;
    QString FCharSet = QStringLiteral("UTF8"); // Firebird only
    // Further options of the driver, ";"-separated ("SQL_ATTR_LOGIN_TIMEOUT=15" for ODBC).
    QString FConnectOptions;
    brxTDBProvider FProvider = brxTDBProvider::Firebird;

    bool IsEmbedded() const { return FProvider == brxTDBProvider::Firebird && FHost.isEmpty(); }

    // An ODBC data source by its name, with the credentials its owner configured.
    static brxTDBConnectionInfo DataSource(const QString &ADataSourceName, const QString &AUserName,
                                           const QString &APassword)
    {
        brxTDBConnectionInfo info;
        info.FProvider = brxTDBProvider::ODBC;
        info.FDatabase = ADataSourceName;
        info.FUserName = AUserName;
        info.FPassword = APassword;
        info.FCharSet.clear();
        return info;
    }
};
