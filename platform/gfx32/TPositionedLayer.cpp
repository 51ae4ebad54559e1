#include "platform/gfx32/TPositionedLayer.h"

#include <cmath>

TPositionedLayer::TPositionedLayer(TLayerCollection *ALayerCollection) : TCustomLayer(ALayerCollection)
{}

void TPositionedLayer::SetLocation(const TFloatRect &ALocation)
{
    if (FLocation == ALocation)
        return;
    FLocation = ALocation;
    Changed();
}

TRect TPositionedLayer::UpdateArea() const
{
    if (FLocation.IsEmpty())
        return {};
    return {int(std::floor(FLocation.Left)), int(std::floor(FLocation.Top)), int(std::ceil(FLocation.Right)),
            int(std::ceil(FLocation.Bottom))};
}

bool TPositionedLayer::DoHitTest(int AX, int AY) const
{
    return AX >= FLocation.Left && AX < FLocation.Right && AY >= FLocation.Top && AY < FLocation.Bottom;
}
