#pragma once

#include <cstdint>

// Time for the rail: its waits and a moving carriage read it, so tests can run whole
// moves and time-outs without sleeping.
class brxTRailClock
{
public:
    virtual ~brxTRailClock() = default;
    // Milliseconds on a steady scale; only differences mean anything.
    virtual std::int64_t NowMs() const = 0;
    virtual void SleepMs(int AMs) = 0;
};

// The real passage of time.
class brxTRailSystemClock final : public brxTRailClock
{
public:
    std::int64_t NowMs() const override;
    void SleepMs(int AMs) override;
};
