/*
 * Blends a colour through a stored coverage map, so the polygon is rasterised again only when its
 * points change. Measure turns points into coverage, TakeAlpha turns coverage into alpha bytes and
 * row spans, and FillRows blends by these. Prepare reruns the stages whose input changed and has
 * to come before FillRows, which uses the stored arrays as they are.
 */
#include "liveview/motion/TBRXMotionTargetMask.h"

#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TBlendRow.h"
#include "platform/gfx32/TPolygon32.h"

#include <algorithm>

namespace {

// Flattens the lines into one list. The NaN point after each line keeps two lines of two points
// distinct from one line of four.
std::vector<QPointF> KeyOf(const TPolygon32 &APolygon)
{
    std::vector<QPointF> key;
    for (const std::vector<QPointF> &line : APolygon.Points()) {
        key.insert(key.end(), line.begin(), line.end());
        key.emplace_back(qQNaN(), qQNaN()); // the end of a line
    }
    return key;
}

bool SameKey(const std::vector<QPointF> &A, const std::vector<QPointF> &B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i) {
        // NaN never equals itself, so line ends are matched by kind; comparing them as points
        // would make every key look changed and force a new measuring each time.
        const bool endA = qIsNaN(A[i].x());
        const bool endB = qIsNaN(B[i].x());
        if (endA != endB || (!endA && A[i] != B[i]))
            return false;
    }
    return true;
}

} // namespace

void TBRXMotionTargetMask::Measure(const TPolygon32 &APolygon)
{
    FKey = KeyOf(APolygon);
    // Set before the return for empty bounds, so a polygon without area is remembered too. Its
    // empty coverage makes Prepare skip TakeAlpha, and its empty bounds make FillRows draw
    // nothing.
    FMeasured = true;
    const TRect tight = APolygon.BoundsRect();
    FCoverage.clear();
    FBounds = {};
    if (tight.IsEmpty())
        return;
    // One pixel of room on every side for the smoothed edges.
    FBounds = {tight.Left - 1, tight.Top - 1, tight.Right + 1, tight.Bottom + 1};
    TBitmap32 mask(FBounds.Width(), FBounds.Height());
    // White drawn over black leaves the covered share in each colour channel, so the low byte read
    // below is the coverage, 0 to 255.
    mask.Clear(clBlack32);
    const double dx = FBounds.Left;
    const double dy = FBounds.Top;
    APolygon.Transformed([dx, dy](QPointF APoint) { return QPointF(APoint.x() - dx, APoint.y() - dy); })
        .DrawFill(mask, 0xFFFFFFFFu);
    FCoverage.resize(std::size_t(FBounds.Width()) * std::size_t(FBounds.Height()));
    for (int y = 0; y < FBounds.Height(); ++y) {
        const TColor32 *row = mask.ScanLine(y);
        for (int x = 0; x < FBounds.Width(); ++x)
            FCoverage[std::size_t(y) * std::size_t(FBounds.Width()) + std::size_t(x)] = std::uint8_t(row[x] & 0xFF);
    }
    // No clamped alpha equals -1, so the next TakeAlpha rebuilds even for an unchanged alpha.
    // Otherwise the alpha bytes and spans of the previous polygon would be used with the new
    // bounds.
    FAlpha = -1;
}

void TBRXMotionTargetMask::TakeAlpha(int AAlpha)
{
    if (std::clamp(AAlpha, 0, 255) == FAlpha)
        return;
    const int alpha = std::clamp(AAlpha, 0, 255);
    FAlpha = alpha;
    FPixelAlpha.resize(FCoverage.size());
    // Rounds to nearest: alpha 128 at coverage 100 gives 12927 / 255 = 50. Full coverage gives
    // exactly alpha, which the search for full runs below depends on.
    for (std::size_t i = 0; i < FCoverage.size(); ++i)
        FPixelAlpha[i] = std::uint8_t((alpha * FCoverage[i] + 127) / 255);
    // Each row's first and last pixel the blend changes: outside the polygon the alpha is
    // 0, which leaves the pixel as it is.
    const std::size_t width = std::size_t(FBounds.Width());
    FRowSpans.assign(std::size_t(FBounds.Height()), {0, 0});
    for (std::size_t y = 0; y < FRowSpans.size(); ++y) {
        const std::uint8_t *row = FPixelAlpha.data() + y * width;
        std::size_t first = 0;
        while (first < width && row[first] == 0)
            ++first;
        std::size_t end = width;
        while (end > first && row[end - 1] == 0)
            --end;
        // Inside the polygon every pixel has the full alpha: one run blended by a
        // constant, the widest there is.
        std::size_t fullFirst = first, fullEnd = first, start = first;
        while (start < end) {
            while (start < end && row[start] != alpha)
                ++start;
            std::size_t stop = start;
            while (stop < end && row[stop] == alpha)
                ++stop;
            if (stop - start > fullEnd - fullFirst) {
                fullFirst = start;
                fullEnd = stop;
            }
            start = stop;
        }
        // At alpha 128 a row of 0 0 40 128 128 60 0 gives {2, 3, 5, 6}. Without a full run both
        // middle values equal first, and the whole row falls into the last part. A second, shorter
        // full run or a gap of zeros stays in an edge part and is blended by its own bytes.
        FRowSpans[y] = {int(first), int(fullFirst), int(fullEnd), int(end)};
    }
}

void TBRXMotionTargetMask::Fill(TBitmap32 &ABuffer, const TPolygon32 &APolygon, TColor32 AColor, int AAlpha)
{
    Prepare(APolygon, AAlpha);
    FillRows(ABuffer, AColor, 0, ABuffer.Height());
}

void TBRXMotionTargetMask::Prepare(const TPolygon32 &APolygon, int AAlpha)
{
    if (!FMeasured || !SameKey(FKey, KeyOf(APolygon)))
        Measure(APolygon);
    if (!FCoverage.empty())
        TakeAlpha(AAlpha);
}

void TBRXMotionTargetMask::FillRows(TBitmap32 &ABuffer, TColor32 AColor, int ATop, int ABottom) const
{
    // FBounds can reach outside the buffer, so it is cut to the clip and the buffer before rows
    // are addressed. Staying within FBounds also keeps the row index into FRowSpans valid.
    const TRect area = FBounds.Intersected(ABuffer.ClipRect())
                           .Intersected(ABuffer.BoundsRect())
                           .Intersected({FBounds.Left, ATop, FBounds.Right, ABottom});
    if (area.IsEmpty() || FAlpha <= 0)
        return;
    for (int y = area.Top; y < area.Bottom; ++y) {
        const TSpan span = FRowSpans[std::size_t(y - FBounds.Top)];
        const std::uint8_t *alpha = FPixelAlpha.data() + std::size_t(y - FBounds.Top) * std::size_t(FBounds.Width());
        TColor32 *target = ABuffer.ScanLine(y);
        // The edge parts pixel by pixel, the full run between them by its one alpha.
        const int parts[4] = {span.First, span.FullFirst, span.FullEnd, span.End};
        for (int k = 0; k < 3; ++k) {
            // Span values count from the left of FBounds; adding FBounds.Left gives buffer
            // columns, which are then cut to the area.
            const int left = std::max(area.Left, FBounds.Left + parts[k]);
            const int right = std::min(area.Right, FBounds.Left + parts[k + 1]);
            if (left >= right)
                continue;
            if (k == 1)
                TBlendRow::ConstAlpha(target + left, right - left, AColor, FAlpha);
            else
                TBlendRow::PerPixelAlpha(target + left, alpha + (left - FBounds.Left), right - left, AColor);
        }
    }
}
