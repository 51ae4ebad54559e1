/*
 * Drives the stopwatch with counters moved by hand, so that elapsed times are exact and no test
 * has to sleep. The last test reads the real system counter and checks its resolution, its
 * frequency and that it does not run backwards.
 */
#include "FakeCounter.h"

#include "foundation/diagnostics/TStopWatch.h"

#include <gtest/gtest.h>

namespace {

TEST(TStopWatch, MeasuresBetweenStartAndStop)
{
    FakeCounter counter;
    TStopWatch watch(false, counter.Counter());
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);

    watch.Start();
    counter.Advance(40);
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 40) << "a running watch reads up to now";
    counter.Advance(2);
    watch.Stop();
    counter.Advance(500);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 42) << "a stopped watch keeps its interval";
    watch.Stop();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 42) << "stopping again moves nothing";
}

TEST(TStopWatch, StartsOnCreateWhenAsked)
{
    FakeCounter counter;
    // The counter already stands at 1000 when the watch is made; a watch measuring from zero would
    // read 1007.
    counter.Advance(1000);
    TStopWatch watch(true, counter.Counter());
    EXPECT_TRUE(watch.IsRunning());
    counter.Advance(7);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 7);
}

TEST(TStopWatch, ConvertsCountsToWholeMilliseconds)
{
    // A nanosecond counter of many days must not overflow, and fractions are cut off.
    auto now = std::make_shared<qint64>(0);
    TStopWatch watch(false, TStopWatch::TCounter{[now] { return *now; }, 1000000000, true});
    watch.Start();
    *now = 1999999; // 1.999999 ms
    watch.Stop();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1);

    // Starting again drops the earlier interval. 200 days are 1.728e16 counts; multiplied by 1000
    // before the division they would pass the qint64 limit of about 9.22e18.
    watch.Start();
    *now += qint64{200} * 24 * 3600 * 1000000000; // 200 days
    watch.Stop();
    EXPECT_EQ(watch.ElapsedMilliseconds(), qint64{200} * 24 * 3600 * 1000);
}

TEST(TStopWatch, SystemCounterIsMonotonic)
{
    const TStopWatch::TCounter counter = TStopWatch::SystemCounter();
    EXPECT_TRUE(counter.FHighResolution);
    EXPECT_EQ(counter.FFrequency, 1000000000);
    const qint64 first = counter.FRead();
    EXPECT_GE(counter.FRead(), first);
}

} // namespace
