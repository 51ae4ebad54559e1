#include "workflows/batch/brxTBatchLookup.h"

#include "platform/db/brxTDBConnectionFactory.h"
#include "workflows/batch/brxTBatchDatabase.h"

#include <QSqlError>
#include <QVariantMap>

brxTBatchLookup::TResult brxTBatchLookup::QueryBatchInternal(brxTDBConnectionFactory &AConnection,
                                                             const QString &AJob, const QString &ABatchID)
{
    return Run(AConnection, QLatin1String(InternalStatement),
               {{QStringLiteral("JOB"), AJob}, {QStringLiteral("BATCHID"), ABatchID.toLower()}});
}

brxTBatchLookup::TResult brxTBatchLookup::QueryBatchExternal(brxTDBConnectionFactory &AConnection,
                                                             const QString &AQuery, const QString &ABatchID)
{
    return Run(AConnection, AQuery, {{QStringLiteral("BATCHID"), ABatchID.toLower()}});
}

brxTBatchLookup::TResult brxTBatchLookup::Run(brxTDBConnectionFactory &AConnection, const QString &ASql,
                                              const QVariantMap &AParams)
{
    TResult result;
    brxTDBConnection connection = AConnection.Connection();
    auto query = connection.Exec(ASql, AParams);
    if (!query) {
        result.FError = connection.LastError();
    } else if (query->next()) {
        result.FRowCount = 1;
        result.FRow = brxTBatchRow::FromQuery(*query);
        if (query->next())
            result.FRowCount = 2;
    }
    if (query && result.FRowCount == 0 && query->lastError().isValid())
        result.FError = query->lastError().text();
    if (!result.FError.isEmpty())
        brxTBatchDatabase::ReportError(connection.Monitor(), result.FError);
    return result;
}
