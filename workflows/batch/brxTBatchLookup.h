#pragma once

#include "workflows/batch/brxTBatchRow.h"

#include <QString>
#include <QVariant>

#include <optional>

class brxTDBConnection;
class brxTDBConnectionFactory;
class QSqlQuery;

// The lookup of a BatchID (qryBatch): in the internal database, the rows of one job whose
// BID equals the BatchID without regard to case; in an external source, whatever the
// user's activation query returns for the parameter BATCHID. Either way the BatchID goes
// to the database as a bound value, in lower case.
class brxTBatchLookup
{
public:
    static constexpr const char *InternalStatement =
        "SELECT JOB, BID, BD1, BD2, BD3, BD4, BD5, BD6, BD7, BD8, BD9 FROM DATA "
        "WHERE JOB = :JOB AND LOWER(BID) = :BATCHID";

    struct TResult
    {
        // 0, 1, or 2 for two or more rows.
        int FRowCount = 0;
        // The first row, when there is one.
        brxTBatchRow FRow;
        // Why the lookup failed; empty when it ran (a failed lookup has no rows).
        QString FError;
    };

    // AJob compares exactly, ABatchID without regard to case.
    static TResult QueryBatchInternal(brxTDBConnectionFactory &AConnection, const QString &AJob,
                                      const QString &ABatchID);
    // AQuery is the user's statement, run as written; BATCHID takes the BatchID in lower
    // case, typed by ADataType (BatchIDParam).
    static TResult QueryBatchExternal(brxTDBConnectionFactory &AConnection, const QString &AQuery,
                                      const QString &ABatchID, const QString &ADataType);

    // The value of the BATCHID parameter as the external source's data type setting types
    // it: "ftString" a string, "ftMemo" a long text (memo); any other leaves the type to
    // the driver.
    static QVariant BatchIDParam(const QString &ADataType, const QString &AValue);

private:
    static TResult Run(brxTDBConnectionFactory &AConnection, const QString &ASql, const QVariantMap &AParams);
    static TResult Read(brxTDBConnection &AConnection, std::optional<QSqlQuery> AQuery);
};
