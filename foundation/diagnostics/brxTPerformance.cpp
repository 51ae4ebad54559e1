/*
 * Counts hits and adds up elapsed milliseconds per named item, grouped into tests. Tick stops one
 * shared stopwatch, charges the time since the tick before to the named item and restarts the
 * watch. FTests holds the tests in order of first use and FIndex maps their keys to positions, so
 * the two must change together. The dumps send the totals to FOutput, if one is set.
 */
#include "foundation/diagnostics/brxTPerformance.h"

#include "foundation/diagnostics/brxTPerformanceOutput.h"

#include <memory>

namespace {
std::unique_ptr<brxTPerformance> GlobalPerformance;
} // namespace

brxTPerformance *brxPerformance()
{
    return GlobalPerformance.get();
}

brxTPerformance *brxTPerformance::CreateGlobal()
{
    // A second call replaces the instance, so pointers from before it become invalid.
    GlobalPerformance = std::make_unique<brxTPerformance>();
    return GlobalPerformance.get();
}

void brxTPerformance::DestroyGlobal()
{
    // The global is emptied before the object dies, so brxPerformance already gives null while its
    // destructor runs.
    std::unique_ptr<brxTPerformance> counters = std::move(GlobalPerformance);
}

brxTPerformance::brxTPerformance(TStopWatch::TCounter ACounter) : FStopwatch(false, std::move(ACounter)) {}

// Ticks of a new test at 0, 30 and 50 ms naming begin, read, read leave begin with 1 hit and 0 ms,
// and read with 2 hits and 50 ms.
void brxTPerformance::Tick(const QString &ATest, const QString &AItem)
{
    // Time is charged only from a tick that restarted the watch: after a disabled tick
    // (or before the first) the watch holds no interval worth charging.
    const bool measuring = FStopwatch.IsRunning();
    FStopwatch.Stop();
    if (!FEnabled)
        return;
    const qint64 elapsed = measuring ? FStopwatch.ElapsedMilliseconds() : 0;
    const auto found = FIndex.constFind(Key(ATest));
    if (found == FIndex.cend()) {
        // A new test starts at its first tick, so the time before it is charged to nothing.
        Test test{ATest, {Item{AItem, brxTPerformanceSink{1, 0}}}, {{Key(AItem), 0}}};
        FIndex.insert(Key(ATest), static_cast<int>(FTests.size()));
        FTests.push_back(std::move(test));
    } else {
        Test &test = FTests[static_cast<std::size_t>(*found)];
        const auto item = test.FIndex.constFind(Key(AItem));
        if (item == test.FIndex.cend()) {
            test.FIndex.insert(Key(AItem), static_cast<int>(test.FItems.size()));
            test.FItems.push_back(Item{AItem, brxTPerformanceSink{1, elapsed}});
        } else {
            brxTPerformanceSink &sink = test.FItems[static_cast<std::size_t>(*item)].FSink;
            ++sink.FHits;
            sink.FElapsed += elapsed;
        }
    }
    // Restarted last, so the bookkeeping above is not charged to the next item.
    FStopwatch.Start();
}

// Returns a pointer into FTests, or null for an unknown name; a Tick that adds a test or a Clear
// may invalidate it.
const brxTPerformance::Test *brxTPerformance::FindTest(const QString &AName) const
{
    const auto found = FIndex.constFind(Key(AName));
    return found == FIndex.cend() ? nullptr : &FTests[static_cast<std::size_t>(*found)];
}

void brxTPerformance::Dump(const QString &ATest)
{
    if (!FEnabled)
        return;
    if (const Test *test = FindTest(ATest))
        DumpTest(*test);
}

void brxTPerformance::DumpAll()
{
    if (!FEnabled)
        return;
    for (const Test &test : FTests)
        DumpTest(test);
}

void brxTPerformance::DumpTest(const Test &ATest)
{
    if (!FOutput)
        return;
    // The first item is the starting point; it carries no time of its own.
    for (std::size_t i = 1; i < ATest.FItems.size(); ++i) {
        const Item &item = ATest.FItems[i];
        FOutput->Add(ATest.FName, item.FName, item.FSink.FElapsed, item.FSink.FHits);
    }
    FOutput->LineBreak();
}

void brxTPerformance::Clear(const QString &ATest)
{
    const auto found = FIndex.constFind(Key(ATest));
    if (found == FIndex.cend())
        return;
    FTests.erase(FTests.begin() + *found);
    // Tests behind the erased one move down a place: clearing the first of three turns positions 1
    // and 2 into 0 and 1.
    Reindex();
}

void brxTPerformance::Reindex()
{
    FIndex.clear();
    for (std::size_t i = 0; i < FTests.size(); ++i)
        FIndex.insert(Key(FTests[i].FName), static_cast<int>(i));
}

const brxTPerformanceSink *brxTPerformance::Sink(const QString &ATest, const QString &AItem) const
{
    const Test *test = FindTest(ATest);
    if (!test)
        return nullptr;
    const auto item = test->FIndex.constFind(Key(AItem));
    return item == test->FIndex.cend() ? nullptr : &test->FItems[static_cast<std::size_t>(*item)].FSink;
}

QString brxTPerformance::DumpLine(const QString &ATest, const QString &AItem, qint64 AElapsed, qint32 AHits)
{
    return ATest + QStringLiteral(": ") + AItem + QLatin1Char('=') + QString::number(AHits) +
           QStringLiteral(" hits, ") + QString::number(AElapsed) + QStringLiteral("ms");
}
