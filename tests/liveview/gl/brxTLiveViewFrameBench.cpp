// The live-view frame's own cost per camera frame, beside the bare decode of the same
// 960 x 640 JPEG (BM_TurboJpegDecode960x640, in the same run):
// - motion detection: the motion layer's whole paint of a frame (filter, tiles, history,
//   differences, moving tiles marked, target) while frames with motion arrive;
// - camera to screen on the software viewer: the frame handed over as the controller's
//   OnLiveViewImageGet handler does (Load) until the viewer has drawn it;
// - camera to screen on the GPU display: Load, which decodes and hands the picture to the
//   display, until the display has uploaded it, drawn it and swapped the frame.
#include "camera/core/brxTCommand.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/gl/brxTGLLVSceneViewer.h"
#include "liveview/motion/BRXGR32OverlayMotionDetect.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/liveview/frame/LiveViewFrameRig.h"
#include "tests/liveview/gl/LiveViewBench.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using vbench::FrameHeight;
using vbench::FrameJpeg;
using vbench::FrameWidth;

brxTCommand FrameCommand(const QByteArray &AJpeg)
{
    brxTCommand cmd;
    cmd.FCommand = QStringLiteral("LIVEVIEWIMAGE_GET");
    cmd.FCommandStatus = brxComplete;
    cmd.FSuccess = true;
    brxTCamLiveViewImage &frame = cmd.FLiveViewImage;
    frame.FImageJpegStream = AJpeg;
    frame.FJPEGSizeX = FrameWidth;
    frame.FJPEGSizeY = FrameHeight;
    frame.FTotalSizeX = 6000;
    frame.FTotalSizeY = 4000;
    frame.FDisplayAreaSizeX = FrameWidth;
    frame.FDisplayAreaSizeY = FrameHeight;
    frame.FAFFrameSizeX = 96;
    frame.FAFFrameSizeY = 64;
    frame.FAFFrameCenterCoordsX = 480;
    frame.FAFFrameCenterCoordsY = 320;
    frame.FCountDownTime = 1800;
    return cmd;
}

// The frame of the program, its viewer 1000 x 700-ish, with every frame drawn at once.
struct TFrameRig
{
    explicit TFrameRig(bool AGPU)
    {
        Host.FSettings.FUseLiveViewGL = AGPU;
        Frame = std::make_unique<TframeLiveView>(Host, std::make_unique<vtest::TRecordingLiveViewCamera>());
        Frame->resize(1000, 740);
        Frame->Init();
        Frame->show();
        QCoreApplication::processEvents();
    }

    vtest::TLiveViewHostDouble Host;
    std::unique_ptr<TframeLiveView> Frame;
};

void BM_MotionDetectionPerFrame(benchmark::State &AState)
{
    TFrameRig rig(false);
    brxTImageViewer &viewer = *rig.Frame->ImageViewer();
    BRXGR32OverlayMotionDetect &motion = *viewer.MotionDetectLayer();
    qint64 now = 0;
    motion.MotionDetectHistory().SetClock([&now] { return now; });
    motion.SetDotSize(20);
    motion.SetSensitivity(8);
    motion.SetMaxBufferAgeMS(1000);
    motion.SetFilterTweak(128);
    motion.SetTriggerDots(50);
    motion.SetOpacity(200);
    motion.SetColor(0xFF800080u);
    motion.SetTargetPoints(QStringLiteral("100,100\u0001700,120\u0001800,500\u0001150,560\u0001"));
    motion.SetEnabled(true);
    // The checkerboard moving to the right by 8 pixels a frame: motion everywhere, the
    // worst case for the tile marks.
    std::vector<brxTCommand> frames;
    for (int shift = 0; shift < 80; shift += 8)
        frames.push_back(FrameCommand(FrameJpeg(shift)));
    TBitmap32 buffer(viewer.Image()->width(), viewer.Image()->height());
    std::size_t i = 0;
    const auto next = [&] {
        rig.Frame->Load(frames[++i % frames.size()]);
        viewer.Image()->repaint();
        now += 40;
    };
    // The first frames set the tile grid, which starts the hold-off; then it passes and
    // the history fills.
    next();
    motion.Paint(buffer);
    now += 10000;
    for (int k = 0; k < 4; ++k) {
        next();
        motion.Paint(buffer);
    }
    for (auto _ : AState) {
        AState.PauseTiming();
        next();
        AState.ResumeTiming();
        motion.Paint(buffer);
    }
    AState.counters["hits"] = motion.Hits();
    AState.SetItemsProcessed(AState.iterations());
}
BENCHMARK(BM_MotionDetectionPerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CameraToScreenSoftware(benchmark::State &AState)
{
    TFrameRig rig(false);
    const brxTCommand frames[] = {FrameCommand(FrameJpeg(0)), FrameCommand(FrameJpeg(8))};
    TImgView32 *view = rig.Frame->ImageViewer()->Image();
    int i = 0;
    for (auto _ : AState) {
        rig.Frame->Load(frames[++i % 2]);
        view->repaint();
    }
    AState.SetItemsProcessed(AState.iterations());
}
BENCHMARK(BM_CameraToScreenSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CameraToScreenGPU(benchmark::State &AState)
{
    TFrameRig rig(true);
    if (!rig.Frame->ViewerGL()) {
        AState.SkipWithError("no GPU display");
        return;
    }
    const brxTCommand frames[] = {FrameCommand(FrameJpeg(0)), FrameCommand(FrameJpeg(8))};
    int swaps = 0;
    QObject::connect(rig.Frame->ViewerGL()->SceneViewer(), &QOpenGLWidget::frameSwapped, [&] { ++swaps; });
    int i = 0;
    const auto show = [&] {
        const int before = swaps;
        rig.Frame->Load(frames[++i % 2]);
        while (swaps == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    // The display's programs are built and its textures made before timing starts.
    for (int k = 0; k < 4; ++k)
        show();
    for (auto _ : AState)
        show();
    AState.SetItemsProcessed(AState.iterations());
}
BENCHMARK(BM_CameraToScreenGPU)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
