// The phrase decoder on speech made by espeak-ng, fed straight in (no sound server).
#include "platform/speech/brxTSpeechDecoder.h"
#include "tests/support/AudioPipe.h"

#include <gtest/gtest.h>

#include <span>

namespace {

class SpeechDecoder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(FDecoder.Open(brxTSpeechModels::ById(1033), error)) << error.toStdString();
        ASSERT_TRUE(FDecoder.SetPhrases(Phrases, error)) << error.toStdString();
        FDecoder.SetRejectionThreshold(80);
    }

    std::vector<brxTSpeechDecoder::TResult> Hear(const QString &AText)
    {
        const QByteArray audio = vtest::AudioPipe::Spoken(AText);
        EXPECT_FALSE(audio.isEmpty()) << "espeak-ng and sox make the speech";
        std::vector<brxTSpeechDecoder::TResult> results;
        const auto *samples = reinterpret_cast<const qint16 *>(audio.constData());
        const size_t count = size_t(audio.size() / 2);
        // In one chunk: a capture may deliver seconds at a time, and every utterance in it
        // must still be found.
        FDecoder.Process(std::span<const qint16>(samples, count), results);
        FDecoder.Flush(results);
        return results;
    }

    static inline const QStringList Phrases{QStringLiteral("computer shoot"), QStringLiteral("computer focus"),
                                            QStringLiteral("computer live view")};
    brxTSpeechDecoder FDecoder;
};

// The first utterance after the model loads is heard worse: the decoder's channel
// normalisation starts from the model's defaults. Every test speaks once to settle it.
TEST_F(SpeechDecoder, PhrasesOfTheGrammarAreRecognisedAndEverythingElseIsNot)
{
    Hear(QStringLiteral("hello there"));
    const struct
    {
        const char *FSpoken;
        const char *FHeard; // empty: nothing
    } cases[] = {
        {"computer shoot", "computer shoot"},
        {"computer focus", "computer focus"},
        {"computer live view", "computer live view"},
        {"shoot", ""},
        {"the weather is nice today", ""},
        {"focus", ""},
    };
    for (const auto &c : cases) {
        const auto results = Hear(QString::fromLatin1(c.FSpoken));
        if (*c.FHeard == 0) {
            EXPECT_TRUE(results.empty()) << c.FSpoken << " gave " << (results.empty() ? "" : results[0].FText.toStdString());
            continue;
        }
        ASSERT_EQ(results.size(), 1u) << c.FSpoken;
        EXPECT_EQ(results[0].FText, QString::fromLatin1(c.FHeard));
        EXPECT_GE(results[0].FConfidence, 80);
        EXPECT_LE(results[0].FConfidence, 99);
    }
}

TEST_F(SpeechDecoder, ARejectionThresholdAboveTheConfidenceDropsTheResult)
{
    Hear(QStringLiteral("hello there"));
    FDecoder.SetRejectionThreshold(100);
    EXPECT_TRUE(Hear(QStringLiteral("computer focus")).empty());
}

TEST(SpeechConfidence, MapsTheScorePerFrameAgainstFreePhonesTo1To99)
{
    const struct
    {
        long FGrammar, FPhones;
        int FFrames, FConfidence;
    } cases[] = {
        {-3000, -3000, 100, 99}, // as good as free phones
        {-2000, -3000, 100, 99}, // better counts as equal
        {-3600, -3000, 100, 90}, // six units per frame worse
        {-9000, -3000, 100, 36}, // sixty units per frame worse
        {-90000, -3000, 100, 1}, // far worse
        {-3000, -3000, 0, 1},    // no frames
    };
    for (const auto &c : cases)
        EXPECT_EQ(brxTSpeechDecoder::Confidence(c.FGrammar, c.FPhones, c.FFrames), c.FConfidence)
            << c.FGrammar << " " << c.FPhones << " " << c.FFrames;
}

TEST_F(SpeechDecoder, PhrasesMustBeLowerCaseDictionaryWords)
{
    const struct
    {
        const char *FPhrase;
        bool FValid;
    } cases[] = {
        {"take a picture", true}, {"don't stop", true}, {"Shoot", false},     {"shoot 2", false},
        {"shoot!", false},        {"café", false},      {"qwzxv", false},     {"   ", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FDecoder.CheckPhrase(QString::fromUtf8(c.FPhrase)).isEmpty(), c.FValid) << c.FPhrase;

    QString error;
    EXPECT_FALSE(FDecoder.SetPhrases({QStringLiteral("computer shoot"), QStringLiteral("computer qwzxv")}, error));
    EXPECT_TRUE(error.contains(QStringLiteral("qwzxv"))) << error.toStdString();
    EXPECT_EQ(FDecoder.Phrases(), Phrases) << "a refused list keeps the old phrases";
    EXPECT_FALSE(FDecoder.SetPhrases({}, error));
}

TEST_F(SpeechDecoder, TwentyGrammarReloadsWhileListeningKeepItWorking)
{
    const QByteArray audio = vtest::AudioPipe::Spoken(QStringLiteral("computer focus"));
    const auto *samples = reinterpret_cast<const qint16 *>(audio.constData());
    const size_t count = size_t(audio.size() / 2);
    std::vector<brxTSpeechDecoder::TResult> results;
    QString error;
    // A reload every few chunks, also in the middle of an utterance.
    for (int reload = 0; reload < 20; ++reload) {
        const size_t at = count * size_t(reload) / 20;
        FDecoder.Process(std::span<const qint16>(samples + at, std::min<size_t>(count / 20, count - at)), results);
        ASSERT_TRUE(FDecoder.SetPhrases(reload % 2 ? Phrases : QStringList{QStringLiteral("computer focus")}, error));
    }
    results.clear();
    EXPECT_FALSE(Hear(QStringLiteral("computer focus")).empty());
}

} // namespace
