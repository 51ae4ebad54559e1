#pragma once

#include "platform/db/brxTDBConnectionInfo.h"

#include <QString>

class brxTDBMonitor;

// Where batch data lives and how to attach to it: the internal batch database
// "brxBatch.fdb" in the data folder, opened with the program's local database recipe, and
// the external ODBC data sources, with the time-out every batch ODBC connection uses.
class brxTBatchDatabase
{
public:
    static constexpr const char *FileName = "brxBatch.fdb";
    static constexpr const char *GeneratorName = "GEN_DATA_ID";
    // The DSN entry that means "no data source".
    static constexpr const char *NoDataSource = "---";
    // How long an ODBC connect may take, in seconds.
    static constexpr int ConnectionTimeout = 15;

    // The local recipe (user, password, character set; embedded unless it names a host)
    // aimed at the batch database of the data folder APathData (ending in "/").
    static brxTDBConnectionInfo InternalInfo(const brxTDBConnectionInfo &ALocalRecipe, const QString &APathData);
    // An ODBC data source by name, with the given credentials and the time-out.
    static brxTDBConnectionInfo DataSourceInfo(const QString &ADataSourceName, const QString &AUserName,
                                               const QString &APassword);
    // A DSN that names no data source: "---", blank, or one of AAlsoNone ("N/A").
    static bool IsNoDataSource(const QString &ADataSourceName, const QString &AAlsoNone = QString());

    // "Error: " (the word translated) and the message, as a note for the SQL monitor; it
    // costs nothing while the monitor is closed.
    static void ReportError(brxTDBMonitor &AMonitor, const QString &AMessage);
    static QString ErrorText(const QString &AMessage);
};
