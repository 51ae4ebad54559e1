/*
 * Merges a foreground over a background that may be transparent, weighting both colours by the
 * coverage they contribute.
 */
#include "platform/gfx32/TColor32.h"

TColor32 MergeRegEx(TColor32 AForeground, TColor32 ABackground, int AMasterAlpha)
{
    const int a = EffectiveAlpha(AForeground, AMasterAlpha);
    if (a == 0)
        return ABackground;
    if (a == 255)
        return AForeground | 0xFF000000u;
    // Background weight: its own coverage times what the foreground leaves through.
    const int backWeight = Div255(AlphaComponent(ABackground) * (255 - a));
    // At least 1 here, so the division is defined: a = 128 over alpha 128 gives 128 + 64 = 192,
    // also the result's alpha.
    const int total = a + backWeight;
    auto mix = [&](int AFore, int ABack) { return (AFore * a + ABack * backWeight + total / 2) / total; };
    return Color32(mix(RedComponent(AForeground), RedComponent(ABackground)),
                   mix(GreenComponent(AForeground), GreenComponent(ABackground)),
                   mix(BlueComponent(AForeground), BlueComponent(ABackground)), total);
}
