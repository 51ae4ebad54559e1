/*
 * Drives a brxTDBMonitor and checks what its subscribers receive. One test sends statements and an
 * error through a connection on a test database and reads them back from a recorder; the others
 * subscribe plain lambdas and send notes by hand. Subscribe returns an id, and Unsubscribe needs
 * that id to end the subscription. Events are expected in the order they were raised.
 */
#include "platform/db/brxTDBMonitor.h"
#include "tests/platform/db/DBTestSupport.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(brxTDBMonitor, SeesEveryStatementAndEveryError)
{
    brxTDBMonitor monitor;
    vtest::TestDatabase database(QStringLiteral("brxTranslation"), monitor);
    brxTDBConnection connection = database.Connection();
    ASSERT_TRUE(connection.IsOpen());

    // The recorder is created after the connection is open, so nothing raised by the opening can
    // shift the indexes checked below.
    vtest::MonitorRecorder recorder(monitor);
    const QString good = QStringLiteral("SELECT CAST(? AS INTEGER) FROM RDB$DATABASE");
    const QString bad = QStringLiteral("SELECT * FROM MISSING_TABLE WHERE ID = ?");
    EXPECT_EQ(connection.Scalar(good, {41}).toInt(), 41);
    connection.Scalar(bad, {42});
    monitor.Note(QStringLiteral("GetKeyValStr: Default.Key - failed"));

    const auto events = recorder.Events();
    // Three calls give four events: the good statement gives one, the bad one gives a Statement
    // and then an Error, and the note comes last.
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0].FKind, brxTDBMonitorEvent::Statement);
    EXPECT_EQ(events[0].FText, good);
    EXPECT_EQ(events[0].FParams, QVariantList{41});
    EXPECT_EQ(events[0].FConnection, connection.Name());
    EXPECT_EQ(events[1].FKind, brxTDBMonitorEvent::Statement);
    EXPECT_EQ(events[1].FText, bad);
    EXPECT_EQ(events[2].FKind, brxTDBMonitorEvent::Error);
    EXPECT_EQ(events[2].FText, bad);
    EXPECT_EQ(events[2].FParams, QVariantList{42});
    EXPECT_TRUE(events[2].FMessage.contains(QStringLiteral("MISSING_TABLE")))
        << events[2].FMessage.toStdString();
    EXPECT_EQ(events[3].FKind, brxTDBMonitorEvent::Note);
    EXPECT_EQ(events[3].FText, QStringLiteral("GetKeyValStr: Default.Key - failed"));
}

TEST(brxTDBMonitor, UnsubscribedListenersHearNothingMore)
{
    brxTDBMonitor monitor;
    EXPECT_FALSE(monitor.HasListeners());
    int first = 0;
    int second = 0;
    const int firstId = monitor.Subscribe([&](const brxTDBMonitorEvent &) { ++first; });
    const int secondId = monitor.Subscribe([&](const brxTDBMonitorEvent &) { ++second; });
    EXPECT_NE(firstId, secondId);
    monitor.Note(QStringLiteral("one"));
    monitor.Unsubscribe(firstId);
    monitor.Note(QStringLiteral("two"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    monitor.Unsubscribe(secondId);
    EXPECT_FALSE(monitor.HasListeners());
    monitor.Note(QStringLiteral("three"));
    EXPECT_EQ(second, 2);
}

TEST(brxTDBMonitor, AListenerMayUnsubscribeAnotherWhileBeingCalled)
{
    brxTDBMonitor monitor;
    int laterId = 0;
    int laterCalls = 0;
    // laterId is captured by reference because the second id does not exist yet; by the time Note
    // runs, it holds the real one.
    const int firstId = monitor.Subscribe([&](const brxTDBMonitorEvent &) { monitor.Unsubscribe(laterId); });
    laterId = monitor.Subscribe([&](const brxTDBMonitorEvent &) { ++laterCalls; });
    monitor.Note(QStringLiteral("x"));
    // Zero calls means that a removal counts at once, even for the delivery already in progress.
    EXPECT_EQ(laterCalls, 0);
    monitor.Unsubscribe(firstId);
    EXPECT_FALSE(monitor.HasListeners());
}

} // namespace
