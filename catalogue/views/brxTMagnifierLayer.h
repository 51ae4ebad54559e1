#pragma once

#include "platform/gfx32/TPositionedLayer.h"

class TBitmap32;

// The image view's magnifier: a frame placed in bitmap coordinates (it scales and moves
// with the picture) that shows the part of the picture under it enlarged. The power is in
// percent of a decade over two: 10^(power / 200) times, so 25, 50, 100, 200, 300 and 400
// magnify about 1.33, 1.78, 3.16, 10, 31.6 and 100 times; 0 shows the picture as it is.
// It draws from the bitmap the view already shows, with that bitmap's resampler, and
// frames the result in a raised bevel.
class brxTMagnifierLayer : public TPositionedLayer
{
    Q_OBJECT

public:
    static constexpr int FrameContrast = 35;

    brxTMagnifierLayer(TLayerCollection *ALayerCollection, const TBitmap32 &ASource);

    int Power() const { return FPower; }
    void SetPower(int APower);
    static double Factor(int APower);

    void Paint(TBitmap32 &ABuffer) override;

private:
    const TBitmap32 &FSource;
    int FPower = 0;
};
