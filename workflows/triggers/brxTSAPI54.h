#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class brxTSpeechRecognizer;

enum brxTLogEventType
{
    brxLETError = 0,
    brxLETNoError = 1,
};

// One language of the recogniser: its Windows identifier and name.
struct brxTSAPI54Language
{
    int FID = 0;
    QString FLocalizedName;
};

// The speech recogniser as the main window uses it: a recognition context bound to one
// microphone while connected, one grammar of phrases (the rule "word") in one language,
// a confidence rejection threshold, and three events. It stands on the pocketsphinx
// recogniser of platform/speech; audio is captured and decoded off the main thread, and
// the events are raised on the main thread.
class brxTSAPI54 : public QObject
{
    Q_OBJECT

public:
    using brxAudioLevelEvent = std::function<void(QObject *ASender, int AVal)>;
    using brxLogEvent = std::function<void(QObject *ASender, brxTLogEventType AType, const QString &AVal)>;
    using brxRecognition = std::function<void(QObject *ASender, const QString &AVal, int AConfidence)>;

    static constexpr int DefaultRejectionThreshold = 92;

    explicit brxTSAPI54(QObject *AOwner = nullptr);
    ~brxTSAPI54() override;

    bool Enabled() const { return FEnabled; }
    // Connects (on) or disconnects (off), logging each step.
    void SetEnabled(bool AValue);
    int RejectionThreshold() const { return FRejectionThreshold; }
    void SetRejectionThreshold(int AValue);
    QString Microphone() const { return FMicrophone; }
    void SetMicrophone(const QString &AValue) { FMicrophone = AValue; }

    // The folder whose language models the recogniser offers (the installed ones by default).
    QString ModelRoot() const { return FModelRoot; }
    void SetModelRoot(const QString &AFolder) { FModelRoot = AFolder; }

    // Descriptions of the audio inputs.
    const QStringList &GetMicrophones();
    // "Name [id]" per installed language, with its language in Languages()[i].
    const QStringList &GetLanguages();
    const std::vector<brxTSAPI54Language> &Languages() const { return FLanguageObjects; }
    static QString LocaleName(int AId);
    brxTSAPI54Language Language() const { return FLanguage; }

    bool Connect();
    bool Disconnect();
    bool Connected() const { return FContext != nullptr; }
    // Loads the phrases as the grammar in the language of that id and starts listening.
    // The prefix is not used: callers put it into the phrases.
    bool LoadGrammar(const QString &APrefix, const QStringList &AItems, int ALanguage);
    bool GrammarLoaded() const { return FGrammarLoaded; }
    // What the log says when listening cannot start once the grammar is loaded: what to
    // look at on this system.
    static QString InitFailureText();

    void DoLog(brxTLogEventType AType, const QString &AVal);

    brxAudioLevelEvent OnAudioLevel;
    brxLogEvent OnLog;
    brxRecognition OnRecognition;

    // The recognition context while connected (tests look at it), else null.
    brxTSpeechRecognizer *Context() const { return FContext.get(); }

private:
    void ReleaseGrammar();

    QString FModelRoot;
    std::unique_ptr<brxTSpeechRecognizer> FContext; // FTriggerSpeechSpInProcRecoContext
    bool FGrammarLoaded = false;                     // FTriggerSpeechSRGrammar / FTriggerSpeechRule
    QString FMicrophone;
    QStringList FMicrophones;
    bool FEnabled = false;
    QStringList FLanguages;
    std::vector<brxTSAPI54Language> FLanguageObjects;
    brxTSAPI54Language FLanguage;
    int FRejectionThreshold = DefaultRejectionThreshold;
    // The model stays loaded across connections; loading takes about a second.
    std::unique_ptr<brxTSpeechRecognizer> FIdleContext;
};
