/*
 * Recognises a fixed set of phrases in a stream of audio samples and rates how well each one fits.
 * Open loads the model and builds a loop of free phones; SetPhrases then builds a grammar in which
 * the phrases compete with such a loop, and until both have succeeded Process ignores its input.
 * Samples are decoded in small steps and also kept, so that when an utterance ends the same audio
 * can be decoded again with phones alone. The gap between the two scores becomes the confidence.
 * The decoder runs one search at a time, and searches are switched only between utterances.
 */
#include "platform/speech/brxTSpeechDecoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/fsg_model.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char *PhoneSearch = "phones";
// The chance of each phone of the garbage loop: low enough that a phrase that fits wins,
// high enough that speech that fits no phrase takes the loop.
constexpr double GarbagePhoneProbability = 1e-5;
// Score units per frame at which the confidence falls from 99 to 99/e: a phrase that
// explains the audio six units per frame worse than free phones gets 90.
constexpr double ConfidenceScale = 60.0;
// Integer division: exact only for a rate that is a whole multiple of 1000.
constexpr int SamplesPerMs = brxTSpeechDecoder::SampleRate / 1000;

// The prefix of the garbage loop's words: never part of a dictionary word we accept.
const QString GarbagePrefix = QStringLiteral("-g-");

QByteArray Utf8(const QString &AText)
{
    return AText.toUtf8();
}

} // namespace

brxTSpeechDecoder::brxTSpeechDecoder() = default;

brxTSpeechDecoder::~brxTSpeechDecoder()
{
    Close();
}

void brxTSpeechDecoder::Close()
{
    if (!FDecoder)
        return;
    // A grammar search frees what it keeps per utterance only when the utterance ends,
    // not when the decoder is freed.
    if (FInUtterance)
        ps_end_utt(FDecoder);
    ps_free(FDecoder);
    FDecoder = nullptr;
    FInUtterance = false;
}

bool brxTSpeechDecoder::Open(const brxTSpeechModel &AModel, QString &AError)
{
    Close();
    const QByteArray acoustic = Utf8(AModel.FAcoustic);
    const QByteArray dictionary = Utf8(AModel.FDictionary);
    cmd_ln_t *config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.constData(), "-dict",
                                   dictionary.constData(), "-logfn", "/dev/null", nullptr);
    if (!config) {
        AError = QStringLiteral("The speech model %1 cannot be read.").arg(AModel.FFolder);
        return false;
    }
    // The decoder holds its own reference to the configuration, so ours is dropped whether or not
    // loading worked.
    FDecoder = ps_init(config);
    cmd_ln_free_r(config);
    if (!FDecoder) {
        AError = QStringLiteral("The speech model %1 cannot be loaded.").arg(AModel.FFolder);
        return false;
    }
    // The model's phones, as its dictionary uses them; each becomes a word of the garbage loop.
    QSet<QString> phones;
    // A dictionary line is a word followed by its phones: "hello HH AH L OW" adds HH, AH, L and
    // OW. If the file cannot be opened, the set stays empty and Open fails below.
    QFile dict(AModel.FDictionary);
    if (dict.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!dict.atEnd()) {
            const QList<QByteArray> parts = dict.readLine().simplified().split(' ');
            for (qsizetype i = 1; i < parts.size(); ++i)
                phones.insert(QString::fromLatin1(parts[i]));
        }
    }
    FPhones = QStringList(phones.cbegin(), phones.cend());
    // A set has no fixed order; sorting gives the same word order on each run.
    FPhones.sort();
    for (qsizetype i = 0; i < FPhones.size(); ++i) {
        const QByteArray word = Utf8(GarbagePrefix + FPhones[i].toLower());
        // The loop's words must be in the dictionary before a grammar may use them. Only the last
        // call asks the decoder to update itself, which saves a rebuild per phone.
        ps_add_word(FDecoder, word.constData(), Utf8(FPhones[i]).constData(), i + 1 == FPhones.size());
    }
    // Free phone decoding: any sequence of the phones, each as likely as the others.
    logmath_t *lmath = ps_get_logmath(FDecoder);
    fsg_model_t *phoneLoop = fsg_model_init(PhoneSearch, lmath, 1.0f, 2);
    phoneLoop->start_state = 0;
    phoneLoop->final_state = 1;
    for (const QString &phone : FPhones) {
        const int wid = fsg_model_word_add(phoneLoop, Utf8(GarbagePrefix + phone.toLower()).constData());
        // Entering state 1 takes one phone and the second transition repeats there, so the loop
        // accepts one or more phones. A log probability of 0 means no penalty.
        fsg_model_trans_add(phoneLoop, 0, 1, 0, wid);
        fsg_model_trans_add(phoneLoop, 1, 1, 0, wid);
    }
    const int set = ps_set_fsg(FDecoder, PhoneSearch, phoneLoop);
    fsg_model_free(phoneLoop);
    if (set < 0 || FPhones.isEmpty()) {
        AError = QStringLiteral("The speech model %1 has no usable phones.").arg(AModel.FFolder);
        Close();
        return false;
    }
    FPhrases.clear();
    FSearch.clear();
    FInUtterance = false;
    FSpeechSeen = false;
    FUtterance.clear();
    return true;
}

// Returns an empty string for a usable phrase, otherwise the message. The pattern admits no
// hyphen, so a phrase can never contain a word of the garbage loop.
QString brxTSpeechDecoder::CheckPhrase(const QString &APhrase) const
{
    static const QRegularExpression word(QStringLiteral("^[a-z']+$"));
    const QStringList words = APhrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("The phrase is empty.");
    for (const QString &w : words) {
        if (!word.match(w).hasMatch())
            return QStringLiteral("\"%1\" in \"%2\" is not a word of lower-case letters.").arg(w, APhrase);
        if (!FDecoder)
            return QStringLiteral("No speech model is loaded.");
        char *pronunciation = ps_lookup_word(FDecoder, Utf8(w).constData());
        if (!pronunciation)
            return QStringLiteral("\"%1\" in \"%2\" is not in the dictionary.").arg(w, APhrase);
        // The looked-up pronunciation is allocated for the caller; only its presence matters here.
        ckd_free(pronunciation);
    }
    return {};
}

bool brxTSpeechDecoder::SetPhrases(const QStringList &APhrases, QString &AError)
{
    if (!FDecoder) {
        AError = QStringLiteral("No speech model is loaded.");
        return false;
    }
    if (APhrases.isEmpty()) {
        AError = QStringLiteral("There is no phrase to listen for.");
        return false;
    }
    for (const QString &phrase : APhrases) {
        AError = CheckPhrase(phrase);
        if (!AError.isEmpty())
            return false;
    }
    // States: 0 start, 1 end, 2 the garbage loop, then the inner states of the phrases.
    int states = 3;
    // A phrase of n words needs n - 1 inner states. "stop" and "turn left" give 3 + 0 + 1 = 4
    // states.
    for (const QString &phrase : APhrases)
        states += int(phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts).size()) - 1;
    logmath_t *lmath = ps_get_logmath(FDecoder);
    // Two names take turns, so a grammar is normally added beside the one in use, which remains to
    // fall back on if the new one is refused.
    const QByteArray name = "word" + QByteArray::number(++FSearchCount % 2);
    fsg_model_t *fsg = fsg_model_init(name.constData(), lmath, 1.0f, states);
    fsg->start_state = 0;
    fsg->final_state = 1;
    int next = 3;
    for (const QString &phrase : APhrases) {
        const QStringList words = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int from = 0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            // The last word leads to the shared end state, the others to a fresh inner state:
            // "turn left" runs 0 to 3 to 1, and "stop" straight from 0 to 1.
            const int to = i + 1 == words.size() ? 1 : next++;
            const int wid = fsg_model_word_add(fsg, Utf8(words[i]).constData());
            fsg_model_trans_add(fsg, from, to, logmath_log(lmath, 1.0), wid);
            from = to;
        }
    }
    const int garbage = logmath_log(lmath, GarbagePhoneProbability);
    for (const QString &phone : FPhones) {
        const int wid = fsg_model_word_add(fsg, Utf8(GarbagePrefix + phone.toLower()).constData());
        // Each garbage phone costs the probability again, so three of them weigh 1e-15 against a
        // phrase's 1.
        fsg_model_trans_add(fsg, 0, 2, garbage, wid);
        fsg_model_trans_add(fsg, 2, 2, garbage, wid);
    }
    // Leaves the loop for the end state without consuming a word.
    fsg_model_null_trans_add(fsg, 2, 1, logmath_log(lmath, 1.0));

    const bool wasInUtterance = FInUtterance;
    // The search cannot be changed during an utterance. What was heard so far is dropped, and the
    // next step of audio starts a new utterance.
    if (wasInUtterance)
        EndUtterance(nullptr);
    const int set = ps_set_fsg(FDecoder, name.constData(), fsg);
    fsg_model_free(fsg);
    // Adding the grammar does not select it. If either call fails, the previous search is selected
    // again, and FSearch and FPhrases still describe it.
    if (set < 0 || ps_set_search(FDecoder, name.constData()) < 0) {
        AError = QStringLiteral("The phrases cannot be turned into a grammar.");
        if (!FSearch.isEmpty())
            ps_set_search(FDecoder, Utf8(FSearch).constData());
        return false;
    }
    // After a failed attempt the turn has moved on, so the new name may equal the current one;
    // that search has then been replaced and must not be removed.
    if (!FSearch.isEmpty() && FSearch != QString::fromLatin1(name))
        ps_unset_search(FDecoder, Utf8(FSearch).constData());
    FSearch = QString::fromLatin1(name);
    FPhrases = APhrases;
    AError.clear();
    return true;
}

void brxTSpeechDecoder::StartUtterance()
{
    ps_start_utt(FDecoder);
    FInUtterance = true;
    FSpeechSeen = false;
    FUtterance.clear();
}

void brxTSpeechDecoder::Process(std::span<const qint16> ASamples, std::vector<TResult> &AResults)
{
    if (!FDecoder || FSearch.isEmpty())
        return;
    // Audio may come in large chunks: the voice detector is asked after every step, so an
    // utterance that ends inside a chunk ends there.
    constexpr size_t Step = size_t(StepMs * SamplesPerMs);
    // The last step may be shorter: with steps of 320 samples, 800 go in as 320, 320 and 160.
    for (size_t at = 0; at < ASamples.size(); at += Step)
        ProcessStep(ASamples.subspan(at, std::min(Step, ASamples.size() - at)), AResults);
}

// An utterance ends in three ways: speech was heard and has stopped, nothing was heard for
// IdleRestartMs, or it outgrew MaxUtteranceMs. The idle case gives no result and keeps FUtterance
// from growing through long silence.
void brxTSpeechDecoder::ProcessStep(std::span<const qint16> ASamples, std::vector<TResult> &AResults)
{
    if (!FInUtterance)
        StartUtterance();
    ps_process_raw(FDecoder, ASamples.data(), ASamples.size(), FALSE, FALSE);
    FUtterance.insert(FUtterance.end(), ASamples.begin(), ASamples.end());
    const bool inSpeech = ps_get_in_speech(FDecoder);
    if (inSpeech)
        FSpeechSeen = true;
    if (FSpeechSeen && !inSpeech)
        EndUtterance(&AResults);
    else if (!FSpeechSeen && FUtterance.size() > size_t(IdleRestartMs * SamplesPerMs))
        EndUtterance(nullptr);
    else if (FUtterance.size() > size_t(MaxUtteranceMs * SamplesPerMs))
        EndUtterance(&AResults);
}

void brxTSpeechDecoder::Flush(std::vector<TResult> &AResults)
{
    if (FInUtterance)
        EndUtterance(&AResults);
}

// With a null AResults the utterance is ended and its text dropped. Text, score and frame count
// must be read before PhoneScore, which runs another utterance on the same decoder.
void brxTSpeechDecoder::EndUtterance(std::vector<TResult> *AResults)
{
    ps_end_utt(FDecoder);
    FInUtterance = false;
    if (!AResults || !FSpeechSeen)
        return;
    int32 score = 0;
    const char *hyp = ps_get_hyp(FDecoder, &score);
    const QString text = QString::fromUtf8(hyp ? hyp : "").simplified();
    const int frames = ps_get_n_frames(FDecoder);
    // A garbage word in the text means the speech took the loop rather than a phrase, so it is no
    // result.
    if (text.isEmpty() || text.contains(GarbagePrefix))
        return;
    const int confidence = Confidence(score, PhoneScore(), frames);
    if (confidence >= FRejectionThreshold)
        AResults->push_back({text, confidence});
}

// Decodes the kept samples again as one complete utterance. The grammar's utterance must have
// ended first, and the grammar search is selected again afterwards, or the next audio would be
// matched against phones.
long brxTSpeechDecoder::PhoneScore()
{
    ps_set_search(FDecoder, PhoneSearch);
    ps_start_utt(FDecoder);
    ps_process_raw(FDecoder, FUtterance.data(), FUtterance.size(), FALSE, TRUE);
    ps_end_utt(FDecoder);
    int32 score = 0;
    ps_get_hyp(FDecoder, &score);
    ps_set_search(FDecoder, Utf8(FSearch).constData());
    return score;
}

// A phrase scoring no worse than free phones gets 99. Scores of -12000 and -9000 over 100 frames
// differ by -30 per frame, and 99 * exp(-0.5) rounds to 60. Very poor fits stop at 1.
int brxTSpeechDecoder::Confidence(long AGrammarScore, long APhoneScore, int AFrames)
{
    if (AFrames <= 0)
        return 1;
    const double perFrame = double(std::min(0L, AGrammarScore - APhoneScore)) / AFrames;
    return std::clamp(int(std::lround(99.0 * std::exp(perFrame / ConfidenceScale))), 1, 99);
}
