#pragma once

#include "camera/stackshot/brxTRailClock.h"

#include <cstdint>

// The simulated rail's carriage: a position counter that travels at a fixed speed, so a
// move takes time on the rail clock and can be stopped part way.
class brxTRailMechanics
{
public:
    static constexpr double DefaultUnitsPerSecond = 2.0;
    // The longest move the carriage takes on, about a day of travel: far beyond any
    // stack, and small enough that its end time stays exact on the rail clock.
    static constexpr double MaxMoveMs = 24.0 * 60 * 60 * 1000;

    // AUnitsPerSecond must be finite and above 0, else std::invalid_argument: a carriage
    // that cannot travel has no time for a move to take.
    explicit brxTRailMechanics(const brxTRailClock &AClock, double AUnitsPerSecond = DefaultUnitsPerSecond);

    // Where the carriage is now.
    float Position() const;
    bool Moving() const;

    // Starts a move from where the carriage is: direction 0 towards higher positions,
    // anything else towards lower ones. A distance that is not a number, or one longer
    // than MaxMoveMs of travel, is refused (false) and the carriage stays as it was.
    bool Move(int ADirection, float ADistance);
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
