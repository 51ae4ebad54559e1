#include "foundation/skin/brxTThemeShift.h"

#include "foundation/skin/brxTHsvColor.h"

#include <algorithm>

QRgb brxTThemeShift::ApplyArgb(QRgb AArgb) const
{
    if (IsIdentity())
        return AArgb;
    brxTHsvColor hsv = brxTHsvColor::FromArgb(AArgb);
    if (hsv.S > 0.0) {
        hsv.H += HueOffset;
        const double saturation = std::clamp(Saturation, -100, 100) / 100.0;
        hsv.S = std::min(1.0, hsv.S * (1.0 + saturation));
    }
    const double brightness = std::clamp(Brightness, -100, 100) / 100.0;
    if (brightness < 0.0)
        hsv.V *= 1.0 + brightness;
    else {
        hsv.V += (1.0 - hsv.V) * brightness;
        hsv.S *= 1.0 - brightness;
    }
    // A shifted grey keeps red = green = blue: FromRgb gives it hue 0 and saturation 0,
    // and ToArgb then writes the value into all three channels.
    return hsv.ToArgb(qAlpha(AArgb));
}

delphi::TColor brxTThemeShift::Apply(delphi::TColor AColor) const
{
    return delphi::ArgbToColor(ApplyArgb(delphi::ColorToArgb(AColor)));
}
