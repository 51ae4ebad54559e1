#pragma once

#include "platform/db/brxTDBConnectionInfo.h"
#include "platform/db/brxTDBMonitor.h"

#include <QObject>

#include <memory>

class TSettings;
class brxTDBConnectionFactory;

// The connection to the batch data source (connBatch): the internal batch database or the
// ODBC data source the settings name. It is made on first use and made again whenever the
// source, the job or the data source changes. Main thread only.
class brxTBatchConnection : public QObject
{
    Q_OBJECT

public:
    // ALocalRecipe: how the program attaches to its own databases (user, password,
    // character set, server); the data folder comes from ASettings.
    brxTBatchConnection(TSettings &ASettings, brxTDBConnectionInfo ALocalRecipe,
                        brxTDBMonitor &AMonitor = brxTDBMonitor::Global(), QObject *AOwner = nullptr);
    ~brxTBatchConnection() override;

    // Connects to the source of BatchDataSource: 0 the internal database, 1 the ODBC one.
    bool Connect();
    // Closes and attaches to "brxBatch.fdb" in the data folder.
    bool ConnectBatchDatabase();
    // Attaches to BatchDataSourceDSN with its user name and password. A DSN of "---" or
    // blank is refused without touching the connection.
    bool ConnectBatchODBC();
    void Close();

    bool Connected() const;
    // The open connection's factory; null while not connected.
    brxTDBConnectionFactory *Factory() const { return FFactory.get(); }
    brxTDBProvider Provider() const;
    brxTDBMonitor &Monitor() const { return *FMonitor; }
    const brxTDBConnectionInfo &LocalRecipe() const { return FLocalRecipe; }
    TSettings &Settings() const { return FSettings; }

Q_SIGNALS:
    // The connection is about to close: everything that reads through it lets go.
    void Closing();
    // A new connection is open.
    void Opened();

private:
    bool Open(const brxTDBConnectionInfo &AInfo);

    TSettings &FSettings;
    brxTDBConnectionInfo FLocalRecipe;
    brxTDBMonitor *FMonitor;
    std::unique_ptr<brxTDBConnectionFactory> FFactory;
};
