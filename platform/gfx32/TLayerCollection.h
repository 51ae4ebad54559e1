#pragma once

#include "platform/gfx32/TFloatRect.h"
#include "platform/gfx32/TRect.h"

#include <QObject>
#include <QPointF>

#include <vector>

class TCustomLayer;

// Where the view shows its bitmap: a point of the bitmap lands at point x scale + shift of
// the view. Layers placed in bitmap coordinates (scaled layers) follow the picture with it.
struct TCoordXForm
{
    double ScaleX = 1;
    double ScaleY = 1;
    double ShiftX = 0;
    double ShiftY = 0;

    friend bool operator==(const TCoordXForm &A, const TCoordXForm &B) = default;
};

// The layers of a view, bottom to top, and which of them holds the mouse. It owns its
// layers and frees them, top first, when it is cleared or destroyed. Changes of its layers
// are passed on as signals, which the view turns into repaints.
class TLayerCollection : public QObject
{
    Q_OBJECT

public:
    explicit TLayerCollection(QObject *AOwner = nullptr);
    ~TLayerCollection() override;

    int Count() const { return int(FItems.size()); }
    TCustomLayer *Items(int AIndex) const { return FItems.at(std::size_t(AIndex)); }
    int IndexOf(const TCustomLayer *ALayer) const;
    // Frees every layer.
    void Clear();

    // Set by the view whenever its bitmap moves or scales.
    const TCoordXForm &CoordXForm() const { return FCoordXForm; }
    void SetCoordXForm(const TCoordXForm &AXForm);
    // A rectangle or point of a layer in view coordinates; unscaled ones are already there.
    TFloatRect LocalToViewport(const TFloatRect &ARect, bool AScaled) const;
    QPointF LocalToViewport(QPointF APoint, bool AScaled) const;
    // The reverse.
    TFloatRect ViewportToLocal(const TFloatRect &ARect, bool AScaled) const;
    QPointF ViewportToLocal(QPointF APoint, bool AScaled) const;

    // The topmost visible layer with mouse events whose hit test holds at (AX, AY).
    TCustomLayer *FindLayerAtPos(int AX, int AY) const;
    // The layer that holds the mouse from a press until its release (null when none).
    TCustomLayer *MouseListener() const { return FMouseListener; }
    void SetMouseListener(TCustomLayer *ALayer) { FMouseListener = ALayer; }

    // Mouse dispatch by the view. A press takes the layer under the mouse as the mouse
    // listener; moves report the listener while there is one, else the layer under the
    // mouse; the release reports the listener and frees it.
    TCustomLayer *MouseDown(int AX, int AY);
    TCustomLayer *MouseMove(int AX, int AY) const;
    TCustomLayer *MouseUp(int AX, int AY);

Q_SIGNALS:
    // A layer asks to be measured and repainted.
    void LayerUpdated(TCustomLayer *ALayer);
    // A layer asks for an area of the view to be repainted.
    void AreaUpdated(const TRect &AArea);
    // A layer has left the collection (it is being destroyed); only its address is valid.
    void LayerRemoved(TCustomLayer *ALayer);
    // The bitmap moved or scaled: scaled layers are elsewhere on the view now.
    void CoordXFormChanged();

private:
    friend class TCustomLayer;
    void Insert(TCustomLayer *ALayer);
    void Remove(TCustomLayer *ALayer);
    void LayerChanged(TCustomLayer *ALayer) { Q_EMIT LayerUpdated(ALayer); }
    void AreaChanged(const TRect &AArea) { Q_EMIT AreaUpdated(AArea); }

    std::vector<TCustomLayer *> FItems;
    TCustomLayer *FMouseListener = nullptr;
    TCoordXForm FCoordXForm;
};
