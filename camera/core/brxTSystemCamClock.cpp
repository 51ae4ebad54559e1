/*
 * Reads the wall clock for date-times and steady_clock, which never steps back, for intervals.
 */
#include "camera/core/brxTSystemCamClock.h"

#include "foundation/delphi/DelphiDateTime.h"

double brxTSystemCamClock::Now() const
{
    return delphi::Now();
}

std::chrono::nanoseconds brxTSystemCamClock::Monotonic() const
{
    return std::chrono::steady_clock::now().time_since_epoch();
}
