// What the timed sequences cost on top of their plan, on the simulated Canon camera in real
// time: for a focus stack, an HDR set and a pulse of N shots, the time from the click to
// the last saved file less the planned waits and the bare camera work (ShootNoAF until its
// file is saved, and a lens move, measured in the same run), per shot. Each shot of a
// sequence is timed on its own: an HDR set's or a pulse's from its planned due time to its
// saved file, a stack's from the file before less the planned wait and the lens travel
// (its first from the click). And the queueing cost per shot of a 100,000-shot time-lapse.
//
// A bare shot varies by a fifth of a second from one to the next, more than the overhead
// itself, so single samples set against each other say little: each repetition takes the
// median of the sequence's shots and the median of several bare shots taken before and
// after it (and of lens moves), and the printed ratio is the median over the repetitions of a sequence's shot to the
// bare shot.
#include "camera/canon/brxTCanon.h"
#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "camera/core/brxTSystemCamClock.h"
#include "tests/camera/canon/brxTStagedEdsdk.h"
#include "tests/support/BenchRatios.h"
#include "workflows/sequences/brxShutterWait.h"
#include "workflows/sequences/brxTBulbExposure.h"
#include "workflows/sequences/brxTBurstPulse.h"
#include "workflows/sequences/brxTFocusStackBuilder.h"
#include "workflows/sequences/brxTHDRSequenceBuilder.h"
#include "workflows/sequences/brxTTimeLapseBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Bare shots (and lens moves) taken per repetition for their median.
constexpr int BareSamples = 7;
// A fresh session's first shots are slower (the simulated camera's rendering and the file
// writes warm up over several shots): they are taken before anything is measured.
constexpr int WarmUpShots = 3;

double Median(std::vector<double> ASamples)
{
    std::sort(ASamples.begin(), ASamples.end());
    const std::size_t n = ASamples.size();
    return n == 0 ? 0 : n % 2 ? ASamples[n / 2] : (ASamples[n / 2 - 1] + ASamples[n / 2]) / 2;
}

template <typename F> double MedianOf(int ACount, F ASample)
{
    std::vector<double> samples;
    for (int i = 0; i < ACount; ++i)
        samples.push_back(ASample());
    return Median(std::move(samples));
}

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
                         [this](brxTCamController *, const QString &, brxTCamEventData *) {
                             ++FImages;
                             if (FClick.isValid())
                                 FFileTimesMs.push_back(double(FClick.nsecsElapsed()) / 1e6);
                         });
        FReady = FStage.Staged() && FController.Init(QStringLiteral("5D Mark IV")) &&
                 WaitUntil([this] { return FLastWord == QLatin1String("CONNECT"); });
        FController.Queue(QStringLiteral("SHUTTERSPEEDLIST_GET"), 0);
        FReady = FReady && WaitUntil([this] { return !FSpeeds.isEmpty(); });
        for (int i = 0; FReady && i < WarmUpShots; ++i)
            BareShotMs();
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

    // Milliseconds from the click until each of ACount more files is saved; fewer when
    // they did not all come.
    template <typename F> std::vector<double> FileTimesMs(int ACount, F AClick)
    {
        const int target = FImages + ACount;
        FFileTimesMs.clear();
        FClick.start();
        AClick();
        WaitUntil([&] { return FImages >= target; });
        FClick.invalidate();
        return std::move(FFileTimesMs);
    }

    // Milliseconds from the click until ACount more files are saved.
    template <typename F> double TimeUntilFiles(int ACount, F AClick)
    {
        const std::vector<double> times = FileTimesMs(ACount, AClick);
        return times.empty() ? 0 : times.back();
    }

    double BareShotMs()
    {
        return TimeUntilFiles(1, [this] { FController.ShootNoAF(0, 0, -1); });
    }
    // Bare shots on both sides of a sequence, so that a drift over the session weighs on
    // both alike: ABefore takes the first part of the samples, the rest come after.
    void BareShotsMs(std::vector<double> &ASamples, bool ABefore)
    {
        const int count = ABefore ? (BareSamples + 1) / 2 : BareSamples / 2;
        for (int i = 0; i < count; ++i)
            ASamples.push_back(BareShotMs());
    }

    // One focus move of ASteps farther, as a stack's slice drives it: the lens's own travel.
    double BareFocusDriveMs(qint32 ASteps)
    {
        // A move before this one left its word behind.
        FLastWord.clear();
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
    QElapsedTimer FClick;
    std::vector<double> FFileTimesMs;
    bool FReady = false;
};

// AShotMs: the median of the sequence's shots; ABareMs: the median of the bare shots.
void Report(benchmark::State &AState, double AShotMs, double ABareMs)
{
    AState.counters["shot_ms_in_sequence"] = AShotMs;
    AState.counters["bare_shot_ms"] = ABareMs;
    AState.counters["overhead_ms_per_shot"] = AShotMs - ABareMs;
    AState.counters["overhead_share"] = ABareMs > 0 ? (AShotMs - ABareMs) / ABareMs : 0;
}

// The median over a sequence's shots of the time from each one's due time to its file.
template <typename F> double MedianFromDueMs(const std::vector<double> &ATimesMs, F ADueMs)
{
    std::vector<double> shots;
    for (std::size_t i = 0; i < ATimesMs.size(); ++i)
        shots.push_back(ATimesMs[i] - ADueMs(int(i)));
    return Median(std::move(shots));
}

// The shots of a sequence that all came; false (the benchmark skipped) when some did not.
bool AllCame(benchmark::State &AState, const std::vector<double> &ATimesMs, int ACount)
{
    if (int(ATimesMs.size()) == ACount)
        return true;
    AState.SkipWithError("the sequence's files did not all arrive");
    return false;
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
    // Every later slice is held back by the wait after the one before (longer than the delay).
    const double waitMs = 1000.0 * brxShutterWait::ShutterWaitSeconds(in.ShutterSpeed, brxCanon);
    double shot = 0;
    double bare = 0;
    double travel = 0;
    for (auto _ : AState) {
        std::vector<double> bares;
        session.BareShotsMs(bares, true);
        travel = MedianOf(BareSamples, [&] { return session.BareFocusDriveMs(in.Step); });
        const std::vector<double> times = session.FileTimesMs(n, [&] { session.FFocusStack.Capture(in); });
        session.WaitUntil([&] { return session.FLastWord == QLatin1String("BATCH_END"); });
        session.FFocusStack.CaptureFinished();
        session.BareShotsMs(bares, false);
        bare = Median(bares);
        if (!AllCame(AState, times, n))
            break;
        std::vector<double> shots{times.front()};
        for (int i = 1; i < n; ++i)
            shots.push_back(times[i] - times[i - 1] - waitMs - travel);
        shot = Median(shots);
        AState.SetIterationTime(times.back() / 1000.0);
    }
    Report(AState, shot, bare);
    AState.counters["lens_travel_ms"] = travel;
}
BENCHMARK(BM_FocusStackOverheadPerShot)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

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
    // The first shot is due 1 s after the click, the others 4 s apart (2 s wait + 2 s gap).
    const auto dueMs = [](int AShot) { return 1000 + 4000.0 * AShot; };
    double shot = 0;
    double bare = 0;
    for (auto _ : AState) {
        std::vector<double> bares;
        session.BareShotsMs(bares, true);
        const std::vector<double> times = session.FileTimesMs(n, [&] { session.FHDR.Capture(in); });
        session.WaitUntil([&] { return session.FLastWord == QLatin1String("SHUTTERSPEEDLIST_GET"); });
        session.BareShotsMs(bares, false);
        bare = Median(bares);
        if (!AllCame(AState, times, n))
            break;
        shot = MedianFromDueMs(times, dueMs);
        AState.SetIterationTime(times.back() / 1000.0);
    }
    Report(AState, shot, bare);
}
BENCHMARK(BM_HDRSetOverheadPerShot)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PulseOverheadPerShot(benchmark::State &AState)
{
    CameraSession session;
    if (!session.FReady) {
        AState.SkipWithError("the simulated camera did not connect");
        return;
    }
    const int n = 5;
    const int intervalS = 3; // longer than a bare shot, so the plan sets the pace
    double shot = 0;
    double bare = 0;
    for (auto _ : AState) {
        std::vector<double> bares;
        session.BareShotsMs(bares, true);
        const std::vector<double> times =
            session.FileTimesMs(n, [&] { session.FBurstPulse.PulseCapture(intervalS, {}); });
        session.FBurstPulse.PulseCancel();
        session.WaitUntil([&] { return !session.FBurstPulse.PulseRunning(); });
        session.BareShotsMs(bares, false);
        bare = Median(bares);
        if (!AllCame(AState, times, n))
            break;
        // The first shot is due at the click, the others an interval apart.
        shot = MedianFromDueMs(times, [&](int AShot) { return 1000.0 * intervalS * AShot; });
        AState.SetIterationTime(times.back() / 1000.0);
    }
    Report(AState, shot, bare);
}
BENCHMARK(BM_PulseOverheadPerShot)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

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

// The goal: a shot in a sequence costs at most twice a bare shot.
using vbench::TFigure;
constexpr TFigure InSequence(const char *ABenchmark)
{
    return {ABenchmark, TFigure::TKind::Counter, "shot_ms_in_sequence"};
}
constexpr TFigure BareShot(const char *ABenchmark)
{
    return {ABenchmark, TFigure::TKind::Counter, "bare_shot_ms"};
}
const vbench::TRatioRegistration Ratios({
    {"Focus stack shot against a bare shot", InSequence("BM_FocusStackOverheadPerShot"),
     BareShot("BM_FocusStackOverheadPerShot"), 2.0},
    {"HDR set shot against a bare shot", InSequence("BM_HDRSetOverheadPerShot"), BareShot("BM_HDRSetOverheadPerShot"),
     2.0},
    {"Pulse shot against a bare shot", InSequence("BM_PulseOverheadPerShot"), BareShot("BM_PulseOverheadPerShot"), 2.0},
});

} // namespace
