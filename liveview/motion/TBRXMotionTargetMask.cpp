#include "liveview/motion/TBRXMotionTargetMask.h"

#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TPolygon32.h"

namespace {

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
    FMeasured = true;
    const TRect tight = APolygon.BoundsRect();
    FCoverage.clear();
    FBounds = {};
    if (tight.IsEmpty())
        return;
    // One pixel of room on every side for the smoothed edges.
    FBounds = {tight.Left - 1, tight.Top - 1, tight.Right + 1, tight.Bottom + 1};
    TBitmap32 mask(FBounds.Width(), FBounds.Height());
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
    FAlpha = -1;
}

void TBRXMotionTargetMask::TakeAlpha(int AAlpha)
{
    if (AAlpha == FAlpha)
        return;
    FAlpha = AAlpha;
    FPixelAlpha.resize(FCoverage.size());
    for (std::size_t i = 0; i < FCoverage.size(); ++i)
        FPixelAlpha[i] = std::uint32_t((AAlpha * FCoverage[i] + 127) / 255);
}

void TBRXMotionTargetMask::Fill(TBitmap32 &ABuffer, const TPolygon32 &APolygon, TColor32 AColor, int AAlpha)
{
    if (!FMeasured || !SameKey(FKey, KeyOf(APolygon)))
        Measure(APolygon);
    const TRect area = FBounds.Intersected(ABuffer.ClipRect()).Intersected(ABuffer.BoundsRect());
    if (area.IsEmpty() || AAlpha <= 0)
        return;
    TakeAlpha(AAlpha);
    // Without branches, so the row runs as vector code: an alpha of 0 leaves the pixel.
    for (int y = area.Top; y < area.Bottom; ++y) {
        TColor32 *__restrict target = ABuffer.ScanLine(y);
        const std::uint32_t *__restrict alpha =
            FPixelAlpha.data() + std::size_t(y - FBounds.Top) * std::size_t(FBounds.Width()) - FBounds.Left;
        for (int x = area.Left; x < area.Right; ++x)
            target[x] = BlendConstAlpha(AColor, target[x], int(alpha[x]));
    }
}
