#pragma once

#include "camera/core/brxTCamClock.h"
#include "camera/core/brxTSystemCamClock.h"
#include "camera/stackshot/brxTRailClock.h"

#include <atomic>
#include <chrono>
#include <cstdint>

// Driver time that passes only when the driver waits or the test moves it. The camera
// thread reads the same time line, real time plus every stepped millisecond: a wait of
// the driver's that takes no real time still lets its event polls fall due, so the
// camera's events reach the driver between the same commands as they would live.
class brxTSteppedClock final : public brxTRailClock, public brxTCamClock
{
public:
    std::int64_t NowMs() const override { return FNow.load(); }
    void SleepMs(int AMs) override { FNow += AMs; }
    void Advance(int AMs) { FNow += AMs; }

    double Now() const override { return FReal.Now() + double(Stepped().count()) / MsPerDay; }
    std::chrono::nanoseconds Monotonic() const override { return FReal.Monotonic() + Stepped(); }

private:
    static constexpr std::int64_t Start = 1000;
    static constexpr double MsPerDay = 86400000.0;

    std::chrono::milliseconds Stepped() const { return std::chrono::milliseconds(FNow.load() - Start); }

    std::atomic<std::int64_t> FNow{Start};
    brxTSystemCamClock FReal;
};
