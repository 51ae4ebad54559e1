/*
 * Wraps the speech recogniser in a connect, load and disconnect cycle. SetMicrophone only stores a
 * name, SetEnabled(true) binds a recogniser to that input, and LoadGrammar then supplies phrases
 * and starts capture; without a connection LoadGrammar fails. On disconnecting, the recogniser is
 * parked in FIdleContext, so the next connection can take it back with its model loaded. Results,
 * levels and log lines leave through optional callbacks.
 */
#include "workflows/triggers/brxTSAPI54.h"

#include "platform/audio/brxTAudioInputs.h"
#include "platform/speech/brxTSpeechModel.h"
#include "platform/speech/brxTSpeechRecognizer.h"

brxTSAPI54::brxTSAPI54(QObject *AOwner)
    : QObject(AOwner), FModelRoot(QString::fromLatin1(brxTSpeechModels::DefaultRoot))
{
}

// Defined here, where brxTSpeechRecognizer is a complete type, because the unique_ptr members need
// that to delete it.
brxTSAPI54::~brxTSAPI54() = default;

QString brxTSAPI54::InitFailureText()
{
    return QStringLiteral("Unable to initialize speech recognition.  Please ensure that the microphone is connected "
                          "and chosen in the sound settings, and that the speech model files are installed.");
}

// Lists the inputs afresh at each call. The returned reference is to a member that the next call
// overwrites.
const QStringList &brxTSAPI54::GetMicrophones()
{
    FMicrophones = brxTAudioInputs::Descriptions();
    return FMicrophones;
}

// Rebuilds both lists together, so that index i in the names and in Languages() means the same
// model. A selection index kept from an earlier call may no longer fit.
const QStringList &brxTSAPI54::GetLanguages()
{
    FLanguages.clear();
    FLanguageObjects.clear();
    for (const brxTSpeechModel &model : brxTSpeechModels::Installed(FModelRoot)) {
        FLanguages << model.DisplayName();
        FLanguageObjects.push_back({model.FLanguageId, model.FName});
    }
    return FLanguages;
}

QString brxTSAPI54::LocaleName(int AId)
{
    return brxTSpeechModels::LocaleName(AId);
}

// Switching on while already connected reconnects, which is how a newly set microphone name takes
// effect. Enabled() reports whether the connection succeeded, not what was asked for.
void brxTSAPI54::SetEnabled(bool AValue)
{
    if (AValue) {
        DoLog(brxLETNoError, QStringLiteral("Connecting..."));
        FEnabled = Connect();
        DoLog(brxLETNoError, FEnabled ? QStringLiteral("Connected.") : QStringLiteral("Could not connect."));
        return;
    }
    DoLog(brxLETNoError, QStringLiteral("Disconnecting..."));
    DoLog(brxLETNoError, Disconnect() ? QStringLiteral("Disconnected.") : QStringLiteral("Could not Disconnect."));
    FEnabled = false;
}

// Without a connection the value is only stored; LoadGrammar hands it to the recogniser later.
void brxTSAPI54::SetRejectionThreshold(int AValue)
{
    if (AValue == FRejectionThreshold)
        return;
    FRejectionThreshold = AValue;
    if (FContext)
        FContext->SetRejectionThreshold(AValue);
}

bool brxTSAPI54::Connect()
{
    if (FContext) {
        Disconnect();
        if (FContext)
            return true;
    }
    // The context keeps the loaded model of an earlier connection.
    FContext = FIdleContext ? std::move(FIdleContext) : std::make_unique<brxTSpeechRecognizer>();
    // Connected anew each time, since Disconnect removes these links. The callbacks are looked up
    // when a signal arrives, so they may be set or replaced after connecting.
    QObject::connect(FContext.get(), &brxTSpeechRecognizer::Recognized, this,
                     [this](const QString &AText, int AConfidence) {
                         if (OnRecognition)
                             OnRecognition(this, AText, AConfidence);
                     });
    QObject::connect(FContext.get(), &brxTSpeechRecognizer::AudioLevel, this, [this](int ALevel) {
        if (OnAudioLevel)
            OnAudioLevel(this, ALevel);
    });
    const QStringList inputs = brxTAudioInputs::Descriptions();
    if (inputs.isEmpty()) {
        DoLog(brxLETError, QStringLiteral("No microphones detected."));
        // Dropping the context keeps Connected() false after a failure; the next attempt creates a
        // new recogniser and has to load its model again.
        FContext.reset();
        return false;
    }
    for (const QString &input : inputs) {
        // Case and outer spaces are ignored, so a stored " USB Mic " matches "usb mic". The first
        // match wins.
        if (input.toLower().trimmed() == FMicrophone.trimmed().toLower()) {
            FContext->SetDevice(brxTAudioInputs::ByDescription(input));
            return true;
        }
    }
    DoLog(brxLETError, QStringLiteral("Microphone ") + FMicrophone + QStringLiteral(" not found."));
    FContext.reset();
    return false;
}

bool brxTSAPI54::Disconnect()
{
    if (!FContext)
        return true;
    FContext->Stop();
    // Without this, a reused recogniser would carry two sets of links after the next Connect and
    // report each phrase twice.
    QObject::disconnect(FContext.get(), nullptr, this, nullptr);
    FIdleContext = std::move(FContext);
    FIdleContext->SetListening(true);
    return true;
}

bool brxTSAPI54::LoadGrammar(const QString &, const QStringList &AItems, int ALanguage)
{
    if (AItems.isEmpty() || !FContext)
        return false;
    FLanguage = {ALanguage, LocaleName(ALanguage)};
    // Listening pauses while the phrases of a loaded grammar are exchanged.
    if (FGrammarLoaded)
        FContext->SetListening(false);
    QString error;
    // The model is opened only when none is open or the language differs, so new phrases in the
    // same language skip the slow load.
    if (!FContext->IsOpen() || FContext->LanguageId() != ALanguage) {
        const brxTSpeechModel model = brxTSpeechModels::ById(ALanguage, FModelRoot);
        if (model.FLanguageId == 0 || !FContext->Open(model, error)) {
            // The error text stays empty when no model was found, because Open is then not called;
            // the message naming the language id is used instead.
            DoLog(brxLETError, error.isEmpty() ? QStringLiteral("No speech model for the language %1.").arg(ALanguage) : error);
            ReleaseGrammar();
            return false;
        }
    }
    if (!FContext->SetPhrases(AItems, error)) {
        DoLog(brxLETError, error);
        ReleaseGrammar();
        return false;
    }
    FGrammarLoaded = true;
    FContext->SetListening(true);
    // Capture that is already running is kept, so loading a second grammar does not restart the
    // microphone.
    if (!FContext->Capturing() && !FContext->Start(error)) {
        ReleaseGrammar();
        DoLog(brxLETError, InitFailureText());
        return false;
    }
    FContext->SetRejectionThreshold(FRejectionThreshold);
    return true;
}

// Ends listening but not capture, and keeps the recogniser and its model for another LoadGrammar.
void brxTSAPI54::ReleaseGrammar()
{
    FGrammarLoaded = false;
    if (FContext)
        FContext->SetListening(false);
}

void brxTSAPI54::DoLog(brxTLogEventType AType, const QString &AVal)
{
    if (OnLog)
        OnLog(this, AType, AVal);
}
