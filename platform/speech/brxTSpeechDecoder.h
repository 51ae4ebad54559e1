#pragma once

#include "platform/speech/brxTSpeechModel.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

struct ps_decoder_s;

// Recognises spoken phrases from a fixed list in a stream of 16 kHz 16-bit mono audio.
//
// The phrases form one grammar graph together with a loop of single phones that stands for
// everything else; an utterance that takes the loop is out of grammar and reported as
// garbage. Each utterance is also decoded as free phones, and the difference of the two
// paths' scores per frame gives a confidence 1..99 (99: the phrase explains the audio as
// well as any phone sequence could). Results below the rejection threshold are dropped.
//
// The grammar is swapped under two alternating search names: replacing the search in use
// under its own name frees it while the decoder still holds it.
//
// Not thread-safe: one thread at a time.
class brxTSpeechDecoder
{
public:
    struct TResult
    {
        QString FText;
        int FConfidence = 0;
    };

    static constexpr int SampleRate = 16000;
    // Silence that ends a stretch of audio without speech, so the decoder's buffers stay small.
    static constexpr int IdleRestartMs = 5000;
    static constexpr int MaxUtteranceMs = 15000;
    // The voice detector is asked after every step of this much audio.
    static constexpr int StepMs = 10;

    brxTSpeechDecoder();
    ~brxTSpeechDecoder();
    brxTSpeechDecoder(const brxTSpeechDecoder &) = delete;
    brxTSpeechDecoder &operator=(const brxTSpeechDecoder &) = delete;

    // Loads the model; false with AError set when it cannot.
    bool Open(const brxTSpeechModel &AModel, QString &AError);
    bool IsOpen() const { return FDecoder != nullptr; }

    // Empty when the phrase can be recognised: lower-case words of the dictionary separated
    // by blanks; otherwise why not.
    QString CheckPhrase(const QString &APhrase) const;
    // Replaces the phrases (at least one); false with AError set, keeping the old ones, when
    // one of them cannot be recognised. Ends an utterance in progress.
    bool SetPhrases(const QStringList &APhrases, QString &AError);
    QStringList Phrases() const { return FPhrases; }

    int RejectionThreshold() const { return FRejectionThreshold; }
    void SetRejectionThreshold(int AValue) { FRejectionThreshold = AValue; }

    // Feeds audio; appends a result for every utterance that ended with a phrase at or
    // above the rejection threshold.
    void Process(std::span<const qint16> ASamples, std::vector<TResult> &AResults);
    // Ends the utterance in progress (its result is appended as by Process) and starts afresh.
    void Flush(std::vector<TResult> &AResults);

    // The confidence of a grammar path against the free phone path, per frame.
    static int Confidence(long AGrammarScore, long APhoneScore, int AFrames);

private:
    void ProcessStep(std::span<const qint16> ASamples, std::vector<TResult> &AResults);
    void Close();
    void StartUtterance();
    void EndUtterance(std::vector<TResult> *AResults);
    long PhoneScore();
    QStringList GarbageWords() const;

    ps_decoder_s *FDecoder = nullptr;
    QStringList FPhones; // the model's phones, each a garbage word of its own
    QStringList FPhrases;
    QString FSearch;     // the grammar search in use
    int FSearchCount = 0;
    int FRejectionThreshold = 0;
    bool FInUtterance = false;
    bool FSpeechSeen = false;
    std::vector<qint16> FUtterance; // the audio of the utterance in progress
};
