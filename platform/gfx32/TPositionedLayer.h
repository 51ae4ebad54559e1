#pragma once

#include "platform/gfx32/TCustomLayer.h"
#include "platform/gfx32/TFloatRect.h"

// A layer placed at a rectangle of the view: it is hit inside that rectangle and the
// rectangle is repainted whenever the layer changes.
class TPositionedLayer : public TCustomLayer
{
    Q_OBJECT

public:
    explicit TPositionedLayer(TLayerCollection *ALayerCollection);

    TFloatRect Location() const { return FLocation; }
    // A different location is a change of the layer.
    void SetLocation(const TFloatRect &ALocation);

    // The location widened to whole pixels.
    TRect UpdateArea() const override;

protected:
    bool DoHitTest(int AX, int AY) const override;

private:
    TFloatRect FLocation;
};
