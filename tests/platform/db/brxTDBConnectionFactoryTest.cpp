/*
 * Tests the connection layer on real database files: values, procedures, generators, failures and
 * the life of connections across threads. The fixture's tests share one helper set on a temporary
 * database, where a failing call returns the default the caller passed and leaves its reason in
 * LastError(). The later tests build factories themselves, to see what happens when the file does
 * not exist, is unreadable, or is opened by many threads at once. Defaults are often values that
 * no successful call could return, so that a failure cannot pass for a result.
 */
#include "platform/db/brxTDBConnectionFactory.h"
#include "tests/platform/db/DBTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/db/TestDatabase.h"

#include <QFile>
#include <QSqlDatabase>

#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

namespace {

// A private batch database with a small table, procedure and generator of the test's own.
class DBConnectionTest : public ::testing::Test
{
protected:
    // ITEM comes first because two of the procedures refer to it. The procedures cover three
    // shapes: outputs only, a change with an output, and a change without any.
    void SetUp() override
    {
        ASSERT_TRUE(FConnection.IsOpen()) << FConnection.LastError().toStdString();
        ASSERT_TRUE(FConnection.Execute(QStringLiteral("CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, "
                                                       "NAME VARCHAR(100))")));
        ASSERT_TRUE(FConnection.Execute(QStringLiteral(
            "CREATE PROCEDURE SUM_AND_PRODUCT (A INTEGER, B INTEGER) RETURNS (S INTEGER, P INTEGER) "
            "AS BEGIN S = A + B; P = A * B; END")));
        ASSERT_TRUE(FConnection.Execute(QStringLiteral(
            "CREATE PROCEDURE ADD_ITEM (ID INTEGER, NAME VARCHAR(100)) RETURNS (TOTAL INTEGER) "
            "AS BEGIN INSERT INTO ITEM (ID, NAME) VALUES (:ID, :NAME); "
            "SELECT COUNT(*) FROM ITEM INTO :TOTAL; END")));
        ASSERT_TRUE(FConnection.Execute(QStringLiteral(
            "CREATE PROCEDURE REMOVE_ITEM (ID INTEGER) AS BEGIN DELETE FROM ITEM WHERE ID = :ID; END")));
        ASSERT_TRUE(FConnection.Execute(QStringLiteral("CREATE SEQUENCE GEN_ITEM_ID")));
    }

    // The order of these three matters: the database takes the monitor and the connection comes
    // from the database, and they are destroyed in reverse.
    brxTDBMonitor FMonitor;
    vtest::TestDatabase FDatabase{QStringLiteral("brxBatch"), FMonitor};
    brxTDBConnection FConnection = FDatabase.Connection();
};

TEST_F(DBConnectionTest, OpensTheFileWithTheEmbeddedEngine)
{
    // The engine gives NULL as the protocol when no network is used. The default "failed" keeps a
    // query that did not run from looking like that NULL.
    EXPECT_TRUE(FConnection
                    .Scalar(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') "
                                           "FROM RDB$DATABASE"),
                            {}, QStringLiteral("failed"))
                    .isNull());
    // Asks for the character set of this attachment, which can differ from that of the database.
    // TRIM removes the padding of the fixed-length system column.
    EXPECT_EQ(FConnection
                  .Scalar(QStringLiteral("SELECT TRIM(C.RDB$CHARACTER_SET_NAME) FROM MON$ATTACHMENTS A "
                                         "JOIN RDB$CHARACTER_SETS C ON C.RDB$CHARACTER_SET_ID = "
                                         "A.MON$CHARACTER_SET_ID WHERE A.MON$ATTACHMENT_ID = "
                                         "CURRENT_CONNECTION"))
                  .toString(),
              QStringLiteral("UTF8"));
    EXPECT_EQ(FConnection.Scalar(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")).toInt(), 3);
}

TEST_F(DBConnectionTest, BoundValuesAreDataNeverStatementText)
{
    // Placed into the statement text, this would close the literal and delete the rows. Bound, it
    // is stored and read back unchanged.
    const QString hostile = QStringLiteral("x'); DELETE FROM ITEM; --");
    // Includes a character outside the basic plane, so the text has to survive as four UTF-8 bytes
    // and as a surrogate pair.
    const QString unicode = QStringLiteral("Käfer \U0001F41E");
    const QString insert = QStringLiteral("INSERT INTO ITEM (ID, NAME) VALUES (?, ?)");
    EXPECT_EQ(FConnection.ExecuteRows(insert, {1, hostile}), 1);
    EXPECT_EQ(FConnection.ExecuteRows(insert, {2, unicode}), 1);

    EXPECT_EQ(FConnection.Scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = ?"), {1}).toString(),
              hostile);
    EXPECT_EQ(FConnection.Scalar(QStringLiteral("SELECT ID FROM ITEM WHERE NAME = ?"), {unicode}).toInt(), 2);

    const auto rows = FConnection.Rows(QStringLiteral("SELECT ID, NAME FROM ITEM ORDER BY ID"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], (QVariantList{2, unicode}));

    // The same lookup with a named parameter: Exec() also takes a map, with names given without
    // the colon.
    QVariantMap named{{QStringLiteral("ID"), 2}};
    auto query = FConnection.Exec(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = :ID"), named);
    ASSERT_TRUE(query.has_value());
    ASSERT_TRUE(query->next());
    EXPECT_EQ(query->value(0).toString(), unicode);
}

TEST_F(DBConnectionTest, ProcedureOutputsComeBackInOrder)
{
    // 6 + 7 = 13 and 6 * 7 = 42, in the order the procedure declares its outputs.
    EXPECT_EQ(FConnection.ExecuteProcedure(QStringLiteral("SUM_AND_PRODUCT"), {6, 7}),
              (QVariantList{13, 42}));

    const QVariantList fallback{-1};
    EXPECT_EQ(FConnection.ExecuteProcedure(QStringLiteral("NO_SUCH_PROCEDURE"), {1}, fallback), fallback);
    // The procedure name is not bound like a value, so a name carrying further SQL has to be
    // refused; the count of 1 below shows that the table is still there.
    EXPECT_EQ(
        FConnection.ExecuteProcedure(QStringLiteral("SUM_AND_PRODUCT; DROP TABLE ITEM"), {1, 2}, fallback),
        fallback);
    EXPECT_EQ(FConnection
                  .Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                         "'ITEM'"))
                  .toInt(),
              1);
}

TEST_F(DBConnectionTest, ProcedureWithoutOutputsRunsAndReturnsNothing)
{
    ASSERT_EQ(FConnection.ExecuteProcedure(QStringLiteral("ADD_ITEM"), {3, QStringLiteral("three")}),
              (QVariantList{1}));
    // An empty list means the call worked and had nothing to return. The fallback {-1} is what a
    // failure would give.
    EXPECT_EQ(FConnection.ExecuteProcedure(QStringLiteral("REMOVE_ITEM"), {3}, {-1}), QVariantList());
    EXPECT_EQ(FConnection.Scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM"), {}, -1).toInt(), 0);
}

TEST_F(DBConnectionTest, ProcedureChangesAreCommittedOutsideATransaction)
{
    EXPECT_EQ(FConnection.ExecuteProcedure(QStringLiteral("ADD_ITEM"), {7, QStringLiteral("seven")}),
              (QVariantList{1}));
    // Another connection sees the row only when the call's own work was committed.
    int seen = -1;
    // The second thread gets a connection of its own, so it cannot see uncommitted work of this
    // one. The join comes before seen is read.
    std::thread other([&] {
        seen = FDatabase.Factory()
                   .Connection()
                   .Scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE ID = 7"), {}, -1)
                   .toInt();
    });
    other.join();
    EXPECT_EQ(seen, 1);
}

TEST_F(DBConnectionTest, GeneratorStepsAndReads)
{
    // Each call adds its step and returns the new value: 1, 2, then 2 + 10 = 12. A step of 0 reads
    // the value without changing it.
    EXPECT_EQ(FConnection.GeneratorValue(QStringLiteral("GEN_ITEM_ID")), 1);
    EXPECT_EQ(FConnection.GeneratorValue(QStringLiteral("GEN_ITEM_ID")), 2);
    EXPECT_EQ(FConnection.GeneratorValue(QStringLiteral("GEN_ITEM_ID"), 10), 12);
    EXPECT_EQ(FConnection.GeneratorValue(QStringLiteral("GEN_ITEM_ID"), 0), 12);
    EXPECT_EQ(FConnection.GeneratorValue(QStringLiteral("GEN_MISSING"), 1, -5), -5);
    // A name that is not a plain identifier gives the default, and the last read, still 12, shows
    // that the generator did not move.
    EXPECT_EQ(FConnection.GeneratorValue(QStringLiteral("GEN_ITEM_ID, 1000) FROM RDB$DATABASE --"), 1, -5),
              -5);
    EXPECT_EQ(FConnection.GeneratorValue(QStringLiteral("GEN_ITEM_ID"), 0), 12);
}

// Each helper fails in its own form: -1 for a row count, false, the given default, or an empty
// optional.
TEST_F(DBConnectionTest, FailuresReturnTheCallersDefault)
{
    EXPECT_EQ(FConnection.ExecuteRows(QStringLiteral("INSERT INTO NO_TABLE VALUES (?)"), {1}), -1);
    EXPECT_FALSE(FConnection.Execute(QStringLiteral("CREATE TABLE ITEM (ID INTEGER)")));
    EXPECT_EQ(FConnection.Scalar(QStringLiteral("SELECT NOPE FROM ITEM"), {}, 99).toInt(), 99);
    const QList<QVariantList> fallback{{QStringLiteral("fallback")}};
    EXPECT_EQ(FConnection.Rows(QStringLiteral("SELECT * FROM NO_TABLE"), {}, fallback), fallback);
    EXPECT_FALSE(FConnection.Exec(QStringLiteral("SELEKT 1")).has_value());
    EXPECT_FALSE(FConnection.LastError().isEmpty());

    // A unique violation keeps the engine's code for callers that tell it apart.
    const QString insert = QStringLiteral("INSERT INTO ITEM (ID, NAME) VALUES (?, ?)");
    ASSERT_EQ(FConnection.ExecuteRows(insert, {1, QStringLiteral("a")}), 1);
    // Subscribed only now, so the errors provoked above are not counted and exactly one is
    // expected.
    vtest::MonitorRecorder recorder(FMonitor);
    EXPECT_EQ(FConnection.ExecuteRows(insert, {1, QStringLiteral("b")}), -1);
    const auto errors = recorder.OfKind(brxTDBMonitorEvent::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].FNativeCode, QStringLiteral("-803"));
}

// Connections belong to threads: the worker gets its own, and it is closed and removed from Qt's
// list when the thread ends, with no call to close it.
TEST_F(DBConnectionTest, EachThreadHasItsOwnConnectionClosedWhenItEnds)
{
    // Also shows that a change made outside a transaction is committed at once, since the worker
    // counts this row.
    ASSERT_EQ(FConnection.ExecuteRows(QStringLiteral("INSERT INTO ITEM (ID, NAME) VALUES (1, 'main')")), 1);
    ASSERT_EQ(FDatabase.Factory().OpenCount(), 1);

    QString workerName;
    int workerRows = -1;
    int openWhileBothRun = 0;
    std::thread worker([&] {
        brxTDBConnection own = FDatabase.Factory().Connection();
        workerName = own.Name();
        workerRows = own.Scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM"), {}, -1).toInt();
        // Counted while the worker still has its connection: this thread's and its own make 2.
        openWhileBothRun = FDatabase.Factory().OpenCount();
    });
    worker.join();

    EXPECT_NE(workerName, FConnection.Name());
    EXPECT_EQ(workerRows, 1);
    EXPECT_EQ(openWhileBothRun, 2);
    EXPECT_EQ(FDatabase.Factory().OpenCount(), 1);
    EXPECT_FALSE(QSqlDatabase::contains(workerName));
    // The same thread asking again gets the same connection.
    EXPECT_EQ(FDatabase.Factory().Connection().Name(), FConnection.Name());
}

// The name is copied out of the block because the database and its factory are gone by the time it
// is checked.
TEST(brxTDBConnectionFactory, ConnectionsCloseWithTheFactory)
{
    QString name;
    {
        vtest::TestDatabase database(QStringLiteral("brxSettings"));
        name = database.Connection().Name();
        ASSERT_TRUE(QSqlDatabase::contains(name));
    }
    EXPECT_FALSE(QSqlDatabase::contains(name));
}

TEST(brxTDBConnectionFactory, MissingFileIsNamedAndNeverCreated)
{
    const vtest::TempFolder folder;
    // The path is free and must stay so: opening it reports the file by name and does not create
    // an empty one.
    const QString missing = folder.File(QStringLiteral("Data/brxSettings.fdb"));
    brxTDBMonitor monitor;
    vtest::MonitorRecorder recorder(monitor);
    brxTDBConnectionInfo info;
    info.FDatabase = missing;
    brxTDBConnectionFactory factory(info, monitor);

    brxTDBConnection connection = factory.Connection();
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_TRUE(connection.LastError().contains(missing)) << connection.LastError().toStdString();
    // Read before the helper calls below, so it covers the attempt to connect alone.
    const auto errors = recorder.OfKind(brxTDBMonitorEvent::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].FMessage.contains(missing));

    // Helpers on it fail softly with the same reason.
    EXPECT_EQ(connection.Scalar(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), {}, 5).toInt(), 5);
    // The helper returns its default, and the reason from the failed open is still the one
    // reported.
    EXPECT_EQ(connection.GeneratorValue(QStringLiteral("G"), 1, -3), -3);
    EXPECT_TRUE(connection.LastError().contains(missing));
    EXPECT_FALSE(QFile::exists(missing));
}

// Threads that ask at the same moment, before any of the factory's connections is open, wait
// for the first one's attach: whether it fails or opens, each still gets an answer of its own.
TEST(brxTDBConnectionFactory, ThreadsAttachingAtOnceEachGetTheirConnectionOrTheirError)
{
    const vtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("brxSettings.fdb"));
    brxTDBMonitor monitor;
    brxTDBConnectionInfo info;
    info.FDatabase = path;
    constexpr int Threads = 6;

    // What one thread saw. FOpenCount matters only in the run where the file exists.
    struct TAnswer
    {
        bool FOpen = false;
        QString FError;
        int FOpenCount = 0;
    };
    // Starts the threads together on one factory and returns their answers once all have ended.
    const auto attachAtOnce = [&](brxTDBConnectionFactory &AFactory) {
        // Sized beforehand, so each thread writes to its own element and needs no lock.
        std::vector<TAnswer> answers(Threads);
        // Three meeting points: start releases all threads together, held waits until each has
        // asked for its connection, and counted keeps every connection alive until all have read
        // the count. Without the last one, a thread could end early and lower the count for the
        // others.
        std::barrier start(Threads);
        std::barrier held(Threads);
        std::barrier counted(Threads);
        std::vector<std::thread> threads;
        for (int i = 0; i < Threads; ++i)
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                brxTDBConnection connection = AFactory.Connection();
                answers[size_t(i)] = {connection.IsOpen(), connection.LastError(), 0};
                held.arrive_and_wait(); // every thread holds its connection here
                answers[size_t(i)].FOpenCount = AFactory.OpenCount();
                counted.arrive_and_wait(); // and keeps it until all have counted
            });
        for (std::thread &thread : threads)
            thread.join();
        return answers;
    };

    {
        // The file does not exist yet, so all six threads must come back with an error that names
        // it. A thread left waiting for the first one's attach would hang the join.
        brxTDBConnectionFactory factory(info, monitor);
        for (const TAnswer &answer : attachAtOnce(factory)) {
            EXPECT_FALSE(answer.FOpen);
            EXPECT_TRUE(answer.FError.contains(path)) << answer.FError.toStdString();
        }
    }

    // Now the file is put in place and a fresh factory is used for the same path. The permissions
    // are set because a copy takes over those of its source, which may be read-only.
    ASSERT_TRUE(QFile::copy(vtest::TestDatabase::BuiltPath(QStringLiteral("brxSettings")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    brxTDBConnectionFactory factory(info, monitor);
    for (const TAnswer &answer : attachAtOnce(factory)) {
        EXPECT_TRUE(answer.FOpen) << answer.FError.toStdString();
        // Six threads hold six connections at the same time.
        EXPECT_EQ(answer.FOpenCount, Threads);
    }
    // This thread never asked for a connection, so once the others have ended none is left.
    EXPECT_EQ(factory.OpenCount(), 0);
}

// The file exists but is no database, so the failure comes from opening it and not from the check
// for its presence. The error still has to name the file.
TEST(brxTDBConnectionFactory, UnreadableFileIsAnErrorNotACrash)
{
    const vtest::TempFolder folder;
    const QString junk = folder.Write(QStringLiteral("junk.fdb"), QByteArray(32768, 'x'));
    brxTDBMonitor monitor;
    brxTDBConnectionInfo info;
    info.FDatabase = junk;
    brxTDBConnectionFactory factory(info, monitor);
    brxTDBConnection connection = factory.Connection();
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_TRUE(connection.LastError().contains(junk)) << connection.LastError().toStdString();
}

} // namespace
