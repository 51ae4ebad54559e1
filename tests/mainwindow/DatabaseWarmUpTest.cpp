// The database engine's warm-up at start: a worker attaches while the window is built,
// holds the database until the warm-up goes, and leaves the program's SQL monitor alone.

#include "mainwindow/program/brxTDatabaseWarmUp.h"
#include "platform/db/brxTDBMonitor.h"
#include "tests/support/WaitFor.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// User attachments to the database, this thread's own included.
int Attachments(brxTDBConnection &AConnection)
{
    return AConnection.Scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"), {}, -1)
        .toInt();
}

TEST(DatabaseWarmUp, WorkerHoldsTheDatabaseBesideTheMainThreadUntilItGoes)
{
    vtest::TestDatabase database(QStringLiteral("brxTranslation"));
    brxTDBConnection connection = database.Connection();
    ASSERT_TRUE(connection.IsOpen()) << connection.LastError().toStdString();
    ASSERT_EQ(Attachments(connection), 1);
    {
        const brxTDatabaseWarmUp warmUp(database.Path());
        EXPECT_TRUE(vtest::WaitFor([&connection] { return Attachments(connection) == 2; }));
    }
    EXPECT_EQ(Attachments(connection), 1) << "detached when the warm-up went";
}

TEST(DatabaseWarmUp, MissingFileEndsQuietly)
{
    int events = 0;
    const int id = brxTDBMonitor::Global().Subscribe([&events](const brxTDBMonitorEvent &) { ++events; });
    {
        const brxTDatabaseWarmUp warmUp(QStringLiteral("/nonexistent/brxTranslation.fdb"));
    }
    brxTDBMonitor::Global().Unsubscribe(id);
    EXPECT_EQ(events, 0) << "the main thread's own attach reports a missing database";
}

} // namespace
