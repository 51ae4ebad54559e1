#pragma once

#include <QString>

// Where a database lives and how to attach to it. The default is the embedded engine on a
// local file; naming a host attaches through a Firebird server over TCP instead.
// The password is whatever the installation configured: the program carries none.
struct brxTDBConnectionInfo
{
    QString FDatabase; // file path (on the server when FHost is set)
    QString FHost;     // empty: embedded engine
    int FPort = -1;    // -1: the server's default port
    QString FUserName = QStringLiteral("SYSDBA");
    QString FPassword;
    QString FCharSet = QStringLiteral("UTF8");

    bool IsEmbedded() const { return FHost.isEmpty(); }
};
