#pragma once

#include "platform/gfx32/TPositionedLayer.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>

#include <functional>

// The frame that marks a selected layer and moves it: it lies over its child layer (in view
// coordinates, whatever the child's), draws a dashed outline and one handle at the centre,
// and a left-button drag anywhere inside moves the child. It never resizes by itself; the
// owner may reshape each step of a drag through OnResizing. Every step keeps at least the
// minimum size, grown about the centre.
class TRubberbandLayer : public TPositionedLayer
{
    Q_OBJECT

public:
    enum class TDragState
    {
        dsNone,
        dsMove
    };

    // AOldLocation: where the band was when the drag began; ANewLocation: where this step
    // puts it (a handler may change it). View coordinates.
    using TResizingEvent = std::function<void(const TFloatRect &AOldLocation, TFloatRect &ANewLocation,
                                              TDragState ADragState, TShiftState AShift)>;

    static constexpr int HandleSize = 3; // the handle reaches this far around the centre
    static constexpr int DashLength = 4;

    explicit TRubberbandLayer(TLayerCollection *ALayerCollection);

    TPositionedLayer *ChildLayer() const { return FChildLayer; }
    void SetChildLayer(TPositionedLayer *ALayer);
    QSizeF MinSize() const { return FMinSize; }
    void SetMinSize(QSizeF ASize) { FMinSize = ASize; }
    TDragState DragState() const { return FDragState; }
    void SetOnResizing(TResizingEvent AEvent) { FOnResizing = std::move(AEvent); }

    void Paint(TBitmap32 &ABuffer) override;
    void MouseDown(Qt::MouseButton AButton, TShiftState AShift, int AX, int AY) override;
    void MouseMove(TShiftState AShift, int AX, int AY) override;
    void MouseUp(Qt::MouseButton AButton, TShiftState AShift, int AX, int AY) override;

private:
    // Takes the child's place on the view.
    void FollowChild();
    TFloatRect WithMinSize(const TFloatRect &ALocation) const;

    QPointer<TPositionedLayer> FChildLayer;
    QMetaObject::Connection FChildConnections[2];
    QSizeF FMinSize;
    TDragState FDragState = TDragState::dsNone;
    QPointF FDragStart;
    TFloatRect FDragLocation;
    TResizingEvent FOnResizing;
};
