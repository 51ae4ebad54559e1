#pragma once

#include "platform/gfx32/BRXGR32Overlay.h"
#include "platform/gfx32/TColor32.h"

// The layer above a histogram view: the channel's name in the top right corner and, while
// the user moves over an image, a vertical line at the luminance of the pixel under the
// mouse with that pixel's L, R, G and B values. The line marks the luminance in every
// channel. It keeps the last values until the next ShowIndex of its view.
class brxTDBHistogramOverlayTracker : public BRXGR32Overlay
{
    Q_OBJECT

public:
    static constexpr int NoTracker = -1;

    explicit brxTDBHistogramOverlayTracker(TLayerCollection *ALayerCollection);

    bool Enabled() const { return FEnabled; }
    // Also shows or hides the layer.
    void SetEnabled(bool AValue);
    // Kept for the layer's users; the paint does not use them.
    int Opacity() const { return FOpacity; }
    void SetOpacity(int AValue);
    TColor32 Color() const { return FColor; }
    void SetColor(TColor32 AValue);

    int TrackerIndex() const { return FTrackerIndex; }
    void SetTrackerIndex(int AValue) { FTrackerIndex = AValue; }
    int Mode() const { return FMode; }
    void SetMode(int AValue) { FMode = AValue; }
    // The pixel values written beside the line.
    void SetValues(int ALuminance, int ARed, int AGreen, int ABlue);
    int Luminance() const { return FLuminance; }
    int Red() const { return FRed; }
    int Green() const { return FGreen; }
    int Blue() const { return FBlue; }

    // The channel names, by mode.
    static QString ModeLabel(int AMode);
    // The column of the line for a luminance on a view whose right edge is ARight.
    static int TrackerX(int ATrackerIndex, int ARight);

    void Paint(TBitmap32 &ABuffer) override;

private:
    bool FEnabled = false;
    int FOpacity = 0;
    TColor32 FColor = 0;
    int FTrackerIndex = NoTracker;
    int FMode = 0;
    int FGreen = 0;
    int FLuminance = 0;
    int FRed = 0;
    int FBlue = 0;
};
