// The draft resampler on a live-view frame: the 960 x 640 frame enlarged into a
// 1000 x 667 view, shrunk by a little into the 826 x 551 of a maximised window on a
// 1280 x 1024 screen (what the software viewer draws on every frame there) and shrunk to
// half.
#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TDraftResampler.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void Stretch(benchmark::State &AState, int AWidth, int AHeight)
{
    TBitmap32 source(960, 640);
    QRandomGenerator noise(7);
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            source.ScanLine(y)[x] = 0xFF000000u | (noise.generate() & 0x00FFFFFFu);
    source.SetResampler(std::make_unique<TDraftResampler>());
    TBitmap32 dest(AWidth, AHeight);
    for (auto _ : AState) {
        dest.Draw(dest.BoundsRect(), source.BoundsRect(), source);
        benchmark::DoNotOptimize(dest.ScanLine(AHeight / 2));
    }
    AState.SetItemsProcessed(AState.iterations() * AWidth * AHeight);
}

void BM_DraftEnlarge960x640To1000x667(benchmark::State &AState)
{
    Stretch(AState, 1000, 667);
}
BENCHMARK(BM_DraftEnlarge960x640To1000x667)->Unit(benchmark::kMillisecond);

void BM_DraftShrink960x640To826x551(benchmark::State &AState)
{
    Stretch(AState, 826, 551);
}
BENCHMARK(BM_DraftShrink960x640To826x551)->Unit(benchmark::kMillisecond);

void BM_DraftShrink960x640To480x320(benchmark::State &AState)
{
    Stretch(AState, 480, 320);
}
BENCHMARK(BM_DraftShrink960x640To480x320)->Unit(benchmark::kMillisecond);

} // namespace
