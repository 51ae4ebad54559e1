/*
 * Blends one colour over a row of pixels in place, four pixels per step for a shared alpha and two
 * for separate alphas; the pixels left at the end go through BlendConstAlpha.
 */
#include "platform/gfx32/TBlendRow.h"

#include "platform/gfx32/TPixelLanes.h"

namespace {

using TPixelLanes::TLanes;

// The foreground of BlendConstAlpha for two pixels: AColor's colour, alpha taken as 255.
TLanes Foreground(TColor32 AColor)
{
    // BlendConstAlpha does not read the foreground's own alpha, so it is overwritten here.
    const TColor32 opaque = AColor | 0xFF000000u;
    return TPixelLanes::Spread(opaque, opaque);
}

} // namespace

void TBlendRow::ConstAlpha(TColor32 *ARow, int ACount, TColor32 AColor, int AAlpha)
{
    // One alpha for every pixel: four pixels per step.
    const TLanes alpha = TPixelLanes::Weights(AAlpha, AAlpha);
    // The foreground's share and the rounding 128 are the same for the whole row: channel 200 at
    // alpha 128 over 100 gives 25728 + 100 x 127 = 38428, which divides to 150.
    const TLanes part = Foreground(AColor) * alpha + 128;
    const TLanes rest = 255 - alpha;
    int i = 0;
    for (; i + 3 < ACount; i += 4) {
        TLanes low, high;
        TPixelLanes::LoadQuad(ARow + i, low, high);
        TPixelLanes::StoreQuad(ARow + i, TPixelLanes::Blend255Fixed(part, low, rest),
                               TPixelLanes::Blend255Fixed(part, high, rest));
    }
    for (; i < ACount; ++i)
        ARow[i] = BlendConstAlpha(AColor, ARow[i], AAlpha);
}

void TBlendRow::PerPixelAlpha(TColor32 *ARow, const std::uint8_t *AAlphas, int ACount, TColor32 AColor)
{
    const TLanes foreground = Foreground(AColor);
    int i = 0;
    // An odd count leaves one pixel for the scalar line below.
    for (; i + 1 < ACount; i += 2) {
        const TLanes alpha = TPixelLanes::Weights(AAlphas[i], AAlphas[i + 1]);
        TPixelLanes::Store(ARow + i, TPixelLanes::Blend255(foreground, TPixelLanes::Load(ARow + i), alpha));
    }
    if (i < ACount)
        ARow[i] = BlendConstAlpha(AColor, ARow[i], AAlphas[i]);
}
