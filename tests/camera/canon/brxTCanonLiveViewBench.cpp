// Live-view frame delivery from the simulated camera (960x640 frames, a new one on every
// request) through the camera thread to the controller's main-thread event: frames per
// second and the CPU of the whole process per frame (camera thread, simulated camera and
// main thread together).
#include "camera/canon/brxTCanon.h"
#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "tests/camera/canon/brxTStagedEdsdk.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// A controller connected to the staged camera with live view on.
class LiveViewSession
{
public:
    LiveViewSession() : FStage(QByteArray("[Camera]\nBody=5D Mark IV\nFrameRate=0\n"))
    {
        const brxTCanonSetup setup = FStage.Setup();
        FController.SetDriverFactory(
            [setup](brxTManufacturer AMaker) { return brxTCanon::Create(AMaker, setup); });
        QObject::connect(&FController, &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus == brxComplete)
                                 FLastWord = ACmd->FCommand;
                         });
        QObject::connect(&FController, &brxTCamController::OnLiveViewImageGet,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus != brxComplete)
                                 return;
                             // A handler copies what it keeps.
                             FFrame = ACmd->FLiveViewImage.FImageJpegStream;
                             FWidth = ACmd->FLiveViewImage.FJPEGSizeX;
                             FOk = ACmd->FSuccess;
                             ++FFrames;
                         });
        FReady = FStage.Staged() && FController.Init(QStringLiteral("5D Mark IV")) && WaitForWord("CONNECT");
        FController.LiveViewEnable(0, -1);
        FReady = FReady && WaitForWord("LIVEVIEW_ENABLE");
    }
    ~LiveViewSession()
    {
        FController.UnInit();
        while (FController.Active())
            QCoreApplication::processEvents();
    }

    bool WaitForWord(const char *AWord)
    {
        for (int i = 0; i < 2000000 && FLastWord != QLatin1String(AWord); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return FLastWord == QLatin1String(AWord);
    }

    // One frame requested and delivered to the main thread.
    bool NextFrame()
    {
        const int target = FFrames + 1;
        FController.LiveViewImageGet(0, -1);
        while (FFrames < target)
            QCoreApplication::processEvents();
        return FOk;
    }

    brxTStagedEdsdk FStage;
    brxTCamController FController;
    QString FLastWord;
    QByteArray FFrame;
    int FWidth = 0;
    int FFrames = 0;
    bool FOk = false;
    bool FReady = false;
};

void BM_LiveViewFrameDelivery(benchmark::State &AState)
{
    LiveViewSession session;
    if (!session.FReady) {
        AState.SkipWithError("the staged camera did not connect");
        return;
    }
    session.FController.SetThreadWait(0, 0, -1);
    qint64 bytes = 0;
    for (auto _ : AState) {
        if (!session.NextFrame()) {
            AState.SkipWithError("a frame failed");
            break;
        }
        bytes += session.FFrame.size();
    }
    AState.counters["fps"] = benchmark::Counter(double(AState.iterations()), benchmark::Counter::kIsRate);
    AState.counters["width"] = session.FWidth;
    AState.SetBytesProcessed(bytes);
}
BENCHMARK(BM_LiveViewFrameDelivery)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
