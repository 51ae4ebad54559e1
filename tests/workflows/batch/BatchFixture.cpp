/*
 * Sets up what batch tests run on and reads back what a run left behind. The fixture joins a batch
 * shooting object to a test database, settings, storage and a fake host; its helpers then look at
 * the result from two sides, with SQL on the database and through the shooting object's own data
 * set and results list. For ODBC, a folder of driver and source settings is written on first use
 * and pointed to by environment variables, and constructing an OdbcBatchSource deletes the
 * database files in it, so that comes before filling a source. OdbcTrace logs one connection and
 * parses the log on request.
 */
#include "tests/workflows/batch/BatchFixture.h"

#include "foundation/widgets/brxTPropertyValues.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "workflows/batch/brxTBatchConnection.h"
#include "workflows/batch/brxTBatchDatabase.h"
#include "workflows/batch/brxTBatchResults.h"
#include "workflows/batch/brxTBatchSetup.h"
#include "workflows/batch/brxTBatchShooting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <sql.h>
#include <sqlext.h>

namespace vtest {

NoteRecorder::NoteRecorder(brxTDBMonitor &AMonitor)
    : FMonitor(AMonitor), FId(AMonitor.Subscribe([this](const brxTDBMonitorEvent &AEvent) {
          if (AEvent.FKind == brxTDBMonitorEvent::Note)
              FNotes << AEvent.FText;
      }))
{}

NoteRecorder::~NoteRecorder()
{
    // The callback captured this recorder's address, so it has to be gone from the monitor before
    // the recorder is.
    FMonitor.Unsubscribe(FId);
}

BatchFixture::BatchFixture() : FResultsList(std::make_unique<brxTPropertyValues>())
{
    // absolutePath() gives the folder without a closing slash, so one is added for code that
    // appends file names.
    FSettings.FPathData = QFileInfo(FDatabase.Path()).absolutePath() + QLatin1Char('/');
    FHost.FFolder = QStringLiteral("  /captures/@JOB  ");
    FShooting = std::make_unique<brxTBatchShooting>(FSettings, FStorage, FHost, brxTDBConnectionInfo(), FMonitor);
    FShooting->SetResultsList(FResultsList.get());
    FShooting->InitBatchResults();
}

BatchFixture::~BatchFixture()
{
    // Shooting was handed the settings, storage, host, monitor and a bare pointer to the results
    // list, so it goes first, while they still exist.
    FShooting.reset();
}

// Descriptions not given are stored as null, not as empty text: {"Red"} fills BD1 and leaves BD2
// to BD9 null. Entries past the ninth are ignored. A failed insert ends this helper but not the
// calling test.
void BatchFixture::AddRow(const QString &AJob, const QString &ABID, const QStringList &ADescriptions)
{
    QVariantList params{AJob, ABID};
    for (int i = 0; i < 9; ++i)
        params << (i < ADescriptions.size() ? QVariant(ADescriptions[i]) : QVariant());
    brxTDBConnection connection = FDatabase.Connection();
    ASSERT_EQ(connection.ExecuteRows(QStringLiteral("INSERT INTO DATA (ID, JOB, BID, BD1, BD2, BD3, BD4, BD5, "
                                                    "BD6, BD7, BD8, BD9) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                     params),
              1)
        << connection.LastError().toStdString();
}

QList<QVariantList> BatchFixture::StoredRows(const QString &AJob)
{
    QList<QVariantList> rows = FDatabase.Connection().Rows(
        QStringLiteral("SELECT BID, BD1, BD2, BD3, BD4, BD5, BD6, BD7, BD8, BD9 FROM DATA WHERE JOB = ? ORDER BY ID"),
        {AJob});
    // Null as an invalid value and text as text, so rows compare with written-out ones.
    for (QVariantList &row : rows) {
        // A null column can come back as a null that still has a type, which does not compare
        // equal to a plain QVariant().
        for (QVariant &value : row)
            value = value.isNull() ? QVariant() : QVariant(value.toString());
    }
    return rows;
}

QStringList BatchFixture::GridBIDs() const
{
    // Rows count from 0 here, whereas SetRecNo counts from 1.
    brxTDataSet &rows = FShooting->Setup().qrySetup();
    QStringList bids;
    for (int row = 0; row < rows.RecordCount(); ++row)
        bids << rows.Value(row, QStringLiteral("BID")).toString();
    return bids;
}

QString BatchFixture::Result(const QString &AName) const
{
    return FShooting->Results().Value(AName);
}

QStringList BatchFixture::ActiveBatch() const
{
    QStringList batch{FStorage.FJob, FStorage.FBatchID};
    for (const QString &desc : FStorage.FBatchDesc)
        batch << desc;
    return batch;
}

namespace {

// The folder of the process's ODBC settings and databases, made on first use.
const QTemporaryDir &OdbcFolder()
{
    static const QTemporaryDir folder = [] {
        QTemporaryDir made;
        const auto write = [&made](const QString &AName, const QByteArray &AText) {
            QFile file(made.filePath(AName));
            // "user/odbc.ini" lies in a subfolder that has to exist before the file can be opened.
            QDir().mkpath(QFileInfo(file).absolutePath());
            if (!file.open(QIODevice::WriteOnly) || file.write(AText) != AText.size())
                ADD_FAILURE() << "cannot write " << file.fileName().toStdString();
        };
        const auto source = [&made](const char *AName) {
            return "[" + QByteArray(AName) + "]\nDriver=SQLite3\nDatabase=" +
                   QFile::encodeName(made.filePath(QLatin1String(AName) + QStringLiteral(".sqlite"))) + "\n\n";
        };
        write(QStringLiteral("odbcinst.ini"), QByteArray("[SQLite3]\nDriver=") + OdbcBatchSource::DriverLibrary + "\n");
        write(QStringLiteral("odbc.ini"), source(OdbcBatchSource::SystemSource));
        write(QStringLiteral("user/odbc.ini"),
              source(OdbcBatchSource::BatchSource) + source(OdbcBatchSource::ImportSource));
        // ODBCSYSINI names a folder, whose odbc.ini holds the system sources; ODBCINI names the
        // user's file itself.
        qputenv("ODBCSYSINI", QFile::encodeName(made.path()));
        qputenv("ODBCINI", QFile::encodeName(made.filePath(QStringLiteral("user/odbc.ini"))));
        return made;
    }();
    return folder;
}

} // namespace

OdbcBatchSource::OdbcBatchSource()
{
    // ASSERT macros cannot be used in a constructor, so a missing driver is recorded as a failure
    // and construction goes on.
    if (!QFile::exists(QString::fromLatin1(DriverLibrary)))
        ADD_FAILURE() << "the SQLite ODBC driver is missing (scripts/install-deps.sh installs it)";
    const QTemporaryDir &folder = OdbcFolder();
    for (const char *source : {BatchSource, ImportSource, SystemSource})
        QFile::remove(folder.filePath(QLatin1String(source) + QStringLiteral(".sqlite")));
}

void OdbcBatchSource::RunOn(const QString &ASource, const QString &ASql, const QVariantList &AParams)
{
    brxTDBConnectionFactory factory(brxTBatchDatabase::DataSourceInfo(ASource, QString(), QString()));
    brxTDBConnection connection = factory.Connection();
    ASSERT_TRUE(connection.IsOpen()) << connection.LastError().toStdString();
    ASSERT_TRUE(connection.Execute(ASql, AParams)) << connection.LastError().toStdString();
}

OdbcTrace::OdbcTrace(const QSqlDatabase &ADatabase)
{
    const QVariant handle = ADatabase.driver() ? ADatabase.driver()->handle() : QVariant();
    // Without a handle of the size of SQLHDBC no trace starts, and Started() stays false.
    if (!handle.isValid() || handle.metaType().sizeOf() != int(sizeof(SQLHDBC)))
        return;
    FConnection = *static_cast<const SQLHDBC *>(handle.constData());
    const QByteArray file = QFile::encodeName(FFolder.File(QStringLiteral("trace.log")));
    // The file is named before tracing is switched on, and a failure to name it leaves tracing
    // off.
    FStarted = SQL_SUCCEEDED(SQLSetConnectAttr(FConnection, SQL_ATTR_TRACEFILE,
                                               const_cast<char *>(file.constData()), SQL_NTS)) &&
               SQL_SUCCEEDED(SQLSetConnectAttr(FConnection, SQL_ATTR_TRACE,
                                               reinterpret_cast<SQLPOINTER>(SQL_OPT_TRACE_ON), 0));
}

OdbcTrace::~OdbcTrace()
{
    // The body runs before FFolder is destroyed, so logging stops while its file still exists.
    if (FStarted)
        SQLSetConnectAttr(FConnection, SQL_ATTR_TRACE, reinterpret_cast<SQLPOINTER>(SQL_OPT_TRACE_OFF), 0);
}

QStringList OdbcTrace::BoundTypes() const
{
    QFile file(FFolder.File(QStringLiteral("trace.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // "SQL Type = -10 SQL_WLONGVARCHAR" in the entry of each SQLBindParameter.
    static const QRegularExpression type(QStringLiteral("SQL Type = (-?\\d+) ?(\\S*)"));
    QStringList types;
    for (auto match = type.globalMatch(QString::fromLatin1(file.readAll())); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // "-10 SQL_WLONGVARCHAR" yields the name, a bare "-10" yields the number.
        types << (found.captured(2).isEmpty() ? found.captured(1) : found.captured(2));
    }
    return types;
}

} // namespace vtest
