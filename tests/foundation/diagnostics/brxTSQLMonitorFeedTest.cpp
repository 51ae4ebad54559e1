/*
 * Feeds monitor events into the SQL monitor feed and checks the texts it makes of them, how it
 * passes them between threads and when it stops listening. A report returns without waiting; its
 * text is kept until the main thread serves events, and what has gathered by then is handed over
 * in one signal. The fixture stores a delivery as a burst and also appends it to one flat list, so
 * grouping and order can be checked separately.
 */
#include "foundation/diagnostics/brxTSQLMonitorFeed.h"

#include "tests/support/WaitFor.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

brxTDBMonitorEvent Statement(const QString &AText, const QVariantList &AParams = {})
{
    brxTDBMonitorEvent event;
    event.FKind = brxTDBMonitorEvent::Statement;
    event.FText = AText;
    event.FParams = AParams;
    return event;
}

class brxTSQLMonitorFeedTest : public ::testing::Test
{
protected:
    brxTSQLMonitorFeedTest()
    {
        // Connected without a receiver object, so the lambda runs in the thread that emits. The
        // two lists have no lock and rely on that being the main thread.
        QObject::connect(FFeed.get(), &brxTSQLMonitorFeed::EntriesArrived, [this](const QStringList &AEntries) {
            FBursts.push_back(AEntries);
            FEntries += AEntries;
        });
    }

    brxTDBMonitor FMonitor;
    // Built after FMonitor, which it listens to. Holding it by pointer lets a test end the feed
    // while the monitor lives on.
    std::unique_ptr<brxTSQLMonitorFeed> FFeed = std::make_unique<brxTSQLMonitorFeed>(FMonitor);
    std::vector<QStringList> FBursts;
    QStringList FEntries;
};

TEST_F(brxTSQLMonitorFeedTest, EventsBecomeTheTextsTheMonitorShows)
{
    brxTDBMonitorEvent error;
    error.FKind = brxTDBMonitorEvent::Error;
    error.FText = QStringLiteral("INSERT INTO PROFILES VALUES (?)");
    error.FMessage = QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint");
    error.FNativeCode = QStringLiteral("-803");
    brxTDBMonitorEvent note;
    note.FKind = brxTDBMonitorEvent::Note;
    note.FText = QStringLiteral("GetProfileValue: Default.Body.Shutter - no table");

    struct Case
    {
        brxTDBMonitorEvent FEvent;
        QString FExpected;
    };
    // An empty expected text means the event is left out of the monitor. That takes the exact
    // upper-case text: the variant with a small select and the one without FROM NATIVES both pass.
    // Parameters follow on a line of their own, with an invalid QVariant written as NULL.
    const Case cases[] = {
        {Statement(QStringLiteral("SELECT * FROM LANGUAGES")), QStringLiteral("SELECT * FROM LANGUAGES")},
        {Statement(QStringLiteral("SELECT * FROM NATIVES WHERE NATIVE_ID = ?"), {7, QVariant()}),
         QStringLiteral("SELECT * FROM NATIVES WHERE NATIVE_ID = ?\nParams: 7, NULL")},
        {Statement(QStringLiteral("SELECT ID, NATIVE, TRANS FROM NATIVES")), QString()},
        {Statement(QStringLiteral("select ID, NATIVE, TRANS FROM NATIVES")),
         QStringLiteral("select ID, NATIVE, TRANS FROM NATIVES")},
        {Statement(QStringLiteral("SELECT ID, NATIVE, TRANS")), QStringLiteral("SELECT ID, NATIVE, TRANS")},
        {error, QStringLiteral("Error: violation of PRIMARY or UNIQUE KEY constraint (-803)\n"
                               "INSERT INTO PROFILES VALUES (?)")},
        {note, QStringLiteral(">>>GetProfileValue: Default.Body.Shutter - no table")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(brxTSQLMonitorFeed::EntryText(c.FEvent), c.FExpected) << c.FEvent.FText.toStdString();
}

TEST_F(brxTSQLMonitorFeedTest, WorkersHandOverWithoutWaitingAndABurstArrivesOnce)
{
    // The main thread serves no events while the workers report: had a report waited for
    // it, the joins below would never return.
    FMonitor.Report(Statement(QStringLiteral("main 1")));
    std::vector<std::thread> workers;
    for (int w = 0; w < 2; ++w) {
        workers.emplace_back([this, w] {
            for (int i = 0; i < 50; ++i)
                FMonitor.Report(Statement(QStringLiteral("worker %1 statement %2").arg(w).arg(i)));
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    // Left out by the feed, so it must not add to the count awaited below.
    FMonitor.Report(Statement(QStringLiteral("SELECT ID, NATIVE, TRANS FROM NATIVES")));
    FMonitor.Report(Statement(QStringLiteral("main 2")));
    EXPECT_TRUE(FEntries.isEmpty()) << "nothing arrives before the main thread runs its events";

    // main 1, two times 50 worker statements and main 2 make 102.
    ASSERT_TRUE(vtest::WaitFor([&] { return FEntries.size() == 102; }));
    // Gives a second delivery, had one been posted, the chance to arrive before the bursts are
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(FBursts.size(), 1u) << "one burst, one delivery";
    EXPECT_EQ(FEntries.constFirst(), QStringLiteral("main 1"));
    EXPECT_EQ(FEntries.constLast(), QStringLiteral("main 2"));
    for (int w = 0; w < 2; ++w) {
        // Each worker's statements keep their order.
        int last = -1;
        // The workers may interleave, so order is checked within one worker. For a lost statement
        // indexOf gives -1, which fails the comparison too.
        for (int i = 0; i < 50; ++i) {
            const int at = static_cast<int>(FEntries.indexOf(QStringLiteral("worker %1 statement %2").arg(w).arg(i)));
            ASSERT_GT(at, last);
            last = at;
        }
    }

    // A report after a delivery has to post a new one; a feed that still took the first for
    // pending would stay silent here.
    FMonitor.Report(Statement(QStringLiteral("later")));
    ASSERT_TRUE(vtest::WaitFor([&] { return FBursts.size() == 2; }));
    EXPECT_EQ(FBursts.back(), QStringList{QStringLiteral("later")});
}

TEST_F(brxTSQLMonitorFeedTest, ListensOnlyWhileItExists)
{
    EXPECT_TRUE(FMonitor.HasListeners());
    FMonitor.Report(Statement(QStringLiteral("queued before the end")));
    // Destroyed with an entry queued but not delivered, so the check at the end also covers a
    // delivery that was under way.
    FFeed.reset();
    EXPECT_FALSE(FMonitor.HasListeners());
    FMonitor.Report(Statement(QStringLiteral("after the end")));
    QCoreApplication::processEvents(); // a delivery still posted died with the feed
    EXPECT_TRUE(FEntries.isEmpty());
}

} // namespace
