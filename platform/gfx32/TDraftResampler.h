#pragma once

#include "platform/gfx32/TCustomResampler.h"

#include <vector>

// The everyday stretch of the live view: fast and smooth enough. Shrinking (on either
// axis) averages the block of source pixels that falls on each destination pixel, so fine
// detail turns into its mean instead of flickering; enlarging interpolates linearly
// between the four source pixels around each destination pixel centre.
//
// Blocks: destination pixel i of a run of n covers source pixels
// floor(i x m / n) .. floor((i + 1) x m / n) - 1 of a run of m (at least one pixel); the
// mean is rounded to the nearest integer per channel, alpha included.
class TDraftResampler : public TCustomResampler
{
public:
    // A run of source pixels: the block under one destination pixel.
    struct TSpan
    {
        int Start;
        int Count;
    };
    // Blocks of at most this many pixels are summed in 16-bit lanes, four channels at once.
    static constexpr int SmallBlockLimit = 257;

    // Shrinking by less than half builds eight pixels at once where the processor has
    // 256-bit vectors (Widest), else four (Narrow); both give the same pixels.
    enum class TVectors
    {
        Widest,
        Narrow
    };
    explicit TDraftResampler(TVectors AVectors = TVectors::Widest) : FVectors(AVectors) {}

protected:
    void DoResample(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect, const TRect &AClip,
                    const TResampledRow &ARow) const override;

private:
    void Average(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect, const TRect &AClip,
                 const TResampledRow &ARow) const;
    // Blocks of at most two by two pixels.
    void AveragePairs(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect, const TRect &AClip,
                      const std::vector<TSpan> &AColumns, const TResampledRow &ARow) const;
    static void AveragePairsInOcts(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                   const TRect &AClip, const std::vector<TSpan> &AColumns, const TResampledRow &ARow);
    static void AveragePairsInRuns(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                   const TRect &AClip, const std::vector<TSpan> &AColumns, const TResampledRow &ARow);
    static void AverageSmallBlocks(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                   const TRect &AClip, const std::vector<TSpan> &AColumns, const TResampledRow &ARow);
    static void AverageLargeBlocks(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                   const TRect &AClip, const std::vector<TSpan> &AColumns, int AWidest, int ATallest,
                                   const TResampledRow &ARow);
    static void Interpolate(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect, const TRect &AClip,
                            const TResampledRow &ARow);

    TVectors FVectors;
};
