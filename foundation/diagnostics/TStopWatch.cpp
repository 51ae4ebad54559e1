/*
 * Takes a counter reading at Start and another at Stop, and turns their difference into
 * milliseconds by the counter's frequency. While the watch runs, a fresh reading stands in for the
 * second.
 */
#include "foundation/diagnostics/TStopWatch.h"

#include <chrono>

TStopWatch::TCounter TStopWatch::SystemCounter()
{
    return TCounter{[] {
                        return static_cast<qint64>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
                    },
                    1000000000, true};
}

// A frequency of 0 or less becomes 1, since ElapsedMilliseconds divides by it.
TStopWatch::TStopWatch(bool AStartOnCreate, TCounter ACounter)
    : FRead(std::move(ACounter.FRead)), fFrequency(ACounter.FFrequency > 0 ? ACounter.FFrequency : 1),
      fIsHighResolution(ACounter.FHighResolution)
{
    if (AStartOnCreate)
        Start();
}

void TStopWatch::Start()
{
    fStartCount = FRead();
    fStopCount = fStartCount;
    fIsRunning = true;
}

void TStopWatch::Stop()
{
    if (!fIsRunning)
        return;
    fStopCount = FRead();
    fIsRunning = false;
}

qint64 TStopWatch::ElapsedMilliseconds() const
{
    // At a frequency of 1000000000, 2500000000 counts give 2 * 1000 + 500, so 2500; part
    // milliseconds are dropped.
    const qint64 counts = (fIsRunning ? FRead() : fStopCount) - fStartCount;
    // Split so that counts * 1000 cannot overflow on a nanosecond counter.
    return counts / fFrequency * 1000 + counts % fFrequency * 1000 / fFrequency;
}
