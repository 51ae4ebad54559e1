#pragma once

#include <QtGlobal>

// 32-bit colours of the software display: 0xAARRGGBB, alpha in the top byte, the same
// layout as QRgb and as a pixel of a QImage::Format_ARGB32 scan line.
using TColor32 = quint32;

constexpr TColor32 clBlack32 = 0xFF000000u;
constexpr TColor32 clWhite32 = 0xFFFFFFFFu;
constexpr TColor32 clTransparent32 = 0x00000000u;

constexpr TColor32 Color32(int ARed, int AGreen, int ABlue, int AAlpha = 255)
{
    return (TColor32(AAlpha & 0xFF) << 24) | (TColor32(ARed & 0xFF) << 16) | (TColor32(AGreen & 0xFF) << 8)
        | TColor32(ABlue & 0xFF);
}

constexpr int AlphaComponent(TColor32 AColor)
{
    return int(AColor >> 24);
}
constexpr int RedComponent(TColor32 AColor)
{
    return int((AColor >> 16) & 0xFF);
}
constexpr int GreenComponent(TColor32 AColor)
{
    return int((AColor >> 8) & 0xFF);
}
constexpr int BlueComponent(TColor32 AColor)
{
    return int(AColor & 0xFF);
}

// The colour with its alpha replaced (AAlpha clamped to 0..255).
constexpr TColor32 SetAlpha(TColor32 AColor, int AAlpha)
{
    const int alpha = AAlpha < 0 ? 0 : (AAlpha > 255 ? 255 : AAlpha);
    return (AColor & 0x00FFFFFFu) | (TColor32(alpha) << 24);
}

// Perceived brightness, (R x 61 + G x 174 + B x 21) / 256: the grey level the display's
// grey mode, its luminance histogram and its highlights all agree on.
constexpr int Intensity(TColor32 AColor)
{
    return (RedComponent(AColor) * 61 + GreenComponent(AColor) * 174 + BlueComponent(AColor) * 21) >> 8;
}

// An opaque grey of the given level.
constexpr TColor32 Gray32(int AIntensity)
{
    return Color32(AIntensity, AIntensity, AIntensity);
}

// Each of red, green and blue turned to 255 minus itself; alpha kept.
constexpr TColor32 InvertColor32(TColor32 AColor)
{
    return AColor ^ 0x00FFFFFFu;
}

// AValue / 255 rounded to the nearest integer, for AValue in 0 .. 255 x 255.
constexpr int Div255(int AValue)
{
    const int v = AValue + 128;
    return (v + (v >> 8)) >> 8;
}

// The foreground's alpha times the master alpha (clamped to 0..255), rounded: how much of
// the foreground a blend or merge takes.
constexpr int EffectiveAlpha(TColor32 AForeground, int AMasterAlpha)
{
    const int master = AMasterAlpha < 0 ? 0 : (AMasterAlpha > 255 ? 255 : AMasterAlpha);
    return Div255(AlphaComponent(AForeground) * master);
}

// AForeground's colour over ABackground by AAlpha (0..255; AForeground's own alpha is not
// read), each channel rounded, alpha included: what BlendRegEx does once it knows the
// alpha. Branch-free, red with blue in one word, so that loops over a row of pixels blended
// by one alpha can run as vector code.
constexpr TColor32 BlendConstAlpha(TColor32 AForeground, TColor32 ABackground, int AAlpha)
{
    const TColor32 a = TColor32(AAlpha);
    const TColor32 rest = 255u - a;
    // Each 16-bit lane holds at most 255 x 255 + 128 before the rounding division by 255,
    // which therefore never carries into the next lane.
    TColor32 redBlue = (AForeground & 0x00FF00FFu) * a + (ABackground & 0x00FF00FFu) * rest + 0x00800080u;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    // Alpha is mixed as an opaque foreground's: a + background alpha x (1 - a).
    TColor32 alphaGreen = (0x00FF0000u | ((AForeground >> 8) & 0xFFu)) * a
        + ((ABackground >> 8) & 0x00FF00FFu) * rest + 0x00800080u;
    alphaGreen = ((alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return redBlue | (alphaGreen << 8);
}

// Foreground over background with the foreground's alpha scaled by AMasterAlpha (0..255):
// the colour channels move from the background towards the foreground by that alpha,
// as if the background were opaque; the coverage adds up as alpha + background alpha x
// (1 - alpha). Every step rounds to the nearest integer. Inline: the overlays blend every
// visible pixel of every live-view frame through it.
inline TColor32 BlendRegEx(TColor32 AForeground, TColor32 ABackground, int AMasterAlpha)
{
    const int a = EffectiveAlpha(AForeground, AMasterAlpha);
    if (a == 0)
        return ABackground;
    if (a == 255)
        return AForeground | 0xFF000000u;
    return BlendConstAlpha(AForeground, ABackground, a);
}

// Foreground over a background that may itself be transparent: the colour is the
// coverage-weighted mix of both, so a transparent background takes the foreground's
// colour unchanged. Alpha as with BlendRegEx.
TColor32 MergeRegEx(TColor32 AForeground, TColor32 ABackground, int AMasterAlpha);
