#pragma once

#include "platform/db/brxTDBConnection.h"
#include "platform/db/brxTDBConnectionInfo.h"
#include "platform/db/brxTDBMonitor.h"

#include <memory>

// Opens one database (a Firebird file or an ODBC data source), one connection per thread: each thread that
// asks gets its own connection, opened on first use and kept while the thread lives (the first attach of the
// embedded engine is slow). A thread's connection closes when the thread ends; every
// connection still open closes with the factory.
class brxTDBConnectionFactory
{
public:
    explicit brxTDBConnectionFactory(brxTDBConnectionInfo AInfo,
                                     brxTDBMonitor &AMonitor = brxTDBMonitor::Global());
    ~brxTDBConnectionFactory();
    brxTDBConnectionFactory(const brxTDBConnectionFactory &) = delete;
    brxTDBConnectionFactory &operator=(const brxTDBConnectionFactory &) = delete;

    // The calling thread's connection. When it cannot be opened the handle is not open,
    // LastError() says why (naming the file when it is missing), and the monitor has the
    // error; the next call tries again.
    brxTDBConnection Connection();

    // Closes the calling thread's connection now, before the thread ends.
    void CloseThisThread();

    const brxTDBConnectionInfo &Info() const { return FInfo; }
    // Connections this factory holds open, over all threads.
    int OpenCount() const;

    struct TState;

private:
    QString ThisThreadName() const;
    QString Open(QSqlDatabase &ADatabase) const;

    brxTDBConnectionInfo FInfo;
    brxTDBMonitor *FMonitor;
    std::shared_ptr<TState> FState;
};
