/*
 * Works out a filter exposure from two texts: MeteredSeconds reads the speed, ExposureSeconds
 * scales it by the power of two and rounds. Text that does not read becomes 1 in either place, so
 * the result is always a number. "1/30" with 10 stops gives 1024 / 30 = 34.13, so 34.
 */
#include "workflows/sequences/brxLongExposureCalc.h"

#include "foundation/delphi/DelphiMath.h"
#include "foundation/utils/brxUtils.h"
#include "workflows/sequences/brxShutterWait.h"

#include <cmath>
#include <exception>
#include <limits>

namespace brxLongExposureCalc {

double MeteredSeconds(const QString &ASpeed)
{
    const QString speed = ASpeed.trimmed().toLower();
    if (speed.contains(QLatin1Char('/'))) {
        try {
            return FractionToFloat(speed);
        } catch (const std::exception &) {
            return 1; // "1/0" or "x/y": no metered time to start from
        }
    }
    if (speed == QLatin1String("bulb") || speed == QLatin1String("lo"))
        return 1;
    return brxShutterWait::TryParseSeconds(speed).value_or(1.0f);
}

qint64 ExposureSeconds(const QString &ASpeed, const QString &AStops)
{
    bool ok = false;
    float stops = AStops.trimmed().toFloat(&ok);
    // toFloat also accepts "inf" and "nan", so ok alone is not enough.
    if (!ok || !std::isfinite(stops))
        stops = 1;
    // Single precision, as the time box has always shown it.
    const float exposure = float(MeteredSeconds(ASpeed)) * std::pow(2.0f, stops);
    // Capped before rounding, as a huge or infinite float has no integer value: "30" with 40 stops
    // ends here.
    if (!std::isfinite(exposure) || exposure > float(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return delphi::Round(exposure);
}

} // namespace brxLongExposureCalc
