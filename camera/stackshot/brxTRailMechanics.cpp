/*
 * Works out a carriage's position on demand from a start place, an end place and two clock times;
 * nothing runs in the background. A move only records these four values, and reading the position
 * interpolates between them.
 */
#include "camera/stackshot/brxTRailMechanics.h"

#include <cmath>
#include <stdexcept>

brxTRailMechanics::brxTRailMechanics(const brxTRailClock &AClock, double AUnitsPerSecond)
    : FClock(AClock), FUnitsPerSecond(AUnitsPerSecond)
{
    if (!std::isfinite(AUnitsPerSecond) || AUnitsPerSecond <= 0.0)
        throw std::invalid_argument("the rail carriage needs a finite speed above 0");
    FStartMs = FEndMs = FClock.NowMs();
}

float brxTRailMechanics::Position() const
{
    const std::int64_t now = FClock.NowMs();
    if (now >= FEndMs)
        return FTo;
    const double done = static_cast<double>(now - FStartMs) / static_cast<double>(FEndMs - FStartMs);
    return static_cast<float>(FFrom + (FTo - FFrom) * done);
}

bool brxTRailMechanics::Moving() const
{
    return FClock.NowMs() < FEndMs;
}

bool brxTRailMechanics::Move(int ADirection, float ADistance)
{
    const float distance = std::fabs(ADistance);
    // Checked in double before anything becomes a whole number of milliseconds: a NaN or
    // an endless travel time has no integer value.
    const double travelMs = std::ceil(static_cast<double>(distance) / FUnitsPerSecond * 1000.0);
    if (!(travelMs <= MaxMoveMs))
        return false;
    // Taken before a field changes, so a move begun during another starts part way along it.
    const float from = Position();
    const float to = ADirection == 0 ? from + distance : from - distance;
    if (!std::isfinite(to))
        return false;
    FFrom = from;
    FTo = to;
    FStartMs = FClock.NowMs();
    FEndMs = FStartMs + static_cast<std::int64_t>(travelMs);
    return true;
}

void brxTRailMechanics::Stop()
{
    // Position depends on the two times, so it is read before they collapse; the other order would
    // jump to the move's end.
    FFrom = FTo = Position();
    FStartMs = FEndMs = FClock.NowMs();
}

void brxTRailMechanics::SetZero()
{
    Stop();
    FFrom = FTo = 0.0f;
}
