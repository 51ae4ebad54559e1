// One live-view frame through the GPU display: the 960 x 640 frame handed to AssignImage
// and drawn with every layer on (checkerboard, negative, grayscale, gamma, guides with
// crop, grid and rebatement lines, a transparent overlay, the extra image, the five-frame
// mean, edge peaking, both zebras and the AF box) in a 1000 x 700 viewer, until the frame
// has been swapped. Beside it the bare TurboJPEG decode of the same frame's JPEG, which
// every live-view frame costs anyway; after both have run, the frame's time is printed as
// a ratio to the decode's (medians of the repetitions), with the processor count the
// software renderer spreads its work over. No goal: under Xvfb the GPU is Mesa's llvmpipe on the CPU.
//
// Run under Xvfb with the software renderer, with LIBGL_ALWAYS_SOFTWARE=1,
// MESA_SHADER_CACHE_DISABLE=true and QT_QPA_PLATFORM=xcb in the environment:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_liveview
#include "camera/core/TThreadJpeg.h"
#include "liveview/gl/TImageInfo.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/gl/brxTGLLVSceneViewer.h"
#include "tests/liveview/gl/LiveViewBench.h"
#include "tests/support/BenchRatios.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vbench {

QByteArray FrameJpeg(int AShift)
{
    QImage frame(FrameWidth, FrameHeight, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < FrameHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(frame.scanLine(y));
        for (int x = 0; x < FrameWidth; ++x) {
            const int edge = (((x + AShift) / 40 + y / 40) % 2) * 120;
            line[x] = qRgb((x / 4 + edge) & 0xFF, (y / 3 + edge) & 0xFF, int(noise.bounded(64)) + edge / 2);
        }
    }
    TThreadJpeg jpeg;
    jpeg.SetBitmap(frame);
    return jpeg.SaveToData(90);
}

} // namespace vbench

namespace {

using vbench::FrameHeight;
using vbench::FrameJpeg;
using vbench::FrameWidth;

void BM_TurboJpegDecode960x640(benchmark::State &AState)
{
    const QByteArray data = FrameJpeg();
    TThreadJpeg jpeg;
    for (auto _ : AState)
        benchmark::DoNotOptimize(jpeg.LoadFromData(data));
    AState.SetItemsProcessed(AState.iterations());
}
BENCHMARK(BM_TurboJpegDecode960x640)->Unit(benchmark::kMillisecond);

void SwitchEverythingOn(brxTGLLVDisplay &ADisplay)
{
    ADisplay.SetBackgroundCheckerboardVisible(true);
    ADisplay.SetBackgroundCheckerboardSize(10);
    ADisplay.SetImageNegtoPos(true);
    ADisplay.SetImageGrayscale(true);
    ADisplay.SetImageGamma(1.4f);
    ADisplay.SetImageOpacity(0.9);
    ADisplay.SetImageReduceJitter(true);
    ADisplay.SetGuidesGrid(true);
    ADisplay.SetGuidesCrop(7);
    ADisplay.SetGuidesRebatementLine1(true);
    ADisplay.SetGuidesRebatementLine2(true);
    ADisplay.SetGuidesContrast(0.6f);
    ADisplay.SetFocusBox(true);
    ADisplay.SetFocusFrameOpacity(1);
    ADisplay.SetExposureInnerShow(true);
    ADisplay.SetExposureInnerOpacity(0.6);
    ADisplay.SetExposureInnerVal1(0.9);
    ADisplay.SetExposureInnerVal2(1);
    ADisplay.SetExposureOuterShow(true);
    ADisplay.SetExposureOuterOpacity(0.6);
    ADisplay.SetExposureOuterVal1(0.05);
    ADisplay.SetExposureOuterVal2(0.95);
    ADisplay.SetFocusPeakingShow(true);
    ADisplay.SetFocusPeakingSensitivity(0.4);
    ADisplay.SetFocusPeakingLevel(0.8);
    TBitmap32 overlay(FrameWidth, FrameHeight);
    overlay.Clear(0x40FFFFFFu);
    ADisplay.AssignOverlayImage32Transparent(overlay);
    ADisplay.SetOverlayImageShow(true);
    QImage extra(FrameWidth, FrameHeight, QImage::Format_RGB32);
    extra.fill(Qt::darkCyan);
    ADisplay.AssignExtraImage(extra);
    ADisplay.SetExtraImageShow(true);
    ADisplay.SetExtraImageOpacity(0.2);
    ADisplay.CreateGuides();
}

void BM_GLLVDisplayFrameAllLayers1000x700(benchmark::State &AState)
{
    const QByteArray data = FrameJpeg();
    TThreadJpeg decoder;
    decoder.LoadFromData(data);
    TImageInfo info;
    info.FWidth = FrameWidth;
    info.FHeight = FrameHeight;
    info.FAFFrameColor = 0x00FFFFFF;
    info.FAFFrameCenterCoordsX = FrameWidth / 2;
    info.FAFFrameCenterCoordsY = FrameHeight / 2;
    info.FAFFrameSizeX = 120;
    info.FAFFrameSizeY = 80;

    brxTGLLVDisplay display;
    display.resize(1000 + 2 * brxTGLLVDisplay::ViewerMargin, 700 + 2 * brxTGLLVDisplay::ViewerMargin);
    int swaps = 0;
    QObject::connect(display.SceneViewer(), &QOpenGLWidget::frameSwapped, [&] { ++swaps; });
    SwitchEverythingOn(display);
    display.show();
    const auto show = [&] {
        const int before = swaps;
        display.AssignImage(decoder.Bitmap(), info);
        while (swaps == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    // The program is built and the ring filled before timing starts.
    for (int i = 0; i < 6; ++i)
        show();
    if (!display.JitterReady() || display.SceneViewer()->size() != QSize(1000, 700)) {
        AState.SkipWithError("the display did not come up as asked");
        return;
    }

    for (auto _ : AState)
        show();
    AState.counters["cores"] = QThread::idealThreadCount();
    AState.SetItemsProcessed(AState.iterations());
}
BENCHMARK(BM_GLLVDisplayFrameAllLayers1000x700)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each against the bare decode of the same frame, from the medians of the repetitions.
const vbench::TRatioRegistration Ratios({
    {"GPU display frame", {"BM_GLLVDisplayFrameAllLayers1000x700"}, {"BM_TurboJpegDecode960x640"}},
    {"Motion detection per frame", {"BM_MotionDetectionPerFrame"}, {"BM_TurboJpegDecode960x640"}, 1.0},
    {"Camera to screen, software viewer", {"BM_CameraToScreenSoftware"}, {"BM_TurboJpegDecode960x640"}, 2.0},
    {"Camera to screen, GPU display", {"BM_CameraToScreenGPU"}, {"BM_TurboJpegDecode960x640"}, 2.0},
});

} // namespace

int main(int argc, char **argv)
{
    QSurfaceFormat format = brxTGLLVDisplay::SurfaceFormat();
    // Frames as fast as they are drawn, not at the screen's refresh.
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication app(argc, argv);
    std::printf("Processors the software renderer spreads its work over: %d\n", QThread::idealThreadCount());
    return vbench::RunBenchmarks(argc, argv);
}
