#pragma once

#include "platform/gfx32/TCustomResampler.h"

// Each destination pixel takes the source pixel under its centre: no mixing, the
// cheapest stretch, used while the user zooms or pans.
class TNearestResampler : public TCustomResampler
{
protected:
    void DoResample(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect, const TRect &AClip,
                    const TResampledRow &ARow) const override;
};
