/*
 * Runs the user's query on an ODBC source and copies its rows into import rows, while the data set
 * stays open for the grid. Each Execute first drops the previous connection, then connects,
 * queries, checks the columns and copies. FQuery reads through FConnection, so the two are always
 * released together by Close.
 */
#include "workflows/batch/brxTBatchOdbcImport.h"

#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "workflows/batch/brxTBatchDatabase.h"
#include "workflows/batch/brxTBatchRow.h"

brxTBatchOdbcImport::brxTBatchOdbcImport(brxTDBMonitor &AMonitor, QObject *AOwner)
    : QObject(AOwner), FMonitor(&AMonitor), FQuery(new brxTDataSet(this)), FSource(new brxTDataSource(this))
{
    FQuery->setObjectName(QStringLiteral("qryODBCImport"));
    FSource->SetDataSet(FQuery);
}

brxTBatchOdbcImport::~brxTBatchOdbcImport()
{
    // Members are destroyed before the QObject base deletes its children, so without this call
    // FQuery would outlive the connection it still points to.
    Close();
}

void brxTBatchOdbcImport::Close()
{
    // The data set lets go of the connection before reset() destroys it; the reverse order would
    // leave FQuery with a dangling pointer.
    FQuery->Close();
    FQuery->SetConnection(nullptr);
    FConnection.reset();
}

brxTBatchOdbcImport::TResult brxTBatchOdbcImport::Execute(const QString &ADataSourceName, const QString &AUserName,
                                                         const QString &APassword, const QString &AQuery)
{
    TResult result;
    // A refused DSN returns before Close, so the rows of an earlier import stay open.
    if (brxTBatchDatabase::IsNoDataSource(ADataSourceName, QLatin1String(NotAvailable))) {
        result.FError = QStringLiteral("No data source is chosen.");
        return result;
    }
    Close();
    auto connection = std::make_unique<brxTDBConnectionFactory>(
        brxTBatchDatabase::DataSourceInfo(ADataSourceName.trimmed(), AUserName, APassword), *FMonitor);
    // The new factory becomes FConnection only once its handle is open; on failure it is discarded
    // here and the data set stays closed.
    if (const brxTDBConnection handle = connection->Connection(); !handle.IsOpen()) {
        result.FError = handle.LastError();
        brxTBatchDatabase::ReportError(*FMonitor, result.FError);
        return result;
    }
    FConnection = std::move(connection);
    // From here on an error means the query or its columns failed, not the connect, and the
    // connection stays open until the next Close.
    result.FConnected = true;

    FQuery->SetConnection(FConnection.get());
    FQuery->SetSQL(AQuery);
    if (!FQuery->Open()) {
        result.FError = FQuery->LastError();
    } else {
        for (const QString &column : brxTBatchRow::ColumnNames().mid(1)) {
            if (!FQuery->HasField(column)) {
                result.FError = QStringLiteral("The query returns no column %1.").arg(column);
                break;
            }
        }
    }
    if (!result.FError.isEmpty()) {
        brxTBatchDatabase::ReportError(*FMonitor, result.FError);
        return result;
    }
    // Dropping JOB lines the names up with FValues: index 0 is BID, 1 is BD1 and 9 is BD9.
    const QStringList columns = brxTBatchRow::ColumnNames().mid(1);
    for (int row = 0; row < FQuery->RecordCount(); ++row) {
        brxTBatchImportRow imported;
        for (int i = 0; i < brxTBatchImportRow::ValueCount; ++i) {
            const QVariant value = FQuery->Value(row, columns[i]);
            // A null column leaves its value unset, which is posted as null, while empty text is
            // kept as empty text.
            if (!value.isNull())
                imported.Set(i, value.toString());
        }
        result.FRows << imported;
    }
    FQuery->First();
    result.FNoData = result.FRows.isEmpty();
    return result;
}
