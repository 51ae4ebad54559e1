/*
 * Passes a layer's changes on to its collection, or holds them back while updates are nested. Held
 * changes shrink to one flag and one united rectangle, which the outermost EndUpdate reports.
 * Painting and mouse handling do nothing until a subclass overrides them.
 */
#include "platform/gfx32/TCustomLayer.h"

#include "platform/gfx32/TLayerCollection.h"

TCustomLayer::TCustomLayer(TLayerCollection *ALayerCollection) : QObject(ALayerCollection)
{
    if (ALayerCollection)
        ALayerCollection->Insert(this);
}

TCustomLayer::~TCustomLayer()
{
    if (FLayerCollection)
        FLayerCollection->Remove(this);
}

int TCustomLayer::Index() const
{
    return FLayerCollection ? FLayerCollection->IndexOf(this) : -1;
}

void TCustomLayer::SetVisible(bool AVisible)
{
    if (FVisible == AVisible)
        return;
    FVisible = AVisible;
    Changed();
}

void TCustomLayer::BeginUpdate()
{
    ++FUpdateCount;
}

void TCustomLayer::EndUpdate()
{
    // An EndUpdate without a BeginUpdate is ignored, so the count stays at zero or above.
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    const bool whole = FPendingWhole;
    const TRect area = FPendingArea;
    // Cleared before reporting, so a BeginUpdate made during the report starts with nothing
    // pending.
    FPendingWhole = false;
    FPendingArea = {};
    // A whole change outranks the collected area, which is then dropped.
    if (whole)
        Changed();
    else if (!area.IsEmpty())
        Changed(area);
}

void TCustomLayer::Changed()
{
    if (FUpdateCount > 0)
        FPendingWhole = true;
    else if (FLayerCollection)
        FLayerCollection->LayerChanged(this);
}

void TCustomLayer::Changed(const TRect &AArea)
{
    if (FUpdateCount > 0)
        FPendingArea = FPendingArea.United(AArea);
    else if (FLayerCollection)
        FLayerCollection->AreaChanged(AArea);
}

void TCustomLayer::Paint(TBitmap32 &)
{}

void TCustomLayer::MouseDown(Qt::MouseButton, TShiftState, int, int)
{}

void TCustomLayer::MouseMove(TShiftState, int, int)
{}

void TCustomLayer::MouseUp(Qt::MouseButton, TShiftState, int, int)
{}

bool TCustomLayer::DoHitTest(int, int) const
{
    return true;
}
