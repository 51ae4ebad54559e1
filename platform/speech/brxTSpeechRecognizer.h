#pragma once

#include "platform/speech/brxTSpeechModel.h"

#include <QAudioDevice>
#include <QObject>
#include <QStringList>

#include <memory>

class brxTSpeechRecognizerSink;

// Listens to a microphone and recognises the phrases it is given. Capture and decoding
// run on the capture thread; Recognized and AudioLevel arrive queued on the thread that
// created the recogniser. The phrases and the threshold may change while it listens: the
// change takes effect between two chunks of audio.
class brxTSpeechRecognizer : public QObject
{
    Q_OBJECT

public:
    // Audio level reports: one per this many milliseconds of audio.
    static constexpr int LevelPeriodMs = 100;

    explicit brxTSpeechRecognizer(QObject *AParent = nullptr);
    ~brxTSpeechRecognizer() override;

    // Loads a language model (about a second); the phrases are then empty. Not while capturing.
    bool Open(const brxTSpeechModel &AModel, QString &AError);
    bool IsOpen() const;
    int LanguageId() const { return FLanguageId; }

    // Empty when the phrase can be recognised; otherwise why not.
    QString CheckPhrase(const QString &APhrase) const;
    bool SetPhrases(const QStringList &APhrases, QString &AError);
    void SetRejectionThreshold(int AValue);
    int RejectionThreshold() const;

    void SetDevice(const QAudioDevice &ADevice);
    // Starts capturing (and decoding while listening); false with AError set when the
    // device cannot be opened.
    bool Start(QString &AError);
    void Stop();
    bool Capturing() const;
    // While off, captured audio is dropped without decoding (the utterance in progress ends).
    void SetListening(bool AOn);
    bool Listening() const;

Q_SIGNALS:
    void Recognized(const QString &AText, int AConfidence);
    // The peak level 0..100 of the last LevelPeriodMs of audio.
    void AudioLevel(int ALevel);

private:
    std::unique_ptr<brxTSpeechRecognizerSink> FSink;
    int FLanguageId = 0;
};
