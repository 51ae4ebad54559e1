/*
 * Builds connection settings for the internal Firebird file and for ODBC sources without opening
 * anything, and gives batch code one shared test for an empty DSN choice and one wording for
 * errors.
 */
#include "workflows/batch/brxTBatchDatabase.h"

#include "foundation/dialogs/brxTranslateText.h"
#include "platform/db/brxTDBMonitor.h"

brxTDBConnectionInfo brxTBatchDatabase::InternalInfo(const brxTDBConnectionInfo &ALocalRecipe,
                                                     const QString &APathData)
{
    brxTDBConnectionInfo info = ALocalRecipe;
    info.FProvider = brxTDBProvider::Firebird;
    // No separator is added here, so APathData has to end in one: "D:/data" would give
    // "D:/databrxBatch.fdb".
    info.FDatabase = APathData + QLatin1String(FileName);
    return info;
}

brxTDBConnectionInfo brxTBatchDatabase::DataSourceInfo(const QString &ADataSourceName, const QString &AUserName,
                                                       const QString &APassword)
{
    brxTDBConnectionInfo info = brxTDBConnectionInfo::DataSource(ADataSourceName, AUserName, APassword);
    // One arg() call fills both %1 markers, so the login and the connection time-out are each 15
    // seconds.
    info.FConnectOptions = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                               .arg(ConnectionTimeout);
    return info;
}

bool brxTBatchDatabase::IsNoDataSource(const QString &ADataSourceName, const QString &AAlsoNone)
{
    // Only the DSN is trimmed, and case counts: " --- " means no data source, but "n/a" does not
    // match an AAlsoNone of "N/A".
    const QString name = ADataSourceName.trimmed();
    return name.isEmpty() || name == QLatin1String(NoDataSource) || (!AAlsoNone.isEmpty() && name == AAlsoNone);
}

QString brxTBatchDatabase::ErrorText(const QString &AMessage)
{
    return TranslateText(QStringLiteral("Error")) + QStringLiteral(": ") + AMessage;
}

void brxTBatchDatabase::ReportError(brxTDBMonitor &AMonitor, const QString &AMessage)
{
    if (AMonitor.HasListeners())
        AMonitor.Note(ErrorText(AMessage));
}
