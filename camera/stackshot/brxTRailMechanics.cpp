#include "camera/stackshot/brxTRailMechanics.h"

#include <cmath>

brxTRailMechanics::brxTRailMechanics(const brxTRailClock &AClock, double AUnitsPerSecond)
    : FClock(AClock), FUnitsPerSecond(AUnitsPerSecond)
{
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

void brxTRailMechanics::Move(int ADirection, float ADistance)
{
    const float distance = std::fabs(ADistance);
    FFrom = Position();
    FTo = ADirection == 0 ? FFrom + distance : FFrom - distance;
    FStartMs = FClock.NowMs();
    FEndMs = FStartMs + static_cast<std::int64_t>(std::ceil(distance / FUnitsPerSecond * 1000.0));
}

void brxTRailMechanics::Stop()
{
    FFrom = FTo = Position();
    FStartMs = FEndMs = FClock.NowMs();
}

void brxTRailMechanics::SetZero()
{
    Stop();
    FFrom = FTo = 0.0f;
}
