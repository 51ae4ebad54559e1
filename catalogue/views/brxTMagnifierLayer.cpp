/*
 * Paints by shrinking the frame's rectangle in bitmap coordinates about its centre, then
 * stretching that part of the source over the adjusted frame in the buffer.
 */
#include "catalogue/views/brxTMagnifierLayer.h"

#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/brxRectOperations.h"

#include <cmath>

// Keeps only a reference to the source, so the bitmap must outlive the layer.
brxTMagnifierLayer::brxTMagnifierLayer(TLayerCollection *ALayerCollection, const TBitmap32 &ASource)
    : TPositionedLayer(ALayerCollection), FSource(ASource)
{
    SetScaled(true);
    SetMouseEvents(true);
}

void brxTMagnifierLayer::SetPower(int APower)
{
    if (FPower == APower)
        return;
    FPower = APower;
    Changed();
}

double brxTMagnifierLayer::Factor(int APower)
{
    return std::pow(10.0, APower / 200.0);
}

void brxTMagnifierLayer::Paint(TBitmap32 &ABuffer)
{
    TPositionedLayer::Paint(ABuffer);
    const TRect frame = MakeRect(GetAdjustedLocation());
    TRect source = MakeRect(Location());
    if (FSource.Empty() || frame.IsEmpty() || source.IsEmpty())
        return;
    // Power 200 has factor 10, so a frame 100 bitmap pixels wide shows about 10 of them.
    ScaleRectAboutCenter(source, float(1.0 / Factor(FPower)));
    if (source.IsEmpty()) // more power than the frame has pixels: its centre pixel
        source = Bounds(source.Left, source.Top, 1, 1);
    ABuffer.Draw(frame, source, FSource);
    ABuffer.RaiseRectTS(frame, FrameContrast);
}
