/*
 * Selects a layer by making one rubber band its parent of sorts: the band is created on the first
 * selection, then moved from layer to layer.
 */
#include "platform/gfx32/TLayerSelection.h"

#include "platform/gfx32/TLayerCollection.h"

TLayerSelection::TLayerSelection(TLayerCollection &ALayers, QSizeF AMinSize) : FLayers(ALayers), FMinSize(AMinSize)
{}

TLayerSelection::~TLayerSelection()
{
    Select(nullptr);
}

TPositionedLayer *TLayerSelection::Selected() const
{
    return FRubberBand ? FRubberBand->ChildLayer() : nullptr;
}

void TLayerSelection::Select(TPositionedLayer *ALayer)
{
    if (!ALayer) {
        // The QPointer turns null with the deletion, so Selected then returns null; deleting a
        // null band does nothing.
        delete FRubberBand.data();
        return;
    }
    if (!FRubberBand) {
        FRubberBand = new TRubberbandLayer(&FLayers); // owned by the collection
        FRubberBand->SetMinSize(FMinSize);
        FRubberBand->SetOnResizing(FOnResizing);
    }
    FRubberBand->SetChildLayer(ALayer);
}

void TLayerSelection::SetOnResizing(TRubberbandLayer::TResizingEvent AEvent)
{
    FOnResizing = std::move(AEvent);
    // A band already showing takes the new handler too.
    if (FRubberBand)
        FRubberBand->SetOnResizing(FOnResizing);
}
