// Latency of the sound trigger: from the first loud sample written into the test
// microphone's FIFO until DoTriggerSound, beside a bare PulseAudio reader of the same
// device with the capture's fragment size (brxTAudioCapture::BufferMs) on a thread of its
// own, that flags its first loud fragment. Needs the test sound server:
//   eval "$(scripts/test-sound-server.sh start)"; build/bench/bench_triggers_sound
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsCheckBox.h"
#include "platform/audio/brxTAudioCapture.h"
#include "platform/audio/brxTAudioInputs.h"
#include "tests/support/AudioPipe.h"
#include "tests/support/BenchRatios.h"
#include "tests/workflows/triggers/TriggerRig.h"
#include "workflows/triggers/brxTSoundTrigger.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr int LoudAmplitude = 32000;
constexpr int LoudSample = 26000; // what the bare reader takes for loud (gain 80)

// Serves events until the condition holds; false after ten seconds.
bool Serve(const std::function<bool()> &ACondition)
{
    QDeadlineTimer deadline(10000);
    while (!ACondition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// The least a reader can do: a blocking PulseAudio stream in the capture's format, read
// one fragment at a time on its own thread, flagging a loud sample.
class BarePulseReader
{
public:
    BarePulseReader(const QString &ADevice, int ASampleRate)
    {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(ASampleRate), 1};
        pa_buffer_attr buffer;
        buffer.maxlength = uint32_t(-1);
        buffer.tlength = uint32_t(-1);
        buffer.prebuf = uint32_t(-1);
        buffer.minreq = uint32_t(-1);
        buffer.fragsize = uint32_t(pa_usec_to_bytes(pa_usec_t(brxTAudioCapture::BufferMs) * 1000, &spec));
        int error = 0;
        const QByteArray device = ADevice.toUtf8();
        FStream = pa_simple_new(nullptr, "Vantorix bench", PA_STREAM_RECORD, device.constData(), "Bare reader", &spec,
                                nullptr, &buffer, &error);
        if (!FStream) {
            FError = pa_strerror(error);
            return;
        }
        FReader = std::thread([this, fragment = std::vector<qint16>(buffer.fragsize / 2)]() mutable {
            int error = 0;
            while (!FStop && pa_simple_read(FStream, fragment.data(), fragment.size() * 2, &error) == 0)
                for (const qint16 sample : fragment)
                    if (std::abs(int(sample)) >= LoudSample)
                        FLoud = true;
        });
    }
    // AFeed writes something into the device, so that a read waiting for it returns.
    template <class F> void Stop(F AFeed)
    {
        FStop = true;
        if (FReader.joinable()) {
            AFeed();
            FReader.join();
        }
    }
    ~BarePulseReader()
    {
        FStop = true;
        if (FReader.joinable())
            FReader.join();
        if (FStream)
            pa_simple_free(FStream);
    }

    bool Ready() const { return FStream; }
    const std::string &Error() const { return FError; }
    std::atomic<bool> FLoud{false};

private:
    pa_simple *FStream = nullptr;
    std::thread FReader;
    std::atomic<bool> FStop{false};
    std::string FError;
};

void BM_BarePulseReaderFirstLoudFragment(benchmark::State &AState)
{
    vtest::AudioPipe pipe;
    if (!pipe.Ready()) {
        AState.SkipWithError(pipe.Error().toStdString().c_str());
        return;
    }
    const brxTAudioDevice device = brxTAudioInputs::ByDescription(vtest::AudioPipe::DeviceDescription());
    BarePulseReader reader(device.FName, brxTSoundTrigger::SampleRate);
    if (!reader.Ready()) {
        AState.SkipWithError(("the test microphone cannot be opened: " + reader.Error()).c_str());
        return;
    }
    for (auto _ : AState) {
        pipe.Write(vtest::AudioPipe::Silence(100));
        // The quiet block is read before the clock starts.
        QElapsedTimer settle;
        settle.start();
        Serve([&] { return settle.elapsed() > 50; });
        reader.FLoud = false;
        QElapsedTimer clock;
        clock.start();
        pipe.Write(vtest::AudioPipe::Tone(100, LoudAmplitude));
        if (!Serve([&] { return reader.FLoud.load(); })) {
            AState.SkipWithError("no loud fragment arrived");
            break;
        }
        AState.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    reader.Stop([&] { pipe.Write(vtest::AudioPipe::Silence(100)); });
}

void BM_SoundTriggerFirstDoTriggerSound(benchmark::State &AState)
{
    vtest::AudioPipe pipe;
    if (!pipe.Ready()) {
        AState.SkipWithError(pipe.Error().toStdString().c_str());
        return;
    }
    BRXTGuiStateManager::CreateGlobal();
    const auto destroyStates = qScopeGuard([] { BRXTGuiStateManager::DestroyGlobal(); });
    BRXGuiStateManager()->AddState(gsTriggerSoundInActive);
    QWidget tab;
    vtest::TTriggerHostDouble host;
    brxTSoundTrigger sound(host, &tab);
    const bool listening = vtest::ListenOnTestMicrophone(sound);
    if (!listening) {
        AState.SkipWithError("the sound trigger cannot listen");
        return;
    }
    bool triggered = false;
    sound.OnTriggered = [&] { triggered = true; };
    for (auto _ : AState) {
        pipe.Write(vtest::AudioPipe::Silence(100));
        if (!Serve([&] { return sound.gaTriggerSoundLevel->value() < 5; })) {
            AState.SkipWithError("the gauge did not fall");
            break;
        }
        triggered = false;
        QElapsedTimer clock;
        clock.start();
        pipe.Write(vtest::AudioPipe::Tone(100, LoudAmplitude));
        if (!Serve([&] { return triggered; })) {
            AState.SkipWithError("no trigger");
            break;
        }
        AState.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    sound.cbTriggerSoundEnable->setChecked(false);
}

BENCHMARK(BM_BarePulseReaderFirstLoudFragment)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SoundTriggerFirstDoTriggerSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The goal: the trigger fires within twice the bare reader's time.
const vbench::TRatioRegistration Ratios({
    {"Loud sound to DoTriggerSound against the bare reader's first loud fragment",
     {"BM_SoundTriggerFirstDoTriggerSound"}, {"BM_BarePulseReaderFirstLoudFragment"}, 2.0},
});

} // namespace
