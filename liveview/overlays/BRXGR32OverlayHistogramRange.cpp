/*
 * Marks picture pixels by comparing one channel with a band supplied by the derived layer. Paint
 * asks MarkedBand once, picks the channel reader and passes both to MarkPixels as one test. The
 * setters store their value and ask for a repaint, since nothing is worked out ahead.
 */
#include "liveview/overlays/BRXGR32OverlayHistogramRange.h"

#include "liveview/viewer/BRXGR32BitmapLayer.h"


BRXGR32OverlayHistogramRange::BRXGR32OverlayHistogramRange(TLayerCollection *ALayerCollection)
    : BRXGR32ViewerOverlay(ALayerCollection)
{}

void BRXGR32OverlayHistogramRange::SetEnabled(bool AEnabled)
{
    ShowEnabled(AEnabled);
}

void BRXGR32OverlayHistogramRange::SetChannel(int AChannel)
{
    FChannel = AChannel;
    RepaintInMode1();
}

void BRXGR32OverlayHistogramRange::SetMin(int AMin)
{
    FMin = AMin;
    RepaintInMode1();
}

void BRXGR32OverlayHistogramRange::SetMax(int AMax)
{
    FMax = AMax;
    RepaintInMode1();
}

void BRXGR32OverlayHistogramRange::Paint(TBitmap32 &ABuffer)
{
    BRXGR32ViewerOverlay::Paint(ABuffer);
    if (!BeginPixelPaint(ABuffer))
        return;
    const TRect image = ImageRect();
    const TBand band = MarkedBand();
    const TBitmap32 &picture = ImageLayer()->BMBuffer();
    // One loop per channel, each with its own test inlined.
    const auto mark = [&](auto AValue) {
        // With Min 5 and Max 250 the outer layer's band is 6 to 249 with Outside set, so 5 and 250
        // are marked and 6 is not. Fully transparent pixels are skipped whatever their colour.
        MarkPixels(ABuffer, image, picture,
                   [band, AValue](TColor32 APixel) { return AlphaComponent(APixel) != 0 && band.Marks(AValue(APixel)); });
    };
    switch (FChannel) {
    case ChannelRed:
        mark([](TColor32 APixel) { return RedComponent(APixel); });
        break;
    case ChannelGreen:
        mark([](TColor32 APixel) { return GreenComponent(APixel); });
        break;
    case ChannelBlue:
        mark([](TColor32 APixel) { return BlueComponent(APixel); });
        break;
    // Luminance, and also the fallback for a channel number outside 0 to 3.
    default:
        mark([](TColor32 APixel) { return Intensity(APixel); });
        break;
    }
    ABuffer.Changed(image);
}
