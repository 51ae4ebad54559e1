/*
 * Turns spoken phrases into actions. The rows of the mapping list are the centre:
 * BuildSpeechPhrases makes the recogniser's grammar from them, and brxSAPI541Recognition looks a
 * recognised phrase up in the same rows to find the action to run. InitSpeechTriggerTab has to
 * fill the rows and the device lists before that can work. The option handlers mostly just store
 * into the host's TSettings, and SetSpeechEnabled and LoadSpeechGrammar read the values from there
 * when they start or reload the recogniser.
 */
#include "workflows/triggers/brxTSpeechTrigger.h"

#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/triggers/brxTTriggerHost.h"
#include "workflows/triggers/brxTTriggerLog.h"
#include "platform/speech/brxTSpeechRecognizer.h"

#include <QAction>
#include <QFormLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Part of the stored keys: with another text here, phrases already saved in a profile would no
// longer be found.
const QString PhraseKeyArea = QStringLiteral("TRIGSPEECH.");

// Does nothing while there is no state manager.
void SwapStates(int ARemove, int AAdd)
{
    if (BRXTGuiStateManager *states = BRXGuiStateManager())
        states->RemoveAddRefreshState(ARemove, AAdd);
}

} // namespace

// Both this object and the controls are children of ATab, which deletes them. The signals are
// connected last, so the start values set here do not run the handlers.
brxTSpeechTrigger::brxTSpeechTrigger(brxTTriggerHost &AHost, QWidget *ATab) : QObject(ATab), FHost(AHost)
{
    setObjectName(QStringLiteral("brxSpeechTrigger"));
    brxSAPI541 = new brxTSAPI54(this);
    brxSAPI541->setObjectName(QStringLiteral("brxSAPI541"));
    brxSAPI541->OnLog = [this](QObject *ASender, brxTLogEventType AType, const QString &AVal) {
        brxSAPI541Log(ASender, AType, AVal);
    };
    brxSAPI541->OnAudioLevel = [this](QObject *ASender, int AVal) { brxSAPI541AudioLevel(ASender, AVal); };
    brxSAPI541->OnRecognition = [this](QObject *ASender, const QString &AVal, int AConfidence) {
        brxSAPI541Recognition(ASender, AVal, AConfidence);
    };

    auto *layout = new QVBoxLayout(ATab);
    auto *form = new QFormLayout();
    layout->addLayout(form);
    cbTriggerSpeechEnable = new TsCheckBox(TranslateText(QStringLiteral("Enabled")), ATab);
    cbTriggerSpeechEnable->setObjectName(QStringLiteral("cbTriggerSpeechEnable"));
    edtSpeechPrefix = new TsEdit(ATab);
    edtSpeechPrefix->setObjectName(QStringLiteral("edtSpeechPrefix"));
    seSpeechThreshold = new QSpinBox(ATab);
    seSpeechThreshold->setObjectName(QStringLiteral("seSpeechThreshold"));
    seSpeechThreshold->setRange(1, 99);
    // This start value does not reach FVoiceThreshold, because valueChanged is not connected yet.
    // InitSpeechTriggerTab later replaces it with the stored threshold.
    seSpeechThreshold->setValue(brxTSAPI54::DefaultRejectionThreshold);
    btnResetThreshold = new TsButton(TranslateText(QStringLiteral("Default")), ATab);
    btnResetThreshold->setObjectName(QStringLiteral("btnResetThreshold"));
    cbVoiceTestOnly = new TsCheckBox(TranslateText(QStringLiteral("Test Only")), ATab);
    cbVoiceTestOnly->setObjectName(QStringLiteral("cbVoiceTestOnly"));
    cbSpeechMics = new TsComboBox(ATab);
    cbSpeechMics->setObjectName(QStringLiteral("cbSpeechMics"));
    cbSpeechLanguages = new TsComboBox(ATab);
    cbSpeechLanguages->setObjectName(QStringLiteral("cbSpeechLanguages"));
    gaTriggerSpeechLevel = new QProgressBar(ATab);
    gaTriggerSpeechLevel->setObjectName(QStringLiteral("gaTriggerSpeechLevel"));
    gaTriggerSpeechLevel->setRange(0, 100);
    gaTriggerSpeechLevel->setValue(0);
    gaTriggerSpeechLevel->setTextVisible(false);
    lvTriggerSpeechMapping = new QTreeWidget(ATab);
    lvTriggerSpeechMapping->setObjectName(QStringLiteral("lvTriggerSpeechMapping"));
    lvTriggerSpeechMapping->setColumnCount(3);
    lvTriggerSpeechMapping->setRootIsDecorated(false);
    lvTriggerSpeechMapping->setSelectionMode(QAbstractItemView::SingleSelection);
    lvTriggerSpeechMapping->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvTriggerSpeechMapping->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first column holds the untranslated caption, which serves as the row's key for the
    // profile and for CaptionToActionId. It is squeezed because the translated text beside it is
    // the one to read.
    lvTriggerSpeechMapping->header()->resizeSection(MappingCaptionColumn, 1);
    memTriggerSpeechLog = new brxTTriggerLog(ATab);
    memTriggerSpeechLog->setObjectName(QStringLiteral("memTriggerSpeechLog"));
    auto *clear = new QAction(TranslateText(QStringLiteral("Clear")), memTriggerSpeechLog);
    clear->setObjectName(QStringLiteral("mnuTriggerSpeechClear"));
    memTriggerSpeechLog->addAction(clear);

    form->addRow(cbTriggerSpeechEnable);
    form->addRow(TranslateText(QStringLiteral("Prefix")), edtSpeechPrefix);
    form->addRow(TranslateText(QStringLiteral("Threshold")), seSpeechThreshold);
    form->addRow(btnResetThreshold, cbVoiceTestOnly);
    form->addRow(TranslateText(QStringLiteral("Microphone")), cbSpeechMics);
    form->addRow(TranslateText(QStringLiteral("Language")), cbSpeechLanguages);
    form->addRow(gaTriggerSpeechLevel);
    layout->addWidget(lvTriggerSpeechMapping, 2);
    layout->addWidget(memTriggerSpeechLog, 1);

    // Bound to every change of the box, so that unchecking it from elsewhere (another
    // trigger chosen, a profile) stops what runs.
    connect(cbTriggerSpeechEnable, &QCheckBox::toggled, this, &brxTSpeechTrigger::cbTriggerSpeechEnableClick);
    // textEdited, activated and clicked stay silent when code sets a text, an index or a check
    // mark. valueChanged and toggled fire then too, which is why some calls in this class block
    // signals.
    connect(edtSpeechPrefix, &QLineEdit::textEdited, this, &brxTSpeechTrigger::edtSpeechPrefixChange);
    connect(seSpeechThreshold, &QSpinBox::valueChanged, this, &brxTSpeechTrigger::seSpeechThresholdChange);
    connect(btnResetThreshold, &QAbstractButton::clicked, this, &brxTSpeechTrigger::btnResetThresholdClick);
    connect(cbVoiceTestOnly, &QCheckBox::clicked, this, &brxTSpeechTrigger::cbVoiceTestOnlyClick);
    connect(cbSpeechMics, &QComboBox::activated, this, &brxTSpeechTrigger::cbSpeechMicsClick);
    connect(cbSpeechLanguages, &QComboBox::activated, this, &brxTSpeechTrigger::cbSpeechLanguagesClick);
    connect(lvTriggerSpeechMapping, &QTreeWidget::itemDoubleClicked, this,
            &brxTSpeechTrigger::lvTriggerSpeechMappingDblClick);
    connect(clear, &QAction::triggered, this, &brxTSpeechTrigger::mnuTriggerSpeechClearClick);
}

// The recogniser is a child and is deleted by the QObject destructor, after this class's own part
// has ended. Its callbacks capture this, so they are emptied first; a report during its teardown
// would otherwise reach a half-destroyed object.
brxTSpeechTrigger::~brxTSpeechTrigger()
{
    brxSAPI541->OnLog = nullptr;
    brxSAPI541->OnAudioLevel = nullptr;
    brxSAPI541->OnRecognition = nullptr;
}

// After a success further calls return at once. After a failure the flag stays false, so the next
// call goes through the whole set-up again.
bool brxTSpeechTrigger::InitSpeechTriggerTab()
{
    if (FTriggerSpeechInitialized)
        return true;
    TSettings &settings = FHost.TriggerSettings();
    lvTriggerSpeechMapping->setHeaderLabels(
        {QString(), TranslateText(QStringLiteral("Action")), TranslateText(QStringLiteral("Word or Phrase"))});
    FillMapping();
    FillSpeechMicrophones();
    // A stored microphone that is not in the list gives -1. The first one is then selected and
    // also stored, so that the box and FVoiceMic agree. With an empty list FVoiceMic keeps its
    // value.
    const int mic = cbSpeechMics->findText(settings.FVoiceMic);
    if (mic >= 0)
        cbSpeechMics->setCurrentIndex(mic);
    else if (cbSpeechMics->count() > 0) {
        cbSpeechMics->setCurrentIndex(0);
        settings.FVoiceMic = cbSpeechMics->currentText();
    }
    FillSpeechLanguages();
    // Without a language model the recogniser cannot run at all.
    if (cbSpeechLanguages->count() == 0)
        return false;
    // -1 stands for no language chosen yet. The check for an empty list above has to come first,
    // as the first entry is read here.
    if (settings.FVoiceLanguage == -1)
        settings.FVoiceLanguage = brxSAPI541->Languages()[0].FID;
    // Row i of the box and entry i of Languages() are taken to be the same language, so both must
    // keep the same order.
    for (int i = 0; i < cbSpeechLanguages->count(); ++i) {
        if (brxSAPI541->Languages()[size_t(i)].FID == settings.FVoiceLanguage)
            cbSpeechLanguages->setCurrentIndex(i);
    }
    // Stores the selected row's language back, which matters when the stored one is not installed.
    // With IDs 5 and 9 and a stored 7 no row matches, row 0 stays selected and FVoiceLanguage
    // becomes 5.
    cbSpeechLanguagesClick();
    cbVoiceTestOnly->setChecked(settings.FVoiceTestOnly);
    {
        // Showing the stored threshold must not count as a change, so the handler that writes it
        // to the settings is kept out.
        const QSignalBlocker block(seSpeechThreshold);
        seSpeechThreshold->setValue(settings.FVoiceThreshold);
    }
    // toggled fires only on a change, so a box that is ticked already is applied by hand. This
    // comes last because starting needs the rows, the microphone and the language.
    SetSpeechEnabled(cbTriggerSpeechEnable->isChecked());
    FTriggerSpeechInitialized = true;
    return true;
}

// Throws away the present rows and reads the phrases from the profile again; without a profile
// every phrase is empty. Pointers to old rows are dangling afterwards.
void brxTSpeechTrigger::FillMapping()
{
    lvTriggerSpeechMapping->clear();
    QStringList captions;
    FillActionCaptions(captions);
    brxTDBProfile *profile = brxDBProfile();
    for (const QString &caption : captions) {
        const QString phrase = profile ? profile->GetKeyValStr(PhraseKeyArea + caption, QString()) : QString();
        lvTriggerSpeechMapping->addTopLevelItem(
            new QTreeWidgetItem(QStringList{caption, TranslateText(caption), phrase}));
    }
}

void brxTSpeechTrigger::FillSpeechMicrophones()
{
    cbSpeechMics->clear();
    cbSpeechMics->addItems(brxSAPI541->GetMicrophones());
    cbSpeechMics->setCurrentIndex(cbSpeechMics->count() > 0 ? 0 : -1);
}

void brxTSpeechTrigger::FillSpeechLanguages()
{
    cbSpeechLanguages->clear();
    cbSpeechLanguages->addItems(brxSAPI541->GetLanguages());
    cbSpeechLanguages->setCurrentIndex(cbSpeechLanguages->count() > 0 ? 0 : -1);
}

// Adds to AList without clearing it, and adds nothing while the recogniser is not connected. Rows
// without a phrase are left out. The prefix "computer" and the phrase "Take Picture" give
// "computer take picture".
void brxTSpeechTrigger::BuildSpeechPhrases(QStringList &AList) const
{
    if (!brxSAPI541->Connected())
        return;
    const QString voicePrefix = FHost.TriggerSettings().FVoicePrefix;
    // One space joins prefix and phrase; brxSAPI541Recognition strips exactly the same text, so
    // the two must change together.
    const QString prefix = voicePrefix.isEmpty() ? QString() : voicePrefix + QLatin1Char(' ');
    for (int i = 0; i < lvTriggerSpeechMapping->topLevelItemCount(); ++i) {
        const QString phrase = lvTriggerSpeechMapping->topLevelItem(i)->text(MappingPhraseColumn).toLower().trimmed();
        if (!phrase.isEmpty())
            AList << prefix + phrase;
    }
}

// The threshold is set only after the grammar has loaded. On false the recogniser keeps the
// threshold it had, and the caller decides whether to switch it off.
bool brxTSpeechTrigger::LoadSpeechGrammar()
{
    QStringList phrases;
    BuildSpeechPhrases(phrases);
    const TSettings &settings = FHost.TriggerSettings();
    if (!brxSAPI541->LoadGrammar(QString(), phrases, settings.FVoiceLanguage))
        return false;
    // Written at every load, also when the recogniser holds the same value already.
    brxSAPI541->SetRejectionThreshold(settings.FVoiceThreshold);
    return true;
}

// Goes by the recogniser's own state, not the check box: on while running reloads the phrases, on
// while stopped starts it, off stops it if it runs.
void brxTSpeechTrigger::SetSpeechEnabled(bool AOn)
{
    const TSettings &settings = FHost.TriggerSettings();
    // This is how an edited phrase gets into a running recogniser. The result is not used, so a
    // failed reload leaves both the recogniser and the box on.
    if (AOn && brxSAPI541->Enabled()) {
        LoadSpeechGrammar();
        return;
    }
    if (!AOn) {
        if (brxSAPI541->Enabled()) {
            brxSAPI541->SetMicrophone(settings.FVoiceMic);
            brxSAPI541->SetEnabled(false);
        }
        return;
    }
    // An empty microphone name or a language of -1 leaves nothing to start with.
    if (settings.FVoiceMic.isEmpty() || settings.FVoiceLanguage == -1)
        return;
    brxSAPI541->SetMicrophone(settings.FVoiceMic);
    // Enabling comes before loading the grammar, since BuildSpeechPhrases yields no phrases until
    // the recogniser is connected.
    brxSAPI541->SetEnabled(true);
    // A recogniser that could not connect, or has nothing it could listen for, is off again.
    if (!brxSAPI541->Enabled() || !LoadSpeechGrammar()) {
        if (brxSAPI541->Enabled())
            brxSAPI541->SetEnabled(false);
        // Without the blocker, clearing the box would run the switching-off branch of
        // cbTriggerSpeechEnableClick, and a failed start would lock the box until the program is
        // started again.
        const QSignalBlocker block(cbTriggerSpeechEnable);
        cbTriggerSpeechEnable->setChecked(false);
    }
}

// Reads the box instead of taking a parameter, so lvTriggerSpeechMappingDblClick can also call it
// directly, without a toggle, to reload the phrases.
void brxTSpeechTrigger::cbTriggerSpeechEnableClick()
{
    lvTriggerSpeechMapping->clearSelection();
    lvTriggerSpeechMapping->setCurrentItem(nullptr);
    if (cbTriggerSpeechEnable->isChecked()) {
        // Cleared before the start, so that what the recogniser reports while starting stays in
        // the log.
        memTriggerSpeechLog->clear();
        SetSpeechEnabled(true);
        memTriggerSpeechLog->InsertTop(TranslateText(QStringLiteral("Ready")));
        SwapStates(gsTriggerSpeechInActive, gsTriggerSpeechActive);
        return;
    }
    SetSpeechEnabled(false);
    memTriggerSpeechLog->InsertTop(TranslateText(QStringLiteral("Offline")));
    SwapStates(gsTriggerSpeechActive, gsTriggerSpeechInActive);
    // Runs for each unticking that emits toggled, whether by the user or by code. Disabling bars
    // only the user; setChecked still works on the box.
    cbTriggerSpeechEnable->setEnabled(false);
    cbTriggerSpeechEnable->setText(TranslateText(QStringLiteral("Enable - App restart required")));
}

void brxTSpeechTrigger::lvTriggerSpeechMappingDblClick()
{
    QTreeWidgetItem *row = lvTriggerSpeechMapping->currentItem();
    if (!row)
        return;
    QString phrase = row->text(MappingPhraseColumn);
    QWidget *window = lvTriggerSpeechMapping->window();
    // The current phrase goes in as the text to edit and comes back changed. Cancelling leaves the
    // row and the profile alone.
    if (!DlgInputString({TranslateText(QStringLiteral("Command Mapping")),
                         TranslateText(QStringLiteral("Type the spoken word or phrase that will trigger the selected command"))},
                        window->frameGeometry(), PhraseMaxLength, phrase, true))
        return;
    // Events may run while the dialog is open and clear the selection or refill the list, so the
    // earlier pointer is not used again.
    row = lvTriggerSpeechMapping->currentItem();
    if (!row)
        return;
    // Kept as typed; BuildSpeechPhrases and brxSAPI541Recognition lower the case themselves.
    row->setText(MappingPhraseColumn, phrase);
    if (brxTDBProfile *profile = brxDBProfile())
        profile->SetKeyValStr(PhraseKeyArea + row->text(MappingCaptionColumn), phrase);
    // A running recogniser loads the changed phrases. (Running the switch's handler while
    // it is off would switch speech off until the next start for a mere edit.)
    if (cbTriggerSpeechEnable->isChecked())
        cbTriggerSpeechEnableClick();
}

// The confidence is ignored here: weeding out poor matches is left to the threshold given to the
// recogniser.
void brxTSpeechTrigger::brxSAPI541Recognition(QObject *, const QString &AVal, int)
{
    QString text = AVal.toLower().trimmed().toLower();
    const TSettings &settings = FHost.TriggerSettings();
    if (!settings.FVoicePrefix.isEmpty()) {
        const QString prefix = settings.FVoicePrefix + QLatin1Char(' ');
        // Speech without the prefix is dropped before it is logged. With the prefix "computer",
        // the text "computer take picture" starts with the nine characters "computer " and leaves
        // "take picture". The space in the test keeps "computers" from passing.
        if (!text.startsWith(prefix))
            return;
        text = text.mid(prefix.size());
    }
    memTriggerSpeechLog->Append(text);
    // Test mode ends here, after the log line and before a row is selected or an action runs.
    if (settings.FVoiceTestOnly)
        return;
    lvTriggerSpeechMapping->clearSelection();
    // The first row with the phrase wins and ends the search, so when two actions share a phrase
    // only the upper one runs.
    for (int i = 0; i < lvTriggerSpeechMapping->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvTriggerSpeechMapping->topLevelItem(i);
        if (row->text(MappingPhraseColumn).toLower() != text)
            continue;
        lvTriggerSpeechMapping->setCurrentItem(row);
        lvTriggerSpeechMapping->scrollToItem(row);
        // Shows the selection before the action runs, without serving other events here.
        lvTriggerSpeechMapping->viewport()->repaint();
        // A negative result means the caption names no action; the row stays selected and nothing
        // runs.
        const int id = CaptionToActionId(row->text(MappingCaptionColumn));
        if (id >= 0)
            FHost.ExecuteActionId(id);
        return;
    }
}

void brxTSpeechTrigger::brxSAPI541Log(QObject *, brxTLogEventType AType, const QString &AVal)
{
    memTriggerSpeechLog->Append(AType == brxLETError ? QStringLiteral("Error:") + AVal : AVal);
}

void brxTSpeechTrigger::brxSAPI541AudioLevel(QObject *, int AVal)
{
    // A report that still arrives after the box was cleared is dropped, and the gauge keeps its
    // last level.
    if (cbTriggerSpeechEnable->isChecked())
        gaTriggerSpeechLevel->setValue(AVal);
}

void brxTSpeechTrigger::cbSpeechMicsClick()
{
    // Only stored: SetSpeechEnabled hands it to the recogniser at the next start, not while it is
    // listening.
    FHost.TriggerSettings().FVoiceMic = cbSpeechMics->currentText();
}

void brxTSpeechTrigger::cbSpeechLanguagesClick()
{
    const int index = cbSpeechLanguages->currentIndex();
    // With no usable row -1 is stored, which keeps SetSpeechEnabled from starting the recogniser.
    FHost.TriggerSettings().FVoiceLanguage =
        index >= 0 && size_t(index) < brxSAPI541->Languages().size() ? brxSAPI541->Languages()[size_t(index)].FID : -1;
}

void brxTSpeechTrigger::edtSpeechPrefixChange()
{
    // Stored in lower case because recognised text is lowered before the comparison; a capital
    // letter here would never match.
    FHost.TriggerSettings().FVoicePrefix = edtSpeechPrefix->text().toLower();
    // The loaded grammar still carries the old prefix, so speech goes off. If the box was ticked,
    // the full switching-off runs, including the lock until the next start; if it was clear,
    // nothing happens.
    cbTriggerSpeechEnable->setChecked(false);
}

void brxTSpeechTrigger::seSpeechThresholdChange()
{
    // A running recogniser gets the new value only with the next LoadSpeechGrammar.
    FHost.TriggerSettings().FVoiceThreshold = seSpeechThreshold->value();
}

void brxTSpeechTrigger::btnResetThresholdClick()
{
    // The new value reaches the settings through valueChanged; when the box shows it already,
    // there is no signal and nothing to store.
    seSpeechThreshold->setValue(ResetThreshold);
}

void brxTSpeechTrigger::cbVoiceTestOnlyClick()
{
    FHost.TriggerSettings().FVoiceTestOnly = cbVoiceTestOnly->isChecked();
}

void brxTSpeechTrigger::mnuTriggerSpeechClearClick()
{
    memTriggerSpeechLog->clear();
}

// Stops the recogniser directly and leaves the box ticked, so the switch's handler, with its log
// line and state change, does not run.
void brxTSpeechTrigger::StopSpeech()
{
    if (brxSAPI541->Enabled())
        brxSAPI541->SetEnabled(false);
}
