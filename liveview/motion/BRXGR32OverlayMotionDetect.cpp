/*
 * Runs one detection pass inside each full paint of the layer. The history takes in the source
 * bitmap and returns tile differences, MarkTiles turns these into view rectangles and a hit count,
 * and PaintTargetAndTiles blends the target and the tiles into the buffer. The trigger is judged
 * on FHits before the new pass, so it follows the motion by one paint. Setters that change the
 * tiles, the filter or the buffer age clear the history, and its callback resets FHits.
 */
#include "liveview/motion/BRXGR32OverlayMotionDetect.h"

#include "foundation/delphi/DelphiMath.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/gfx32/TBlendRow.h"
#include "platform/gfx32/brxRectOperations.h"

#include <QMetaMethod>
#include <QtDebug>

#include <algorithm>

using delphi::Round;
using delphi::Trunc;

BRXGR32OverlayMotionDetect::BRXGR32OverlayMotionDetect(TLayerCollection *ALayerCollection,
                                                       TBRXMotionDetectHistory::TClock AClock)
    : BRXGR32ViewerOverlay(ALayerCollection), FHistory(std::move(AClock))
{
    // Tied to the history itself, so that hits counted before a clearing cannot raise the trigger
    // after it.
    FHistory.SetOnCleared([this] { FHits = 0; });
}

void BRXGR32OverlayMotionDetect::SetEnabled(bool AEnabled)
{
    // Done when switching off as well as on, so frames from before a pause are not compared with
    // those after it.
    FHistory.Clear();
    ShowEnabled(AEnabled);
    if (brxTImageViewer *viewer = Viewer())
        viewer->DoOnSettingChange(brxTImageViewer::SettingLayerEnabled);
}

void BRXGR32OverlayMotionDetect::SetDotSize(int AValue)
{
    // Zero and negative sizes become 1, and DotSize() then reports 1 as well.
    FDotSize = qMax(1, AValue);
    FHistory.Clear();
    FHistory.SetTileWidth(FDotSize);
    FHistory.SetTileHeight(FDotSize);
}

void BRXGR32OverlayMotionDetect::SetFilterTweak(int AValue)
{
    FFilterTweak = AValue;
    FHistory.Clear();
    FHistory.SetFilterTweak(AValue);
}

void BRXGR32OverlayMotionDetect::SetMaxBufferAgeMS(int AValue)
{
    FMaxBufferAgeMS = AValue;
    FHistory.Clear();
    FHistory.SetMaxBufferAgeMS(AValue);
}

void BRXGR32OverlayMotionDetect::SetTargetPoints(const QString &AText)
{
    if (!FTarget.SetText(AText))
        qWarning().noquote() << "Motion target points are malformed; only the points before the first bad one are used:"
                             << AText;
}

void BRXGR32OverlayMotionDetect::AddTargetPoint(QPoint APoint)
{
    FTarget.AddPoint(APoint);
}

void BRXGR32OverlayMotionDetect::Clear()
{
    FTarget.Clear();
}

bool BRXGR32OverlayMotionDetect::InHoldOff() const
{
    const std::optional<qint64> cleared = FHistory.LastCleared();
    // The limit is inclusive: after a clearing at 1000 ms, 4000 is still in hold-off and 4001 is
    // not. A history with no recorded clearing has no hold-off.
    return cleared && FHistory.Now() - *cleared <= ClearingDelayMs;
}

bool BRXGR32OverlayMotionDetect::HasTriggerReceiver() const
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&BRXGR32OverlayMotionDetect::OnTriggered);
    return isSignalConnected(signal);
}

// Converts the target from image points to view points using the layer's location, scale, turn and
// crop. Without an image layer the polygon comes back in image points.
TPolygon32 BRXGR32OverlayMotionDetect::MappedTarget() const
{
    const BRXGR32BitmapLayer *image = ImageLayer();
    if (!image)
        return FTarget.Polygon();
    const TRect l = MakeRect(image->Location());
    const double k = image->Scale() / 100.0;
    const int orientation = image->EffectiveOrientation();
    const double cx = l.Left + double(Round(l.Width() / 2.0));
    const double cy = l.Top + double(Round(l.Height() / 2.0));
    // The target is kept in image points, which count the rows above a crop band.
    const int cropTop = image->CropTop();
    return FTarget.Polygon().Transformed([&](QPointF APoint) {
        const double x = APoint.x();
        // With 20 rows cropped at the top, image row 120 is row 100 of the picture shown.
        const double y = APoint.y() - cropTop;
        switch (orientation) {
        // A quarter turn counter-clockwise: the image's top edge runs up the left side of the
        // view, so a growing x moves the point up from Bottom.
        case 2:
            return QPointF(l.Left + y * k, l.Bottom - x * k);
        // A quarter turn clockwise: the image's top edge runs down the right side, so a growing y
        // moves the point left from Right.
        case 3:
            return QPointF(l.Right - y * k, l.Top + x * k);
        // A half turn mirrors the upright position through the centre: with Left 0 and width 200,
        // a point at 30 lands on 170.
        case 4:
            return QPointF(2 * cx - (l.Left + x * k), 2 * cy - (l.Top + y * k));
        default:
            return QPointF(l.Left + x * k, l.Top + y * k);
        }
    });
}

void BRXGR32OverlayMotionDetect::Paint(TBitmap32 &ABuffer)
{
    BRXGR32ViewerOverlay::Paint(ABuffer);
    if (!FEnabled || FHideLayers || !HasBuffer())
        return;
    // A measuring pass only reports the area that will change. It must leave before the history is
    // fed, or it would count as a frame.
    if (ABuffer.MeasuringMode()) {
        ABuffer.Changed(ImageRect());
        return;
    }
    BRXGR32BitmapLayer &image = *ImageLayer();
    if (image.BMOrig().Empty())
        return;
    const TRect l = MakeRect(image.Location());
    const double k = image.Scale() / 100.0;
    const TPolygon32 target = MappedTarget();

    // The hit count of the previous paint decides the trigger.
    TColor32 targetColor = TargetColor;
    // With FTriggerDots at 0 this holds even without a hit.
    if (FHits >= FTriggerDots) {
        targetColor = TargetReachedColor;
        if (HasTriggerReceiver() && !InHoldOff()) {
            Q_EMIT OnTriggered(this);
            targetColor = 0;
        }
    }
    FTargetMask.Prepare(target, TargetAlpha);

    // Fed during hold-off as well, so that recent tiles are there to compare with once it ends.
    FHistory.AddToBuffer(image.BMOrig());
    const std::unique_ptr<TBRXMotionDetectItem> diffs = FHistory.Detect();
    FMarked.clear();
    // Asked afresh, because a receiver of OnTriggered may have cleared the history since the check
    // above. When MarkTiles is skipped, FMarked stays empty and no tile is painted.
    if (!InHoldOff())
        MarkTiles(ABuffer, *diffs, l, k, target);
    PaintTargetAndTiles(ABuffer, targetColor);
    if (FEditingTarget)
        DrawMouseMark(ABuffer);
    if (FShowFilter)
        DrawFilter(ABuffer);
    ABuffer.Changed(ImageRect());
}

void BRXGR32OverlayMotionDetect::MarkTiles(TBitmap32 &ABuffer, const TBRXMotionDetectItem &ADiffs, const TRect &AL,
                                           double AK, const TPolygon32 &ATarget)
{
    FHits = 0;
    const double tw = FHistory.TileWidth() * AK;
    const double th = FHistory.TileHeight() * AK;
    const int dx = int(Round(FHistory.MarginX() * AK));
    const int dy = int(Round(FHistory.MarginY() * AK));
    const TRect bounds = ABuffer.BoundsRect();
    for (int j = 0; j < ADiffs.Columns(); ++j)
        for (int i = 0; i < ADiffs.Rows(); ++i) {
            // A difference equal to FSensitivity does not count as motion, and in this negated
            // form neither does NaN.
            if (!(ADiffs.At(j, i) > FSensitivity))
                continue;
            // Both edges are rounded from the tile's index, so rounding errors do not add up
            // across the grid. The -1 leaves a gap between neighbours: with tw 3.3 and no offsets,
            // column 2 covers 7 up to but not including 9, and column 3 starts at 10.
            const TRect r{AL.Left + int(Round(j * tw)) + dx, AL.Top + int(Round(i * th)) + dy,
                          AL.Left + int(Round((j + 1) * tw)) - 1 + dx, AL.Top + int(Round((i + 1) * th)) - 1 + dy};
            if (RectInsideRect(r, bounds, false))
                FMarked.push_back(r);
            // Counted apart from the check above, so a tile that is not kept for painting can
            // still be a hit.
            const QPointF centre(r.Left + double(Round(r.Width() / 2.0)), r.Top + double(Round(r.Height() / 2.0)));
            if (ATarget.PtInPolygon(centre))
                ++FHits;
        }
}

void BRXGR32OverlayMotionDetect::PaintTargetAndTiles(TBitmap32 &ABuffer, TColor32 ATargetColor)
{
    // The target and then the moving tiles over it, what FillRectTS would blend, row by
    // row: each row of the view is read and written once while it is in the cache. The
    // tiles of one grid row share their rows, and grid rows never overlap.
    std::stable_sort(FMarked.begin(), FMarked.end(),
                     [](const TRect &A, const TRect &B) { return A.Top < B.Top; });
    const TRect clip = ABuffer.ClipRect();
    const TColor32 colour = SetAlpha(FColor, FOpacity);
    const int alpha = AlphaComponent(colour);
    // The first row whose target is still to be painted, so that no row is blended twice. With
    // tile bands 10 to 14 and 15 to 19 (ends excluded) in a view 30 high, the target alone is
    // filled for 0 to 10, 14 to 15 and 19 to 30, and row by row under the tiles in between.
    int y = 0;
    for (std::size_t first = 0; first < FMarked.size();) {
        // Tiles with the same Top come from the same grid row and so share their Bottom, which
        // lets the first one give the height for the group.
        std::size_t end = first;
        while (end < FMarked.size() && FMarked[end].Top == FMarked[first].Top)
            ++end;
        // Never goes back above y, so a band that starts at -2 begins at row 0.
        const int top = std::max(y, FMarked[first].Top);
        // A very small tile can have its Bottom above its Top because of the -1 in MarkTiles; this
        // makes its band empty instead of moving y backwards.
        const int bottom = std::max(top, FMarked[first].Bottom);
        FTargetMask.FillRows(ABuffer, ATargetColor, y, top);
        for (int row = top; row < bottom; ++row) {
            FTargetMask.FillRows(ABuffer, ATargetColor, row, row + 1);
            // Checked before ScanLine, so that no row outside the clip is fetched or written.
            if (row < clip.Top || row >= clip.Bottom)
                continue;
            TColor32 *line = ABuffer.ScanLine(row);
            for (std::size_t t = first; t < end; ++t) {
                const int left = std::max(FMarked[t].Left, clip.Left);
                const int right = std::min(FMarked[t].Right, clip.Right);
                if (left < right)
                    TBlendRow::ConstAlpha(line + left, right - left, colour, alpha);
            }
        }
        y = bottom;
        first = end;
    }
    // Fills the target below the last band, or all of it when no tile was marked.
    FTargetMask.FillRows(ABuffer, ATargetColor, y, ABuffer.Height());
}

void BRXGR32OverlayMotionDetect::DrawMouseMark(TBitmap32 &ABuffer) const
{
    // Relies on Paint having made sure that there is an image layer. A negative coordinate means
    // no mark is drawn.
    const QPoint scaled = ImageLayer()->ScaledMouse();
    const brxTImageViewer *viewer = Viewer();
    if (!viewer || scaled.x() < 0 || scaled.y() < 0)
        return;
    const QPoint mouse = viewer->RealMouse();
    ABuffer.FrameRectTS({mouse.x() - 3, mouse.y() - 3, mouse.x() + 3, mouse.y() + 3}, TargetColor);
}

void BRXGR32OverlayMotionDetect::DrawFilter(TBitmap32 &ABuffer)
{
    const TRect clip = ABuffer.ClipRect();
    // A quarter of the clip each way, rounded down: a width of 802 gives 200.
    const TRect box{0, 0, int(Trunc(clip.Width() / 4.0)), int(Trunc(clip.Height() / 4.0))};
    ABuffer.FillRectS(box, clBlack32);
    ABuffer.FrameRectS(box, FilterFrameColor);
    FHistory.Filter().ToBitmap(FFilterShown);
    // Its top-left part at 1:1, not scaled.
    const TRect shown = box.Intersected(FFilterShown.BoundsRect());
    // One rectangle serves as both destination and source, which keeps the scale at 1:1; its
    // intersection with the filter bitmap keeps the read inside that bitmap.
    ABuffer.Draw(shown, shown, FFilterShown);
}
