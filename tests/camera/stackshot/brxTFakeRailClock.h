#pragma once

#include "camera/stackshot/brxTRailClock.h"

#include <cstdint>
#include <vector>

// Rail time that passes only when the code under test waits; every wait is kept, in order.
class brxTFakeRailClock final : public brxTRailClock
{
public:
    explicit brxTFakeRailClock(std::int64_t AStartMs = 0) : FNow(AStartMs) {}

    std::int64_t NowMs() const override { return FNow; }
    void SleepMs(int AMs) override
    {
        FNow += AMs;
        FSleeps.push_back(AMs);
    }

    std::int64_t FNow;
    std::vector<int> FSleeps;
};
