#include "platform/gfx32/TFloatRect.h"

#include <limits>

namespace {

int ToInt(float AValue, TRectRounding ARounding)
{
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode,
    // the rounding the rest of the program uses.
    const double v = ARounding == TRectRounding::rrClosest ? std::nearbyint(double(AValue)) : std::trunc(double(AValue));
    if (std::isnan(v))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return int(v < lowest ? lowest : (v > highest ? highest : v));
}

} // namespace

TRect MakeRect(const TFloatRect &AFloatRect, TRectRounding ARounding)
{
    return {ToInt(AFloatRect.Left, ARounding), ToInt(AFloatRect.Top, ARounding), ToInt(AFloatRect.Right, ARounding),
            ToInt(AFloatRect.Bottom, ARounding)};
}
