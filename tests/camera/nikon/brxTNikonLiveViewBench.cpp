// Live-view frame delivery from the simulated Nikon module (a D850, 640 x 424 frames
// rendered once and replayed, so the renderer stays out) through the camera thread to the
// controller's main-thread event, the main thread idle in its event loop between frames:
// frames per second and the CPU of the whole process per frame. Beside it, in the same run,
// the bare TurboJPEG decode of the same frames, the yardstick: delivering a frame should
// cost at most half of decoding it.
#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "camera/nikon/brxTNikon.h"
#include "tests/camera/nikon/brxTStagedMaid.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <memory>
#include <vector>

namespace {

constexpr int Prerendered = 8;

// The JPEGs the delivery brought, for the decode to work on.
std::vector<QByteArray> &DeliveredFrames()
{
    static std::vector<QByteArray> frames;
    return frames;
}

// A controller connected to the staged D850 with live view on.
class LiveViewSession
{
public:
    LiveViewSession()
        : FStage(QByteArray("[LiveView]\nPrerendered=") + QByteArray::number(Prerendered) + '\n',
                 {QStringLiteral("Nikon D850")})
    {
        const brxTNikonSetup setup = FStage.Setup();
        FController.SetDriverFactory(
            [setup](brxTManufacturer AMaker) { return brxTNikon::Create(AMaker, setup); });
        QObject::connect(&FController, &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus != brxComplete)
                                 return;
                             FLastWord = ACmd->FCommand;
                             FLastOk = ACmd->FSuccess;
                             Wake();
                         });
        QObject::connect(&FController, &brxTCamController::OnLiveViewImageGet,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus != brxComplete)
                                 return;
                             // A handler copies what it keeps.
                             FFrame = ACmd->FLiveViewImage.FImageJpegStream;
                             FOk = ACmd->FSuccess;
                             ++FFrames;
                             Wake();
                         });
        FReady = FStage.Staged() && FController.Init(QStringLiteral("Nikon D850")) &&
                 WaitForWord("CONNECT") && FLastOk;
        FController.LiveViewEnable(0, -1);
        FReady = FReady && WaitForWord("LIVEVIEW_ENABLE") && FLastOk;
        FController.SetThreadWait(0, 0, -1);
        FReady = FReady && WaitForWord("SETTHREADWAIT");
        // The first frame renders the ones to replay; the measurement starts after it.
        FReady = FReady && NextFrame();
    }
    ~LiveViewSession()
    {
        FController.UnInit();
        while (FController.Active())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // Sleeps in the event loop until ADone holds; the reports wake it.
    template <class Condition> bool Idle(Condition ADone)
    {
        QEventLoop loop;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(10000);
        FWaiting = &loop;
        while (!ADone() && guard.isActive())
            loop.exec();
        FWaiting = nullptr;
        return ADone();
    }

    bool WaitForWord(const char *AWord)
    {
        return Idle([&] { return FLastWord == QLatin1String(AWord); });
    }

    // One frame requested and delivered to the main thread.
    bool NextFrame()
    {
        const int target = FFrames + 1;
        FController.LiveViewImageGet(0, -1);
        return Idle([&] { return FFrames >= target; }) && FOk;
    }

    brxTStagedMaid FStage;
    brxTCamController FController;
    QString FLastWord;
    bool FLastOk = false;
    QByteArray FFrame;
    int FFrames = 0;
    bool FOk = false;
    bool FReady = false;

private:
    void Wake()
    {
        if (FWaiting)
            FWaiting->quit();
    }

    QEventLoop *FWaiting = nullptr;
};

void BM_NikonLiveViewFrameDelivery(benchmark::State &AState)
{
    LiveViewSession session;
    if (!session.FReady) {
        AState.SkipWithError("the staged camera did not connect or start live view");
        return;
    }
    std::vector<QByteArray> &frames = DeliveredFrames();
    frames.clear();
    qint64 bytes = 0;
    for (auto _ : AState) {
        if (!session.NextFrame()) {
            AState.SkipWithError("a frame failed");
            break;
        }
        bytes += session.FFrame.size();
        if (frames.size() < std::size_t(Prerendered))
            frames.push_back(session.FFrame);
    }
    AState.counters["fps"] = benchmark::Counter(double(AState.iterations()), benchmark::Counter::kIsRate);
    AState.SetBytesProcessed(bytes);
}
BENCHMARK(BM_NikonLiveViewFrameDelivery)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The same frames decoded to RGB with TurboJPEG, nothing else.
void BM_TurboJpegDecodeOfTheSameFrames(benchmark::State &AState)
{
    const std::vector<QByteArray> &frames = DeliveredFrames();
    if (frames.empty()) {
        AState.SkipWithError("run the delivery first: it collects the frames");
        return;
    }
    const std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), &tjDestroy);
    std::vector<unsigned char> rgb;
    std::size_t next = 0;
    for (auto _ : AState) {
        const QByteArray &jpeg = frames[next++ % frames.size()];
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        const auto *data = reinterpret_cast<const unsigned char *>(jpeg.constData());
        if (tjDecompressHeader3(decoder.get(), data, static_cast<unsigned long>(jpeg.size()), &width, &height,
                                &subsampling, &colourspace) != 0) {
            AState.SkipWithError("a frame is no JPEG");
            break;
        }
        rgb.resize(std::size_t(width) * std::size_t(height) * 3);
        tjDecompress2(decoder.get(), data, static_cast<unsigned long>(jpeg.size()), rgb.data(), width, 0,
                      height, TJPF_RGB, 0);
        benchmark::DoNotOptimize(rgb.data());
    }
    AState.counters["fps"] = benchmark::Counter(double(AState.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurboJpegDecodeOfTheSameFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace
