#include "workflows/sequences/brxTTimeLapsePlan.h"

#include "foundation/delphi/DelphiMath.h"

#include <cmath>
#include <limits>

namespace {

constexpr double SecondsPerDay = 86400.0;

// Counts the slots between first and stop: with the start on the click the seconds are
// cut to whole ones (a stop taken a fraction after now loses its last slot), with a
// chosen start they are rounded.
qint32 ShotsUntil(double AFirst, double AStop, qint32 AInterval, bool ARoundSeconds)
{
    if (AStop <= AFirst || AInterval <= 0)
        return 0;
    // A date-time near today resolves to about a microsecond: without rounding to that,
    // a stop exactly 60 s away could read as 59.999999 s and lose a slot.
    const double seconds = std::round((AStop - AFirst) * SecondsPerDay * 1e6) / 1e6;
    const std::int64_t whole = ARoundSeconds ? delphi::Round(seconds) : delphi::Trunc(seconds);
    const std::int64_t shots = whole / AInterval + 1;
    return shots > std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max() : qint32(shots);
}

} // namespace

brxTTimeLapsePlan brxTTimeLapsePlan::Make(const brxTTimeLapseInputs &AInputs, double ANow)
{
    brxTTimeLapsePlan plan;
    if (AInputs.Start == brxTTimeLapseStart::None || AInputs.Stop == brxTTimeLapseStop::None)
        return plan;
    const bool onCapture = AInputs.Start == brxTTimeLapseStart::OnCapture;
    plan.FirstDue = onCapture ? ANow : AInputs.StartDate;
    if (AInputs.Stop == brxTTimeLapseStop::AfterShots)
        plan.Shots = AInputs.Shots < 0 ? 0 : AInputs.Shots;
    else
        plan.Shots = ShotsUntil(plan.FirstDue, AInputs.StopDate, AInputs.IntervalSeconds, !onCapture);
    return plan;
}
