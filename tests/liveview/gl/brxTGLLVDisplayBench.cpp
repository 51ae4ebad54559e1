// One live-view frame through the GPU display: the 960 x 640 frame handed to AssignImage
// and drawn with every layer on (checkerboard, negative, grayscale, gamma, guides with
// crop, grid and rebatement lines, a transparent overlay, the extra image, the five-frame
// mean, edge peaking, both zebras and the AF box) in a 1000 x 700 viewer, until the frame
// has been swapped. Beside it the bare TurboJPEG decode of the same frame's JPEG, which
// every live-view frame costs anyway; the display's case reports its time as a ratio to
// that decode, measured in the same run, and the processor count the software renderer
// spreads its work over. No goal: under Xvfb the GPU is Mesa's llvmpipe on the CPU.
//
// Run under Xvfb with the software renderer, with LIBGL_ALWAYS_SOFTWARE=1,
// MESA_SHADER_CACHE_DISABLE=true and QT_QPA_PLATFORM=xcb in the environment:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_liveview
#include "camera/core/TThreadJpeg.h"
#include "liveview/gl/TImageInfo.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/gl/brxTGLLVSceneViewer.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int FrameWidth = 960;
constexpr int FrameHeight = 640;
constexpr int DecodesForRatio = 50;

// A frame with texture and edges, so peaking and the JPEG coder both have work.
QByteArray FrameJpeg()
{
    QImage frame(FrameWidth, FrameHeight, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < FrameHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(frame.scanLine(y));
        for (int x = 0; x < FrameWidth; ++x) {
            const int edge = ((x / 40 + y / 40) % 2) * 120;
            line[x] = qRgb((x / 4 + edge) & 0xFF, (y / 3 + edge) & 0xFF, int(noise.bounded(64)) + edge / 2);
        }
    }
    TThreadJpeg jpeg;
    jpeg.SetBitmap(frame);
    return jpeg.SaveToData(90);
}

double MeanDecodeMs(const QByteArray &AJpeg)
{
    TThreadJpeg jpeg;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < DecodesForRatio; ++i)
        jpeg.LoadFromData(AJpeg);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / DecodesForRatio;
}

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
    TThreadJpeg jpeg;
    jpeg.LoadFromData(data);
    const QImage frame = jpeg.Bitmap();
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
    const auto showFrame = [&] {
        const int before = swaps;
        display.AssignImage(frame, info);
        while (swaps == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    // The program is built and the ring filled before timing starts.
    for (int i = 0; i < 6; ++i)
        showFrame();
    if (!display.JitterReady() || display.SceneViewer()->size() != QSize(1000, 700)) {
        AState.SkipWithError("the display did not come up as asked");
        return;
    }

    const double decodeMs = MeanDecodeMs(data);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : AState)
        showFrame();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    const double frameMs = spent.count() / double(AState.iterations());
    AState.counters["decode_ms"] = decodeMs;
    AState.counters["frame_ms"] = frameMs;
    AState.counters["ratio_to_decode"] = frameMs / decodeMs;
    AState.counters["cores"] = QThread::idealThreadCount();
    AState.SetItemsProcessed(AState.iterations());
}
BENCHMARK(BM_GLLVDisplayFrameAllLayers1000x700)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QSurfaceFormat format = brxTGLLVDisplay::SurfaceFormat();
    // Frames as fast as they are drawn, not at the screen's refresh.
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
