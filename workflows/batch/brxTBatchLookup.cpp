/*
 * Runs one BatchID query against the internal or an external database and condenses the answer
 * into a TResult. Both paths obtain a connection from the factory, execute with bound values and
 * end in Read, which alone fills in the row count, the first row and the error. No state is kept
 * between lookups.
 */
#include "workflows/batch/brxTBatchLookup.h"

#include "platform/dataset/brxTSqlStatement.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/db/brxTDBTypedText.h"
#include "workflows/batch/brxTBatchDatabase.h"

#include <QSqlError>
#include <QVariantMap>

brxTBatchLookup::TResult brxTBatchLookup::QueryBatchInternal(brxTDBConnectionFactory &AConnection,
                                                             const QString &AJob, const QString &ABatchID)
{
    // Only the BatchID is lowered to match LOWER(BID). AJob is compared as given, so it has to be
    // in the form the rows store, which brxTBatchJobs::StoredName makes upper case.
    return Run(AConnection, QLatin1String(InternalStatement),
               {{QStringLiteral("JOB"), AJob}, {QStringLiteral("BATCHID"), ABatchID.toLower()}});
}

brxTBatchLookup::TResult brxTBatchLookup::QueryBatchExternal(brxTDBConnectionFactory &AConnection,
                                                             const QString &AQuery, const QString &ABatchID,
                                                             const QString &ADataType)
{
    // Positional markers, so that a typed parameter keeps its type on the way to the source.
    QString positional;
    QVariantList values;
    QString missing;
    brxTDBConnection connection = AConnection.Connection();
    // BATCHID is the one parameter supplied, so a statement that names another one fails here and
    // is never executed. The user's SQL must also allow for the lowered value: "Ab12" is bound as
    // "ab12".
    if (!brxTSqlStatement::Bind(AQuery, {{QStringLiteral("BATCHID"), BatchIDParam(ADataType, ABatchID.toLower())}},
                                positional, values, &missing)) {
        connection.ReportError(AQuery, QStringLiteral("No value for the parameter \"%1\".").arg(missing));
        // The empty optional sends Read down its failure path, so this error reaches the caller
        // like that of a failed Exec.
        return Read(connection, std::nullopt);
    }
    return Read(connection, connection.Exec(positional, values));
}

QVariant brxTBatchLookup::BatchIDParam(const QString &ADataType, const QString &AValue)
{
    if (ADataType == QLatin1String("ftString"))
        return QVariant::fromValue(brxTDBTypedText{AValue, brxTDBTypedText::String});
    if (ADataType == QLatin1String("ftMemo"))
        return QVariant::fromValue(brxTDBTypedText{AValue, brxTDBTypedText::LongText});
    return AValue;
}

brxTBatchLookup::TResult brxTBatchLookup::Run(brxTDBConnectionFactory &AConnection, const QString &ASql,
                                              const QVariantMap &AParams)
{
    brxTDBConnection connection = AConnection.Connection();
    return Read(connection, connection.Exec(ASql, AParams));
}

brxTBatchLookup::TResult brxTBatchLookup::Read(brxTDBConnection &AConnection, std::optional<QSqlQuery> AQuery)
{
    TResult result;
    if (!AQuery) {
        result.FError = AConnection.LastError();
    } else if (AQuery->next()) {
        // The first row is copied before the second next(), which moves the query off it. That
        // second step only tells a unique match from an ambiguous one: five matches still give 2.
        result.FRowCount = 1;
        result.FRow = brxTBatchRow::FromQuery(*AQuery);
        if (AQuery->next())
            result.FRowCount = 2;
    }
    // A next() that returns false can mean no rows or a failed fetch; the query's own error
    // separates them.
    if (AQuery && result.FRowCount == 0 && AQuery->lastError().isValid())
        result.FError = AQuery->lastError().text();
    if (!result.FError.isEmpty())
        brxTBatchDatabase::ReportError(AConnection.Monitor(), result.FError);
    return result;
}
