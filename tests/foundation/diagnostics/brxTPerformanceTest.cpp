/*
 * Checks the tick counters against a clock moved by hand. A tick adds a hit to the item it names
 * and charges it with the time since the previous tick; a dump then turns the items into lines for
 * the output that is set. The fixture joins the clock, the counters and a recording output but
 * leaves the counters disabled, so a test has to enable them before a tick counts. The last test
 * covers the global instance without the fixture.
 */
#include "FakeCounter.h"

#include "foundation/diagnostics/brxTPerformance.h"
#include "foundation/diagnostics/brxTPerformanceOutput.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records the dump as the performance window would show it.
class RecordingOutput : public brxTPerformanceOutput
{
public:
    // Goes through the real DumpLine, so the expected texts below check its format as well.
    void Add(const QString &ATest, const QString &AItem, qint64 AElapsed, qint32 AHits) override
    {
        FLines << brxTPerformance::DumpLine(ATest, AItem, AElapsed, AHits);
    }
    void LineBreak() override { FLines << QString(); }

    QStringList FLines;
};

class brxTPerformanceTest : public ::testing::Test
{
protected:
    // The body runs after the members are built, so FOutput exists here although it is declared
    // last.
    brxTPerformanceTest() { FCounters.SetOutput(&FOutput); }

    FakeCounter FCounter;
    // Takes its time from FCounter, which therefore has to be declared before it.
    brxTPerformance FCounters{FCounter.Counter()};
    RecordingOutput FOutput;
};

TEST_F(brxTPerformanceTest, EachTickChargesTheTimeSinceThePreviousOne)
{
    FCounters.SetEnabled(true);
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("Start"));
    FCounter.Advance(30);
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("Sort"));
    FCounter.Advance(12);
    FCounters.Tick(QStringLiteral("build"), QStringLiteral("Write")); // names compare without case
    FCounter.Advance(5);
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("SORT"));

    // build and Build are one test, so the count stays at 1.
    EXPECT_EQ(FCounters.TestCount(), 1);
    const brxTPerformanceSink *start = FCounters.Sink(QStringLiteral("Build"), QStringLiteral("Start"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->FHits, 1);
    EXPECT_EQ(start->FElapsed, 0) << "the first item is the starting point";
    const brxTPerformanceSink *sort = FCounters.Sink(QStringLiteral("BUILD"), QStringLiteral("sort"));
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->FHits, 2);
    // 30 for the first Sort plus 5 for SORT; the 12 between them went to Write.
    EXPECT_EQ(sort->FElapsed, 35);

    FCounters.Dump(QStringLiteral("Build"));
    // The spelling of the first tick is kept, Sort rather than SORT, and the starting item is left
    // out. The empty line closes the block of the test.
    EXPECT_EQ(FOutput.FLines, (QStringList{QStringLiteral("Build: Sort=2 hits, 35ms"),
                                           QStringLiteral("Build: Write=1 hits, 12ms"), QString()}));
}

TEST_F(brxTPerformanceTest, ATestTickedOnceDumpsOnlyItsEmptyLine)
{
    FCounters.SetEnabled(true);
    FCounters.Tick(QStringLiteral("Refresh"), QStringLiteral("Begin"));
    FCounters.Dump(QStringLiteral("Refresh"));
    EXPECT_EQ(FOutput.FLines, QStringList{QString()});
    FCounters.Dump(QStringLiteral("Unknown"));
    EXPECT_EQ(FOutput.FLines.size(), 1) << "an unknown test dumps nothing";
}

TEST_F(brxTPerformanceTest, DisabledCountersRecordAndDumpNothing)
{
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("Start"));
    FCounter.Advance(10);
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("Sort"));
    // While the counters are off, a tick does not even create an entry for its test.
    EXPECT_EQ(FCounters.TestCount(), 0);
    EXPECT_EQ(FCounters.Sink(QStringLiteral("Build"), QStringLiteral("Sort")), nullptr);

    // Recorded while enabled, then dumped while disabled.
    FCounters.SetEnabled(true);
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("Start"));
    FCounter.Advance(10);
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("Sort"));
    // Switching off stops the output as well: the Sort item is recorded by now and would otherwise
    // give a line.
    FCounters.SetEnabled(false);
    FCounters.Dump(QStringLiteral("Build"));
    FCounters.DumpAll();
    EXPECT_TRUE(FOutput.FLines.isEmpty());
}

TEST_F(brxTPerformanceTest, TimeWhileDisabledIsChargedToNoOne)
{
    FCounters.SetEnabled(true);
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("Start"));
    FCounters.SetEnabled(false);
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("Ignored"));
    FCounter.Advance(1000);
    FCounters.SetEnabled(true);
    // This Sort begins a new measurement: it counts as a hit but is not charged with the 1000 ms
    // gone by. The next one adds 3, so the item ends with two hits and 3 ms.
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("Sort"));
    FCounter.Advance(3);
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("Sort"));
    const brxTPerformanceSink *sort = FCounters.Sink(QStringLiteral("Build"), QStringLiteral("Sort"));
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->FHits, 2);
    EXPECT_EQ(sort->FElapsed, 3);
}

TEST_F(brxTPerformanceTest, DumpAllFollowsTheOrderOfFirstTicksAndClearForgetsATest)
{
    FCounters.SetEnabled(true);
    // Zeta is ticked first although Alpha sorts before it, so a dump in alphabetical order would
    // be noticed.
    for (const char *test : {"Zeta", "Alpha"}) {
        FCounters.Tick(QLatin1String(test), QStringLiteral("Start"));
        FCounter.Advance(4);
        FCounters.Tick(QLatin1String(test), QStringLiteral("Step"));
    }
    FCounters.DumpAll();
    EXPECT_EQ(FOutput.FLines,
              (QStringList{QStringLiteral("Zeta: Step=1 hits, 4ms"), QString(),
                           QStringLiteral("Alpha: Step=1 hits, 4ms"), QString()}));

    // Clear finds the test without regard to case and leaves the items of Alpha alone.
    FCounters.Clear(QStringLiteral("ZETA"));
    EXPECT_EQ(FCounters.TestCount(), 1);
    EXPECT_EQ(FCounters.Sink(QStringLiteral("Zeta"), QStringLiteral("Step")), nullptr);
    ASSERT_NE(FCounters.Sink(QStringLiteral("Alpha"), QStringLiteral("Step")), nullptr);
    // Emptied so that the second dump is compared by itself.
    FOutput.FLines.clear();
    FCounters.DumpAll();
    EXPECT_EQ(FOutput.FLines, (QStringList{QStringLiteral("Alpha: Step=1 hits, 4ms"), QString()}));
}

TEST_F(brxTPerformanceTest, WithoutAWindowADumpGoesNowhere)
{
    FCounters.SetEnabled(true);
    // Replaces the output set by the fixture. Start and Step would give a line, so the empty
    // record shows that the old output is no longer reached.
    FCounters.SetOutput(nullptr);
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("Start"));
    FCounters.Tick(QStringLiteral("Build"), QStringLiteral("Step"));
    FCounters.DumpAll();
    EXPECT_TRUE(FOutput.FLines.isEmpty());
}

TEST(brxTPerformanceGlobal, ExistsBetweenCreateAndDestroyAndStartsDisabled)
{
    // Expects no instance left over, so a test that creates the global counters has to destroy
    // them again.
    EXPECT_EQ(brxPerformance(), nullptr);
    brxTPerformance *counters = brxTPerformance::CreateGlobal();
    EXPECT_EQ(brxPerformance(), counters);
    EXPECT_FALSE(counters->Enabled());
    brxTPerformance::DestroyGlobal();
    EXPECT_EQ(brxPerformance(), nullptr);
}

} // namespace
