#include "platform/gfx32/TDraftResampler.h"

#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TPixelLanes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace {

using TSpan = TDraftResampler::TSpan;

TSpan BlockSpan(int AIndex, int ADstStart, int ADstLength, int ASrcStart, int ASrcLength, int ALimit)
{
    const qint64 offset = AIndex - ADstStart;
    int start = ASrcStart + int(offset * ASrcLength / ADstLength);
    int end = ASrcStart + int((offset + 1) * ASrcLength / ADstLength);
    if (end <= start)
        end = start + 1;
    start = std::clamp(start, 0, ALimit - 1);
    end = std::clamp(end, start + 1, ALimit);
    return {start, end - start};
}

// The two source pixels around a destination pixel centre and the weight (0..256) of the
// second one.
struct TTap
{
    int First;
    int Second;
    int Weight;
};

TTap LinearTap(int AIndex, int ADstStart, int ADstLength, int ASrcStart, int ASrcLength, int ALimit)
{
    // Centre of destination pixel i in source coordinates, 16.16 fixed point:
    // start + (i + 0.5) x m / n - 0.5.
    const qint64 centre = (qint64(ASrcStart) << 16)
        + ((qint64(2) * (AIndex - ADstStart) + 1) * ASrcLength << 16) / (qint64(2) * ADstLength) - 32768;
    const int first = int(centre >> 16);
    const int weight = int((centre & 0xFFFF) >> 8);
    return {std::clamp(first, 0, ALimit - 1), std::clamp(first + 1, 0, ALimit - 1), weight};
}

// Rounded division of a block's channel sums by its pixel count n. Below 4096 pixels a
// multiplication by the rounded-up reciprocal 2^32 / n is exact (sum < 256 n keeps the
// error under 1 / n); larger blocks divide.
constexpr quint32 ReciprocalLimit = 4096;

quint64 Reciprocal(quint32 ACount)
{
    return ACount < ReciprocalLimit ? ((quint64(1) << 32) + ACount - 1) / ACount : 0;
}

quint32 DivideRounded(quint32 ASum, quint32 ACount, quint64 AReciprocal)
{
    const quint32 value = ASum + ACount / 2;
    return AReciprocal ? quint32((value * AReciprocal) >> 32) : value / ACount;
}

using TFloats = float __attribute__((vector_size(16)));

// The pixel whose channels are (ASums + ABias) x AReciprocal, truncated, for the four
// 16-bit channel sums in ASums (blue lowest).
TColor32 MeanOfSums(std::uint64_t ASums, TFloats ABias, TFloats AReciprocal)
{
#ifdef __SSE2__
    // The generic form below costs the compiler a conversion per lane.
    const __m128i words = _mm_cvtsi64_si128(qint64(ASums));
    const __m128 sums = _mm_cvtepi32_ps(_mm_unpacklo_epi16(words, _mm_setzero_si128()));
    const __m128i means = _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(sums, __m128(ABias)), __m128(AReciprocal)));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(means, means), _mm_setzero_si128());
    return TColor32(_mm_cvtsi128_si32(bytes));
#else
    using TWords = std::uint16_t __attribute__((vector_size(8)));
    using TInts = std::int32_t __attribute__((vector_size(16)));
    using TPixelBytes = std::uint8_t __attribute__((vector_size(4)));
    TWords words;
    std::memcpy(&words, &ASums, sizeof words);
    const TFloats mean = (__builtin_convertvector(words, TFloats) + ABias) * AReciprocal;
    const TPixelBytes bytes = __builtin_convertvector(__builtin_convertvector(mean, TInts), TPixelBytes);
    TColor32 pixel;
    std::memcpy(&pixel, &bytes, sizeof pixel);
    return pixel;
#endif
}

// The same for a block of 2^AShift pixels, in integers: (sum + n / 2) >> shift per lane.
// Shrinking by less than half (the live view on most screens) makes only blocks of 1, 2
// and 4 pixels, and the shift spares them the float conversions.
TColor32 MeanOfSumsShifted(std::uint64_t ASums, int AShift)
{
#ifdef __SSE2__
    const __m128i words = _mm_add_epi16(_mm_cvtsi64_si128(qint64(ASums)), _mm_set1_epi16(short((1 << AShift) >> 1)));
    const __m128i means = _mm_srl_epi16(words, _mm_cvtsi32_si128(AShift));
    return TColor32(_mm_cvtsi128_si32(_mm_packus_epi16(means, means)));
#else
    const std::uint64_t half = std::uint64_t(1 << AShift) >> 1;
    quint32 pixel = 0;
    for (int lane = 0; lane < 4; ++lane)
        pixel |= quint32((((ASums >> (16 * lane)) & 0xFFFF) + half) >> AShift) << (8 * lane);
    return TColor32(pixel);
#endif
}

// The rounded means of two and of four pixels, per channel: (a + b + 1) / 2 and
// (a + b + c + d + 2) / 4, alpha included. Shrinking by less than half (the live view on
// most screens) makes no larger blocks. The same formulas serve one pixel or a vector of
// four (TQuad), whose lanes are pixels.
using TQuad = std::uint32_t __attribute__((vector_size(16)));

// Always inlined: the 256-bit forms are called only from functions built for such vectors,
// so the calling convention GCC warns about for them is never used. The warning stays off
// to the end of this file, where GCC instantiates what the blocks of eight use.
#pragma GCC diagnostic ignored "-Wpsabi"
template <typename T>
[[gnu::always_inline]] inline T MeanOf2(T A, T B)
{
    // a + b = 2 (a & b) + (a ^ b); rounded up, per byte without carries across bytes.
    return (A | B) - (((A ^ B) & 0xFEFEFEFEu) >> 1);
}

template <typename T>
[[gnu::always_inline]] inline T MeanOf4(T A, T B, T C, T D)
{
    constexpr quint32 Even = 0x00FF00FFu;
    constexpr quint32 Half = 0x00020002u;
    // Two channels a word, each sum at most 4 x 255 + 2: no carry into the next channel.
    const T even = (A & Even) + (B & Even) + (C & Even) + (D & Even) + Half;
    const T odd = ((A >> 8) & Even) + ((B >> 8) & Even) + ((C >> 8) & Even) + ((D >> 8) & Even) + Half;
    return ((even >> 2) & Even) | (((odd >> 2) & Even) << 8);
}

TQuad LoadQuad(const TColor32 *APixels)
{
    TQuad quad;
    std::memcpy(&quad, APixels, sizeof quad);
    return quad;
}

void StoreQuad(TColor32 *APixels, TQuad AQuad)
{
    std::memcpy(APixels, &AQuad, sizeof AQuad);
}

// A run of destination pixels that are consecutive pixels of a row of block means.
struct TRun
{
    std::uint32_t Source;
    std::uint32_t Dest;
    std::uint32_t Count;
    bool Exact = false; // copied to its exact length, not in whole vectors
};

// Spare pixels after a row of block means: a run is copied in whole vectors of RunStep
// pixels, and the pixels it writes beyond its end are written again by the next run.
constexpr std::size_t RunStep = 8;

// AMeans[s] = the mean of the block starting at column s of ALine: the pixel itself, or
// where APairStart[s] is all ones, the mean of it and the next one.
void MeansOfColumns(const TColor32 *ALine, const TColor32 *APairStart, std::size_t ACount, TColor32 *AMeans)
{
    std::size_t s = 0;
    for (; s + 4 < ACount; s += 4) {
        const TQuad pixels = LoadQuad(ALine + s);
        const TQuad pairs = MeanOf2(pixels, LoadQuad(ALine + s + 1));
        StoreQuad(AMeans + s, pixels ^ ((pixels ^ pairs) & LoadQuad(APairStart + s)));
    }
    for (; s < ACount; ++s)
        AMeans[s] = APairStart[s] ? MeanOf2(ALine[s], ALine[s + 1]) : ALine[s];
}

// The same for blocks two rows high: the mean of the column's two pixels, or of the two
// by two block.
void MeansOfColumns(const TColor32 *AUpper, const TColor32 *ALower, const TColor32 *APairStart, std::size_t ACount,
                    TColor32 *AMeans)
{
    std::size_t s = 0;
    for (; s + 4 < ACount; s += 4) {
        const TQuad upper = LoadQuad(AUpper + s);
        const TQuad lower = LoadQuad(ALower + s);
        const TQuad singles = MeanOf2(upper, lower);
        const TQuad quads = MeanOf4(upper, LoadQuad(AUpper + s + 1), lower, LoadQuad(ALower + s + 1));
        StoreQuad(AMeans + s, singles ^ ((singles ^ quads) & LoadQuad(APairStart + s)));
    }
    for (; s < ACount; ++s)
        AMeans[s] = APairStart[s] ? MeanOf4(AUpper[s], AUpper[s + 1], ALower[s], ALower[s + 1])
                                  : MeanOf2(AUpper[s], ALower[s]);
}

// Eight destination pixels of a row whose blocks start within the sixteen source pixels
// from Source on: lane i takes source pixel Source + Index[i], or where Pair[i] is all
// ones the mean of it and the next one. Shrinking by less than half makes rows of these;
// a pixel costs two cross-lane selections and no copy of an intermediate row.
using TOct = std::uint32_t __attribute__((vector_size(32)));

// Kept as plain words (the blocks' vector need not be aligned for 256-bit vectors) and
// loaded as vectors.
struct TOctBlock
{
    std::array<std::uint32_t, 8> Index;
    std::array<std::uint32_t, 8> Pair;
    std::uint32_t Source;
};

constexpr std::uint32_t OctLanes = 8;
// Source pixels an eight-pixel block may read from its first one.
constexpr std::uint32_t OctReach = 2 * OctLanes;

bool HasWideVectors()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

#pragma GCC push_options
#pragma GCC target("avx2")

[[gnu::always_inline]] inline TOct LoadOct(const TColor32 *APixels)
{
    TOct oct;
    std::memcpy(&oct, APixels, sizeof oct);
    return oct;
}

[[gnu::always_inline]] inline void StoreOct(TColor32 *APixels, TOct AOct)
{
    std::memcpy(APixels, &AOct, sizeof AOct);
}

void OctsOfOneRow(const TColor32 *ALine, const std::vector<TOctBlock> &ABlocks, TColor32 *ARow)
{
    TColor32 *out = ARow;
    for (const TOctBlock &block : ABlocks) {
        const TColor32 *line = ALine + block.Source;
        const TOct low = LoadOct(line);
        const TOct high = LoadOct(line + OctLanes);
        const TOct index = LoadOct(block.Index.data());
        const TOct first = __builtin_shuffle(low, high, index);
        const TOct pairs = MeanOf2(first, __builtin_shuffle(low, high, index + 1));
        StoreOct(out, first ^ ((first ^ pairs) & LoadOct(block.Pair.data())));
        out += OctLanes;
    }
}

void OctsOfTwoRows(const TColor32 *AUpper, const TColor32 *ALower, const std::vector<TOctBlock> &ABlocks,
                   TColor32 *ARow)
{
    TColor32 *out = ARow;
    for (const TOctBlock &block : ABlocks) {
        const TColor32 *upper = AUpper + block.Source;
        const TColor32 *lower = ALower + block.Source;
        const TOct upperLow = LoadOct(upper), upperHigh = LoadOct(upper + OctLanes);
        const TOct lowerLow = LoadOct(lower), lowerHigh = LoadOct(lower + OctLanes);
        const TOct index = LoadOct(block.Index.data());
        const TOct next = index + 1;
        const TOct a = __builtin_shuffle(upperLow, upperHigh, index);
        const TOct b = __builtin_shuffle(upperLow, upperHigh, next);
        const TOct c = __builtin_shuffle(lowerLow, lowerHigh, index);
        const TOct d = __builtin_shuffle(lowerLow, lowerHigh, next);
        const TOct singles = MeanOf2(a, c);
        StoreOct(out, singles ^ ((singles ^ MeanOf4(a, b, c, d)) & LoadOct(block.Pair.data())));
        out += OctLanes;
    }
}

#pragma GCC pop_options

} // namespace

void TDraftResampler::DoResample(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                 const TRect &AClip, const TResampledRow &ARow) const
{
    if (ADstRect.Width() < ASrcRect.Width() || ADstRect.Height() < ASrcRect.Height())
        Average(ASrc, ASrcRect, ADstRect, AClip, ARow);
    else
        Interpolate(ASrc, ASrcRect, ADstRect, AClip, ARow);
}

void TDraftResampler::Average(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                              const TRect &AClip, const TResampledRow &ARow) const
{
    const std::size_t width = std::size_t(AClip.Width());
    std::vector<TSpan> columns(width);
    for (int x = AClip.Left; x < AClip.Right; ++x)
        columns[std::size_t(x - AClip.Left)] =
            BlockSpan(x, ADstRect.Left, ADstRect.Width(), ASrcRect.Left, ASrcRect.Width(), ASrc.Width());
    int widest = 0;
    for (const TSpan &column : columns)
        widest = std::max(widest, column.Count);
    if (widest <= 2 && ASrcRect.Height() <= 2 * ADstRect.Height()) {
        AveragePairs(ASrc, ASrcRect, ADstRect, AClip, columns, ARow);
        return;
    }
    const int tallest = (ASrcRect.Height() + ADstRect.Height() - 1) / ADstRect.Height() + 1;
    if (qint64(widest) * tallest <= SmallBlockLimit)
        AverageSmallBlocks(ASrc, ASrcRect, ADstRect, AClip, columns, ARow);
    else
        AverageLargeBlocks(ASrc, ASrcRect, ADstRect, AClip, columns, widest, tallest, ARow);
}

void TDraftResampler::AveragePairs(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                   const TRect &AClip, const std::vector<TSpan> &AColumns, const TResampledRow &ARow) const
{
    if (FVectors == TVectors::Widest && HasWideVectors())
        AveragePairsInOcts(ASrc, ASrcRect, ADstRect, AClip, AColumns, ARow);
    else
        AveragePairsInRuns(ASrc, ASrcRect, ADstRect, AClip, AColumns, ARow);
}

void TDraftResampler::AveragePairsInOcts(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                         const TRect &AClip, const std::vector<TSpan> &AColumns,
                                         const TResampledRow &ARow)
{
    const std::size_t width = AColumns.size();
    // Whole blocks of eight as long as their sixteen source pixels lie inside the source's
    // rows; the pixels after them one by one.
    const std::uint32_t readable = std::uint32_t(ASrc.Width());
    std::vector<TOctBlock> blocks;
    std::size_t i = 0;
    for (; i + OctLanes <= width; i += OctLanes) {
        const std::uint32_t source = std::uint32_t(AColumns[i].Start);
        if (source + OctReach > readable)
            break;
        TOctBlock block{};
        block.Source = source;
        for (std::uint32_t lane = 0; lane < OctLanes; ++lane) {
            const TSpan &column = AColumns[i + lane];
            block.Index[lane] = std::uint32_t(column.Start) - source;
            block.Pair[lane] = column.Count == 2 ? ~std::uint32_t(0) : 0;
        }
        blocks.push_back(block);
    }
    const std::size_t tail = i;
    std::vector<TColor32> own(width);
    for (int y = AClip.Top; y < AClip.Bottom; ++y) {
        const TSpan rows = BlockSpan(y, ADstRect.Top, ADstRect.Height(), ASrcRect.Top, ASrcRect.Height(), ASrc.Height());
        const TColor32 *upper = ASrc.ScanLine(rows.Start);
        TColor32 *row = ARow.Target(AClip.Left, y, int(width));
        if (!row)
            row = own.data();
        if (rows.Count == 1) {
            OctsOfOneRow(upper, blocks, row);
            for (std::size_t k = tail; k < width; ++k) {
                const TSpan &column = AColumns[k];
                const TColor32 *pixel = upper + column.Start;
                row[k] = column.Count == 2 ? MeanOf2(pixel[0], pixel[1]) : pixel[0];
            }
        } else {
            const TColor32 *lower = ASrc.ScanLine(rows.Start + 1);
            OctsOfTwoRows(upper, lower, blocks, row);
            for (std::size_t k = tail; k < width; ++k) {
                const TSpan &column = AColumns[k];
                const TColor32 *a = upper + column.Start;
                const TColor32 *c = lower + column.Start;
                row[k] = column.Count == 2 ? MeanOf4(a[0], a[1], c[0], c[1]) : MeanOf2(a[0], c[0]);
            }
        }
        ARow(AClip.Left, y, row, int(width));
    }
}

void TDraftResampler::AveragePairsInRuns(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                         const TRect &AClip, const std::vector<TSpan> &AColumns,
                                         const TResampledRow &ARow)
{
    const std::size_t width = AColumns.size();
    const int first = AColumns.front().Start;
    const std::size_t span = std::size_t(AColumns.back().Start + AColumns.back().Count - first);
    // Each source row (or pair of rows) first becomes the row of its block means, one per
    // source column where a block starts, in whole vectors over contiguous pixels. The
    // destination row is then that row less the second columns of the pairs: runs of
    // consecutive means, copied whole, so no pixel waits on a branch that the irregular
    // sequence of ones and twos would mispredict.
    std::vector<TColor32> pairStart(span, 0);
    std::vector<TRun> runs;
    for (std::size_t i = 0; i < width; ++i) {
        const std::uint32_t column = std::uint32_t(AColumns[i].Start - first);
        if (AColumns[i].Count == 2)
            pairStart[column] = ~TColor32(0);
        if (!runs.empty() && runs.back().Source + runs.back().Count == column)
            ++runs.back().Count;
        else
            runs.push_back({column, std::uint32_t(i), 1, false});
    }
    // Runs that whole vectors would carry past the row's end are copied exactly: the row
    // may be the receiver's own memory, with nothing after it.
    for (TRun &run : runs)
        run.Exact = run.Dest + (run.Count + RunStep - 1) / RunStep * RunStep > width;
    std::vector<TColor32> means(span + RunStep);
    std::vector<TColor32> own(width);
    for (int y = AClip.Top; y < AClip.Bottom; ++y) {
        const TSpan rows = BlockSpan(y, ADstRect.Top, ADstRect.Height(), ASrcRect.Top, ASrcRect.Height(), ASrc.Height());
        const TColor32 *upper = ASrc.ScanLine(rows.Start) + first;
        if (rows.Count == 1)
            MeansOfColumns(upper, pairStart.data(), span, means.data());
        else
            MeansOfColumns(upper, ASrc.ScanLine(rows.Start + 1) + first, pairStart.data(), span, means.data());
        TColor32 *row = ARow.Target(AClip.Left, y, int(width));
        if (!row)
            row = own.data();
        for (const TRun &run : runs) {
            // Shrinking to half or less makes runs of one pixel: copied alone.
            if (run.Count == 1) {
                row[run.Dest] = means[run.Source];
            } else if (run.Exact) {
                std::memcpy(row + run.Dest, means.data() + run.Source, run.Count * sizeof(TColor32));
            } else {
                for (std::size_t k = 0; k < run.Count; k += RunStep)
                    std::memcpy(row + run.Dest + k, means.data() + run.Source + k, RunStep * sizeof(TColor32));
            }
        }
        ARow(AClip.Left, y, row, int(width));
    }
}

void TDraftResampler::AverageSmallBlocks(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                         const TRect &AClip, const std::vector<TSpan> &AColumns,
                                         const TResampledRow &ARow)
{
    using TPixelLanes::TLanes;
    const std::size_t width = AColumns.size();
    const int first = AColumns.front().Start;
    const std::size_t span = std::size_t(AColumns.back().Start + AColumns.back().Count - first);
    // Per source column, the four channel sums over the rows of the current block, one
    // 16-bit lane each in one 64-bit word: at most SmallBlockLimit pixels of 255 cannot
    // carry into the next lane, so the columns of a block add as plain integers.
    std::vector<std::uint64_t> sums(span + 3);
    // The rounded mean of n pixels: (sum + n / 2 + 1/2) x (1 / n), truncated. The product's
    // error stays far below the 1 / (2n) that separates the sum's quotient from the next
    // integer, so it equals the integer division, and four channels go in one vector.
    std::vector<TFloats> bias(SmallBlockLimit + 1), reciprocal(SmallBlockLimit + 1);
    std::vector<int> shift(SmallBlockLimit + 1, -1); // log2 of the powers of two
    for (std::size_t n = 1; n < bias.size(); ++n) {
        const float b = float(n / 2) + 0.5f;
        const float r = 1.0f / float(n);
        bias[n] = TFloats{b, b, b, b};
        reciprocal[n] = TFloats{r, r, r, r};
        if ((n & (n - 1)) == 0)
            shift[n] = std::countr_zero(n);
    }
    std::vector<TColor32> row(width);
    for (int y = AClip.Top; y < AClip.Bottom; ++y) {
        const TSpan rows = BlockSpan(y, ADstRect.Top, ADstRect.Height(), ASrcRect.Top, ASrcRect.Height(), ASrc.Height());
        for (int sy = rows.Start; sy < rows.Start + rows.Count; ++sy) {
            const TColor32 *line = ASrc.ScanLine(sy) + first;
            const bool set = sy == rows.Start;
            std::size_t x = 0;
            for (; x + 4 <= span; x += 4) {
                TLanes low, high;
                TPixelLanes::LoadQuad(line + x, low, high);
                if (!set) {
                    TLanes before[2];
                    std::memcpy(before, &sums[x], sizeof before);
                    low += before[0];
                    high += before[1];
                }
                std::memcpy(&sums[x], &low, sizeof low);
                std::memcpy(&sums[x + 2], &high, sizeof high);
            }
            for (; x < span; ++x) {
                const TLanes lanes = TPixelLanes::Spread(line[x], 0);
                std::uint64_t word;
                std::memcpy(&word, &lanes, sizeof word);
                sums[x] = set ? word : sums[x] + word;
            }
        }
        for (std::size_t i = 0; i < width; ++i) {
            const std::uint64_t *block = sums.data() + (AColumns[i].Start - first);
            const int columns = AColumns[i].Count;
            std::uint64_t sum = block[0];
            for (int k = 1; k < columns; ++k)
                sum += block[k];
            const std::size_t count = std::size_t(columns * rows.Count);
            row[i] = shift[count] >= 0 ? MeanOfSumsShifted(sum, shift[count])
                                       : MeanOfSums(sum, bias[count], reciprocal[count]);
        }
        ARow(AClip.Left, y, row.data(), int(width));
    }
}

void TDraftResampler::AverageLargeBlocks(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                         const TRect &AClip, const std::vector<TSpan> &AColumns, int AWidest,
                                         int ATallest, const TResampledRow &ARow)
{
    const std::size_t width = AColumns.size();
    // The source columns under the clip; the blocks run left to right inside them.
    const int first = AColumns.front().Start;
    const std::size_t span = std::size_t(AColumns.back().Start + AColumns.back().Count - first);

    // Per source column, the channel sums over the rows of the current block: first down
    // the rows, then across each block's columns. Two channels share a 64-bit word in
    // 32-bit lanes (blue and red, green and alpha), which halves the additions and cannot
    // overflow.
    std::vector<quint64> blueRed(span), greenAlpha(span);
    // Reciprocals of every block size that occurs (up to the exact limit), made once.
    std::vector<quint64> reciprocals(std::size_t(std::min<qint64>(qint64(AWidest) * ATallest + 1, ReciprocalLimit)));
    for (std::size_t n = 1; n < reciprocals.size(); ++n)
        reciprocals[n] = Reciprocal(quint32(n));
    std::vector<TColor32> row(width);
    for (int y = AClip.Top; y < AClip.Bottom; ++y) {
        const TSpan rows = BlockSpan(y, ADstRect.Top, ADstRect.Height(), ASrcRect.Top, ASrcRect.Height(), ASrc.Height());
        for (int sy = rows.Start; sy < rows.Start + rows.Count; ++sy) {
            const TColor32 *line = ASrc.ScanLine(sy) + first;
            // The block's first row sets the sums, the others add to them.
            const quint64 keep = sy == rows.Start ? 0 : ~quint64(0);
            for (std::size_t x = 0; x < span; ++x) {
                const quint64 p = line[x];
                blueRed[x] = (blueRed[x] & keep) + ((p & 0xFF) | ((p & 0xFF0000) << 16));
                greenAlpha[x] = (greenAlpha[x] & keep) + (((p >> 8) & 0xFF) | ((p >> 24) << 32));
            }
        }
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t start = std::size_t(AColumns[i].Start - first);
            const std::size_t end = start + std::size_t(AColumns[i].Count);
            quint64 br = blueRed[start], ga = greenAlpha[start];
            for (std::size_t x = start + 1; x < end; ++x) {
                br += blueRed[x];
                ga += greenAlpha[x];
            }
            const quint32 count = quint32(AColumns[i].Count * rows.Count);
            const quint64 reciprocal = count < reciprocals.size() ? reciprocals[count] : 0;
            row[i] = DivideRounded(quint32(br), count, reciprocal)
                | (DivideRounded(quint32(ga), count, reciprocal) << 8)
                | (DivideRounded(quint32(br >> 32), count, reciprocal) << 16)
                | (DivideRounded(quint32(ga >> 32), count, reciprocal) << 24);
        }
        ARow(AClip.Left, y, row.data(), int(width));
    }
}

void TDraftResampler::Interpolate(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                  const TRect &AClip, const TResampledRow &ARow)
{
    using TPixelLanes::TLanes;
    // Destination pixels go in pairs, one pair per vector; an odd last one is paired with
    // itself and written once.
    const std::size_t width = std::size_t(AClip.Width());
    const std::size_t pairs = (width + 1) / 2;
    std::vector<TTap> columns(2 * pairs);
    for (int x = AClip.Left; x < AClip.Right; ++x)
        columns[std::size_t(x - AClip.Left)] =
            LinearTap(x, ADstRect.Left, ADstRect.Width(), ASrcRect.Left, ASrcRect.Width(), ASrc.Width());
    if (width % 2)
        columns.back() = columns[width - 1];
    // With two source pixels or more every tap can name two neighbours, First and
    // First + 1, which are read together: a tap clamped at an edge (both pixels the edge
    // one) becomes the edge pixel and its neighbour inside, weighted wholly to the edge.
    const int limit = ASrc.Width();
    const bool neighbours = limit >= 2;
    if (neighbours)
        for (TTap &tap : columns)
            if (tap.Second == tap.First)
                tap = tap.First == limit - 1 ? TTap{limit - 2, limit - 1, 256} : TTap{tap.First, tap.First + 1, 0};
    std::vector<TLanes> weights(pairs);
    for (std::size_t i = 0; i < pairs; ++i)
        weights[i] = TPixelLanes::Weights(columns[2 * i].Weight, columns[2 * i + 1].Weight);

    // The horizontal pass of a source row, kept in lanes: an enlarged picture uses each
    // source row for several destination rows, so the two last ones are remembered.
    struct TSourceRow
    {
        int Index = -1;
        std::vector<TLanes> Pixels;
    };
    TSourceRow rows[2];
    rows[0].Pixels.resize(pairs);
    rows[1].Pixels.resize(pairs);
    int older = 0;
    auto horizontal = [&](int ASourceRow) -> const TLanes * {
        // The row just asked for is the newest: the other one is the one to overwrite.
        for (int k = 0; k < 2; ++k)
            if (rows[k].Index == ASourceRow) {
                older = k ^ 1;
                return rows[k].Pixels.data();
            }
        TSourceRow &row = rows[older];
        older ^= 1;
        row.Index = ASourceRow;
        const TColor32 *line = ASrc.ScanLine(ASourceRow);
        TLanes *out = row.Pixels.data();
        if (neighbours) {
            for (std::size_t i = 0; i < pairs; ++i) {
                const TLanes a = TPixelLanes::Load(line + columns[2 * i].First);
                const TLanes b = TPixelLanes::Load(line + columns[2 * i + 1].First);
                out[i] = TPixelLanes::Lerp(TPixelLanes::FirstOfEach(a, b), TPixelLanes::SecondOfEach(a, b), weights[i]);
            }
            return out;
        }
        for (std::size_t i = 0; i < pairs; ++i) {
            const TTap &a = columns[2 * i];
            const TTap &b = columns[2 * i + 1];
            out[i] = TPixelLanes::Lerp(TPixelLanes::Spread(line[a.First], line[b.First]),
                                       TPixelLanes::Spread(line[a.Second], line[b.Second]), weights[i]);
        }
        return out;
    };
    std::vector<TColor32> row(2 * pairs);
    for (int y = AClip.Top; y < AClip.Bottom; ++y) {
        const TTap tap = LinearTap(y, ADstRect.Top, ADstRect.Height(), ASrcRect.Top, ASrcRect.Height(), ASrc.Height());
        const TLanes *upper = horizontal(tap.First);
        const TLanes *lower = horizontal(tap.Second);
        const TLanes weight = TPixelLanes::Weights(tap.Weight, tap.Weight);
        std::size_t i = 0;
        for (; i + 1 < pairs; i += 2)
            TPixelLanes::StoreQuad(row.data() + 2 * i, TPixelLanes::Lerp(upper[i], lower[i], weight),
                                   TPixelLanes::Lerp(upper[i + 1], lower[i + 1], weight));
        if (i < pairs)
            TPixelLanes::Store(row.data() + 2 * i, TPixelLanes::Lerp(upper[i], lower[i], weight));
        ARow(AClip.Left, y, row.data(), int(width));
    }
}
