#pragma once

#include "liveview/overlays/BRXGR32ViewerOverlay.h"

// The exposure highlights: every visible picture pixel whose Channel value (0 luminance,
// 1 red, 2 green, 3 blue) passes the layer's test against Min..Max is covered in the
// drawing colour. The inner layer marks the values within the range, the outer one (the
// clipping warning) those at or beyond its ends; a value equal to Min or Max is marked by
// both.
class BRXGR32OverlayHistogramRange : public BRXGR32ViewerOverlay
{
    Q_OBJECT

public:
    static constexpr int ChannelLuminance = 0;
    static constexpr int ChannelRed = 1;
    static constexpr int ChannelGreen = 2;
    static constexpr int ChannelBlue = 3;

    explicit BRXGR32OverlayHistogramRange(TLayerCollection *ALayerCollection);

    void SetEnabled(bool AEnabled);
    int Channel() const { return FChannel; }
    void SetChannel(int AChannel);
    int Min() const { return FMin; }
    void SetMin(int AMin);
    int Max() const { return FMax; }
    void SetMax(int AMax);

    void Paint(TBitmap32 &ABuffer) override;

    // The values a layer marks: those within Low..High, or with Outside those beyond.
    struct TBand
    {
        int Low;
        int High;
        bool Outside;

        bool Marks(int AValue) const { return (AValue >= Low && AValue <= High) != Outside; }
    };
    virtual TBand MarkedBand() const = 0;

private:
    int FChannel = ChannelLuminance;
    int FMin = 0;
    int FMax = 0;
};
