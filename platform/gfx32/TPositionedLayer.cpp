/*
 * Keeps the rectangle in the layer's own coordinates and converts it through the layer collection
 * whenever a view position is asked for. The repaint area and the hit test both start from
 * GetAdjustedLocation, so they agree on where the layer is. Both setters return early on an equal
 * value; otherwise they store first, then report through Changed and LocationChanged.
 */
#include "platform/gfx32/TPositionedLayer.h"

#include "platform/gfx32/TLayerCollection.h"

#include <cmath>

TPositionedLayer::TPositionedLayer(TLayerCollection *ALayerCollection) : TCustomLayer(ALayerCollection)
{}

void TPositionedLayer::SetLocation(const TFloatRect &ALocation)
{
    if (FLocation == ALocation)
        return;
    FLocation = ALocation;
    Changed();
    Q_EMIT LocationChanged();
}

void TPositionedLayer::SetScaled(bool AScaled)
{
    if (FScaled == AScaled)
        return;
    FScaled = AScaled;
    Changed();
    Q_EMIT LocationChanged();
}

TFloatRect TPositionedLayer::GetAdjustedLocation() const
{
    return LayerCollection() ? LayerCollection()->LocalToViewport(FLocation, FScaled) : FLocation;
}

void TPositionedLayer::SetAdjustedLocation(const TFloatRect &ALocation)
{
    SetLocation(LayerCollection() ? LayerCollection()->ViewportToLocal(ALocation, FScaled) : ALocation);
}

TRect TPositionedLayer::UpdateArea() const
{
    const TFloatRect location = GetAdjustedLocation();
    if (location.IsEmpty())
        return {};
    // Rounding outwards takes in partly covered pixels: 10.2 to 19.5 becomes 10 to 20.
    return {int(std::floor(location.Left)), int(std::floor(location.Top)), int(std::ceil(location.Right)),
            int(std::ceil(location.Bottom))};
}

bool TPositionedLayer::DoHitTest(int AX, int AY) const
{
    const TFloatRect location = GetAdjustedLocation();
    return AX >= location.Left && AX < location.Right && AY >= location.Top && AY < location.Bottom;
}
