/*
 * Renders views of one fixed scene from a pyramid of pictures computed once, at first use. Render
 * picks sharp or soft sampling by the blur, then applies exposure and draws the counter. Sharp
 * views copy a level, compute the scene directly or interpolate the largest level; soft views mix
 * two neighbouring levels, since a smaller level enlarged looks blurred. Whole-scene soft views at
 * the fit size use copies already scaled to it, which saves the interpolation.
 */
#include "simulators/rig/SimRigScene.h"

#include "simulators/rig/SimRigImageOps.h"
#include "simulators/rig/SimRigScenePattern.h"

#include <algorithm>
#include <cmath>

namespace {

// Level 0 is the full cache size and each further level halves it, so level 5 is 1/32 as wide.
constexpr int LevelCount = 6;

// Bilinear taps of one axis: source offset (in samples) and 8-bit weight per output position.
std::vector<int> Taps(double AStart, double AExtent, int AOut, int ASource, int AStride)
{
    std::vector<int> taps(std::size_t(AOut) * 2);
    const double step = AExtent / AOut;
    for (int i = 0; i < AOut; ++i) {
        // Works from pixel centres: the first of 4 outputs over 8 samples lands at 0.125 * 8 - 0.5
        // = 0.5, halfway between samples 0 and 1. The clamp repeats the edge for views that reach
        // outside the scene.
        const double s = std::clamp((AStart + (i + 0.5) * step) * ASource - 0.5, 0.0, double(ASource - 1));
        // Stops one short of the end so that the second tap exists. At the last sample the weight
        // becomes 256, which selects that sample fully. The source needs at least 2 samples.
        const int s0 = std::min(int(s), ASource - 2);
        taps[std::size_t(i) * 2] = s0 * AStride;
        taps[std::size_t(i) * 2 + 1] = int((s - s0) * 256.0);
    }
    return taps;
}

// Samples the view from one level; with ABlend, AWeight (0..256) mixes it over what AOut holds.
template <bool ABlend>
void Bilinear(const SimRigImage &ALevel, const SimRigView &AView, SimRigImage &AOut, int AWeight)
{
    const std::vector<int> tx = Taps(AView.FLeft, AView.FWidth, AOut.FWidth, ALevel.FWidth, 3);
    const std::vector<int> ty = Taps(AView.FTop, AView.FHeight, AOut.FHeight, ALevel.FHeight, 1);
    const std::size_t rowBytes = std::size_t(ALevel.FWidth) * 3;
    for (int y = 0; y < AOut.FHeight; ++y) {
        const std::uint8_t *r0 = ALevel.FPixels.data() + std::size_t(ty[std::size_t(y) * 2]) * rowBytes;
        const std::uint8_t *r1 = r0 + rowBytes;
        const int fy = ty[std::size_t(y) * 2 + 1];
        std::uint8_t *p = AOut.Row(y);
        for (int x = 0; x < AOut.FWidth; ++x, p += 3) {
            const std::uint8_t *a = r0 + tx[std::size_t(x) * 2], *b = r1 + tx[std::size_t(x) * 2];
            const int fx = tx[std::size_t(x) * 2 + 1];
            for (int c = 0; c < 3; ++c) {
                const int top = a[c] * (256 - fx) + a[c + 3] * fx;
                const int bottom = b[c] * (256 - fx) + b[c + 3] * fx;
                // The weights of both axes multiply to 65536, which the shift removes; 255 * 65536
                // still fits an int.
                const int v = (top * (256 - fy) + bottom * fy) >> 16;
                if constexpr (ABlend)
                    p[c] = std::uint8_t((p[c] * (256 - AWeight) + v * AWeight) >> 8);
                else
                    p[c] = std::uint8_t(v);
            }
        }
    }
}

} // namespace

const SimRigScene &SimRigScene::Instance()
{
    // The language makes this initialisation happen once, even when threads arrive together; the
    // first caller waits while the levels are computed.
    static const SimRigScene scene;
    return scene;
}

SimRigScene::SimRigScene()
{
    SimRigImage top(CacheWidth, CacheHeight);
    for (int y = 0; y < CacheHeight; ++y) {
        std::uint8_t *p = top.Row(y);
        const double v = (y + 0.5) / CacheHeight;
        for (int x = 0; x < CacheWidth; ++x, p += 3)
            SimRigScenePixel((x + 0.5) / CacheWidth, v, p);
    }
    FLevels.push_back(std::move(top));
    while (int(FLevels.size()) < LevelCount) {
        // This reference must not be used after the push_back below, which may move the levels.
        const SimRigImage &last = FLevels.back();
        SimRigImage half(last.FWidth / 2, last.FHeight / 2);
        for (int y = 0; y < half.FHeight; ++y) {
            const std::uint8_t *a = last.Row(2 * y), *b = last.Row(2 * y + 1);
            std::uint8_t *p = half.Row(y);
            for (int x = 0; x < half.FWidth * 3; ++x) {
                // Byte of the left source pixel in the same channel: x = 4, green of pixel 1,
                // reads byte 7, green of pixel 2, and i + 3 is its right neighbour.
                const int i = (x / 3) * 6 + x % 3;
                // Adding 2 rounds to nearest: 10, 11, 11, 11 gives 11, where plain division would
                // give 10 and darken each level further.
                p[x] = std::uint8_t((a[i] + a[i + 3] + b[i] + b[i + 3] + 2) / 4);
            }
        }
        FLevels.push_back(std::move(half));
    }
    for (const SimRigImage &level : FLevels) {
        SimRigImage fit(FitWidth, FitHeight);
        Bilinear<false>(level, SimRigView{}, fit, 256);
        FFitLevels.push_back(std::move(fit));
    }
}

SimRigImage SimRigScene::Render(const SimRigView &AView, int AWidth, int AHeight) const
{
    SimRigImage out(std::max(AWidth, 2), std::max(AHeight, 2));
    // The blur is a fraction of the scene width; below half a cache pixel it counts as sharp.
    if (AView.FBlur * CacheWidth < 0.5)
        SampleSharp(AView, out);
    else
        SampleSoft(AView, out);
    SimRigImageOps::Expose(out, AView.FExposureStops, AView.FGainRed, AView.FGainGreen, AView.FGainBlue);
    // Drawn last so that exposure and blur leave the digits readable.
    SimRigImageOps::DrawCounter(out, AView.FCounter);
    return out;
}

void SimRigScene::SampleSharp(const SimRigView &AView, SimRigImage &AOut) const
{
    // The whole scene at a cached size: a copy.
    const bool whole = AView.FLeft == 0.0 && AView.FTop == 0.0 && AView.FWidth == 1.0 && AView.FHeight == 1.0;
    for (const SimRigImage &level : FLevels)
        if (whole && AOut.FWidth == level.FWidth && AOut.FHeight == level.FHeight) {
            AOut.FPixels = level.FPixels;
            return;
        }
    // Seen at more detail than the cache holds: compute the scene itself.
    if (AOut.FWidth / std::max(AView.FWidth, 1e-6) > CacheWidth * 1.01) {
        const double du = AView.FWidth / AOut.FWidth, dv = AView.FHeight / AOut.FHeight;
        for (int y = 0; y < AOut.FHeight; ++y) {
            std::uint8_t *p = AOut.Row(y);
            const double v = AView.FTop + (y + 0.5) * dv;
            for (int x = 0; x < AOut.FWidth; ++x, p += 3)
                SimRigScenePixel(AView.FLeft + (x + 0.5) * du, v, p);
        }
        return;
    }
    Bilinear<false>(FLevels.front(), AView, AOut, 256);
}

void SimRigScene::SampleSoft(const SimRigView &AView, SimRigImage &AOut) const
{
    // Level n is about 2^n cache pixels soft; blend the two levels around the blur.
    const double level = std::clamp(std::log2(1.0 + AView.FBlur * CacheWidth), 0.0, double(LevelCount - 1));
    // Keeps lower + 1 a valid level. At the strongest blur this gives level 4 with weight 256,
    // which is purely level 5.
    const int lower = std::min(int(level), LevelCount - 2);
    const int weight = int(std::lround((level - lower) * 256.0));
    const bool whole = AView.FLeft == 0.0 && AView.FTop == 0.0 && AView.FWidth == 1.0 && AView.FHeight == 1.0;
    if (whole && AOut.FWidth == FitWidth && AOut.FHeight == FitHeight) {
        const std::uint8_t *a = FFitLevels[std::size_t(lower)].FPixels.data();
        const std::uint8_t *b = FFitLevels[std::size_t(lower) + 1].FPixels.data();
        std::uint8_t *p = AOut.FPixels.data();
        for (std::size_t i = 0, n = AOut.FPixels.size(); i < n; ++i)
            p[i] = std::uint8_t((a[i] * (256 - weight) + b[i] * weight) >> 8);
        return;
    }
    // The lower level must be written first, because the second pass blends over what is already
    // there.
    Bilinear<false>(FLevels[std::size_t(lower)], AView, AOut, 256);
    if (weight > 0)
        Bilinear<true>(FLevels[std::size_t(lower) + 1], AView, AOut, weight);
}
