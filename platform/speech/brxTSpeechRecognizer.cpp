/*
 * Joins the microphone capture to the phrase decoder and passes the outcome on as Qt signals. Each
 * chunk goes to the level meter first and then, while listening is on, to the decoder under
 * FMutex. The public methods that touch the decoder or the listening flag take the same lock, so
 * they wait for a chunk being decoded; device, start and stop go straight to the capture without
 * it.
 */
#include "platform/speech/brxTSpeechRecognizer.h"

#include "platform/audio/brxTAudioCapture.h"
#include "platform/audio/brxTGainMeter.h"
#include "platform/speech/brxTSpeechDecoder.h"

#include <atomic>
#include <mutex>

// The capture thread's side: decodes every chunk under the lock that the main thread's
// grammar and threshold changes take too.
class brxTSpeechRecognizerSink : public brxTAudioSink
{
public:
    // The meter's period is 16000 * 100 / 1000 = 1600 samples. The sink is registered in the body
    // because FMutex and FDecoder, declared after FCapture, exist only by then.
    explicit brxTSpeechRecognizerSink(brxTSpeechRecognizer &AOwner)
        : FOwner(AOwner),
          FLevel(brxTSpeechDecoder::SampleRate * brxTSpeechRecognizer::LevelPeriodMs / 1000,
                 [this](int AGain) { Q_EMIT FOwner.AudioLevel(AGain); }),
          FCapture(brxTSpeechDecoder::SampleRate)
    {
        FCapture.SetSink(this);
    }

    // Capture has to stop before the members go: FMutex and FDecoder are destroyed ahead of
    // FCapture, which could otherwise still deliver a chunk to them.
    ~brxTSpeechRecognizerSink() override { FCapture.Stop(); }

    void Begin() override { FLevel.Begin(); }

    void Consume(std::span<const qint16> ASamples) override
    {
        FLevel.Consume(ASamples);
        std::vector<brxTSpeechDecoder::TResult> results;
        {
            std::lock_guard lock(FMutex);
            if (FListening)
                FDecoder.Process(ASamples, results);
        }
        // Emitted after the lock is released: the mutex is not recursive, so a directly connected
        // slot calling SetPhrases would otherwise deadlock.
        for (const auto &result : results)
            Q_EMIT FOwner.Recognized(result.FText, result.FConfidence);
    }

    brxTSpeechRecognizer &FOwner;
    brxTGainMeter FLevel;
    brxTAudioCapture FCapture;
    mutable std::mutex FMutex;
    brxTSpeechDecoder FDecoder; // guarded by FMutex
    bool FListening = true;     // guarded by FMutex
};

brxTSpeechRecognizer::brxTSpeechRecognizer(QObject *AParent)
    : QObject(AParent), FSink(std::make_unique<brxTSpeechRecognizerSink>(*this))
{
}

brxTSpeechRecognizer::~brxTSpeechRecognizer() = default;

bool brxTSpeechRecognizer::Open(const brxTSpeechModel &AModel, QString &AError)
{
    std::lock_guard lock(FSink->FMutex);
    const bool opened = FSink->FDecoder.Open(AModel, AError);
    // A failed load resets the identifier, so that of an earlier model does not linger.
    FLanguageId = opened ? AModel.FLanguageId : 0;
    return opened;
}

bool brxTSpeechRecognizer::IsOpen() const
{
    std::lock_guard lock(FSink->FMutex);
    return FSink->FDecoder.IsOpen();
}

QString brxTSpeechRecognizer::CheckPhrase(const QString &APhrase) const
{
    std::lock_guard lock(FSink->FMutex);
    return FSink->FDecoder.CheckPhrase(APhrase);
}

bool brxTSpeechRecognizer::SetPhrases(const QStringList &APhrases, QString &AError)
{
    std::lock_guard lock(FSink->FMutex);
    return FSink->FDecoder.SetPhrases(APhrases, AError);
}

void brxTSpeechRecognizer::SetRejectionThreshold(int AValue)
{
    std::lock_guard lock(FSink->FMutex);
    FSink->FDecoder.SetRejectionThreshold(AValue);
}

int brxTSpeechRecognizer::RejectionThreshold() const
{
    std::lock_guard lock(FSink->FMutex);
    return FSink->FDecoder.RejectionThreshold();
}

void brxTSpeechRecognizer::SetDevice(const QAudioDevice &ADevice)
{
    FSink->FCapture.SetDevice(ADevice);
}

bool brxTSpeechRecognizer::Start(QString &AError)
{
    if (FSink->FCapture.Start())
        return true;
    AError = FSink->FCapture.ErrorText();
    return false;
}

void brxTSpeechRecognizer::Stop()
{
    FSink->FCapture.Stop();
}

bool brxTSpeechRecognizer::Capturing() const
{
    return FSink->FCapture.Active();
}

void brxTSpeechRecognizer::SetListening(bool AOn)
{
    std::lock_guard lock(FSink->FMutex);
    // Only the change from on to off flushes. The phrase cut short is discarded, and audio from
    // before the pause cannot join speech that comes after it.
    if (FSink->FListening && !AOn) {
        std::vector<brxTSpeechDecoder::TResult> dropped;
        FSink->FDecoder.Flush(dropped);
    }
    FSink->FListening = AOn;
}

bool brxTSpeechRecognizer::Listening() const
{
    std::lock_guard lock(FSink->FMutex);
    return FSink->FListening;
}
