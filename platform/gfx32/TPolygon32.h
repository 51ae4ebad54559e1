#pragma once

#include "platform/gfx32/TColor32.h"
#include "platform/gfx32/TRect.h"

#include <QPointF>

#include <functional>
#include <vector>

class TBitmap32;

// Which points a polygon's outline encloses where it crosses itself or holds several lines.
enum class TPolyFillMode
{
    pfAlternate, // inside where a ray from the point crosses the outline an odd number of times
    pfWinding    // inside where the outline winds around the point at all
};

// A polygon of one or more lines (outlines) in view coordinates with fractions, as drawn
// over a picture: the motion detector's target area, the guides the overlay generator
// draws. Filled with a winding or alternating rule, optionally smoothed along its edges by
// sub-sampling, and asked whether a point lies inside by the same rule.
class TPolygon32
{
public:
    // The number of sub-rows each pixel row is sampled at while smoothing.
    static constexpr int DefaultSubsamples = 32;

    TPolygon32();

    // ---- points ----
    // Adds a point to the current (last) line.
    void Add(QPointF APoint);
    void Add(double AX, double AY) { Add(QPointF(AX, AY)); }
    // Starts a new line; the points added next go to it.
    void NewLine();
    // No lines left but one empty line.
    void Clear();
    const std::vector<std::vector<QPointF>> &Points() const { return FLines; }
    // The number of points over all lines.
    int Count() const;
    // A copy with every point mapped by AMap.
    TPolygon32 Transformed(const std::function<QPointF(QPointF)> &AMap) const;
    // The smallest whole-pixel rectangle holding every point; empty for no points.
    TRect BoundsRect() const;

    // ---- properties ----
    // Whether the outline returns from the last point to the first (fills always do).
    bool Closed() const { return FClosed; }
    void SetClosed(bool AClosed) { FClosed = AClosed; }
    TPolyFillMode FillMode() const { return FFillMode; }
    void SetFillMode(TPolyFillMode AMode) { FFillMode = AMode; }
    bool Antialiased() const { return FAntialiased; }
    void SetAntialiased(bool AAntialiased) { FAntialiased = AAntialiased; }
    // Sub-rows per pixel row while smoothing, at least 1.
    int Subsamples() const { return FSubsamples; }
    void SetSubsamples(int ASubsamples) { FSubsamples = ASubsamples < 1 ? 1 : ASubsamples; }

    // ---- drawing ----
    // Blends AColor over the enclosed area. Without smoothing a pixel is filled when its
    // centre lies inside; with it each pixel takes AColor's alpha times the share of it
    // that lies inside.
    void DrawFill(TBitmap32 &ABitmap, TColor32 AColor) const;
    // One-pixel blended lines along every line of the outline.
    void DrawEdge(TBitmap32 &ABitmap, TColor32 AColor) const;

    // Whether APoint lies inside by the fill mode (points on a left or top edge count as
    // inside, on a right or bottom edge as outside, so tiles sharing an edge never both
    // claim it).
    bool PtInPolygon(QPointF APoint) const;

private:
    // The crossings of a horizontal line at AY with the outline, ordered by x, each with
    // the direction the outline passes (+1 downwards, -1 upwards).
    struct TCrossing
    {
        double X;
        int Direction;
    };
    std::vector<TCrossing> CrossingsAt(double AY) const;
    bool Inside(int AWinding) const;
    // Adds to ACoverage (one value per pixel from ALeft) the share of each pixel of a row
    // that the polygon covers at sub-row AY, weighted by AWeight.
    void CoverRow(double AY, int ALeft, std::vector<double> &ACoverage, double AWeight, bool ASmooth) const;

    std::vector<std::vector<QPointF>> FLines;
    bool FClosed = true;
    TPolyFillMode FFillMode = TPolyFillMode::pfWinding;
    bool FAntialiased = false;
    int FSubsamples = DefaultSubsamples;
};
