/*
 * Moves the focusing ring and derives the blur from its distance to the subject. Both kinds of
 * move restart the countdown that FrameShown runs down.
 */
#include "simulators/maid/SimMaidLens.h"

#include <algorithm>
#include <cstdlib>

void SimMaidLens::Drive(std::uint32_t ADirection, int AStep)
{
    const int step = ADirection == 0 ? -AStep : AStep;
    FPosition = std::clamp(FPosition + step, NearEnd, FarEnd);
    FFocused = false;
    FMovingFrames = MovingFrames;
}

void SimMaidLens::Focus()
{
    FPosition = Subject;
    FFocused = true;
    FMovingFrames = MovingFrames;
}

void SimMaidLens::FrameShown()
{
    if (FMovingFrames > 0)
        --FMovingFrames;
}

double SimMaidLens::Blur() const
{
    // At the starting position 450 this gives 150 / 1000 * 0.05 = 0.0075 of the width.
    return std::abs(FPosition - Subject) / double(FarEnd - NearEnd) * 0.05;
}
