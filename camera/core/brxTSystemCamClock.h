#pragma once

#include "camera/core/brxTCamClock.h"

// The real clocks: local time and std::chrono::steady_clock.
class brxTSystemCamClock final : public brxTCamClock
{
public:
    double Now() const override;
    std::chrono::nanoseconds Monotonic() const override;
};
