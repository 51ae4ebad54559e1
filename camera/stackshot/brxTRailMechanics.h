#pragma once

#include "camera/stackshot/brxTRailClock.h"

#include <cstdint>

// The simulated rail's carriage: a position counter that travels at a fixed speed, so a
// move takes time on the rail clock and can be stopped part way.
class brxTRailMechanics
{
public:
    static constexpr double DefaultUnitsPerSecond = 2.0;

    explicit brxTRailMechanics(const brxTRailClock &AClock, double AUnitsPerSecond = DefaultUnitsPerSecond);

    // Where the carriage is now.
    float Position() const;
    bool Moving() const;

    // Starts a move from where the carriage is: direction 0 towards higher positions,
    // anything else towards lower ones.
    void Move(int ADirection, float ADistance);
    void Stop();
    // Stops and makes the present place position 0.
    void SetZero();

private:
    const brxTRailClock &FClock;
    double FUnitsPerSecond;
    float FFrom = 0.0f;
    float FTo = 0.0f;
    std::int64_t FStartMs = 0;
    std::int64_t FEndMs = 0;
};
