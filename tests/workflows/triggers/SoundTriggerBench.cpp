// Latency of the sound trigger: from the first loud sample written into the test
// microphone's FIFO until DoTriggerSound, beside a bare QAudioSource reader of the same
// device that flags its first loud block. Needs the test sound server:
//   eval "$(scripts/test-sound-server.sh start)"; build/bench/bench_triggers_sound
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsCheckBox.h"
#include "platform/audio/brxTAudioInputs.h"
#include "tests/support/AudioPipe.h"
#include "tests/workflows/triggers/TriggerRig.h"
#include "workflows/triggers/brxTSoundTrigger.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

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

void BM_BareAudioSourceFirstLoudBlock(benchmark::State &AState)
{
    vtest::AudioPipe pipe;
    if (!pipe.Ready()) {
        AState.SkipWithError(pipe.Error().toStdString().c_str());
        return;
    }
    QAudioFormat format;
    format.setSampleRate(brxTSoundTrigger::SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    QAudioSource source(brxTAudioInputs::ByDescription(vtest::AudioPipe::DeviceDescription()), format);
    source.setBufferSize(format.bytesForDuration(10000));
    QIODevice *input = source.start();
    if (!input) {
        AState.SkipWithError("the test microphone cannot be opened");
        return;
    }
    bool loud = false;
    QObject::connect(input, &QIODevice::readyRead, [&] {
        const QByteArray bytes = input->readAll();
        const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
        for (qsizetype i = 0; i < bytes.size() / 2; ++i)
            loud = loud || std::abs(int(samples[i])) >= LoudSample;
    });
    for (auto _ : AState) {
        pipe.Write(vtest::AudioPipe::Silence(100));
        // The quiet block is read before the clock starts.
        QElapsedTimer settle;
        settle.start();
        Serve([&] { return settle.elapsed() > 50; });
        loud = false;
        QElapsedTimer clock;
        clock.start();
        pipe.Write(vtest::AudioPipe::Tone(100, LoudAmplitude));
        if (!Serve([&] { return loud; })) {
            AState.SkipWithError("no loud block arrived");
            break;
        }
        AState.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    source.stop();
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

BENCHMARK(BM_BareAudioSourceFirstLoudBlock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SoundTriggerFirstDoTriggerSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
