#pragma once

#include <QColor>
#include <QRgb>

#include <cstdint>

// Colours as the program stores them (settings, themes, web page colours): a 32-bit
// integer 0x00BBGGRR, red in the low byte. Bitmaps and Qt use 0xAARRGGBB (QRgb).
namespace delphi {

using TColor = std::int32_t;

constexpr int GetRValue(TColor AColor)
{
    return AColor & 0xFF;
}
constexpr int GetGValue(TColor AColor)
{
    return (AColor >> 8) & 0xFF;
}
constexpr int GetBValue(TColor AColor)
{
    return (AColor >> 16) & 0xFF;
}

constexpr TColor RGB(int ARed, int AGreen, int ABlue)
{
    return static_cast<TColor>((ARed & 0xFF) | ((AGreen & 0xFF) << 8) | ((ABlue & 0xFF) << 16));
}

// The high byte of a TColor (system-colour and "none" markers) is not a colour and is
// dropped; the result carries AAlpha.
constexpr QRgb ColorToArgb(TColor AColor, int AAlpha = 255)
{
    return qRgba(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor), AAlpha);
}

constexpr TColor ArgbToColor(QRgb AArgb)
{
    return RGB(qRed(AArgb), qGreen(AArgb), qBlue(AArgb));
}

inline QColor ColorToQColor(TColor AColor)
{
    return QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor));
}

inline TColor QColorToColor(const QColor &AColor)
{
    return RGB(AColor.red(), AColor.green(), AColor.blue());
}

} // namespace delphi
