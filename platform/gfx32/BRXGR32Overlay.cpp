/*
 * Forwards construction and painting to TPositionedLayer and adds no drawing.
 */
#include "platform/gfx32/BRXGR32Overlay.h"

BRXGR32Overlay::BRXGR32Overlay(TLayerCollection *ALayerCollection) : TPositionedLayer(ALayerCollection)
{}

void BRXGR32Overlay::Paint(TBitmap32 &ABuffer)
{
    TPositionedLayer::Paint(ABuffer);
}
