/*
 * Reads shutter-speed texts as seconds and plans the wait after a shot from them. "2,5" reads as
 * 2.5, is cut to 2 and gives 4 for Canon, 3 otherwise.
 */
#include "workflows/sequences/brxShutterWait.h"

#include "foundation/delphi/DelphiMath.h"

#include <cmath>

namespace brxShutterWait {

std::optional<float> TryParseSeconds(const QString &AText)
{
    QString text = AText.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const float value = text.toFloat(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int ShutterWaitSeconds(const QString &ASpeed, brxTManufacturer AManufacturer)
{
    const QString speed = ASpeed.trimmed().toLower();
    // Tested before the parse: "1/4" is no plain number and would otherwise get the 1 of
    // unreadable text.
    if (speed.contains(QLatin1Char('/')))
        return 2;
    if (speed == QLatin1String("bulb") || speed == QLatin1String("lo"))
        return 1;
    const std::optional<float> seconds = TryParseSeconds(speed);
    if (!seconds)
        return 1;
    const int margin = AManufacturer == brxCanon ? 2 : 1;
    return static_cast<int>(delphi::Trunc(*seconds)) + margin;
}

} // namespace brxShutterWait
