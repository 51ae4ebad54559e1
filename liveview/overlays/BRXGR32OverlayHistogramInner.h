#pragma once

#include "liveview/overlays/BRXGR32OverlayHistogramRange.h"

// Marks the picture where the channel lies within Min..Max, both ends included.
class BRXGR32OverlayHistogramInner : public BRXGR32OverlayHistogramRange
{
    Q_OBJECT

public:
    using BRXGR32OverlayHistogramRange::BRXGR32OverlayHistogramRange;

    TBand MarkedBand() const override
    {
        return {Min(), Max(), false};
    }
};
