#include "platform/gfx32/TKernelResampler.h"

#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TLanczosKernel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int Channels = 4; // blue, green, red, alpha: the byte order of a TColor32 in memory

// The source samples and normalised weights that make one destination sample.
struct TContribution
{
    int FFirst = 0;
    std::vector<float> FWeights;
};

// One axis: destination samples AClipStart .. AClipEnd - 1 of the run ADstStart + 0 ..
// ADstLength, which shows the source run ASrcStart + 0 .. ASrcLength of an axis with
// ALimit samples.
std::vector<TContribution> Contributions(const TCustomKernel &AKernel, int AClipStart, int AClipEnd, int ADstStart,
                                         int ADstLength, int ASrcStart, int ASrcLength, int ALimit)
{
    const double scale = double(ASrcLength) / ADstLength;
    const double stretch = std::max(1.0, scale);
    const double support = AKernel.GetWidth() * stretch;
    std::vector<TContribution> result(std::size_t(AClipEnd - AClipStart));
    for (int i = AClipStart; i < AClipEnd; ++i) {
        const double centre = ASrcStart + (i - ADstStart + 0.5) * scale - 0.5;
        const int first = std::max(0, int(std::floor(centre - support)) + 1);
        const int last = std::min(ALimit - 1, int(std::ceil(centre + support)) - 1);
        TContribution &c = result[std::size_t(i - AClipStart)];
        c.FFirst = first;
        double total = 0.0;
        std::vector<double> weights;
        for (int s = first; s <= last; ++s) {
            const double w = AKernel.Filter((s - centre) / stretch);
            weights.push_back(w);
            total += w;
        }
        if (weights.empty() || total == 0.0) { // a sample past the source: take the edge
            c.FFirst = std::clamp(int(std::lround(centre)), 0, ALimit - 1);
            c.FWeights = {1.0f};
            continue;
        }
        for (const double w : weights)
            c.FWeights.push_back(float(w / total));
    }
    return result;
}

quint8 ToByte(float AValue)
{
    return quint8(std::clamp(std::lround(AValue), 0L, 255L));
}

// The source rows filtered across, kept for as long as destination rows need them: a ring
// as deep as the tallest vertical contribution, since each destination row reads one
// contiguous run of source rows and the runs move down with the rows.
class THorizontalRows
{
public:
    THorizontalRows(const TBitmap32 &ASrc, const std::vector<TContribution> &AAcross, std::size_t ADepth)
        : FSrc(ASrc), FAcross(AAcross), FWidth(AAcross.size() * Channels), FRows(ADepth * FWidth),
          FHeld(ADepth, -1)
    {}

    const float *Row(int ASourceRow)
    {
        const std::size_t slot = std::size_t(ASourceRow) % FHeld.size();
        float *out = FRows.data() + slot * FWidth;
        if (FHeld[slot] != ASourceRow) {
            Filter(ASourceRow, out);
            FHeld[slot] = ASourceRow;
        }
        return out;
    }

private:
    void Filter(int ASourceRow, float *AOut) const
    {
        const auto *line = reinterpret_cast<const quint8 *>(FSrc.ScanLine(ASourceRow));
        for (std::size_t x = 0; x < FAcross.size(); ++x) {
            const TContribution &c = FAcross[x];
            // Four named sums stay in registers; an array of them is written back at
            // every tap.
            float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
            const quint8 *pixel = line + std::size_t(c.FFirst) * Channels;
            for (const float w : c.FWeights) {
                s0 += w * float(pixel[0]);
                s1 += w * float(pixel[1]);
                s2 += w * float(pixel[2]);
                s3 += w * float(pixel[3]);
                pixel += Channels;
            }
            float *out = AOut + x * Channels;
            out[0] = s0;
            out[1] = s1;
            out[2] = s2;
            out[3] = s3;
        }
    }

    const TBitmap32 &FSrc;
    const std::vector<TContribution> &FAcross;
    std::size_t FWidth;
    std::vector<float> FRows;
    std::vector<int> FHeld;
};

} // namespace

TKernelResampler::TKernelResampler(std::unique_ptr<TCustomKernel> AKernel)
    : FKernel(AKernel ? std::move(AKernel) : std::make_unique<TLanczosKernel>())
{}

void TKernelResampler::SetKernel(std::unique_ptr<TCustomKernel> AKernel)
{
    if (AKernel)
        FKernel = std::move(AKernel);
}

void TKernelResampler::DoResample(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                  const TRect &AClip, const TResampledRow &ARow) const
{
    const std::vector<TContribution> across =
        Contributions(*FKernel, AClip.Left, AClip.Right, ADstRect.Left, ADstRect.Width(), ASrcRect.Left,
                      ASrcRect.Width(), ASrc.Width());
    const std::vector<TContribution> down = Contributions(*FKernel, AClip.Top, AClip.Bottom, ADstRect.Top,
                                                          ADstRect.Height(), ASrcRect.Top, ASrcRect.Height(),
                                                          ASrc.Height());
    std::size_t depth = 1;
    for (const TContribution &c : down)
        depth = std::max(depth, c.FWeights.size());
    THorizontalRows rows(ASrc, across, depth);

    const std::size_t width = across.size() * Channels;
    std::vector<float> sum(width);
    std::vector<TColor32> out(across.size());
    for (int y = AClip.Top; y < AClip.Bottom; ++y) {
        const TContribution &c = down[std::size_t(y - AClip.Top)];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (std::size_t k = 0; k < c.FWeights.size(); ++k) {
            const float w = c.FWeights[k];
            const float *in = rows.Row(c.FFirst + int(k));
            for (std::size_t i = 0; i < width; ++i)
                sum[i] += w * in[i];
        }
        auto *bytes = reinterpret_cast<quint8 *>(out.data());
        for (std::size_t i = 0; i < width; ++i)
            bytes[i] = ToByte(sum[i]);
        ARow(AClip.Left, y, out.data(), int(out.size()));
    }
}
