#pragma once

#include "platform/gfx32/TCustomLayer.h"
#include "platform/gfx32/TFloatRect.h"

// A layer placed at a rectangle: it is hit inside that rectangle and the rectangle is
// repainted whenever the layer changes. The location is in view coordinates, or, for a
// scaled layer, in bitmap coordinates, so that the layer scales and moves with the picture.
class TPositionedLayer : public TCustomLayer
{
    Q_OBJECT

public:
    explicit TPositionedLayer(TLayerCollection *ALayerCollection);

    TFloatRect Location() const { return FLocation; }
    // A different location is a change of the layer.
    void SetLocation(const TFloatRect &ALocation);
    bool Scaled() const { return FScaled; }
    void SetScaled(bool AScaled);
    // The location in view coordinates, whether the layer is scaled or not.
    TFloatRect GetAdjustedLocation() const;
    void SetAdjustedLocation(const TFloatRect &ALocation);

    // The adjusted location widened to whole pixels.
    TRect UpdateArea() const override;

Q_SIGNALS:
    // The location or its meaning (scaled or not) changed.
    void LocationChanged();

protected:
    bool DoHitTest(int AX, int AY) const override;

private:
    TFloatRect FLocation;
    bool FScaled = false;
};
