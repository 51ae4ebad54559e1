#pragma once

// Due times are date-times in days, as the camera thread compares them; the sequences
// step them in milliseconds.
namespace brxSequenceTime {

inline constexpr double MsPerDay = 86'400'000.0;

constexpr double AddMs(double ADate, double AMs)
{
    return ADate + AMs / MsPerDay;
}

} // namespace brxSequenceTime
