#pragma once

#include "catalogue/histogram/brxTHistogram.h"
#include "liveview/overlays/BRXGR32ViewerOverlay.h"
#include "platform/gfx32/TBitmap32.h"

// The histogram inset: the luminance histogram of the whole rendered picture in a small
// raised box near the view's bottom-left corner, a quarter of the view wide and an eighth
// high, on a near-black ground with the clipping-warning squares in its top corners.
//
// It has no HideLayers: it is governed by its visibility alone, so hiding the overlays
// leaves it (and the focus pad) in place.
class BRXGR32OverlayHistogram : public BRXGR32ViewerOverlay
{
    Q_OBJECT

public:
    static constexpr int InsetLeft = 16;
    static constexpr int InsetBottom = 8;
    static constexpr TColor32 GroundColor = 0xFF121212u;
    static constexpr TColor32 CurveColor = 0xFFFFFFFFu;

    explicit BRXGR32OverlayHistogram(TLayerCollection *ALayerCollection);

    // Stores, shows or hides the layer and tells the viewer (setting change 16).
    void SetEnabled(bool AEnabled);
    // A rectangle kept for users; no painting sets it.
    TRect GraphRect() const { return FGraphRect; }
    void SetGraphRect(const TRect &ARect) { FGraphRect = ARect; }

    // Where the inset lies in a view with viewport AViewport (the bevels lie one pixel
    // around it).
    static TRect InsetRect(const TRect &AViewport);

    void Paint(TBitmap32 &ABuffer) override;
    // A new rendered picture: the inset, which may lie beside the picture, is repainted in
    // the same pass as the picture.
    void PictureRendered();

private:
    // Rebuilds the inset bitmap when the picture or the inset's size changed.
    void UpdateInset(int AWidth, int AHeight);

    TRect FGraphRect;
    brxTHistogram FHistogram;
    TBitmap32 FInset;
    qint64 FInsetPicture = 0;
};
