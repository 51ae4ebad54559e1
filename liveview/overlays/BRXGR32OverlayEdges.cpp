/*
 * Filters the picture layer's buffer anew on every paint and covers the pixels that pass the
 * threshold. No filtered result is reused, so the threshold and bias setters need only store their
 * value and ask for a repaint. Paint fills FFiltered first because the marked rectangle takes its
 * size from it.
 */
#include "liveview/overlays/BRXGR32OverlayEdges.h"

#include "liveview/viewer/BRXGR32BitmapLayer.h"


BRXGR32OverlayEdges::BRXGR32OverlayEdges(TLayerCollection *ALayerCollection)
    : BRXGR32ViewerOverlay(ALayerCollection),
      FFilter(TConvolution32::Kernel3x3({-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0))
{}

void BRXGR32OverlayEdges::SetEnabled(bool AEnabled)
{
    ShowEnabled(AEnabled);
    RepaintInMode1();
}

void BRXGR32OverlayEdges::SetThreshold(int AThreshold)
{
    FThreshold = AThreshold;
    RepaintInMode1();
}

void BRXGR32OverlayEdges::SetBias(int ABias)
{
    FFilter.SetBias(ABias);
    RepaintInMode1();
}

void BRXGR32OverlayEdges::Paint(TBitmap32 &ABuffer)
{
    BRXGR32ViewerOverlay::Paint(ABuffer);
    if (!BeginPixelPaint(ABuffer))
        return;
    const TRect image = ImageRect();
    FFilter.Apply(FFiltered, ImageLayer()->BMBuffer());
    // Buffer pixels MarginLeftTop .. size - MarginLeftTop (inclusive) in view coordinates.
    const TRect marked{image.Left + MarginLeftTop, image.Top + MarginLeftTop,
                       image.Left + FFiltered.Width() - MarginRightBottom,
                       image.Top + FFiltered.Height() - MarginRightBottom};
    const int threshold = FThreshold;
    MarkPixels(ABuffer, marked, FFiltered, [threshold](TColor32 APixel) {
        // The comparison is strict: with Bias 15 a flat area of 200 filters to 8 x 200 - 8 x 200 +
        // 15 = 15 and stays unmarked at Threshold 15.
        return AlphaComponent(APixel) != 0 && Intensity(APixel) > threshold;
    });
    ABuffer.Changed(image);
}
