#pragma once

#include "workflows/triggers/brxTSAPI54.h"

#include <QObject>

class QProgressBar;
class QSpinBox;
class QTreeWidget;
class TsButton;
class TsCheckBox;
class TsComboBox;
class TsEdit;
class brxTTriggerHost;
class brxTTriggerLog;

// The speech trigger's tab: a word or phrase per action (the mapping list, kept in the
// profile under "TRIGSPEECH." + the action's English caption), an optional spoken prefix,
// the recogniser's microphone, language and threshold, a test mode that only logs, and
// the log. Recognised phrases run their action through the dispatcher.
//
// Once switched off by the user, the "Enabled" box stays disabled until the program
// starts again.
class brxTSpeechTrigger : public QObject
{
    Q_OBJECT

public:
    static constexpr int MappingCaptionColumn = 0;
    static constexpr int MappingActionColumn = 1;
    static constexpr int MappingPhraseColumn = 2;
    static constexpr int PhraseMaxLength = 64;
    static constexpr int ResetThreshold = 70;

    brxTSpeechTrigger(brxTTriggerHost &AHost, QWidget *ATab);
    ~brxTSpeechTrigger() override;

    // ---- TfrmMain's speech handlers ----
    // The first-use set-up (mapping, microphones, languages, options, the switch); false
    // when it failed and the speech trigger cannot be used.
    bool InitSpeechTriggerTab();
    bool Initialized() const { return FTriggerSpeechInitialized; }
    void SetSpeechEnabled(bool AOn);
    bool LoadSpeechGrammar();
    void BuildSpeechPhrases(QStringList &AList) const;
    void cbTriggerSpeechEnableClick();
    void lvTriggerSpeechMappingDblClick();
    void brxSAPI541Recognition(QObject *ASender, const QString &AVal, int AConfidence);
    void brxSAPI541Log(QObject *ASender, brxTLogEventType AType, const QString &AVal);
    void brxSAPI541AudioLevel(QObject *ASender, int AVal);
    void cbSpeechMicsClick();
    void cbSpeechLanguagesClick();
    void edtSpeechPrefixChange();
    void seSpeechThresholdChange();
    void btnResetThresholdClick();
    void cbVoiceTestOnlyClick();
    void mnuTriggerSpeechClearClick();
    // Shut-down: speech off.
    void StopSpeech();

    brxTSAPI54 &Recogniser() const { return *brxSAPI541; }

    // ---- controls and the component ----
    brxTSAPI54 *brxSAPI541;
    TsCheckBox *cbTriggerSpeechEnable;
    TsEdit *edtSpeechPrefix;
    QSpinBox *seSpeechThreshold;
    TsButton *btnResetThreshold;
    TsCheckBox *cbVoiceTestOnly;
    TsComboBox *cbSpeechMics;
    TsComboBox *cbSpeechLanguages;
    QProgressBar *gaTriggerSpeechLevel;
    QTreeWidget *lvTriggerSpeechMapping;
    brxTTriggerLog *memTriggerSpeechLog;

private:
    void FillSpeechMicrophones();
    void FillSpeechLanguages();
    void FillMapping();

    brxTTriggerHost &FHost;
    bool FTriggerSpeechInitialized = false;
};
