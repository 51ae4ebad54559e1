#include "platform/db/brxTDBConnectionFactory.h"
#include "tests/platform/db/DBTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// A user data source on an SQLite file, known only to this process: the driver manager
// reads its lists from the folder ODBCSYSINI names and the file ODBCINI names.
class OdbcDataSource : public ::testing::Test
{
protected:
    static constexpr const char *DriverLibrary = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

    static void SetUpTestSuite()
    {
        // The driver manager loads unixODBC's installer library for a connection and
        // unloads it afterwards, which leaves the settings it cached unreachable: a leak
        // report under scripts/sanitize.sh asan. Loaded here for good, it keeps them.
        dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    }

    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(QString::fromLatin1(DriverLibrary)))
            << "scripts/install-deps.sh installs it";
        FFolder.Write(QStringLiteral("odbcinst.ini"),
                      QByteArray("[SQLite3]\nDriver=") + DriverLibrary + "\n");
        const QString odbcIni = FFolder.Write(QStringLiteral("odbc.ini"),
                                              "[VantorixBatch]\nDriver=SQLite3\nDatabase=" +
                                                  QFile::encodeName(FFolder.File("batch.sqlite")) + "\n");
        qputenv("ODBCSYSINI", QFile::encodeName(FFolder.Path()));
        qputenv("ODBCINI", QFile::encodeName(odbcIni));
    }

    void TearDown() override
    {
        qunsetenv("ODBCSYSINI");
        qunsetenv("ODBCINI");
    }

    vtest::TempFolder FFolder;
    brxTDBMonitor FMonitor;
};

TEST_F(OdbcDataSource, RunsBoundStatementsThroughTheMonitor)
{
    vtest::MonitorRecorder recorder(FMonitor);
    brxTDBConnectionFactory factory(
        brxTDBConnectionInfo::DataSource(QStringLiteral("VantorixBatch"), QString(), QString()), FMonitor);
    brxTDBConnection connection = factory.Connection();
    ASSERT_TRUE(connection.IsOpen()) << connection.LastError().toStdString();

    ASSERT_TRUE(
        connection.Execute(QStringLiteral("CREATE TABLE BATCH (BATCHID VARCHAR(40), JOB VARCHAR(80))")));
    const QString job = QStringLiteral("Réunion 🎉 x'); DROP TABLE BATCH; --");
    ASSERT_EQ(connection.ExecuteRows(QStringLiteral("INSERT INTO BATCH (BATCHID, JOB) VALUES (?, ?)"),
                                     {QStringLiteral("B-1"), job}),
              1);
    // A named parameter used twice is bound at both places.
    auto query =
        connection.Exec(QStringLiteral("SELECT JOB FROM BATCH WHERE BATCHID = :BATCHID AND :BATCHID <> ''"),
                        QVariantMap{{QStringLiteral("BATCHID"), QStringLiteral("B-1")}});
    ASSERT_TRUE(query.has_value()) << connection.LastError().toStdString();
    ASSERT_TRUE(query->next());
    const QVariant found = query->value(0);
    EXPECT_EQ(found.toString(), job);

    const auto statements = recorder.OfKind(brxTDBMonitorEvent::Statement);
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[1].FParams, (QVariantList{QStringLiteral("B-1"), job}));
    EXPECT_TRUE(recorder.OfKind(brxTDBMonitorEvent::Error).isEmpty());
}

TEST_F(OdbcDataSource, AnUnknownDataSourceIsAnErrorNamingIt)
{
    vtest::MonitorRecorder recorder(FMonitor);
    brxTDBConnectionFactory factory(brxTDBConnectionInfo::DataSource(QStringLiteral("NoSuchSource"),
                                                                     QStringLiteral("u"),
                                                                     QStringLiteral("p")),
                                    FMonitor);
    brxTDBConnection connection = factory.Connection();
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_TRUE(connection.LastError().contains(QStringLiteral("\"NoSuchSource\"")))
        << connection.LastError().toStdString();
    ASSERT_EQ(recorder.OfKind(brxTDBMonitorEvent::Error).size(), 1);
    EXPECT_EQ(connection.Scalar(QStringLiteral("SELECT 1"), {}, 7).toInt(), 7);
}

} // namespace
