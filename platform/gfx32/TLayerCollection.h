#pragma once

#include "platform/gfx32/TRect.h"

#include <QObject>

#include <vector>

class TCustomLayer;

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

private:
    friend class TCustomLayer;
    void Insert(TCustomLayer *ALayer);
    void Remove(TCustomLayer *ALayer);
    void LayerChanged(TCustomLayer *ALayer) { Q_EMIT LayerUpdated(ALayer); }
    void AreaChanged(const TRect &AArea) { Q_EMIT AreaUpdated(AArea); }

    std::vector<TCustomLayer *> FItems;
    TCustomLayer *FMouseListener = nullptr;
};
