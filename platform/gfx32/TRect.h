#pragma once

#include <QPoint>
#include <QRect>

#include <algorithm>

// An integer rectangle as the display code reasons about it: Right and Bottom lie just
// outside, so Width is Right - Left and an empty rectangle has Right <= Left or
// Bottom <= Top. (QRect's right() is the last pixel inside; mixing the two conventions is
// how one-pixel errors are made, so the display code keeps to this one.)
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr QPoint TopLeft() const { return QPoint(Left, Top); }
    // Whether the pixel (AX, AY) lies inside.
    constexpr bool Contains(int AX, int AY) const { return AX >= Left && AX < Right && AY >= Top && AY < Bottom; }
    constexpr bool Contains(QPoint APoint) const { return Contains(APoint.x(), APoint.y()); }

    constexpr TRect Offset(int ADx, int ADy) const { return {Left + ADx, Top + ADy, Right + ADx, Bottom + ADy}; }
    // The common part; empty (all zero) when there is none.
    constexpr TRect Intersected(const TRect &AOther) const
    {
        const TRect r{std::max(Left, AOther.Left), std::max(Top, AOther.Top), std::min(Right, AOther.Right),
                      std::min(Bottom, AOther.Bottom)};
        return r.IsEmpty() ? TRect{} : r;
    }
    // The smallest rectangle holding both; an empty side does not count.
    constexpr TRect United(const TRect &AOther) const
    {
        if (IsEmpty())
            return AOther.IsEmpty() ? TRect{} : AOther;
        if (AOther.IsEmpty())
            return *this;
        return {std::min(Left, AOther.Left), std::min(Top, AOther.Top), std::max(Right, AOther.Right),
                std::max(Bottom, AOther.Bottom)};
    }

    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRect FromQRect(const QRect &ARect) { return {ARect.left(), ARect.top(), ARect.left() + ARect.width(), ARect.top() + ARect.height()}; }

    friend constexpr bool operator==(const TRect &A, const TRect &B) = default;
};

constexpr TRect Rect(int ALeft, int ATop, int ARight, int ABottom)
{
    return {ALeft, ATop, ARight, ABottom};
}

// The rectangle of AWidth x AHeight at (ALeft, ATop).
constexpr TRect Bounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    return {ALeft, ATop, ALeft + AWidth, ATop + AHeight};
}
