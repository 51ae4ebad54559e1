#include "simulators/maid/SimMaidLens.h"

#include <algorithm>
#include <cstdlib>

void SimMaidLens::Drive(std::uint32_t ADirection, int AStep)
{
    const int step = ADirection == 0 ? -AStep : AStep;
    FPosition = std::clamp(FPosition + step, NearEnd, FarEnd);
    FFocused = false;
    FMoved = true;
}

void SimMaidLens::Focus()
{
    FPosition = Subject;
    FFocused = true;
    FMoved = false;
}

double SimMaidLens::Blur() const
{
    return std::abs(FPosition - Subject) / double(FarEnd - NearEnd) * 0.05;
}
