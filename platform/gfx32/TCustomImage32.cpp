#include "platform/gfx32/TCustomImage32.h"

#include "platform/gfx32/TCustomLayer.h"

#include <QMouseEvent>
#include <QScopeGuard>
#include <QWheelEvent>

namespace {

TShiftState ShiftOf(const QMouseEvent &AEvent, bool ADouble = false)
{
    return {AEvent.modifiers(), AEvent.buttons(), ADouble};
}

// Any pending change is handled within this many passes per paint; what a layer changes
// while painting in the last pass waits for the next turn of the event loop.
constexpr int PassesPerPaint = 3;

} // namespace

TCustomImage32::TCustomImage32(QWidget *AParent)
    : TCustomPaintBox32(AParent), FLayers(new TLayerCollection(this)),
      FPaintStages{{PST_CLEAR_BACKGND}, {PST_DRAW_LAYERS}}, FColor(palette().color(QPalette::Window).rgba())
{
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

void TCustomImage32::LayerUpdated(TCustomLayer *ALayer)
{
    if (FRepaintMode == TRepaintMode::rmFull) {
        Changed();
        return;
    }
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
    if (FChangesPosted)
        return;
    FChangesPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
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
    TRect invalid = FInvalidArea;
    FInvalidArea = {};
    for (int i = 0; i < FLayers->Count(); ++i) {
        TCustomLayer *layer = FLayers->Items(i);
        TLayerArea &area = FAreas[layer];
        if (!area.Measure)
            continue;
        area.Measure = false;
        const TRect now = MeasureLayer(*layer);
        invalid = invalid.United(area.Painted).United(now);
        area.Painted = now;
    }
    invalid = invalid.Intersected(Buffer().BoundsRect());
    if (invalid.IsEmpty())
        return;
    ExecutePaintStages(invalid);
    update(invalid.ToQRect());
}

TRect TCustomImage32::MeasureLayer(TCustomLayer &ALayer)
{
    TBitmap32 &buffer = Buffer();
    if (!ALayer.Visible() || buffer.Empty())
        return {};
    TRect area = ALayer.UpdateArea().Intersected(buffer.BoundsRect());
    buffer.BeginMeasuring([&area](const TRect &AArea) { area = area.United(AArea); });
    const auto endMeasuring = qScopeGuard([&buffer] { buffer.EndMeasuring(); });
    ALayer.Paint(buffer);
    return area;
}

void TCustomImage32::DoPaintBuffer()
{
    FInvalidArea = {};
    for (auto &[layer, area] : FAreas)
        area.Measure = false;
    ExecutePaintStages(Buffer().BoundsRect());
}

void TCustomImage32::ValidateBuffer()
{
    for (int pass = 0; pass < PassesPerPaint; ++pass) {
        if (!BufferValid())
            TCustomPaintBox32::ValidateBuffer();
        else if (HasPendingChanges())
            ProcessChanges();
        else
            break;
    }
}

void TCustomImage32::ExecutePaintStages(const TRect &AClip)
{
    TBitmap32 &buffer = Buffer();
    buffer.SetClipRect(AClip);
    const auto unclip = qScopeGuard([&buffer] { buffer.SetClipRect(buffer.BoundsRect()); });
    for (std::size_t i = 0; i < FPaintStages.size(); ++i) {
        switch (FPaintStages[i].Stage) {
        case PST_CUSTOM:
            Q_EMIT OnPaintStage(&buffer, int(i));
            break;
        case PST_CLEAR_BACKGND:
            buffer.FillRectS(GetViewportRect(), FColor);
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
        if (FLayers->IndexOf(layer) < 0)
            continue;
        TRect painted;
        if (layer->Visible()) {
            painted = layer->UpdateArea().Intersected(ABuffer.BoundsRect());
            ABuffer.SetOnAreaChanged([&painted](const TRect &AArea) { painted = painted.United(AArea); });
            const auto stopListening = qScopeGuard([&ABuffer] { ABuffer.SetOnAreaChanged(nullptr); });
            layer->Paint(ABuffer);
        }
        FAreas[layer].Painted = painted;
    }
}

void TCustomImage32::mousePressEvent(QMouseEvent *AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    TCustomLayer *layer = FLayers->MouseDown(p.x(), p.y());
    if (AEvent->button() == Qt::LeftButton)
        FClickPending = true;
    Q_EMIT OnMouseDown(AEvent->button(), ShiftOf(*AEvent), p.x(), p.y(), layer);
}

void TCustomImage32::mouseMoveEvent(QMouseEvent *AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    Q_EMIT OnMouseMove(ShiftOf(*AEvent), p.x(), p.y(), FLayers->MouseMove(p.x(), p.y()));
}

void TCustomImage32::mouseReleaseEvent(QMouseEvent *AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    if (AEvent->button() == Qt::LeftButton && FClickPending) {
        FClickPending = false;
        if (rect().contains(p))
            Q_EMIT OnClick();
    }
    TCustomLayer *layer = FLayers->MouseUp(p.x(), p.y());
    Q_EMIT OnMouseUp(AEvent->button(), ShiftOf(*AEvent), p.x(), p.y(), layer);
}

void TCustomImage32::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    // The second press has already been reported as a press; its release clicks no more.
    FClickPending = false;
    if (AEvent->button() == Qt::LeftButton)
        Q_EMIT OnDblClick();
}

void TCustomImage32::wheelEvent(QWheelEvent *AEvent)
{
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

void TCustomImage32::leaveEvent(QEvent *AEvent)
{
    TCustomPaintBox32::leaveEvent(AEvent);
    Q_EMIT OnMouseLeave();
}
