/*
 * Moves a focus position between two ends and derives the blur from its distance to the subject.
 * Every move goes through MoveTo, which limits the position and drops the in-focus mark.
 */
#include "simulators/edsdk/SimEdsLens.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct DriveStep
{
    EdsInt32 FParam;
    int FDelta;
};

constexpr DriveStep DriveSteps[] = {
    {kEdsEvfDriveLens_Near1, -2}, {kEdsEvfDriveLens_Near2, -10}, {kEdsEvfDriveLens_Near3, -50},
    {kEdsEvfDriveLens_Far1, 2},   {kEdsEvfDriveLens_Far2, 10},   {kEdsEvfDriveLens_Far3, 50},
};

// Blur per focus step, as a share of the scene width.
constexpr double BlurPerStep = 0.00004;
// Reached 500 steps from the subject; the near end, 600 steps away, is no softer.
constexpr double MaxBlur = 0.02;

} // namespace

bool SimEdsLens::Drive(EdsInt32 AParam)
{
    for (const DriveStep &step : DriveSteps)
        if (step.FParam == AParam) {
            // Driving the lens by hand ends a running contrast autofocus.
            FContrastAf = false;
            MoveTo(FPosition + step.FDelta);
            return true;
        }
    return false;
}

void SimEdsLens::FocusNow()
{
    MoveTo(Subject);
    // Has to follow MoveTo, which clears the mark.
    FJustFocused = true;
}

void SimEdsLens::StartContrastAf()
{
    FContrastAf = true;
    FJustFocused = false;
}

bool SimEdsLens::StepContrastAf()
{
    if (!FContrastAf)
        return false;
    const int distance = Subject - FPosition;
    if (std::abs(distance) <= 2) {
        FocusNow();
        FContrastAf = false;
        return true;
    }
    // Covers a third of the remaining way but at least 5 steps, without overshooting: a distance
    // of 60 shrinks to 40, then 27, then 18.
    const int step = std::max(5, std::abs(distance) / 3);
    MoveTo(FPosition + (distance > 0 ? std::min(step, distance) : -std::min(step, -distance)));
    return false;
}

double SimEdsLens::Blur() const
{
    return std::min(MaxBlur, std::abs(FPosition - Subject) * BlurPerStep);
}

void SimEdsLens::MoveTo(int APosition)
{
    FPosition = std::clamp(APosition, NearEnd, FarEnd);
    FJustFocused = false;
}
