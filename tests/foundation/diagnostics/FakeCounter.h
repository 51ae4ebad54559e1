#pragma once

#include "foundation/diagnostics/TStopWatch.h"

#include <memory>

// A stopwatch counter that moves only when the test says so: 1000 counts a second.
struct FakeCounter
{
    std::shared_ptr<qint64> FNow = std::make_shared<qint64>(0);

    TStopWatch::TCounter Counter() const
    {
        return TStopWatch::TCounter{[now = FNow] { return *now; }, 1000, true};
    }
    void Advance(qint64 AMs) const { *FNow += AMs; }
};
