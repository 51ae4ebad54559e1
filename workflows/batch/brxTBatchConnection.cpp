/*
 * Holds the one open connection to the batch data source. Connect() picks the internal database or
 * the ODBC source from the settings, and both go through Open(), which replaces the old factory
 * only by one that has opened. Opened and Closing tell listeners when to take up or let go of the
 * factory.
 */
#include "workflows/batch/brxTBatchConnection.h"

#include "foundation/settings/TSettings.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "workflows/batch/brxTBatchDatabase.h"

// AMonitor is kept by address and must outlive this object.
brxTBatchConnection::brxTBatchConnection(TSettings &ASettings, brxTDBConnectionInfo ALocalRecipe,
                                         brxTDBMonitor &AMonitor, QObject *AOwner)
    : QObject(AOwner), FSettings(ASettings), FLocalRecipe(std::move(ALocalRecipe)), FMonitor(&AMonitor)
{}

brxTBatchConnection::~brxTBatchConnection()
{
    Close();
}

bool brxTBatchConnection::Connected() const
{
    // Open() stores only a factory that has connected; a connection lost later is not noticed
    // here.
    return FFactory != nullptr;
}

brxTDBProvider brxTBatchConnection::Provider() const
{
    return FFactory ? FFactory->Info().FProvider : brxTDBProvider::Firebird;
}

void brxTBatchConnection::Close()
{
    if (!FFactory)
        return;
    // Sent while the factory still exists, so listeners can release their queries first.
    Q_EMIT Closing();
    FFactory.reset();
}

bool brxTBatchConnection::Connect()
{
    return FSettings.FBatchDataSource == 1 ? ConnectBatchODBC() : ConnectBatchDatabase();
}

bool brxTBatchConnection::ConnectBatchDatabase()
{
    return Open(brxTBatchDatabase::InternalInfo(FLocalRecipe, FSettings.FPathData));
}

bool brxTBatchConnection::ConnectBatchODBC()
{
    if (brxTBatchDatabase::IsNoDataSource(FSettings.FBatchDataSourceDSN))
        return false;
    return Open(brxTBatchDatabase::DataSourceInfo(FSettings.FBatchDataSourceDSN.trimmed(),
                                                  FSettings.FBatchDataSourceDSNUserName,
                                                  FSettings.FBatchDataSourceDSNPassword));
}

bool brxTBatchConnection::Open(const brxTDBConnectionInfo &AInfo)
{
    // The old connection goes first, so a failed attempt leaves none.
    Close();
    auto factory = std::make_unique<brxTDBConnectionFactory>(AInfo, *FMonitor);
    const brxTDBConnection connection = factory->Connection();
    if (!connection.IsOpen()) {
        brxTBatchDatabase::ReportError(*FMonitor, connection.LastError());
        return false;
    }
    FFactory = std::move(factory);
    Q_EMIT Opened();
    return true;
}
