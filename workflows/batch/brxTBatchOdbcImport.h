#pragma once

#include "platform/db/brxTDBMonitor.h"
#include "workflows/batch/brxTBatchImportRow.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class brxTDBConnectionFactory;
class brxTDataSet;
class brxTDataSource;

// The import from an ODBC data source (connODBCImport, qryODBCImport): a query of the
// user's, whose rows the import grid shows, read as rows for the internal database. The
// query must return the columns BID and BD1 to BD9.
class brxTBatchOdbcImport : public QObject
{
    Q_OBJECT

public:
    // The DSN entry of the import that means "no data source", besides "---".
    static constexpr const char *NotAvailable = "N/A";

    struct TResult
    {
        bool FConnected = false;
        QList<brxTBatchImportRow> FRows;
        QString FError; // a failed connect or query, or a missing column
        bool FNoData = false; // the query ran and returned no row
    };

    explicit brxTBatchOdbcImport(brxTDBMonitor &AMonitor = brxTDBMonitor::Global(), QObject *AOwner = nullptr);
    ~brxTBatchOdbcImport() override;

    // Connects to the data source (a DSN of "---", "N/A" or blank is refused) and runs
    // AQuery on it.
    TResult Execute(const QString &ADataSourceName, const QString &AUserName, const QString &APassword,
                    const QString &AQuery);
    void Close();

    brxTDataSet &qryODBCImport() const { return *FQuery; }
    brxTDataSource &dsODBCImport() const { return *FSource; }

private:
    brxTDBMonitor *FMonitor;
    std::unique_ptr<brxTDBConnectionFactory> FConnection;
    brxTDataSet *FQuery;     // owned through this object
    brxTDataSource *FSource; // owned through this object
};
