// Live view as the program runs it: the Canon edition started from a staged folder on the
// simulated 5D Mark IV at the camera's own frame rate (30 a second), connected, with the
// Live View button clicked, and every frame going the whole way (camera thread, reports to
// the main thread, controller, main window, live-view frame, viewer, paint). For a fixed
// number of frames per repetition it reports what the whole process spends:
// - process_cpu_ms_per_frame: user and system CPU of all threads (getrusage) per frame shown;
// - camera_cpu_ms_per_frame: of that, what the simulated camera spent rendering and encoding
//   its frames, work a real camera does in its own hardware;
// - cpu_ms_per_frame: the program's own share, the one before less the camera's;
// - main_thread_cpu_ms_per_frame: of that, the main thread's (decode, resample, paint);
// - wakeups_per_frame: voluntary context switches of all threads (each a sleep that some
//   other thread or a timer ended) per frame shown;
// - fps: frames shown per second.
// Beside it, the bare TurboJPEG decode of the same frames in the same run, one after the
// other on one thread (its CPU time): each of its repetitions decodes the frames the
// program showed last. The goal: the program's own CPU per frame at most twice the bare
// decode.
//
// The repetitions of the two run interleaved in a random order, so that both meet the same
// state of a machine whose speed drifts with its host's load. Cores of a virtual machine
// can differ in speed by a fifth: from the first repetition on, the main thread (where the
// program decodes, resamples and paints, and where the bare decode runs) stays on the core
// it was on, while the program's other threads and the X server run where they may.
// Run as a user sees it, on an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb build/bench/bench_mainwindow_liveview
// (without an X server it runs on Qt's offscreen platform).
#include "camera/controller/brxTCamController.h"
#include "camera/core/TThreadJpeg.h"
#include "camera/core/brxTCommand.h"
#include "liveview/frame/TframeLiveView.h"
#include "tests/mainwindow/LiveViewMainWindowFixture.h"
#include "tests/support/BenchRatios.h"
#include "tests/support/TestEnvironment.h"
#include "foundation/widgets/TsButton.h"
#include "simulators/edsdk/SimEds.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QScreen>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <ctime>
#include <deque>
#include <memory>
#include <vector>

namespace {

constexpr int FramesPerRepetition = 90;
constexpr int WarmUpFrames = 30;
constexpr int Repetitions = 9;

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &ATime) { return double(ATime.tv_sec) * 1e3 + double(ATime.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// What the simulated camera has spent making frames so far; 0 when its library is not loaded.
double CameraFrameCpuMs()
{
    static SimEds_LiveViewFrameCpuNsProc *const read = [] {
        void *library = dlopen("EDSDK.so", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<SimEds_LiveViewFrameCpuNsProc *>(dlsym(library, "SimEds_LiveViewFrameCpuNs"))
                       : nullptr;
    }();
    return read ? double(read()) / 1e6 : 0.0;
}

// Voluntary context switches summed over the threads alive now.
qint64 VoluntarySwitches()
{
    qint64 sum = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                sum += line.mid(24).trimmed().toLongLong();
    }
    return sum;
}

// Keeps the calling thread on the core it runs on now, from the first call on.
void StayOnThisCore()
{
    static const bool pinned = [] {
        const int core = sched_getcpu();
        if (core < 0)
            return false;
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(core, &set);
        return pthread_setaffinity_np(pthread_self(), sizeof set, &set) == 0;
    }();
    (void)pinned;
}

// The started program in live view; the frames it showed are kept for the bare decode.
class TRunningProgram : public vtest::LiveViewMainWindow
{
public:
    TRunningProgram() { FSimIni = "[Camera]\nBody=5D Mark IV\n"; }

    bool Start()
    {
        SetUp();
        if (HasFatalFailure())
            return false;
        QObject::connect(Main().CamController, &brxTCamController::OnLiveViewImageGet,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (!ACmd->FSuccess || ACmd->FLiveViewImage.FJPEGSizeX <= 0)
                                 return;
                             FShown.push_back(ACmd->FLiveViewImage.FImageJpegStream);
                             if (FShown.size() > std::size_t(FramesPerRepetition))
                                 FShown.pop_front();
                         });
        // As a desktop shows it: maximised on the screen.
        Main().setGeometry(Main().screen()->availableGeometry());
        Connect();
        return !HasFatalFailure() && vtest::ClickWhenEnabled(Main().btnLiveView) && WaitFrames(WarmUpFrames);
    }
    void Stop()
    {
        if (FProgram)
            CloseTwoPass();
        TearDown();
    }

    // Serves the event loop, as the program's own does, until the next frame is shown.
    void NextFrame()
    {
        const int until = FFrames + 1;
        while (FFrames < until)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    int Frames() const { return FFrames; }
    int ViewWidth() const { return Main().LiveViewFrame() ? Main().LiveViewFrame()->width() : 0; }

    // The frames shown last, at most a repetition's worth.
    std::deque<QByteArray> FShown;

private:
    void TestBody() override {}
};

std::unique_ptr<TRunningProgram> &Program()
{
    static std::unique_ptr<TRunningProgram> program;
    return program;
}

TRunningProgram *StartedProgram()
{
    if (!Program()) {
        Program() = std::make_unique<TRunningProgram>();
        if (!Program()->Start())
            Program()->FShown.clear();
    }
    return Program()->Frames() >= WarmUpFrames ? Program().get() : nullptr;
}

void BM_LiveViewRunningProgram(benchmark::State &AState)
{
    TRunningProgram *program = StartedProgram();
    if (!program) {
        AState.SkipWithError("the staged program did not come up with live view");
        return;
    }
    StayOnThisCore();
    const int firstFrame = program->Frames();
    const double cpuBefore = ProcessCpuMs();
    const double mainBefore = ThreadCpuMs();
    const double cameraBefore = CameraFrameCpuMs();
    const qint64 switchesBefore = VoluntarySwitches();
    for (auto _ : AState)
        program->NextFrame();
    const double cpu = ProcessCpuMs() - cpuBefore;
    const double mainThread = ThreadCpuMs() - mainBefore;
    const double camera = CameraFrameCpuMs() - cameraBefore;
    const qint64 switches = VoluntarySwitches() - switchesBefore;
    const double frames = program->Frames() - firstFrame;
    AState.counters["process_cpu_ms_per_frame"] = cpu / frames;
    AState.counters["camera_cpu_ms_per_frame"] = camera / frames;
    AState.counters["cpu_ms_per_frame"] = (cpu - camera) / frames;
    AState.counters["main_thread_cpu_ms_per_frame"] = mainThread / frames;
    AState.counters["wakeups_per_frame"] = double(switches) / frames;
    AState.counters["view_width"] = program->ViewWidth();
    AState.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveViewRunningProgram)
    ->Iterations(FramesPerRepetition)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LiveViewRunningProgramBareDecode(benchmark::State &AState)
{
    TRunningProgram *program = StartedProgram();
    if (!program || program->FShown.empty()) {
        AState.SkipWithError("no frames were shown");
        return;
    }
    StayOnThisCore();
    const std::vector<QByteArray> frames(program->FShown.begin(), program->FShown.end());
    std::size_t next = 0;
    TThreadJpeg jpeg;
    for (auto _ : AState)
        benchmark::DoNotOptimize(jpeg.LoadFromData(frames[next++ % frames.size()]));
    AState.counters["width"] = jpeg.Bitmap().width();
}
BENCHMARK(BM_LiveViewRunningProgramBareDecode)
    ->Iterations(FramesPerRepetition)
    ->Unit(benchmark::kMillisecond);

const vbench::TRatioRegistration Ratios({
    {"Live view in the running program, the program's own CPU per frame",
     {"BM_LiveViewRunningProgram", vbench::TFigure::TKind::Counter, "cpu_ms_per_frame"},
     {"BM_LiveViewRunningProgramBareDecode", vbench::TFigure::TKind::Cpu},
     2.0},
});

} // namespace

int main(int argc, char **argv)
{
    vtest::PrepareProcessEnvironment();
    QApplication app(argc, argv);
    const int result = vbench::RunBenchmarks(argc, argv,
                                             {"--benchmark_repetitions=" + std::to_string(Repetitions),
                                              "--benchmark_enable_random_interleaving=true"});
    if (Program())
        Program()->Stop();
    Program().reset();
    return result;
}
