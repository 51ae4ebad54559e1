#pragma once

#include "liveview/overlays/BRXGR32OverlayHistogramRange.h"

// The clipping warning: marks the picture where the channel lies at or below Min or at or
// above Max.
class BRXGR32OverlayHistogramOuter : public BRXGR32OverlayHistogramRange
{
    Q_OBJECT

public:
    using BRXGR32OverlayHistogramRange::BRXGR32OverlayHistogramRange;

    TBand MarkedBand() const override
    {
        // At or below Min, or at or above Max: not strictly between them.
        return {Min() + 1, Max() - 1, true};
    }
};
