#pragma once

#include "foundation/diagnostics/TStopWatch.h"
#include "foundation/diagnostics/brxTPerformanceSink.h"

#include <QHash>
#include <QString>

#include <vector>

class brxTPerformanceOutput;

// Named timing counters. Each Tick charges the time since the previous tick to its test
// and item, so a test's first item marks its starting point and the items after it say
// how long each step took and how often it ran. Counters record only while enabled; the
// main window creates them disabled. Test and item names compare without regard to case.
// Main thread only.
class brxTPerformance
{
public:
    explicit brxTPerformance(TStopWatch::TCounter ACounter = TStopWatch::SystemCounter());

    // The program's counters; brxPerformance() is null before CreateGlobal and after
    // DestroyGlobal.
    static brxTPerformance *CreateGlobal();
    static void DestroyGlobal();

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue) { FEnabled = AValue; }
    // The window the dumps go to; null while none is open.
    void SetOutput(brxTPerformanceOutput *AOutput) { FOutput = AOutput; }
    brxTPerformanceOutput *Output() const { return FOutput; }

    void Tick(const QString &ATest, const QString &AItem);
    // Writes every item of the test but its first, in the order they were first ticked,
    // then an empty line. Only while enabled, only for a known test.
    void Dump(const QString &ATest);
    // Dumps every test in the order of their first tick.
    void DumpAll();
    void Clear(const QString &ATest);

    // What an item has gathered; null for an unknown test or item.
    const brxTPerformanceSink *Sink(const QString &ATest, const QString &AItem) const;
    int TestCount() const { return static_cast<int>(FTests.size()); }

    // The line a dump writes for one item.
    static QString DumpLine(const QString &ATest, const QString &AItem, qint64 AElapsed, qint32 AHits);

private:
    struct Item
    {
        QString FName;
        brxTPerformanceSink FSink;
    };
    struct Test
    {
        QString FName;
        std::vector<Item> FItems;
        QHash<QString, int> FIndex; // folded item name -> position
    };

    static QString Key(const QString &AName) { return AName.toCaseFolded(); }
    const Test *FindTest(const QString &AName) const;
    void DumpTest(const Test &ATest);
    void Reindex();

    bool FEnabled = false;
    std::vector<Test> FTests;
    QHash<QString, int> FIndex; // folded test name -> position
    TStopWatch FStopwatch;
    brxTPerformanceOutput *FOutput = nullptr;
};

// The global counters; null while none exist.
brxTPerformance *brxPerformance();
