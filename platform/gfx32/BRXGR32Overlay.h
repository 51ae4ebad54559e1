#pragma once

#include "platform/gfx32/TPositionedLayer.h"

// The base of the overlay layers drawn above a picture (the live view's aids, the
// catalogue's histogram tracker): a positioned layer that draws nothing itself. Every
// overlay calls this Paint first.
class BRXGR32Overlay : public TPositionedLayer
{
    Q_OBJECT

public:
    explicit BRXGR32Overlay(TLayerCollection *ALayerCollection);

    void Paint(TBitmap32 &ABuffer) override;
};
