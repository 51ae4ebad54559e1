// What the timed sequences cost on top of their plan, on the simulated Canon camera in real
// time: for a focus stack, an HDR set and a pulse of N shots, the time from the click to
// the last saved file less the planned waits and the bare camera work (ShootNoAF until its
// file is saved, and a lens move, measured in the same run), per shot. The stack's shots
// and lens moves run one after the other; of the HDR set and the pulse only the last
// shot counts, the others overlap the planned gaps. And the queueing cost per shot of a
// 100,000-shot time-lapse.
#include "camera/canon/brxTCanon.h"
#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "camera/core/brxTSystemCamClock.h"
#include "tests/camera/canon/brxTStagedEdsdk.h"
#include "workflows/sequences/brxShutterWait.h"
#include "workflows/sequences/brxTBulbExposure.h"
#include "workflows/sequences/brxTBurstPulse.h"
#include "workflows/sequences/brxTFocusStackBuilder.h"
#include "workflows/sequences/brxTHDRSequenceBuilder.h"
#include "workflows/sequences/brxTTimeLapseBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

class CameraSession
{
public:
    CameraSession() : FStage(QByteArray("[Camera]\nBody=5D Mark IV\nFrameRate=0\n"))
    {
        const brxTCanonSetup setup = FStage.Setup();
        FController.SetDriverFactory(
            [setup](brxTManufacturer AMaker) { return brxTCanon::Create(AMaker, setup); });
        QObject::connect(&FController, &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus != brxComplete)
                                 return;
                             FLastWord = ACmd->FCommand;
                             if (ACmd->FCommand == QLatin1String("SHUTTERSPEEDLIST_GET") && FSpeeds.isEmpty())
                                 FSpeeds = ACmd->FResValList;
                         });
        QObject::connect(&FController, &brxTCamController::OnImageTransferComplete,
                         [this](brxTCamController *, const QString &, brxTCamEventData *) { ++FImages; });
        FReady = FStage.Staged() && FController.Init(QStringLiteral("5D Mark IV")) &&
                 WaitUntil([this] { return FLastWord == QLatin1String("CONNECT"); });
        FController.Queue(QStringLiteral("SHUTTERSPEEDLIST_GET"), 0);
        FReady = FReady && WaitUntil([this] { return !FSpeeds.isEmpty(); });
    }
    ~CameraSession()
    {
        FController.UnInit();
        while (FController.Active())
            QCoreApplication::processEvents();
    }

    template <typename F> bool WaitUntil(F ACondition, qint64 ALimitMs = 120000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!ACondition() && timer.elapsed() < ALimitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return ACondition();
    }

    // Milliseconds from the click until ACount more files are saved.
    template <typename F> double TimeUntilFiles(int ACount, F AClick)
    {
        const int target = FImages + ACount;
        QElapsedTimer timer;
        timer.start();
        AClick();
        WaitUntil([&] { return FImages >= target; });
        return double(timer.nsecsElapsed()) / 1e6;
    }

    double BareShotMs()
    {
        return TimeUntilFiles(1, [this] { FController.ShootNoAF(0, 0, -1); });
    }

    // One focus move of ASteps farther, as a stack's slice drives it: the lens's own travel.
    double BareFocusDriveMs(qint32 ASteps)
    {
        QElapsedTimer timer;
        timer.start();
        FController.Queue(QStringLiteral("LIVEVIEWFOCUSSTEP_SET"), 0, {.Double = double(ASteps)});
        FController.Queue(QStringLiteral("LIVEVIEWFOCUSDRIVE_SET"), 0, {.Int = 1});
        WaitUntil([this] { return FLastWord == QLatin1String("LIVEVIEWFOCUSDRIVE_SET"); });
        return double(timer.nsecsElapsed()) / 1e6;
    }

    brxTStagedEdsdk FStage;
    brxTCamController FController;
    brxTSystemCamClock FClock;
    brxTBulbExposure FBulb{FController, FClock};
    brxTHDRSequenceBuilder FHDR{FController, FClock, FBulb};
    brxTTimeLapseBuilder FTimeLapse{FController, FClock, FHDR, FBulb};
    brxTBurstPulse FBurstPulse{FController, FClock};
    brxTFocusStackBuilder FFocusStack{FController, FClock};
    QString FLastWord;
    QStringList FSpeeds;
    int FImages = 0;
    bool FReady = false;
};

void Report(benchmark::State &AState, double AOverheadMs, double ABareMs)
{
    AState.counters["overhead_ms_per_shot"] = AOverheadMs;
    AState.counters["bare_shot_ms"] = ABareMs;
    AState.counters["overhead_share"] = ABareMs > 0 ? AOverheadMs / ABareMs : 0;
}

// A lens stack in live view with the shortest delay and no padding: each slice waits the
// shutter's planned seconds after its shot, then the lens travels one step and a frame is
// fetched. The shots and the lens travel are measured bare in the same run; what is left
// is the workflow's own cost.
void BM_FocusStackOverheadPerShot(benchmark::State &AState)
{
    CameraSession session;
    if (!session.FReady) {
        AState.SkipWithError("the simulated camera did not connect");
        return;
    }
    session.FController.LiveViewEnable(0, -1);
    if (!session.WaitUntil([&] { return session.FLastWord == QLatin1String("LIVEVIEW_ENABLE"); })) {
        AState.SkipWithError("live view did not start");
        return;
    }
    brxTFocusStackInputs in;
    in.Step = 100;
    in.Slices = 5;
    in.DelayMs = 50;
    in.LVTogglePaddingMs = 0;
    in.ShutterSpeed = QStringLiteral("1/60");
    const int n = in.Slices;
    const double waitMs = 1000.0 * brxShutterWait::ShutterWaitSeconds(in.ShutterSpeed, brxCanon);
    // Every later slice is held back by the wait after the one before (longer than the delay).
    const double plannedMs = waitMs * (n - 1);
    double overhead = 0;
    double bare = 0;
    double travel = 0;
    for (auto _ : AState) {
        bare = session.BareShotMs();
        travel = session.BareFocusDriveMs(in.Step);
        const double elapsed = session.TimeUntilFiles(n, [&] { session.FFocusStack.Capture(in); });
        session.WaitUntil([&] { return session.FLastWord == QLatin1String("BATCH_END"); });
        session.FFocusStack.CaptureFinished();
        overhead = (elapsed - plannedMs - travel * (n - 1) - bare * n) / n;
        AState.SetIterationTime(elapsed / 1000.0);
    }
    Report(AState, overhead, bare);
    AState.counters["lens_travel_ms"] = travel;
}
BENCHMARK(BM_FocusStackOverheadPerShot)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_HDRSetOverheadPerShot(benchmark::State &AState)
{
    CameraSession session;
    if (!session.FReady) {
        AState.SkipWithError("the simulated camera did not connect");
        return;
    }
    brxTHDRInputs in;
    in.Entries = {"1/1000", "1/250", "1/60"};
    in.ShutterSpeedList = session.FSpeeds;
    const int n = int(in.Entries.size());
    // Last shot due 1 s after the click, then 4 s apart (2 s wait + 2 s gap).
    const double lastDueMs = 1000 + 4000.0 * (n - 1);
    double overhead = 0;
    double bare = 0;
    for (auto _ : AState) {
        bare = session.BareShotMs();
        const double elapsed = session.TimeUntilFiles(n, [&] { session.FHDR.Capture(in); });
        session.WaitUntil([&] { return session.FLastWord == QLatin1String("SHUTTERSPEEDLIST_GET"); });
        overhead = (elapsed - lastDueMs - bare) / n;
        AState.SetIterationTime(elapsed / 1000.0);
    }
    Report(AState, overhead, bare);
}
BENCHMARK(BM_HDRSetOverheadPerShot)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_PulseOverheadPerShot(benchmark::State &AState)
{
    CameraSession session;
    if (!session.FReady) {
        AState.SkipWithError("the simulated camera did not connect");
        return;
    }
    const int n = 5;
    const int intervalS = 3; // longer than a bare shot, so the plan sets the pace
    double overhead = 0;
    double bare = 0;
    for (auto _ : AState) {
        bare = session.BareShotMs();
        const double elapsed = session.TimeUntilFiles(n, [&] { session.FBurstPulse.PulseCapture(intervalS, {}); });
        session.FBurstPulse.PulseCancel();
        session.WaitUntil([&] { return !session.FBurstPulse.PulseRunning(); });
        overhead = (elapsed - 1000.0 * intervalS * (n - 1) - bare) / n;
        AState.SetIterationTime(elapsed / 1000.0);
    }
    Report(AState, overhead, bare);
}
BENCHMARK(BM_PulseOverheadPerShot)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The builder and the controller's posting, per shot, while the camera thread only takes
// the records (every shot is due far ahead).
void BM_TimeLapseQueueingPerShot(benchmark::State &AState)
{
    CameraSession session;
    if (!session.FReady) {
        AState.SkipWithError("the simulated camera did not connect");
        return;
    }
    brxTTimeLapseInputs in;
    in.Start = brxTTimeLapseStart::AtDateTime;
    in.StartDate = session.FClock.Now() + 1.0; // tomorrow
    in.Stop = brxTTimeLapseStop::AfterShots;
    in.Shots = 100000;
    in.IntervalSeconds = 2;
    for (auto _ : AState) {
        QElapsedTimer timer;
        timer.start();
        session.FTimeLapse.Capture(in);
        const double ns = double(timer.nsecsElapsed());
        AState.SetIterationTime(ns / 1e9);
        AState.counters["ns_per_shot"] = ns / in.Shots;
        session.FController.Cancel(-1);
    }
}
BENCHMARK(BM_TimeLapseQueueingPerShot)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
