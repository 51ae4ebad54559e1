// The camera thread's pass loop on the fake driver with the real clocks: how many
// commands it runs per second at thread wait 0, with and without reports to the main
// thread, and how soon a command posted to an idle thread starts, beside the bare wake-up
// of a thread waiting on a condition variable on the same machine.
#include "camera/core/brxTCamThread.h"
#include "tests/camera/fakes/brxTFakeCamDriver.h"
#include "tests/support/BenchRatios.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A connected camera thread whose driver counts the commands it runs.
class ConnectedThread
{
public:
    explicit ConnectedThread(bool AReports)
    {
        FScript->SetRecording(false);
        FThread.FDriverFactory = brxTFakeCamDriver::Factory(FScript);
        if (AReports)
            FThread.FOnCommandUpdate = [this](brxTCamThread *, brxTCommand *ACmd) {
                if (ACmd->FCommandStatus == brxComplete)
                    ++FCompleted;
            };
        FThread.start();
        FThread.AddCommand(0, QStringLiteral("CONNECT"), QStringLiteral("Nikon D850"));
        FThread.AddCommand(0, QStringLiteral("SETTHREADWAIT"), QString(), QString(), 0);
        // Keep the polls out of the figures.
        FThread.AddCommand(0, QStringLiteral("SETPOLLFREQ"), QString(), QString(), 1);
        WaitForReports(3);
    }
    ~ConnectedThread() { FThread.TerminateAndWait(); }

    void WaitForExecutes(int ACount) const
    {
        while (FScript->ExecuteCount() < ACount)
            QCoreApplication::processEvents();
    }
    void WaitForReports(int ACount) const
    {
        if (!FThread.FOnCommandUpdate)
            return WaitForQuiet();
        while (FCompleted.load() < ACount)
            QCoreApplication::processEvents();
    }
    void WaitForQuiet() const { QCoreApplication::processEvents(); }

    std::shared_ptr<brxTFakeCamScript> FScript = std::make_shared<brxTFakeCamScript>();
    brxTCamThread FThread;
    std::atomic<int> FCompleted{0};
};

void BM_PassLoopThroughput(benchmark::State &AState)
{
    const bool reports = AState.range(0) != 0;
    ConnectedThread camera(reports);
    constexpr int Batch = 1000;
    int target = camera.FScript->ExecuteCount();
    for (auto _ : AState) {
        for (int i = 0; i < Batch; ++i)
            camera.FThread.AddCommand(0, QStringLiteral("SHOOTNOAF"));
        target += Batch;
        camera.WaitForExecutes(target);
    }
    AState.SetItemsProcessed(AState.iterations() * Batch);
    AState.SetLabel(reports ? "reports to the main thread" : "no report handler");
}
BENCHMARK(BM_PassLoopThroughput)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartLatencyOnIdleThread(benchmark::State &AState)
{
    ConnectedThread camera(false);
    camera.FThread.AddCommand(0, QStringLiteral("SETTHREADWAIT"), QString(), QString(), 20);
    int target = camera.FScript->ExecuteCount();
    for (auto _ : AState) {
        AState.PauseTiming();
        // Let the thread settle into its idle wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        AState.ResumeTiming();
        camera.FThread.AddCommand(0, QStringLiteral("SHOOTNOAF"));
        ++target;
        while (camera.FScript->ExecuteCount() < target) {
        }
    }
}
BENCHMARK(BM_StartLatencyOnIdleThread)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(500);

// The baseline: a thread asleep on a condition variable is given one item and notified;
// timed, as above, until it has taken the item.
void BM_BareConditionVariableWakeUp(benchmark::State &AState)
{
    std::mutex lock;
    std::condition_variable wake;
    int posted = 0;
    bool stop = false;
    std::atomic<int> taken{0};
    std::thread sleeper([&] {
        std::unique_lock held(lock);
        while (true) {
            wake.wait(held, [&] { return stop || posted > taken.load(); });
            if (stop)
                return;
            taken.store(posted);
        }
    });
    int target = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        AState.ResumeTiming();
        {
            const std::lock_guard held(lock);
            ++posted;
        }
        wake.notify_one();
        ++target;
        while (taken.load() < target) {
        }
    }
    {
        const std::lock_guard held(lock);
        stop = true;
    }
    wake.notify_one();
    sleeper.join();
}
BENCHMARK(BM_BareConditionVariableWakeUp)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(500);

const vbench::TRatioRegistration Ratios({
    {"Start of a command on an idle camera thread against a bare wake-up", {"BM_StartLatencyOnIdleThread"},
     {"BM_BareConditionVariableWakeUp"}},
});

} // namespace
