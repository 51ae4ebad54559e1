#include "platform/gfx32/TDraftResampler.h"

#include "platform/gfx32/TBitmap32.h"

#include <algorithm>
#include <vector>

namespace {

// A run of source pixels: the block under one destination pixel.
struct TSpan
{
    int Start;
    int Count;
};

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

// A pixel with each channel in its own 16-bit lane (blue, red, green, alpha from the low
// end), so one 64-bit multiply-add blends all four: a x (256 - w) + b x w + 128 stays
// below 65536 per lane and never carries into the next.
quint64 Spread(TColor32 APixel)
{
    return (APixel & 0x00FF00FFu) | (quint64(APixel & 0xFF00FF00u) << 24);
}

TColor32 Gather(quint64 ALanes)
{
    return TColor32(ALanes & 0x00FF00FFu) | TColor32((ALanes >> 24) & 0xFF00FF00u);
}

// The rounded blend of two spread pixels, each channel (a x (256 - w) + b x w + 128) / 256.
quint64 Lerp(quint64 AFirst, quint64 ASecond, quint64 AWeight)
{
    constexpr quint64 Half = 0x0080008000800080ull;
    constexpr quint64 Lanes = 0x00FF00FF00FF00FFull;
    return ((AFirst * (256 - AWeight) + ASecond * AWeight + Half) >> 8) & Lanes;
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
                              const TRect &AClip, const TResampledRow &ARow)
{
    const std::size_t width = std::size_t(AClip.Width());
    std::vector<TSpan> columns(width);
    for (int x = AClip.Left; x < AClip.Right; ++x)
        columns[std::size_t(x - AClip.Left)] =
            BlockSpan(x, ADstRect.Left, ADstRect.Width(), ASrcRect.Left, ASrcRect.Width(), ASrc.Width());
    // The source columns under the clip; the blocks run left to right inside them.
    const int first = columns.front().Start;
    const std::size_t span = std::size_t(columns.back().Start + columns.back().Count - first);

    // Per source column, the channel sums over the rows of the current block: first down
    // the rows, then across each block's columns. Two channels share a 64-bit word in
    // 32-bit lanes (blue and red, green and alpha), which halves the additions and cannot
    // overflow.
    std::vector<quint64> blueRed(span), greenAlpha(span);
    // Reciprocals of every block size that occurs (up to the exact limit), made once.
    int widest = 0;
    for (const TSpan &column : columns)
        widest = std::max(widest, column.Count);
    const int tallest = (ASrcRect.Height() + ADstRect.Height() - 1) / ADstRect.Height() + 1;
    std::vector<quint64> reciprocals(std::size_t(std::min<qint64>(qint64(widest) * tallest + 1, ReciprocalLimit)));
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
            const std::size_t start = std::size_t(columns[i].Start - first);
            const std::size_t end = start + std::size_t(columns[i].Count);
            quint64 br = blueRed[start], ga = greenAlpha[start];
            for (std::size_t x = start + 1; x < end; ++x) {
                br += blueRed[x];
                ga += greenAlpha[x];
            }
            const quint32 count = quint32(columns[i].Count * rows.Count);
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
    const std::size_t width = std::size_t(AClip.Width());
    std::vector<TTap> columns(width);
    for (int x = AClip.Left; x < AClip.Right; ++x)
        columns[std::size_t(x - AClip.Left)] =
            LinearTap(x, ADstRect.Left, ADstRect.Width(), ASrcRect.Left, ASrcRect.Width(), ASrc.Width());

    // The horizontal pass of a source row, kept spread: an enlarged picture uses each
    // source row for several destination rows, so the two last ones are remembered.
    struct TSourceRow
    {
        int Index = -1;
        std::vector<quint64> Pixels;
    };
    TSourceRow rows[2];
    rows[0].Pixels.resize(width);
    rows[1].Pixels.resize(width);
    int older = 0;
    auto horizontal = [&](int ASourceRow) -> const quint64 * {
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
        quint64 *out = row.Pixels.data();
        for (std::size_t i = 0; i < width; ++i) {
            const TTap &tap = columns[i];
            out[i] = Lerp(Spread(line[tap.First]), Spread(line[tap.Second]), quint64(tap.Weight));
        }
        return out;
    };
    std::vector<TColor32> row(width);
    for (int y = AClip.Top; y < AClip.Bottom; ++y) {
        const TTap tap = LinearTap(y, ADstRect.Top, ADstRect.Height(), ASrcRect.Top, ASrcRect.Height(), ASrc.Height());
        const quint64 *upper = horizontal(tap.First);
        const quint64 *lower = horizontal(tap.Second);
        const quint64 weight = quint64(tap.Weight);
        for (std::size_t i = 0; i < width; ++i)
            row[i] = Gather(Lerp(upper[i], lower[i], weight));
        ARow(AClip.Left, y, row.data(), int(width));
    }
}
