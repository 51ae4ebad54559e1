/*
 * Checks that work done under a brxTDBTransaction is kept only after Commit, and that leaving the
 * scope without it rolls the work back. The fixture opens one connection and creates the NOTE
 * table on it. The transactions use that same connection, so Insert and Count run inside whichever
 * transaction is active. The transaction steps also reach the monitor as events, which lets a test
 * read them back in order.
 */
#include "platform/db/brxTDBTransaction.h"
#include "tests/platform/db/DBTestSupport.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class DBTransactionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FConnection.IsOpen()) << FConnection.LastError().toStdString();
        ASSERT_TRUE(
            FConnection.Execute(QStringLiteral("CREATE TABLE NOTE (ID INTEGER NOT NULL PRIMARY KEY)")));
    }
    // Gives -1 when the query fails, so that a failure cannot pass for an empty table.
    int Count() { return FConnection.Scalar(QStringLiteral("SELECT COUNT(*) FROM NOTE"), {}, -1).toInt(); }
    bool Insert(int AId)
    {
        return FConnection.ExecuteRows(QStringLiteral("INSERT INTO NOTE (ID) VALUES (?)"), {AId}) == 1;
    }

    // The order of these members matters: the database takes the monitor and the connection comes
    // from the database, so each is built before the next and destroyed after it.
    brxTDBMonitor FMonitor;
    vtest::TestDatabase FDatabase{QStringLiteral("brxSettings"), FMonitor};
    brxTDBConnection FConnection = FDatabase.Connection();
};

TEST_F(DBTransactionTest, RolledBackUnlessCommitted)
{
    {
        brxTDBTransaction transaction(FConnection);
        ASSERT_TRUE(transaction.IsActive());
        ASSERT_TRUE(Insert(1));
        ASSERT_TRUE(Insert(2));
        // Both rows are visible on this connection before any commit; they vanish when the scope
        // ends.
        EXPECT_EQ(Count(), 2);
    }
    EXPECT_EQ(Count(), 0);

    {
        brxTDBTransaction transaction(FConnection);
        ASSERT_TRUE(Insert(3));
        EXPECT_TRUE(transaction.Commit());
        EXPECT_FALSE(transaction.IsActive());
        // A second Commit returns false because the first ended the transaction. The destructor
        // then has nothing to undo, and the count stays 1.
        EXPECT_FALSE(transaction.Commit());
    }
    EXPECT_EQ(Count(), 1);
}

TEST_F(DBTransactionTest, StatementsWorkInConsecutiveTransactions)
{
    for (int id = 1; id <= 3; ++id) {
        brxTDBTransaction transaction(FConnection);
        ASSERT_TRUE(Insert(id)) << FConnection.LastError().toStdString();
        ASSERT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(Count(), 3);
}

TEST_F(DBTransactionTest, MonitorSeesTheTransactionSteps)
{
    vtest::MonitorRecorder recorder(FMonitor);
    {
        brxTDBTransaction first(FConnection);
        first.Commit();
    }
    {
        brxTDBTransaction second(FConnection);
    }
    QStringList texts;
    for (const auto &event : recorder.Events())
        texts << event.FText;
    // No ROLLBACK follows the first COMMIT, so the destructor acts only on a transaction that is
    // still active.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("START TRANSACTION"), QStringLiteral("COMMIT"),
                                  QStringLiteral("START TRANSACTION"), QStringLiteral("ROLLBACK")}));
}

TEST(brxTDBTransaction, OnAConnectionThatIsNotOpenItNeverStarts)
{
    brxTDBMonitor monitor;
    vtest::MonitorRecorder recorder(monitor);
    brxTDBConnectionInfo info;
    info.FDatabase = QStringLiteral("/nonexistent/brxBatch.fdb");
    brxTDBConnectionFactory factory(info, monitor);
    brxTDBConnection connection = factory.Connection();
    brxTDBTransaction transaction(connection);
    EXPECT_FALSE(transaction.IsActive());
    EXPECT_FALSE(transaction.Commit());
    EXPECT_GE(recorder.OfKind(brxTDBMonitorEvent::Error).size(), 2); // the attach and the start
}

} // namespace
