#pragma once

#include "catalogue/storage/brxTImageStorage.h"
#include "foundation/settings/TSettings.h"
#include "platform/db/brxTDBMonitor.h"
#include "tests/support/TempFolder.h"
#include "tests/support/db/TestDatabase.h"
#include "workflows/batch/brxTBatchHost.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

class brxTBatchShooting;
class brxTPropertyValues;

namespace vtest {

// The window around batch shooting, as a test plays it: it records what batch shooting
// asks of it.
class FakeBatchHost : public brxTBatchHost
{
public:
    QString EnteredBatchID() const override { return FEntered; }
    void SetEnteredBatchID(const QString &AText) override
    {
        FEntered = AText;
        FEnteredHistory << AText;
    }
    void ClearBatchSearchText() override { ++FSearchClears; }
    QString FolderTemplate() const override { return FFolder; }
    void FocusBatchControl(TFocus AControl) override { FFocus = AControl; }
    void ShootNoAF() override { ++FShots; }
    bool PreferencesOpen() const override { return FPreferencesOpen; }
    bool ScannerLogHasLines() const override { return !FScannerLog.isEmpty(); }
    void InsertScannerLogLine(const QString &ALine) override { FScannerLog.prepend(ALine); }
    void UncheckScannerEnabled() override { ++FScannerUnchecks; }

    QString FEntered;
    QStringList FEnteredHistory;
    int FSearchClears = 0;
    QString FFolder;
    std::optional<TFocus> FFocus;
    int FShots = 0;
    bool FPreferencesOpen = false;
    QStringList FScannerLog; // newest first, as the preferences window shows it
    int FScannerUnchecks = 0;
};

// Records the notes a monitor receives ("Error: ...").
class NoteRecorder
{
public:
    explicit NoteRecorder(brxTDBMonitor &AMonitor);
    ~NoteRecorder();
    QStringList Notes() const { return FNotes; }

private:
    brxTDBMonitor &FMonitor;
    int FId;
    QStringList FNotes;
};

// Batch shooting on a private copy of the batch database in a data folder of its own,
// with settings at their defaults (internal source, job "SCH078"), an image storage and a
// results list.
class BatchFixture : public ::testing::Test
{
protected:
    BatchFixture();
    ~BatchFixture() override;

    // Adds a row to the internal database: job, BID and descriptions from BD1 on.
    void AddRow(const QString &AJob, const QString &ABID, const QStringList &ADescriptions = {});
    // The rows of a job in the database, each as BID followed by BD1..BD9 (text, or an
    // invalid value for null).
    QList<QVariantList> StoredRows(const QString &AJob);
    // The BIDs the Data grid's data set holds, in its order.
    QStringList GridBIDs() const;
    // The value a row of the results list shows.
    QString Result(const QString &AName) const;
    // The storage's active batch: job, id and the nine descriptions.
    QStringList ActiveBatch() const;

    TestDatabase FDatabase{QStringLiteral("brxBatch")};
    brxTDBMonitor FMonitor;
    TSettings FSettings;
    brxTImageStorage FStorage;
    FakeBatchHost FHost;
    std::unique_ptr<brxTPropertyValues> FResultsList;
    std::unique_ptr<brxTBatchShooting> FShooting;
};

// ODBC data sources on SQLite files, known only to this process through ODBCSYSINI and
// ODBCINI in a temporary folder: two user data sources and one system data source. The
// driver manager reads those settings once per process, so the folder is made once and
// kept; each source starts every test with an empty database file.
class OdbcBatchSource
{
public:
    static constexpr const char *DriverLibrary = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
    static constexpr const char *BatchSource = "VantorixBatchSource";
    static constexpr const char *ImportSource = "VantorixImportSource";
    static constexpr const char *SystemSource = "VantorixSystemSource";

    OdbcBatchSource();

    QString Name() const { return QLatin1String(BatchSource); }
    // Runs a statement with bound values on a data source; fails the test when it fails.
    void Run(const QString &ASql, const QVariantList &AParams = {}) const { RunOn(Name(), ASql, AParams); }
    static void RunOn(const QString &ASource, const QString &ASql, const QVariantList &AParams = {});
};

// The driver manager's trace of one ODBC connection, read back for the SQL types the
// program bound its parameters with. Tracing is switched off again when this goes.
class OdbcTrace
{
public:
    explicit OdbcTrace(const QSqlDatabase &ADatabase);
    ~OdbcTrace();
    bool Started() const { return FStarted; }
    // The SQL type of every parameter bound since the trace started ("SQL_WVARCHAR",
    // "SQL_WLONGVARCHAR", or the number where the trace names none).
    QStringList BoundTypes() const;

private:
    void *FConnection = nullptr;
    TempFolder FFolder;
    bool FStarted = false;
};

} // namespace vtest
