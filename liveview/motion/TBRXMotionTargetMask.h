#pragma once

#include "platform/gfx32/TColor32.h"
#include "platform/gfx32/TRect.h"

#include <QPointF>

#include <cstdint>
#include <vector>

class TBitmap32;
class TPolygon32;

// The motion target as drawn over every frame: a smoothed fill of the target polygon. The
// polygon's coverage of each pixel (its 32-row sub-sampling is the costly part) is worked
// out once per placement of the polygon and kept; each frame only blends the colour by it.
class TBRXMotionTargetMask
{
public:
    // Blends AColor with alpha AAlpha over ABuffer (within its clip rectangle), each pixel
    // by the share of it the polygon covers, as the polygon's own smoothed fill would.
    void Fill(TBitmap32 &ABuffer, const TPolygon32 &APolygon, TColor32 AColor, int AAlpha);
    // Fill in two steps, for a caller that paints more over each row while it is in the
    // cache: the polygon and alpha first, then the rows ATop .. ABottom - 1 as they come.
    void Prepare(const TPolygon32 &APolygon, int AAlpha);
    void FillRows(TBitmap32 &ABuffer, TColor32 AColor, int ATop, int ABottom) const;

private:
    void Measure(const TPolygon32 &APolygon);
    // The blending alpha of every pixel for AAlpha, kept while AAlpha stays.
    void TakeAlpha(int AAlpha);

    std::vector<QPointF> FKey;
    bool FMeasured = false;
    TRect FBounds;
    std::vector<std::uint8_t> FCoverage;
    int FAlpha = -1;
    std::vector<std::uint8_t> FPixelAlpha;
    // Per row of FBounds, the pixels from First to End (exclusive) that have an alpha,
    // and among them FullFirst to FullEnd, which all have the full alpha.
    struct TSpan
    {
        int First;
        int FullFirst;
        int FullEnd;
        int End;
    };
    std::vector<TSpan> FRowSpans;
};
