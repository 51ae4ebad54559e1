#pragma once

#include "platform/gfx32/TColor32.h"

#include <cstdint>

// One colour blended over a run of pixels, as BlendConstAlpha does pixel by pixel, but
// two pixels per vector step: the overlays that tint large parts of every live-view frame
// (moving tiles, the motion target) run through these.
class TBlendRow
{
public:
    // Every pixel of ARow[0 .. ACount) becomes BlendConstAlpha(AColor, pixel, AAlpha).
    static void ConstAlpha(TColor32 *ARow, int ACount, TColor32 AColor, int AAlpha);
    // ARow[i] becomes BlendConstAlpha(AColor, ARow[i], AAlphas[i]).
    static void PerPixelAlpha(TColor32 *ARow, const std::uint8_t *AAlphas, int ACount, TColor32 AColor);
};
