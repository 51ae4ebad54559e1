#include "platform/gfx32/TColor32.h"

namespace {

// AValue / 255 rounded to the nearest integer, for AValue in 0 .. 255 x 255.
constexpr int Div255(int AValue)
{
    const int v = AValue + 128;
    return (v + (v >> 8)) >> 8;
}

int EffectiveAlpha(TColor32 AForeground, int AMasterAlpha)
{
    const int master = AMasterAlpha < 0 ? 0 : (AMasterAlpha > 255 ? 255 : AMasterAlpha);
    return Div255(AlphaComponent(AForeground) * master);
}

// The cases both combinations share: nothing of the foreground, or all of it; otherwise
// AMix(alpha) gives the result.
template<typename TMix>
TColor32 Combine(TColor32 AForeground, TColor32 ABackground, int AMasterAlpha, TMix AMix)
{
    const int a = EffectiveAlpha(AForeground, AMasterAlpha);
    if (a == 0)
        return ABackground;
    if (a == 255)
        return AForeground | 0xFF000000u;
    return AMix(a);
}

} // namespace

TColor32 BlendRegEx(TColor32 AForeground, TColor32 ABackground, int AMasterAlpha)
{
    return Combine(AForeground, ABackground, AMasterAlpha, [&](int AAlpha) {
        const int rest = 255 - AAlpha;
        auto mix = [&](int AFore, int ABack) { return Div255(AFore * AAlpha + ABack * rest); };
        return Color32(mix(RedComponent(AForeground), RedComponent(ABackground)),
                       mix(GreenComponent(AForeground), GreenComponent(ABackground)),
                       mix(BlueComponent(AForeground), BlueComponent(ABackground)),
                       AAlpha + Div255(AlphaComponent(ABackground) * rest));
    });
}

TColor32 MergeRegEx(TColor32 AForeground, TColor32 ABackground, int AMasterAlpha)
{
    return Combine(AForeground, ABackground, AMasterAlpha, [&](int AAlpha) {
        // Background weight: its own coverage times what the foreground leaves through.
        const int backWeight = Div255(AlphaComponent(ABackground) * (255 - AAlpha));
        const int total = AAlpha + backWeight;
        auto mix = [&](int AFore, int ABack) { return (AFore * AAlpha + ABack * backWeight + total / 2) / total; };
        return Color32(mix(RedComponent(AForeground), RedComponent(ABackground)),
                       mix(GreenComponent(AForeground), GreenComponent(ABackground)),
                       mix(BlueComponent(AForeground), BlueComponent(ABackground)), total);
    });
}
