/*
 * Rejects empty requests and clips the rest before the subclass computes pixels, and maps
 * destination indices to source indices.
 */
#include "platform/gfx32/TCustomResampler.h"

#include "platform/gfx32/TBitmap32.h"

#include <algorithm>

void TCustomResampler::Resample(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                const TRect &AClip, const TResampledRow &ARow) const
{
    if (ASrc.Empty() || ASrcRect.IsEmpty() || ADstRect.IsEmpty())
        return;
    const TRect clip = AClip.Intersected(ADstRect);
    if (clip.IsEmpty())
        return;
    DoResample(ASrc, ASrcRect, ADstRect, clip, ARow);
}

int TCustomResampler::NearestIndex(int AIndex, int ADstStart, int ADstLength, int ASrcStart, int ASrcLength,
                                   int ALimit)
{
    // The centre (i + 1/2) * m / n in whole numbers, 64 bits wide against overflow: with 4 source
    // pixels over 2, index 1 gives 3 * 4 / 4 = 3.
    const qint64 offset = (qint64(2) * (AIndex - ADstStart) + 1) * ASrcLength / (qint64(2) * ADstLength);
    return int(std::clamp<qint64>(ASrcStart + offset, 0, ALimit - 1));
}
