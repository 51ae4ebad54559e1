#pragma once

#include "foundation/forms/brxTForm.h"

#include <QHash>
#include <QString>

class QFormLayout;
class QPlainTextEdit;
class QProgressBar;
class QSlider;
class QSpinBox;
class QTabWidget;
class TSettings;
class TsButton;
class TsCheckBox;
class TsComboBox;
class TsEdit;
class TsLabel;
class TsRadioButton;
class TsTabSheet;
class brxTPreferencesHost;

// The program-wide settings that no profile keeps: camera-thread timing, the thumbnail
// cache, live-view timing and the GPU switch, metadata defaults, focus stacking, the
// release cable, the export script, mirroring, counter lengths, the barcode scanner and
// the image editors. Each control stores its setting the moment it changes, clamped to
// its range; closing hands the camera timing to the controller, and a changed GPU switch
// ends the program so that it applies at the next start. Created once with the main
// window and only shown and hidden.
class TfrmPreferences : public brxTForm
{
    Q_OBJECT

public:
    TfrmPreferences(brxTPreferencesHost &AHost, QWidget *AOwner);

    // Shows the Browser tab (for the start without a catalogue).
    void ShowBrowserTab();
    // The thumbnail cache's validation, as the repository reports it.
    void ValidationProgress(int AIndex, int AMax);
    // The mirror folder must exist while mirroring is on; false (and a warning) otherwise.
    bool MirrorPathValid();
    bool RestartRequested() const { return FRestart; }

    void btnBrowserLocationClick();
    void btnBrowserValidateCacheClick();
    void btnBrowserResetClick();
    void btnCloseClick();
    void cbScannerEnabledClick();

    // What changing a control does besides storing its setting.
    void MCTCounterChanged(int AValue);
    void BatchCounterChanged(int AValue);
    void BrowserHighQualityDelayChanged(int AValue);
    void BrowserThreadsChanged(int AValue);
    void BrowserAutoToggleSecsChanged(int AValue);
    void ImageBrowserHiQualityClicked(bool AChecked);
    void FSUseStackShotClicked(bool AChecked);
    void ExposureMeterReverseClicked(bool AChecked);
    void ImageEditorChanged();
    void ImageEditorAssociatedClicked(bool AChecked);
    void MirrorClicked(bool AChecked);
    void DSUSBClicked();
    void ChooseZereneStacker();
    void ChooseExportScript();
    void ChooseMirrorFolder();
    void EnableScannerSettings();

    QTabWidget *pcPreferences;
    TsTabSheet *tsConnection, *tsBrowser, *tsLiveView, *tsMetadata, *tsStacking, *tsMisc, *tsScanner, *tsBatch,
        *tsImageEditor;

    // Connection
    TsComboBox *cbMiscThreadDelay, *cbMiscBodyPollingHz;
    QSpinBox *spnMiscConnectionTimeout;
    TsCheckBox *cbAutoConnect, *cbMiscEnableLiveViewAfterConnect, *cbOldNikonSDK, *cbProfilesBodySave;
    // Browser
    QSpinBox *spnBrowserHighQualityDelay;
    TsLabel *lblBrowserCacheLocation;
    TsButton *btnBrowserLocation, *btnBrowserValidateCache, *btnBrowserValidateCancel, *btnBrowserReset;
    QProgressBar *gaBrowserValidate;
    TsCheckBox *cbImageBrowserHiQuality, *cbInternalBrowserForceHiqhQual;
    QSpinBox *spnBrowserThreads;
    TsCheckBox *cbBrowserAutoToggle, *cbBrowserAutoToggleReturn;
    QSpinBox *seBrowserAutoToggleReturnSecs;
    // Live View
    QSpinBox *spnLVTiming, *spnLVFocusPadding;
    TsCheckBox *cbLVThermalCountdownRestart;
    QSpinBox *spnLVThermalRestartDelay;
    QSlider *tbLVPanSpeed;
    TsCheckBox *cbLiveViewUseGL, *cbLiveViewAutoShowLayers;
    // Metadata
    TsEdit *edtMiscCredit, *edtMiscCopyright;
    // Stacking
    TsEdit *txtZereneStackerPath;
    TsButton *btnZereneStackerPath;
    TsCheckBox *cbFSUseStackShot;
    QSpinBox *seStackingFocusMotorHysteresis;
    // Misc
    TsCheckBox *cbExposureMeterIndicatorReverse;
    TsRadioButton *rbDSUSB1, *rbDSUSB2, *rbDSUSBIR1;
    TsCheckBox *cbExport;
    TsEdit *edtExport;
    TsButton *btnBatchBrowse;
    TsCheckBox *cbMirror;
    TsLabel *lblMirrorPath;
    TsEdit *edtMirrorPath;
    TsButton *btnMirrorPath;
    QSpinBox *spnMCTCounterLeadingZeros;
    // Scanner
    TsCheckBox *cbScannerEnabled;
    TsComboBox *cbScannerPort, *cbScannerBaud, *cbScannerDataBits, *cbScannerParity, *cbScannerStopBits, *cbScannerFlow;
    QPlainTextEdit *memScannerLog;
    TsButton *btnScannerLogClear;
    // Batch
    QSpinBox *spnBatchCounterLeadingZeros;
    TsCheckBox *cbBatchMoveFocus, *cbBatchDisableQuery;
    // Image Editor
    TsCheckBox *cbImageEditorAssociated;
    TsEdit *edtImageEditorJPGCommandLine, *edtImageEditorCR2CommandLine, *edtImageEditorNEFCommandLine;
    QPlainTextEdit *memImageEditor;

    TsButton *btnClose;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;

private:
    void BuildControls();
    QFormLayout *Group(TsTabSheet *ATab, const char *ACaption);
    // Puts ABeginning, AField and AField's caption on one line at the end of AGroup, so
    // that they read as one sentence.
    static void JoinSentence(QFormLayout *AGroup, QWidget *ABeginning, QWidget *AField);
    void FormShow();
    void LoadControls();
    void FillScannerLists();
    void FormClose();

    TSettings &Settings();

    brxTPreferencesHost &FHost;
    bool FRestart = false;
    QHash<QString, QFormLayout *> FGroups;
};
