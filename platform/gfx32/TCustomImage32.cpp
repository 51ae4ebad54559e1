/*
 * Shows a scaled bitmap with layers above it and, outside rmFull mode, repaints just the parts of
 * the buffer that changed. Layer notifications gather in FInvalidArea and FAreas until a queued
 * ProcessChanges measures the flagged layers and runs the paint stages clipped to the joined area;
 * DoPaintBuffer runs the same stages over the whole buffer. UpdateCoordXForm has to follow a
 * change of bitmap size, scaling or widget size, because it places the picture and hands the
 * layers the matching transform. Presses and moves go to the layer that FLayers returns, then out
 * as signals.
 */
#include "platform/gfx32/TCustomImage32.h"

#include "platform/gfx32/TCustomLayer.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The buttons are those held after the event: a press includes the new button, a release no longer
// contains the one let go.
TShiftState ShiftOf(const QMouseEvent &AEvent, bool ADouble = false)
{
    return {AEvent.modifiers(), AEvent.buttons(), ADouble};
}

// Any pending change is handled within this many passes per paint; what a layer changes
// while painting in the last pass waits for the next turn of the event loop.
constexpr int PassesPerPaint = 3;

// A stretched bitmap is cached at its shown size up to this many times the viewport's
// area (enough for zooming in a little); beyond it each paint resamples just what it shows.
constexpr qint64 CacheAreaPerViewport = 4;

// Halves go away from zero: 2.5 becomes 3.
int Rounded(double AValue)
{
    return int(std::lround(AValue));
}

} // namespace

TCustomImage32::TCustomImage32(QWidget *AParent)
    : TCustomPaintBox32(AParent), FLayers(new TLayerCollection(this)),
      FPaintStages{{PST_CLEAR_BACKGND}, {PST_DRAW_BITMAP}, {PST_DRAW_LAYERS}}, FColor(palette().color(QPalette::Window).rgba())
{
    // Without tracking, Qt delivers move events only while a button is held, and hovering would
    // not reach the layers.
    setMouseTracking(true);
    connect(FLayers, &TLayerCollection::LayerUpdated, this, &TCustomImage32::LayerUpdated);
    connect(FLayers, &TLayerCollection::AreaUpdated, this, &TCustomImage32::AreaUpdated);
    connect(FLayers, &TLayerCollection::LayerRemoved, this, &TCustomImage32::LayerRemoved);
}

TCustomImage32::~TCustomImage32()
{
    // The layers go while the view is still whole, and without asking it for repaints.
    FLayers->disconnect(this);
    FLayers->Clear();
}

void TCustomImage32::SetRepaintMode(TRepaintMode AMode)
{
    FRepaintMode = AMode;
    Changed();
}

void TCustomImage32::SetColor(TColor32 AColor)
{
    if (FColor == AColor)
        return;
    FColor = AColor;
    Changed();
}

TRect TCustomImage32::GetViewportRect() const
{
    return {0, 0, width(), height()};
}

void TCustomImage32::BitmapChanged()
{
    // Apart from this flag PaintBitmap compares sizes alone, so new pixels in a bitmap of the same
    // size would keep showing the old scaled copy.
    FCacheValid = false;
    UpdateCoordXForm();
    Changed();
}

void TCustomImage32::SetScaleMode(TScaleMode AMode)
{
    if (FScaleMode == AMode)
        return;
    FScaleMode = AMode;
    UpdateCoordXForm();
    Changed();
}

void TCustomImage32::SetScale(double AScale)
{
    // A scale of zero or less is ignored and the previous one stays; the value affects the picture
    // in smScale mode alone.
    if (AScale <= 0 || FScale == AScale)
        return;
    FScale = AScale;
    UpdateCoordXForm();
    Changed();
}

void TCustomImage32::SetCentered(bool ACentered)
{
    if (FCentered == ACentered)
        return;
    FCentered = ACentered;
    UpdateCoordXForm();
    Changed();
}

TRect TCustomImage32::GetBitmapRect() const
{
    return FBitmapRect;
}

// The transform is the one UpdateCoordXForm gave the layers, so converted points agree with where
// the picture is drawn.
QPointF TCustomImage32::ControlToBitmap(QPointF APoint) const
{
    return FLayers->ViewportToLocal(APoint, true);
}

QPointF TCustomImage32::BitmapToControl(QPointF APoint) const
{
    return FLayers->LocalToViewport(APoint, true);
}

void TCustomImage32::UpdateCoordXForm()
{
    const TRect viewport = GetViewportRect();
    const int bw = FBitmap.Width();
    const int bh = FBitmap.Height();
    // Without a bitmap the transform is a plain shift to the viewport's corner; returning here
    // also keeps zero sizes out of the divisions below.
    if (FBitmap.Empty()) {
        FBitmapRect = {};
        FLayers->SetCoordXForm({1, 1, double(viewport.Left), double(viewport.Top)});
        return;
    }
    const int vw = viewport.Width();
    const int vh = viewport.Height();
    // The smaller ratio shows the whole picture undistorted: 800 x 400 in a 400 x 300 viewport
    // gives min(0.5, 0.75) = 0.5, so 400 x 200 is shown.
    const double fit = std::min(double(vw) / bw, double(vh) / bh);
    const bool fits = bw <= vw && bh <= vh;
    double sx = 1;
    double sy = 1;
    switch (FScaleMode) {
    case TScaleMode::smNormal:
        break;
    case TScaleMode::smStretch:
        sx = double(vw) / bw;
        sy = double(vh) / bh;
        break;
    case TScaleMode::smScale:
        sx = sy = FScale;
        break;
    case TScaleMode::smResize:
        sx = sy = fit;
        break;
    // Shrinks a picture that is too large but leaves a smaller one at its own size.
    case TScaleMode::smOptimal:
        sx = sy = fits ? 1.0 : fit;
        break;
    }
    // Whole pixels, never nothing: the transform follows the rounded size, so layers and
    // picture agree to the pixel.
    const int w = std::max(1, Rounded(bw * sx));
    const int h = std::max(1, Rounded(bh * sy));
    // The difference is negative when the picture is wider than the viewport; floor keeps rounding
    // in one direction across zero, so 100 - 103 gives -2 where truncation would give -1.
    const int left = viewport.Left + (FCentered ? int(std::floor((vw - w) / 2.0)) : 0);
    const int top = viewport.Top + (FCentered ? int(std::floor((vh - h) / 2.0)) : 0);
    FBitmapRect = Bounds(left, top, w, h);
    // The scale is derived again from the rounded size: a width of 3 at 0.5 is shown as 2 pixels,
    // so the layers get 2 / 3 rather than 0.5.
    FLayers->SetCoordXForm({double(w) / bw, double(h) / bh, double(left), double(top)});
}

// Draws straight from the bitmap at equal size, resamples on the fly when the shown size is very
// large, and otherwise goes through the cached scaled copy.
void TCustomImage32::PaintBitmap(TBitmap32 &ABuffer)
{
    const TRect shown = FBitmapRect;
    if (FBitmap.Empty() || shown.IsEmpty())
        return;
    if (shown.Width() == FBitmap.Width() && shown.Height() == FBitmap.Height()) {
        ABuffer.Draw(shown.Left, shown.Top, FBitmap);
        return;
    }
    const TRect viewport = GetViewportRect();
    // Computed in 64 bits, since a strong zoom can exceed an int. For an 800 x 600 viewport the
    // limit is 1,920,000 pixels, so a picture shown at 1600 x 1200 is still cached.
    if (qint64(shown.Width()) * shown.Height() > CacheAreaPerViewport * viewport.Width() * viewport.Height()) {
        ABuffer.Draw(shown, FBitmap.BoundsRect(), FBitmap);
        return;
    }
    // The size test catches changes of scale or viewport, which leave FCacheValid as it is.
    if (!FCacheValid || FScaledBitmap.Width() != shown.Width() || FScaledBitmap.Height() != shown.Height()) {
        FScaledBitmap.SetSize(shown.Width(), shown.Height());
        const TRect all = FScaledBitmap.BoundsRect();
        // The rows are copied raw, without blending or master alpha, so those are applied once,
        // when the copy is drawn into the buffer.
        FBitmap.Resampler().Resample(FBitmap, FBitmap.BoundsRect(), all, all,
                                     [this](int AX, int AY, const TColor32 *APixels, int ACount) {
                                         std::copy(APixels, APixels + ACount, FScaledBitmap.ScanLine(AY) + AX);
                                     });
        FCacheValid = true;
    }
    // Taken over on every paint, because these properties can change without making the cached
    // pixels stale.
    FScaledBitmap.SetDrawMode(FBitmap.DrawMode());
    FScaledBitmap.SetCombineMode(FBitmap.CombineMode());
    FScaledBitmap.SetMasterAlpha(FBitmap.MasterAlpha());
    ABuffer.Draw(shown.Left, shown.Top, FScaledBitmap);
}

void TCustomImage32::LayerUpdated(TCustomLayer *ALayer)
{
    if (FRepaintMode == TRepaintMode::rmFull) {
        Changed();
        return;
    }
    // Just flags the layer, creating its entry if it is new. Measuring waits for ProcessChanges,
    // so several updates before then cost one measurement.
    FAreas[ALayer].Measure = true;
    ScheduleChanges();
}

void TCustomImage32::AreaUpdated(const TRect &AArea)
{
    if (FRepaintMode == TRepaintMode::rmFull) {
        Changed();
        return;
    }
    FInvalidArea = FInvalidArea.United(AArea);
    ScheduleChanges();
}

void TCustomImage32::LayerRemoved(TCustomLayer *ALayer)
{
    const auto it = FAreas.find(ALayer);
    if (it == FAreas.end())
        return;
    // The layer can no longer be measured, so the area it last painted is what needs repainting.
    // This comes before the erase because the rectangle lives in the entry, and the entry must go
    // because a later layer could get the same address.
    AreaUpdated(it->second.Painted);
    FAreas.erase(it);
}

bool TCustomImage32::HasPendingChanges() const
{
    if (!FInvalidArea.IsEmpty())
        return true;
    for (const auto &[layer, area] : FAreas)
        if (area.Measure)
            return true;
    return false;
}

void TCustomImage32::ScheduleChanges()
{
    // One queued call serves all changes reported before it runs.
    if (FChangesPosted)
        return;
    FChangesPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a change reported during ProcessChanges can queue another
            // call.
            FChangesPosted = false;
            ProcessChanges();
        },
        Qt::QueuedConnection);
}

void TCustomImage32::ProcessChanges()
{
    // A buffer that is painted whole anyway, or not shown, is left for the next paint.
    if (!BufferValid() || !isVisible() || !HasPendingChanges())
        return;
    // Taken and reset before any layer code runs; areas reported during measuring or painting then
    // stay pending instead of being wiped.
    TRect invalid = FInvalidArea;
    FInvalidArea = {};
    for (int i = 0; i < FLayers->Count(); ++i) {
        TCustomLayer *layer = FLayers->Items(i);
        TLayerArea &area = FAreas[layer];
        if (!area.Measure)
            continue;
        area.Measure = false;
        const TRect now = MeasureLayer(*layer);
        // Both places count: a layer that moved must be erased where it was and drawn where it is
        // now.
        invalid = invalid.United(area.Painted).United(now);
        area.Painted = now;
    }
    invalid = invalid.Intersected(Buffer().BoundsRect());
    if (invalid.IsEmpty())
        return;
    // The buffer is brought up to date at once; update then asks Qt to show that rectangle.
    ExecutePaintStages(invalid);
    update(invalid.ToQRect());
}

// Finds a layer's extent by running its own Paint with the buffer in measuring mode, joined with
// its UpdateArea, so no pixels change.
TRect TCustomImage32::MeasureLayer(TCustomLayer &ALayer)
{
    TBitmap32 &buffer = Buffer();
    // A hidden layer measures as empty, which leaves its old area to be repainted without it.
    if (!ALayer.Visible() || buffer.Empty())
        return {};
    TRect area = ALayer.UpdateArea().Intersected(buffer.BoundsRect());
    buffer.BeginMeasuring([&area](const TRect &AArea) { area = area.United(AArea); });
    // Ends measuring however Paint exits; the callback refers to a local variable and must not
    // outlive this call.
    const auto endMeasuring = qScopeGuard([&buffer] { buffer.EndMeasuring(); });
    ALayer.Paint(buffer);
    return area;
}

void TCustomImage32::DoPaintBuffer()
{
    // The full repaint covers everything pending. Clearing before the stages run, not after, keeps
    // changes that layers report while painting.
    FInvalidArea = {};
    for (auto &[layer, area] : FAreas)
        area.Measure = false;
    ExecutePaintStages(Buffer().BoundsRect());
}

void TCustomImage32::ValidateBuffer()
{
    // Stops early once the buffer is valid and nothing is pending. The limit also ends the loop
    // when layers keep changing themselves, or when ProcessChanges returns without work because
    // the widget is not visible.
    for (int pass = 0; pass < PassesPerPaint; ++pass) {
        if (!BufferValid())
            TCustomPaintBox32::ValidateBuffer();
        else if (HasPendingChanges())
            ProcessChanges();
        else
            break;
    }
}

// Runs the stages in list order, which decides what covers what: the initial list fills the
// background, then draws the bitmap, then the layers.
void TCustomImage32::ExecutePaintStages(const TRect &AClip)
{
    TBitmap32 &buffer = Buffer();
    buffer.SetClipRect(AClip);
    const auto unclip = qScopeGuard([&buffer] { buffer.SetClipRect(buffer.BoundsRect()); });
    for (std::size_t i = 0; i < FPaintStages.size(); ++i) {
        switch (FPaintStages[i].Stage) {
        case PST_CUSTOM:
            // The index lets a listener tell several custom stages apart.
            Q_EMIT OnPaintStage(&buffer, int(i));
            break;
        case PST_CLEAR_BACKGND:
            buffer.FillRectS(GetViewportRect(), FColor);
            break;
        case PST_DRAW_BITMAP:
            PaintBitmap(buffer);
            break;
        case PST_DRAW_LAYERS:
            PaintLayers(buffer);
            break;
        }
    }
}

void TCustomImage32::PaintLayers(TBitmap32 &ABuffer)
{
    // Copied: a layer may add or free layers while it paints.
    std::vector<TCustomLayer *> layers;
    for (int i = 0; i < FLayers->Count(); ++i)
        layers.push_back(FLayers->Items(i));
    for (TCustomLayer *layer : layers) {
        // Looks the pointer up before using it, as an earlier layer's Paint may have removed this
        // one.
        if (FLayers->IndexOf(layer) < 0)
            continue;
        // Stays empty for a hidden layer, so no old area remains on record for it.
        TRect painted;
        if (layer->Visible()) {
            painted = layer->UpdateArea().Intersected(ABuffer.BoundsRect());
            // Reports are not cut to the clip rectangle, so a partial repaint still records the
            // full area the layer covers.
            ABuffer.SetOnAreaChanged([&painted](const TRect &AArea) { painted = painted.United(AArea); });
            // The listener refers to this iteration's local variable and has to be gone before the
            // next layer paints.
            const auto stopListening = qScopeGuard([&ABuffer] { ABuffer.SetOnAreaChanged(nullptr); });
            layer->Paint(ABuffer);
        }
        FAreas[layer].Painted = painted;
    }
}

void TCustomImage32::mousePressEvent(QMouseEvent *AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    // Guarded: a layer's handler may free the layer.
    QPointer<TCustomLayer> layer = FLayers->MouseDown(p.x(), p.y());
    if (AEvent->button() == Qt::LeftButton)
        FClickPending = true;
    if (layer)
        layer->MouseDown(AEvent->button(), ShiftOf(*AEvent), p.x(), p.y());
    // If the layer was freed by its own handler, the guarded pointer is null and listeners receive
    // a null layer.
    Q_EMIT OnMouseDown(AEvent->button(), ShiftOf(*AEvent), p.x(), p.y(), layer.data());
}

void TCustomImage32::mouseMoveEvent(QMouseEvent *AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    QPointer<TCustomLayer> layer = FLayers->MouseMove(p.x(), p.y());
    if (layer)
        layer->MouseMove(ShiftOf(*AEvent), p.x(), p.y());
    Q_EMIT OnMouseMove(ShiftOf(*AEvent), p.x(), p.y(), layer.data());
}

void TCustomImage32::mouseReleaseEvent(QMouseEvent *AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    // A click needs a left press followed by a release inside the widget; a release outside uses
    // up the press without clicking. OnClick comes before the layer's MouseUp and OnMouseUp.
    if (AEvent->button() == Qt::LeftButton && FClickPending) {
        FClickPending = false;
        if (rect().contains(p))
            Q_EMIT OnClick();
    }
    QPointer<TCustomLayer> layer = FLayers->MouseUp(p.x(), p.y());
    if (layer)
        layer->MouseUp(AEvent->button(), ShiftOf(*AEvent), p.x(), p.y());
    Q_EMIT OnMouseUp(AEvent->button(), ShiftOf(*AEvent), p.x(), p.y(), layer.data());
}

// A left double click thus yields one OnClick, from the first release, and one OnDblClick.
void TCustomImage32::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    // The second press has already been reported as a press; its release clicks no more.
    FClickPending = false;
    if (AEvent->button() == Qt::LeftButton)
        Q_EMIT OnDblClick();
}

void TCustomImage32::wheelEvent(QWheelEvent *AEvent)
{
    // Unless a listener sets this, the event ends up ignored and Qt offers it to the parent
    // widget.
    bool handled = false;
    const TShiftState shift{AEvent->modifiers(), AEvent->buttons()};
    Q_EMIT OnMouseWheel(shift, AEvent->angleDelta().y(), AEvent->position().toPoint(), handled);
    AEvent->setAccepted(handled);
}

void TCustomImage32::enterEvent(QEnterEvent *AEvent)
{
    TCustomPaintBox32::enterEvent(AEvent);
    Q_EMIT OnMouseEnter();
}

void TCustomImage32::resizeEvent(QResizeEvent *AEvent)
{
    TCustomPaintBox32::resizeEvent(AEvent);
    // The widget already has its new size here, so the picture is fitted and centred again before
    // the next paint.
    UpdateCoordXForm();
}

void TCustomImage32::leaveEvent(QEvent *AEvent)
{
    TCustomPaintBox32::leaveEvent(AEvent);
    Q_EMIT OnMouseLeave();
}
