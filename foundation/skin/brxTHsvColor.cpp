/*
 * Converts between eight-bit RGB and HSV and turns hues by converting there and back. TurnHue and
 * ToColor go through the ARGB functions, so both colour types share one arithmetic and rounding.
 * TurnHueArgb returns whole turns and greys before converting, which keeps them bit for bit.
 * TurnImageHue applies it in place, pixel by pixel.
 */
#include "foundation/skin/brxTHsvColor.h"

#include <algorithm>
#include <cmath>

namespace {

int ToChannel(double AUnit)
{
    return std::clamp(static_cast<int>(std::lround(AUnit * 255.0)), 0, 255);
}

double WrapDegrees(double ADegrees)
{
    // fmod keeps the sign of its argument: -30 stays -30 and becomes 330 below.
    double h = std::fmod(ADegrees, 360.0);
    if (h < 0.0)
        h += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which lies outside the half-open
    // range.
    return h >= 360.0 ? 0.0 : h;
}

} // namespace

brxTHsvColor brxTHsvColor::FromRgb(int ARed, int AGreen, int ABlue)
{
    const int maxC = std::max({ARed, AGreen, ABlue});
    const int minC = std::min({ARed, AGreen, ABlue});
    const int delta = maxC - minC;
    brxTHsvColor hsv;
    hsv.V = maxC / 255.0;
    hsv.S = maxC == 0 ? 0.0 : static_cast<double>(delta) / maxC;
    // Hue and saturation are already 0 for a grey; returning here also avoids dividing by a zero
    // delta.
    if (delta == 0)
        return hsv;
    double h;
    // The offsets 0, 2 and 4 centre the hue on the strongest channel. (83, 83, 255) gives 4, so
    // 240 degrees; (255, 0, 128) gives about -0.5, which wraps to about 330.
    if (maxC == ARed)
        h = static_cast<double>(AGreen - ABlue) / delta;
    else if (maxC == AGreen)
        h = 2.0 + static_cast<double>(ABlue - ARed) / delta;
    else
        h = 4.0 + static_cast<double>(ARed - AGreen) / delta;
    hsv.H = WrapDegrees(h * 60.0);
    return hsv;
}

brxTHsvColor brxTHsvColor::FromColor(delphi::TColor AColor)
{
    return FromRgb(delphi::GetRValue(AColor), delphi::GetGValue(AColor), delphi::GetBValue(AColor));
}

brxTHsvColor brxTHsvColor::FromArgb(QRgb AArgb)
{
    return FromRgb(qRed(AArgb), qGreen(AArgb), qBlue(AArgb));
}

QRgb brxTHsvColor::ToArgb(int AAlpha) const
{
    const double v = std::clamp(V, 0.0, 1.0);
    const double s = std::clamp(S, 0.0, 1.0);
    const double chroma = v * s;
    const double sector = WrapDegrees(H) / 60.0;
    // This is the middle channel, rising and falling within each pair of sectors. Hue 90 at full
    // saturation and value has sector 1.5 and x = 0.5, giving (128, 255, 0).
    const double x = chroma * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
    double r = 0.0, g = 0.0, b = 0.0;
    switch (static_cast<int>(sector)) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    default: r = chroma; b = x; break;
    }
    const double m = v - chroma;
    return qRgba(ToChannel(r + m), ToChannel(g + m), ToChannel(b + m), AAlpha);
}

delphi::TColor brxTHsvColor::ToColor() const
{
    return delphi::ArgbToColor(ToArgb());
}

int brxTHsvColor::WholeHue() const
{
    // A hue of 359.6 rounds to 360, which must read as 0.
    const int h = static_cast<int>(std::lround(H));
    return h >= 360 ? h - 360 : h;
}

QRgb brxTHsvColor::TurnHueArgb(QRgb AArgb, double ADegrees)
{
    if (std::fmod(ADegrees, 360.0) == 0.0 || (qRed(AArgb) == qGreen(AArgb) && qGreen(AArgb) == qBlue(AArgb)))
        return AArgb;
    brxTHsvColor hsv = FromArgb(AArgb);
    hsv.H = WrapDegrees(hsv.H + ADegrees);
    return hsv.ToArgb(qAlpha(AArgb));
}

delphi::TColor brxTHsvColor::TurnHue(delphi::TColor AColor, double ADegrees)
{
    return (AColor & static_cast<delphi::TColor>(0xFF000000))
         | delphi::ArgbToColor(TurnHueArgb(delphi::ColorToArgb(AColor), ADegrees));
}

void brxTHsvColor::TurnImageHue(QImage &AImage, double ADegrees)
{
    if (std::fmod(ADegrees, 360.0) == 0.0)
        return;
    // The loop reads each pixel as a plain QRgb, so indexed or premultiplied images are converted
    // first; the caller's image then changes its format.
    if (AImage.format() != QImage::Format_ARGB32 && AImage.format() != QImage::Format_RGB32)
        AImage = AImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < AImage.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(AImage.scanLine(y));
        // Alpha is forced to opaque for the comparison only, so magenta counts as transparent
        // whatever its alpha byte holds.
        for (int x = 0; x < AImage.width(); ++x)
            if ((line[x] | 0xFF000000u) != TransparentArgb)
                line[x] = TurnHueArgb(line[x], ADegrees);
    }
}
