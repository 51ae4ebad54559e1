#pragma once

#include "platform/gfx32/TRubberbandLayer.h"

#include <QPointer>
#include <QSizeF>

class TLayerCollection;

// Which layer of a view is selected: selecting puts a rubber band over it at the top of
// the view's layers, so drags move it; unselecting frees the band. The band belongs to the
// layer collection; the selection only points at it.
class TLayerSelection
{
public:
    explicit TLayerSelection(TLayerCollection &ALayers, QSizeF AMinSize = {});
    ~TLayerSelection();
    TLayerSelection(const TLayerSelection &) = delete;
    TLayerSelection &operator=(const TLayerSelection &) = delete;

    TPositionedLayer *Selected() const;
    // Null unselects.
    void Select(TPositionedLayer *ALayer);
    // The band while a layer is selected, else null.
    TRubberbandLayer *RubberBand() const { return FRubberBand; }
    // Handed to every band the selection makes.
    void SetOnResizing(TRubberbandLayer::TResizingEvent AEvent);

private:
    TLayerCollection &FLayers;
    QSizeF FMinSize;
    QPointer<TRubberbandLayer> FRubberBand;
    TRubberbandLayer::TResizingEvent FOnResizing;
};
