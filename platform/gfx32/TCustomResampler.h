#pragma once

#include "platform/gfx32/TColor32.h"
#include "platform/gfx32/TRect.h"

#include <functional>

class TBitmap32;

// One finished row of a resampled rectangle: ACount pixels starting at (AX, AY) of the
// destination. The pixels are valid during the call only.
using TResampledRow = std::function<void(int AX, int AY, const TColor32 *APixels, int ACount)>;

// How a bitmap is stretched when it is drawn at another size. A resampler only computes
// pixels; the destination bitmap combines them (opaque copy or blend), so a new kind of
// resampler needs to know nothing about draw modes.
class TCustomResampler
{
public:
    virtual ~TCustomResampler() = default;

    // Maps ASrcRect of ASrc onto ADstRect and hands over the rows of the part of ADstRect
    // inside AClip, top to bottom. A source rectangle reaching beyond the bitmap reads its
    // nearest edge pixels. Nothing for an empty source bitmap, rectangle or clip.
    void Resample(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect, const TRect &AClip,
                  const TResampledRow &ARow) const;

protected:
    // As Resample, with AClip already inside ADstRect and nothing empty.
    virtual void DoResample(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect, const TRect &AClip,
                            const TResampledRow &ARow) const = 0;

    // The source index that destination index AIndex of an axis samples at its pixel
    // centre: the source run ASrcStart + 0 .. ASrcLength over the destination run
    // ADstStart + 0 .. ADstLength, clamped to 0 .. ALimit - 1.
    static int NearestIndex(int AIndex, int ADstStart, int ADstLength, int ASrcStart, int ASrcLength, int ALimit);
};
