/*
 * Scan-converts outlines into filled pixels and draws their edges as lines. Filling and hit
 * testing share one path: CrossingsAt finds where a horizontal line meets the outlines, the
 * running sum of the directions gives the winding number, and Inside judges it by the fill mode.
 * DrawFill gathers each row's coverage through CoverRow, then scales the colour's alpha by it.
 * DrawEdge needs no crossings and follows the points directly.
 */
#include "platform/gfx32/TPolygon32.h"

#include "platform/gfx32/TBitmap32.h"

#include <algorithm>
#include <cmath>

TPolygon32::TPolygon32()
{
    Clear();
}

void TPolygon32::Add(QPointF APoint)
{
    FLines.back().push_back(APoint);
}

void TPolygon32::NewLine()
{
    FLines.emplace_back();
}

void TPolygon32::Clear()
{
    // One empty line has to stay, because Add writes to FLines.back().
    FLines.assign(1, {});
}

int TPolygon32::Count() const
{
    int count = 0;
    for (const auto &line : FLines)
        count += int(line.size());
    return count;
}

TPolygon32 TPolygon32::Transformed(const std::function<QPointF(QPointF)> &AMap) const
{
    // Copying the whole object carries the fill mode, closing and smoothing settings over as well.
    TPolygon32 result = *this;
    for (auto &line : result.FLines)
        for (QPointF &point : line)
            point = AMap(point);
    return result;
}

TRect TPolygon32::BoundsRect() const
{
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const auto &line : FLines)
        for (const QPointF &p : line) {
            // The first point sets all four sides; starting from 0 would stretch the box to the
            // origin.
            left = any ? std::min(left, p.x()) : p.x();
            top = any ? std::min(top, p.y()) : p.y();
            right = any ? std::max(right, p.x()) : p.x();
            bottom = any ? std::max(bottom, p.y()) : p.y();
            any = true;
        }
    if (!any)
        return {};
    // Rounds outwards: x values from 1.2 to 3.4 give 1 to 4.
    return {int(std::floor(left)), int(std::floor(top)), int(std::ceil(right)), int(std::ceil(bottom))};
}

std::vector<TPolygon32::TCrossing> TPolygon32::CrossingsAt(double AY) const
{
    std::vector<TCrossing> crossings;
    for (const auto &line : FLines) {
        const std::size_t n = line.size();
        if (n < 2)
            continue;
        for (std::size_t i = 0; i < n; ++i) {
            const QPointF &a = line[i];
            // The index wraps, so the last point joins the first even when the outline is open.
            // Horizontal edges match neither test below, which keeps the division from meeting
            // zero. An edge from (0, 0) to (4, 2) is crossed at height 1 at x = 0 + 1 x 4 / 2 = 2,
            // direction +1.
            const QPointF &b = line[(i + 1) % n];
            // Each edge holds its upper end but not its lower one, so a vertex between two
            // edges is crossed once.
            if (a.y() <= AY && AY < b.y())
                crossings.push_back({a.x() + (AY - a.y()) * (b.x() - a.x()) / (b.y() - a.y()), +1});
            else if (b.y() <= AY && AY < a.y())
                crossings.push_back({a.x() + (AY - a.y()) * (b.x() - a.x()) / (b.y() - a.y()), -1});
        }
    }
    // Both users sum the directions from left to right, so the order matters.
    std::sort(crossings.begin(), crossings.end(),
              [](const TCrossing &A, const TCrossing &B) { return A.X < B.X; });
    return crossings;
}

bool TPolygon32::Inside(int AWinding) const
{
    // Two outlines nested in the same direction give winding 2 in the inner one: filled by
    // pfWinding, a hole by pfAlternate.
    return FFillMode == TPolyFillMode::pfWinding ? AWinding != 0 : (AWinding & 1) != 0;
}

bool TPolygon32::PtInPolygon(QPointF APoint) const
{
    int winding = 0;
    for (const TCrossing &crossing : CrossingsAt(APoint.y())) {
        // The crossings are sorted, so the rest lie to the right of the point too.
        if (crossing.X > APoint.x())
            break;
        winding += crossing.Direction;
    }
    return Inside(winding);
}

void TPolygon32::CoverRow(double AY, int ALeft, std::vector<double> &ACoverage, double AWeight, bool ASmooth) const
{
    const int right = ALeft + int(ACoverage.size());
    int winding = 0;
    double spanStart = 0;
    for (const TCrossing &crossing : CrossingsAt(AY)) {
        const bool wasInside = Inside(winding);
        winding += crossing.Direction;
        const bool isInside = Inside(winding);
        // Only a change from outside to inside opens a span; crossings within the filled area just
        // alter the winding. As each line is closed, the winding ends at 0 and the last span is
        // closed as well.
        if (!wasInside && isInside) {
            spanStart = crossing.X;
            continue;
        }
        if (!wasInside || isInside)
            continue;
        const double spanEnd = crossing.X;
        if (ASmooth) {
            // Each pixel gets the part of its width the span covers.
            const int from = std::max(ALeft, int(std::floor(spanStart)));
            // A span from 1.25 to 3.5 gives pixel 1 a share of 0.75, pixel 2 the whole and pixel 3
            // a half.
            const int to = std::min(right, int(std::ceil(spanEnd)));
            for (int x = from; x < to; ++x) {
                const double covered = std::min(spanEnd, double(x + 1)) - std::max(spanStart, double(x));
                if (covered > 0)
                    ACoverage[std::size_t(x - ALeft)] += covered * AWeight;
            }
        } else {
            // The pixels whose centres lie in the span.
            const int from = std::max(ALeft, int(std::ceil(spanStart - 0.5)));
            // The same span from 1.25 to 3.5 fills pixels 1 and 2; the centre of pixel 3 lies on
            // its end and is left out.
            const int to = std::min(right, int(std::ceil(spanEnd - 0.5)));
            for (int x = from; x < to; ++x)
                ACoverage[std::size_t(x - ALeft)] += AWeight;
        }
    }
}

void TPolygon32::DrawFill(TBitmap32 &ABitmap, TColor32 AColor) const
{
    const TRect bounds = BoundsRect();
    if (bounds.IsEmpty())
        return;
    // While measuring, no pixel is touched and only the bounds are reported.
    if (!ABitmap.MeasuringMode()) {
        const TRect area = bounds.Intersected(ABitmap.ClipRect());
        const int alpha = AlphaComponent(AColor);
        const int rows = FAntialiased ? FSubsamples : 1;
        // A negative width would become a huge size_t.
        std::vector<double> coverage(std::size_t(std::max(0, area.Width())));
        for (int y = area.Top; y < area.Bottom; ++y) {
            std::fill(coverage.begin(), coverage.end(), 0.0);
            // Samples the middle of each sub-row: a single row is taken at y + 0.5, four at y +
            // 0.125, 0.375, 0.625 and 0.875. The weights add up to 1.
            for (int s = 0; s < rows; ++s)
                CoverRow(y + (s + 0.5) / rows, area.Left, coverage, 1.0 / rows, FAntialiased);
            TColor32 *line = ABitmap.ScanLine(y);
            for (int x = area.Left; x < area.Right; ++x) {
                const double share = std::min(1.0, coverage[std::size_t(x - area.Left)]);
                // An alpha of 128 over a quarter of the pixel becomes 32; a result of 0 leaves the
                // pixel alone.
                const int a = int(std::lround(alpha * share));
                if (a > 0)
                    line[x] = ABitmap.Combined(SetAlpha(AColor, a), line[x]);
            }
        }
    }
    ABitmap.Changed(bounds);
}

void TPolygon32::DrawEdge(TBitmap32 &ABitmap, TColor32 AColor) const
{
    for (const auto &line : FLines) {
        const std::size_t n = line.size();
        if (n < 2)
            continue;
        // Three points give three segments when closed and two when open. With two points the way
        // back would blend over the same pixels again.
        const std::size_t segments = FClosed && n > 2 ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const QPointF &a = line[i];
            const QPointF &b = line[(i + 1) % n];
            // Joined lines share their ends; only an open outline draws its very last point.
            const bool last = !FClosed && i + 1 == segments;
            // A shared point rounds to the same pixel for both of its segments, so they meet
            // without a gap.
            ABitmap.LineTS(int(std::lround(a.x())), int(std::lround(a.y())), int(std::lround(b.x())),
                           int(std::lround(b.y())), AColor, last);
        }
    }
}
