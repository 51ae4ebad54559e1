/*
 * Times rendering and encoding together for a plain, a soft and a magnified view. The scene is
 * fetched once before the loop, which keeps any first-use setup out of the figures.
 */
#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigScene.h"

#include <benchmark/benchmark.h>

namespace {

// One live-view frame: render at 960 x 640 (optionally magnified and soft) and encode.
void BM_LiveViewFrame(benchmark::State &AState)
{
    SimRigView view;
    view.FCounter = 1;
    view.FExposureStops = 0.5;
    if (AState.range(0) == 1) {
        view.FLeft = view.FTop = 0.4;
        view.FWidth = view.FHeight = 0.2;
    }
    // Benchmark arguments are whole numbers, so 30 stands for a blur of 0.003.
    view.FBlur = AState.range(1) / 10000.0;
    SimRigScene::Instance();
    for (auto _ : AState) {
        ++view.FCounter;
        const std::vector<std::uint8_t> jpeg =
            SimRigJpeg::Encode(SimRigScene::Instance().Render(view, 960, 640), 75);
        benchmark::DoNotOptimize(jpeg.data());
    }
}
BENCHMARK(BM_LiveViewFrame)->Args({0, 0})->Args({0, 30})->Args({1, 0})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
