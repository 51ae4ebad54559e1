#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class brxTBatchConnection;
class brxTDataSet;
class brxTDataSource;

// The batch data shown in the Data grid of the batch tab and edited in the batch editor
// (qrySetup and its data source dsSetup): the rows of the current job of the internal
// database, which can be added, changed and deleted, or the rows of the external print
// query. A search narrows the rows on the database side and survives a reload.
class brxTBatchSetup : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *InternalStatement =
        "SELECT ID, JOB, BID, BD1, BD2, BD3, BD4, BD5, BD6, BD7, BD8, BD9 from DATA where JOB = :JOB ORDER BY BID";

    enum class TSource
    {
        None,
        Internal,
        External
    };

    explicit brxTBatchSetup(brxTBatchConnection &AConnection, QObject *AOwner = nullptr);

    brxTDataSet &qrySetup() const { return *FQuery; }
    brxTDataSource &dsSetup() const { return *FSource; }
    // Which loader filled the data set last.
    TSource Source() const { return FSourceKind; }

    // The rows of the job BatchDataSourceJob, keyed by ID (numbered from GEN_DATA_ID).
    bool LoadInternalSetup();
    // The rows of BatchExternalPrintQuery, read-only.
    bool LoadExternalSetup();

    // Narrows the rows to those matching ASearch; a blank text shows them all again.
    bool SetSearch(const QString &ASearch);
    void ClearFilter();
    QString SearchText() const { return FSearch; }
    bool Filtered() const { return !FSearch.isEmpty(); }

    // The current row's BID; empty without rows.
    QString CurrentBID() const;
    bool HasRows() const;
    QString LastError() const { return FLastError; }

private:
    bool Load(TSource AKind, const QString &ASql, const QVariantMap &AParams);
    bool Open(const QString &ASql, const QVariantMap &AParams);
    void Release();

    brxTBatchConnection &FConnection;
    brxTDataSet *FQuery;      // owned through this object
    brxTDataSource *FSource;  // owned through this object
    TSource FSourceKind = TSource::None;
    QString FBaseSql;
    QVariantMap FBaseParams;
    QStringList FBaseColumns; // what the unfiltered statement returns
    QString FSearch;
    QString FLastError;
};
