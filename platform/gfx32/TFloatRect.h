#pragma once

#include "platform/gfx32/TRect.h"

#include <cmath>

// A rectangle in view coordinates with fractions, as layers keep their location: Right and
// Bottom lie just outside, like TRect.
struct TFloatRect
{
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    constexpr float Width() const { return Right - Left; }
    constexpr float Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr TFloatRect Offset(float ADx, float ADy) const { return {Left + ADx, Top + ADy, Right + ADx, Bottom + ADy}; }

    friend constexpr bool operator==(const TFloatRect &A, const TFloatRect &B) = default;
};

constexpr TFloatRect FloatRect(float ALeft, float ATop, float ARight, float ABottom)
{
    return {ALeft, ATop, ARight, ABottom};
}

constexpr TFloatRect FloatRect(const TRect &ARect)
{
    return {float(ARect.Left), float(ARect.Top), float(ARect.Right), float(ARect.Bottom)};
}

// How MakeRect turns fractions into whole pixels.
enum class TRectRounding
{
    rrClosest, // each edge to the nearest integer, halves to the even neighbour
    rrTruncate // each edge toward zero
};

// The integer rectangle of AFloatRect. Edges beyond the int range are clamped to it.
TRect MakeRect(const TFloatRect &AFloatRect, TRectRounding ARounding = TRectRounding::rrClosest);
