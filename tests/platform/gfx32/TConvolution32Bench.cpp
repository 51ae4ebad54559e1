// The filters of live view on a view-sized picture (750 x 500, the visible part of a
// 960 x 640 frame in a 1000 x 500 view): the edge highlight's 3 x 3 pass and the motion
// detector's 5 x 5 blur, which run on every frame.
#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TConvolution32.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

void Noise(TBitmap32 &ABitmap)
{
    ABitmap.SetSize(750, 500);
    QRandomGenerator noise(7);
    for (int y = 0; y < ABitmap.Height(); ++y)
        for (int x = 0; x < ABitmap.Width(); ++x)
            ABitmap.ScanLine(y)[x] = 0xFF000000u | (noise.generate() & 0x00FFFFFFu);
}

void Filter(benchmark::State &AState, const TConvolution32 &AFilter)
{
    TBitmap32 source;
    Noise(source);
    TBitmap32 filtered;
    for (auto _ : AState) {
        AFilter.Apply(filtered, source);
        benchmark::DoNotOptimize(filtered.ScanLine(250));
    }
    AState.SetItemsProcessed(AState.iterations() * source.Width() * source.Height());
}

void BM_Convolve3x3Edges(benchmark::State &AState)
{
    Filter(AState, TConvolution32::Kernel3x3({-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 15));
}
BENCHMARK(BM_Convolve3x3Edges)->Unit(benchmark::kMillisecond);

void BM_Convolve5x5Blur(benchmark::State &AState)
{
    Filter(AState, TConvolution32::Kernel5x5({1, 4, 6, 4, 1, 4, 16, 24, 16, 4, 6, 24, 36, 24, 6, 4, 16, 24, 16, 4, 1, 4, 6,
                                              4, 1},
                                             256, 0));
}
BENCHMARK(BM_Convolve5x5Blur)->Unit(benchmark::kMillisecond);

} // namespace
