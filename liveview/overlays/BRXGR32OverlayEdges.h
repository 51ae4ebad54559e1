#pragma once

#include "liveview/overlays/BRXGR32ViewerOverlay.h"
#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TConvolution32.h"

// The edge highlight (focus peaking): the visible picture is filtered with a 3 x 3
// Laplacian (-1 around, 8 in the middle, divisor 1) plus Bias, and every filtered pixel
// brighter than Threshold is covered in the drawing colour.
//
// Alpha is filtered too, so on an opaque picture every filtered pixel gets the alpha Bias:
// marks appear only with a positive Bias (live view uses 15), and then a flat area reads
// Bias in every channel, so a Threshold at or above Bias marks the edges alone.
class BRXGR32OverlayEdges : public BRXGR32ViewerOverlay
{
    Q_OBJECT

public:
    // Pixels this far from the buffer's left and top edges, and one fewer from its right
    // and bottom edges, are never marked: the filter's own border and a frame around it.
    static constexpr int MarginLeftTop = 3;
    static constexpr int MarginRightBottom = 2;

    explicit BRXGR32OverlayEdges(TLayerCollection *ALayerCollection);

    // Stores, shows or hides the layer and repaints in mode 1.
    void SetEnabled(bool AEnabled);
    int Threshold() const { return FThreshold; }
    void SetThreshold(int AThreshold);
    int Bias() const { return FFilter.Bias(); }
    void SetBias(int ABias);

    void Paint(TBitmap32 &ABuffer) override;

private:
    int FThreshold = 0;
    TConvolution32 FFilter;
    TBitmap32 FFiltered;
};
