#pragma once

#include "platform/gfx32/TColor32.h"
#include "platform/gfx32/TRect.h"

#include <functional>
#include <type_traits>
#include <utility>

class TBitmap32;

// Where the finished rows of a resampled rectangle go: each is handed over as ACount
// pixels starting at (AX, AY) of the destination, valid during the call only. A receiver
// that keeps the rows as they are may also name the memory a row belongs in; a resampler
// that builds its rows piecewise then builds them there, and hands over that very memory,
// which spares the receiver a copy of every row.
class TResampledRow
{
public:
    using TOnRow = std::function<void(int AX, int AY, const TColor32 *APixels, int ACount)>;
    using TTarget = std::function<TColor32 *(int AX, int AY, int ACount)>;

    TResampledRow() = default;
    template <typename F>
        requires std::is_invocable_v<F &, int, int, const TColor32 *, int>
    TResampledRow(F AOnRow, TTarget ATarget = {}) : FOnRow(std::move(AOnRow)), FTarget(std::move(ATarget))
    {
    }

    explicit operator bool() const { return bool(FOnRow); }
    void operator()(int AX, int AY, const TColor32 *APixels, int ACount) const { FOnRow(AX, AY, APixels, ACount); }
    // The memory for the ACount pixels of the row starting at (AX, AY), or nullptr: the
    // resampler uses its own.
    TColor32 *Target(int AX, int AY, int ACount) const { return FTarget ? FTarget(AX, AY, ACount) : nullptr; }

private:
    TOnRow FOnRow;
    TTarget FTarget;
};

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
