#pragma once

#include "platform/gfx32/TCustomKernel.h"
#include "platform/gfx32/TCustomResampler.h"

#include <memory>

// The quality stretch: every destination pixel is the kernel-weighted sum of the source
// pixels around its centre, the kernel widened by the shrink factor so that shrinking
// averages all the detail it drops. Separable: the rows are filtered across first, then
// down, keeping only the filtered rows the current destination row needs. All four
// channels are filtered alike; taps outside the bitmap are left out and the rest
// normalised, so edges keep their colour.
class TKernelResampler : public TCustomResampler
{
public:
    // A null kernel leaves the Lanczos kernel.
    explicit TKernelResampler(std::unique_ptr<TCustomKernel> AKernel = nullptr);

    const TCustomKernel &Kernel() const { return *FKernel; }
    // A null kernel is ignored.
    void SetKernel(std::unique_ptr<TCustomKernel> AKernel);

protected:
    void DoResample(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect, const TRect &AClip,
                    const TResampledRow &ARow) const override;

private:
    std::unique_ptr<TCustomKernel> FKernel;
};
