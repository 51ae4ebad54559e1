#pragma once

#include "camera/core/brxTCamClock.h"

#include <atomic>

// A clock that moves only when a test says so. Advance moves both clocks; SetNow moves
// the wall clock alone, as a user or a time server changing the system time would.
class brxTFakeCamClock final : public brxTCamClock
{
public:
    static constexpr double StartDate = 45000.5; // 2023-03-15 12:00

    double Now() const override { return FNow.load(); }
    std::chrono::nanoseconds Monotonic() const override
    {
        return std::chrono::nanoseconds(FMonotonicNs.load());
    }

    void Advance(std::chrono::milliseconds AStep);
    void SetNow(double ADate) { FNow = ADate; }

private:
    std::atomic<double> FNow{StartDate};
    std::atomic<long long> FMonotonicNs{1'000'000'000}; // non-zero: 0 means "not stamped"
};
