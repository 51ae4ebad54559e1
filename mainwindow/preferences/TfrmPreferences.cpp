/*
 * Builds the preferences window from tables and keeps its controls and the settings in step.
 * BuildControls creates the widgets once, in the constructor; each show that the program itself
 * causes then runs FormShow, which loads the stored values into them. The controls from the tables
 * store into the host's TSettings as soon as the user changes them, and an optional follow-up
 * passes the change on. The GPU choice waits for closing, where closeEvent first checks the mirror
 * folder and FormClose then applies the camera timing and decides on a restart. Loading must not
 * pass for user input, so signals that also fire on programmatic changes are blocked meanwhile.
 */
#include "mainwindow/preferences/TfrmPreferences.h"

#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsGroupBox.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsRadioButton.h"
#include "foundation/widgets/TsTabSheet.h"
#include "mainwindow/preferences/brxTPreferencesHost.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using P = TfrmPreferences;
using S = TSettings;

// A check box that stores a setting when clicked.
struct TCheck
{
    // A pointer to the form's member, not to a sheet: the tables are filled before any form
    // exists, so a row is resolved with this->* once BuildControls has created the tabs.
    TsTabSheet *P::*FTab;
    // Rows with the same tab and the same group caption share one group box, see Group.
    const char *FGroup;
    const char *FName;
    const char *FCaption;
    // Resolved against Settings() at the moment of the click, so the row itself holds no value.
    bool S::*FSetting;
    // BuildControls writes the new widget into this member and LoadControls reads it back from
    // there.
    TsCheckBox *P::*FControl;
    // Optional follow-up to a click. It runs after the setting is stored, so it may read the new
    // value from Settings(). LoadControls does not run it.
    void (P::*FAlso)(bool) = nullptr;
};

// A number field that stores a setting, clamped to its range, whenever it changes.
struct TSpin
{
    TsTabSheet *P::*FTab;
    const char *FGroup;
    const char *FName;
    const char *FCaption;
    int S::*FSetting;
    // Both limits are inclusive. They also apply to stored values: LoadControls writes a value
    // outside them back clamped.
    int FMin;
    int FMax;
    QSpinBox *P::*FControl;
    // Unlike the follow-up of a check box, this one also runs for each load of the window, so the
    // host receives the stored value even if the user changes nothing.
    void (P::*FAlso)(int) = nullptr;
};

// A text field that stores a setting when the user leaves it.
struct TEdit
{
    TsTabSheet *P::*FTab;
    const char *FGroup;
    const char *FName;
    const char *FCaption;
    QString S::*FSetting;
    // 0 leaves the field at Qt's own length limit.
    int FMaxLength;
    // Strips blanks at both ends before storing; the text in the field itself stays as typed.
    bool FTrimmed;
    TsEdit *P::*FControl;
    void (P::*FAlso)() = nullptr;
};

// A list of numbers whose chosen one is stored as a setting.
struct TNumberList
{
    const char *FName;
    const char *FCaption;
    int S::*FSetting;
    // The entries must be whole numbers, because the chosen text goes through toInt() into the
    // setting.
    const char *FItems[4];
    // Shown when the stored number is not in the list. It has to be one of FItems, otherwise the
    // box would show no choice at all.
    const char *FFallback;
    TsComboBox *P::*FControl;
};

// A communication setting of the barcode scanner: the chosen text is stored.
struct TScanner
{
    const char *FName;
    const char *FCaption;
    QString S::*FSetting;
    // The texts are stored and looked up again literally. Rewording an entry leaves users who
    // stored the old text without a selection, and the scanner then cannot be enabled. The list's
    // backing array lives as long as the static table it is initialized in.
    std::initializer_list<const char *> FItems;
    TsComboBox *P::*FControl;
};

// The order of the rows is the order of the boxes within a group. A new row needs no further code
// for creating, loading and storing its box, only the two members it points to.
const TCheck Checks[] = {
    {&P::tsConnection, "Connection", "cbAutoConnect", "Auto-connect on startup", &S::FAutoConnect, &P::cbAutoConnect},
    {&P::tsConnection, "Connection", "cbOldNikonSDK",
     "Use old Nikon SDK (for old versions of Windows).  D40, D60, D80, D200 only.", &S::FUseOldNikonSDK,
     &P::cbOldNikonSDK},
    {&P::tsConnection, "Connection", "cbProfilesBodySave", "Profiles Save and Restore body settings",
     &S::FProfilesAdjustBodySettings, &P::cbProfilesBodySave},
    {&P::tsBrowser, "Thumbnail Creation", "cbImageBrowserHiQuality",
     "Create high quality thumbnails when scanning folders", &S::FImageBrowserHiQuality, &P::cbImageBrowserHiQuality,
     &P::ImageBrowserHiQualityClicked},
    {&P::tsBrowser, "Thumbnail Creation", "cbInternalBrowserForceHiqhQual", "Create high quality thumbnail on capture",
     &S::FImageBrowserForceCapturedImageHighQuality, &P::cbInternalBrowserForceHiqhQual},
    {&P::tsBrowser, "Auto Live View - Image Browser Toggle", "cbBrowserAutoToggle",
     "Enable - Browser is toggled after non-workflow live view capture", &S::FLVIBAutoToggle, &P::cbBrowserAutoToggle},
    {&P::tsBrowser, "Auto Live View - Image Browser Toggle", "cbBrowserAutoToggleReturn", "Return to live view after",
     &S::FLVIBAutoToggleReturn, &P::cbBrowserAutoToggleReturn},
    {&P::tsLiveView, "Sensor thermal countdown timer", "cbLVThermalCountdownRestart",
     "Restart live view after countdown timer shutdown", &S::FLVThermalCountdownRestart,
     &P::cbLVThermalCountdownRestart},
    {&P::tsLiveView, "Layers", "cbLiveViewAutoShowLayers", "Show Layers tab when launching live view.",
     &S::FLVAutoShowLayers, &P::cbLiveViewAutoShowLayers},
    {&P::tsStacking, "Stacking", "cbFSUseStackShot", "Use Stackshot", &S::FFSUseStackshot, &P::cbFSUseStackShot,
     &P::FSUseStackShotClicked},
    {&P::tsMisc, "Other", "cbExposureMeterIndicatorReverse", "Always reverse exposure meter",
     &S::FExposureMeterIndicatorReverse, &P::cbExposureMeterIndicatorReverse, &P::ExposureMeterReverseClicked},
    {&P::tsMisc, "Export Script", "cbExport",
     "Auto-launch script after image capture.  Enter path (ex. /home/me/bin/import.sh)", &S::FExportEnabled,
     &P::cbExport},
    {&P::tsMisc, "File Mirroring", "cbMirror", "Enable", &S::FMirrorEnabled, &P::cbMirror, &P::MirrorClicked},
    {&P::tsBatch, "Batch", "cbBatchMoveFocus", "Move focus to activate button after BID entry or serial scan",
     &S::FBatchMoveFocus, &P::cbBatchMoveFocus},
    {&P::tsBatch, "Batch", "cbBatchDisableQuery", "Disable database query", &S::FBatchDisableQuery,
     &P::cbBatchDisableQuery},
    {&P::tsImageEditor, "External Image Editor", "cbImageEditorAssociated", "Use app associated with file extension",
     &S::FImageEditorUseAssociated, &P::cbImageEditorAssociated, &P::ImageEditorAssociatedClicked},
};

// BuildControls works through this table before Checks, so in a group that both use, the number
// fields stand above the boxes. Example for the limits: a stored thread count of 12 is shown and
// written back as 8.
const TSpin Spins[] = {
    {&P::tsConnection, "Connection", "spnMiscConnectionTimeout", "Connection attempt timeout (seconds)",
     &S::FConnectionWait, 5, 120, &P::spnMiscConnectionTimeout},
    {&P::tsBrowser, "Image Display", "spnBrowserHighQualityDelay", "High-Quality Image Loading Delay (ms)",
     &S::FImageBrowserHighQualityDelay, 10, 2000, &P::spnBrowserHighQualityDelay,
     &P::BrowserHighQualityDelayChanged},
    {&P::tsBrowser, "Thumbnail Creation", "spnBrowserThreads", "Thumbnail creation threads",
     &S::FImageBrowserThreads, 1, 8, &P::spnBrowserThreads, &P::BrowserThreadsChanged},
    {&P::tsBrowser, "Auto Live View - Image Browser Toggle", "seBrowserAutoToggleReturnSecs", "seconds.",
     &S::FLVIBAutoToggleSecs, 3, 59, &P::seBrowserAutoToggleReturnSecs, &P::BrowserAutoToggleSecsChanged},
    {&P::tsLiveView, "Timing", "spnLVTiming", "Base live view enable/disable delay (ms)",
     &S::FFocusStackLVTogglePadding, 1000, 10000, &P::spnLVTiming},
    {&P::tsLiveView, "Timing", "spnLVFocusPadding", "Additional live view enabling delay (ms)",
     &S::FFocusStackLVFocusPadding, 50, 2000, &P::spnLVFocusPadding},
    {&P::tsLiveView, "Sensor thermal countdown timer", "spnLVThermalRestartDelay", "Restart delay (sec)",
     &S::FLVThermalCountdownRestartDelay, 5, 600, &P::spnLVThermalRestartDelay},
    {&P::tsStacking, "Stacking", "seStackingFocusMotorHysteresis", "Focus motor hysteresis (step)",
     &S::FStackingFocusMotorHysteresis, 0, 200, &P::seStackingFocusMotorHysteresis},
    // Up to the settings' own default of six digits: showing the window must not shorten
    // every name that follows.
    {&P::tsMisc, "Other", "spnMCTCounterLeadingZeros", "Main Counter:  minimum @MCT length",
     &S::FMCTCounterLeadingZeroes, 1, 6, &P::spnMCTCounterLeadingZeros, &P::MCTCounterChanged},
    {&P::tsBatch, "Batch", "spnBatchCounterLeadingZeros", "Batch Counter:  minimum @BIDCTR length",
     &S::FBatchIDCounterLeadingZeroes, 1, 5, &P::spnBatchCounterLeadingZeros, &P::BatchCounterChanged},
};

// The two metadata defaults are limited in length and kept as typed; the command lines have no
// limit of their own and are trimmed. The three command lines share one follow-up, since the host
// takes the editor settings together.
const TEdit Edits[] = {
    {&P::tsMetadata, "Defaults", "edtMiscCredit", "Credit", &S::FCommonMetadataDefaultCredit, 32, false,
     &P::edtMiscCredit},
    {&P::tsMetadata, "Defaults", "edtMiscCopyright", "Copyright", &S::FCommonMetadataDefaultCopyright, 128, false,
     &P::edtMiscCopyright},
    {&P::tsImageEditor, "External Image Editor", "edtImageEditorJPGCommandLine", ".JPG Command Line",
     &S::FImageEditorJPGAppCommandLine, 0, true, &P::edtImageEditorJPGCommandLine, &P::ImageEditorChanged},
    {&P::tsImageEditor, "External Image Editor", "edtImageEditorCR2CommandLine", ".CR2 Command Line",
     &S::FImageEditorCR2AppCommandLine, 0, true, &P::edtImageEditorCR2CommandLine, &P::ImageEditorChanged},
    {&P::tsImageEditor, "External Image Editor", "edtImageEditorNEFCommandLine", ".NEF Command Line",
     &S::FImageEditorNEFAppCommandLine, 0, true, &P::edtImageEditorNEFCommandLine, &P::ImageEditorChanged},
};

// Both lists go into one group on the Connection tab. A choice is only stored here; the host is
// asked to apply the timing when the window closes.
const TNumberList NumberLists[] = {
    {"cbMiscThreadDelay", "Wait this long before processing the next camera command (ms)", &S::FThreadDelayMs,
     {"5", "10", "20", "50"}, "20", &P::cbMiscThreadDelay},
    {"cbMiscBodyPollingHz", "Body event polling frequency (Hz)", &S::FBodyPollHz, {"1", "2", "5", "10"}, "5",
     &P::cbMiscBodyPollingHz},
};

// The port row has no entries because the ports are read from the system at each show, see
// FillScannerLists. Each row needs a selection before the scanner can be switched on.
const TScanner ScannerLists[] = {
    {"cbScannerPort", "Port", &S::FBarcodeScannerPort, {}, &P::cbScannerPort},
    {"cbScannerBaud", "Baud", &S::FBarcodeScannerBaud,
     {"110",    "300",    "600",    "1200",   "2400",   "4800",   "9600",    "14400",   "19200",   "38400",
      "56000",  "57600",  "115200", "128000", "153600", "230400", "250000",  "256000",  "460800",  "500000",
      "512000", "600000", "750000", "921600", "1000000", "1500000", "2000000", "3000000"},
     &P::cbScannerBaud},
    {"cbScannerDataBits", "Data Bits", &S::FBarcodeScannerDataBits, {"5", "6", "7", "8"}, &P::cbScannerDataBits},
    {"cbScannerParity", "Parity", &S::FBarcodeScannerParity, {"None", "Odd", "Even", "Mark", "Space"},
     &P::cbScannerParity},
    {"cbScannerStopBits", "Stop BIts", &S::FBarcodeScannerStopBits, {"1", "1.5", "2"}, &P::cbScannerStopBits},
    {"cbScannerFlow", "Flow Control", &S::FBarcodeScannerFlow, {"Hardware", "Software", "None", "Custom"},
     &P::cbScannerFlow},
};

// The release cable models in the order of their buttons.
const struct
{
    TsRadioButton *P::*FButton;
    const char *FName;
    const char *FCaption;
    // The number that is stored, which is not the button's position: the second button stores 2
    // and the third stores 1.
    int FModel;
} DSUSBModels[] = {
    {&P::rbDSUSB1, "rbDSUSB1", "DSUSB 1", 0},
    {&P::rbDSUSB2, "rbDSUSB2", "DSUSB 2", 2},
    {&P::rbDSUSBIR1, "rbDSUSBIR1", "DSUSB-IR1", 1},
};

// The text is shown as it stands and never used as a format string, so the percent signs need no
// escaping.
const char *const ImageEditorExamples =
    "Command Line Examples:\n"
    "GIMP:  gimp \"%fullimagepath\"\n"
    "darktable:  darktable \"%fullimagepath\"\n"
    "RawTherapee:  rawtherapee \"%fullimagepath\"\n"
    "digiKam showFoto:  showfoto \"%fullimagepath\"";

// Returns the widget in its own type, so that creating, naming and assigning it fit into one
// expression.
template <class T> T *Named(T *AWidget, const char *AName)
{
    AWidget->setObjectName(QLatin1String(AName));
    return AWidget;
}

// Adds a tab at the end, so the order of the calls is the order of the tabs.
TsTabSheet *AddTab(QTabWidget *ATabs, const char *AName, const char *ACaption)
{
    auto *sheet = Named(new TsTabSheet(ATabs), AName);
    // The layout installs itself on the sheet. Group and the end of BuildControls cast the sheet's
    // layout to QVBoxLayout and rely on this line.
    new QVBoxLayout(sheet);
    ATabs->addTab(sheet, QString::fromLatin1(ACaption));
    return sheet;
}

// Reads the bytes as Latin-1. The captions in the tables should stay plain ASCII, since a UTF-8
// character of two bytes would turn into two wrong ones.
QString Text(const char *AText)
{
    return QString::fromLatin1(AText);
}

} // namespace

// Keeps a reference to AHost, which must therefore outlive the form. The controls exist after
// this, but they hold no stored values until the window is shown.
TfrmPreferences::TfrmPreferences(brxTPreferencesHost &AHost, QWidget *AOwner) : brxTForm(AOwner), FHost(AHost)
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    BuildControls();
}

// Asks the host on each call instead of keeping a reference, so the lambdas that outlive
// BuildControls use whatever the host returns at that moment.
TSettings &TfrmPreferences::Settings()
{
    return FHost.HostSettings();
}

// Returns the form layout of a group box and creates the box on the first call for its caption.
// That first call also fixes the position of the box on the tab, so the order of the loops in
// BuildControls decides how the groups are arranged.
QFormLayout *TfrmPreferences::Group(TsTabSheet *ATab, const char *ACaption)
{
    // The tab's name is part of the key, as in "tsBrowser.Thumbnail Cache", so that equal captions
    // on two tabs remain two groups.
    const QString key = ATab->objectName() + QLatin1Char('.') + QLatin1String(ACaption);
    // value() gives a null pointer for an unknown key, which leads on to creating the group.
    if (QFormLayout *layout = FGroups.value(key))
        return layout;
    auto *group = new TsGroupBox(Text(ACaption), ATab);
    auto *layout = new QFormLayout(group);
    static_cast<QVBoxLayout *>(ATab->layout())->addWidget(group);
    FGroups.insert(key, layout);
    return layout;
}

// Puts two rows of a form on one line, as box, field and the field's caption. Both widgets must
// already be rows of AGroup, so it can only be called after the loops that add them.
void TfrmPreferences::JoinSentence(QFormLayout *AGroup, QWidget *ABeginning, QWidget *AField)
{
    // The field's caption ends the sentence that ABeginning starts.
    QWidget *ending = AGroup->labelForField(AField);
    // The caption had to be looked up before this loop, because the form forgets which label
    // belongs to a field once its row is taken out.
    for (QWidget *part : {ABeginning, AField}) {
        // takeRow removes the row but keeps its widgets alive. What it returns are the layout
        // items around them, which now belong to the caller; deleting them leaves the box, the
        // field and the label intact. A row without a label has a null labelItem, which delete
        // accepts.
        const QFormLayout::TakeRowResult row = AGroup->takeRow(part);
        delete row.labelItem;
        delete row.fieldItem;
    }
    auto *sentence = new QHBoxLayout;
    sentence->addWidget(ABeginning);
    sentence->addWidget(AField);
    // A field that was added without a label has no ending, and the line then closes with the
    // field.
    if (ending)
        sentence->addWidget(ending);
    sentence->addStretch(1);
    // Adding the line to the form puts it at the end of the group, below the rows that stayed.
    AGroup->addRow(sentence);
}

// Creates all tabs and controls and connects them; it runs once. The tabs come first because the
// table rows refer to them, then the tables, then the controls that fit no table. Those later
// parts may join groups and use control members that the table loops have set up.
void TfrmPreferences::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    pcPreferences = Named(new QTabWidget(this), "pcPreferences");
    layout->addWidget(pcPreferences);
    tsConnection = AddTab(pcPreferences, "tsConnection", "Connection");
    tsBrowser = AddTab(pcPreferences, "tsBrowser", "Browser");
    tsLiveView = AddTab(pcPreferences, "tsLiveView", "Live View");
    tsMetadata = AddTab(pcPreferences, "tsMetadata", "Metadata");
    tsStacking = AddTab(pcPreferences, "tsStacking", "Stacking");
    tsMisc = AddTab(pcPreferences, "tsMisc", "Misc");
    tsScanner = AddTab(pcPreferences, "tsScanner", "Scanner");
    tsBatch = AddTab(pcPreferences, "tsBatch", "Batch");
    tsImageEditor = AddTab(pcPreferences, "tsImageEditor", "Image Editor");

    // Connection: the camera thread's timing first.
    for (const TNumberList &row : NumberLists) {
        // Being the first group requested for this tab, it ends up above the "Connection" group
        // that the next loop creates.
        QFormLayout *group = Group(tsConnection, "Body Communication Thread Timing");
        auto *combo = Named(new TsComboBox(group->parentWidget()), row.FName);
        for (const char *item : row.FItems)
            combo->addItem(Text(item));
        auto *label = new TsLabel(Text(row.FCaption), group->parentWidget());
        label->setBuddy(combo);
        group->addRow(label, combo);
        this->*row.FControl = combo;
        // activated is sent for a choice by the user only, so the setCurrentIndex in LoadControls
        // does not write to the settings.
        connect(combo, &QComboBox::activated, this,
                [this, combo, setting = row.FSetting] { Settings().*setting = combo->currentText().toInt(); });
    }

    for (const TSpin &row : Spins) {
        QFormLayout *group = Group(this->*row.FTab, row.FGroup);
        auto *spin = Named(new QSpinBox(group->parentWidget()), row.FName);
        // The range is set before the signal is connected. A new spin box holds 0, so a range of 5
        // to 120 moves it to 5 and reports a change, which would otherwise overwrite the stored
        // setting.
        spin->setRange(row.FMin, row.FMax);
        auto *label = new TsLabel(Text(row.FCaption), group->parentWidget());
        label->setBuddy(spin);
        group->addRow(label, spin);
        this->*row.FControl = spin;
        // The row is captured by value, as a copy of its pointers and limits. valueChanged is also
        // sent when code sets the value, which is why LoadControls blocks it.
        connect(spin, &QSpinBox::valueChanged, this, [this, row](int AValue) {
            Settings().*row.FSetting = AValue;
            if (row.FAlso)
                (this->*row.FAlso)(AValue);
        });
    }

    for (const TCheck &row : Checks) {
        QFormLayout *group = Group(this->*row.FTab, row.FGroup);
        auto *box = Named(new TsCheckBox(Text(row.FCaption), group->parentWidget()), row.FName);
        group->addRow(box);
        this->*row.FControl = box;
        // clicked is not sent by setChecked, so loading the stored state neither stores it again
        // nor starts the follow-up.
        connect(box, &QCheckBox::clicked, this, [this, row](bool AChecked) {
            Settings().*row.FSetting = AChecked;
            if (row.FAlso)
                (this->*row.FAlso)(AChecked);
        });
    }

    // "Return to live view after [n] seconds." reads as one sentence, on one line.
    JoinSentence(Group(tsBrowser, "Auto Live View - Image Browser Toggle"), cbBrowserAutoToggleReturn,
                 seBrowserAutoToggleReturnSecs);

    for (const TEdit &row : Edits) {
        QFormLayout *group = Group(this->*row.FTab, row.FGroup);
        auto *edit = Named(new TsEdit(group->parentWidget()), row.FName);
        // A limit of 0 must not reach setMaxLength, where it would keep the field empty.
        if (row.FMaxLength > 0)
            edit->setMaxLength(row.FMaxLength);
        auto *label = new TsLabel(Text(row.FCaption), group->parentWidget());
        label->setBuddy(edit);
        group->addRow(label, edit);
        this->*row.FControl = edit;
        // editingFinished comes when the user presses Return or leaves the field, not with each
        // key, and setText does not send it. The host is thus not called for half-typed command
        // lines.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, row] {
            Settings().*row.FSetting = row.FTrimmed ? edit->text().trimmed() : edit->text();
            if (row.FAlso)
                (this->*row.FAlso)();
        });
    }
    // The two fields exist only after the loop over Edits has filled their members.
    const QString metadataHint = Text("This will be automatically stored in your captured image metadata.");
    edtMiscCredit->setToolTip(metadataHint);
    edtMiscCopyright->setToolTip(metadataHint);

    // Connection: the one box that a profile keeps rather than the settings.
    cbMiscEnableLiveViewAfterConnect =
        Named(new TsCheckBox(Text("Enable live view after connect"), tsConnection), "cbMiscEnableLiveViewAfterConnect");
    // The group already exists from the tables, so the box is added below their rows. Adding it
    // also moves it from the tab to the group box as its parent.
    Group(tsConnection, "Connection")->addRow(cbMiscEnableLiveViewAfterConnect);
    connect(cbMiscEnableLiveViewAfterConnect, &QCheckBox::clicked, this, [](bool AChecked) {
        // Without a profile the click is not stored anywhere. The key must stay the same as the
        // one LoadControls reads.
        if (brxTDBProfile *profiles = brxDBProfile())
            profiles->SetKeyValBool(QStringLiteral("LV.cbMiscEnableLiveViewAfterConnect"), AChecked);
    });

    // Browser: the thumbnail cache.
    QFormLayout *cache = Group(tsBrowser, "Thumbnail Cache");
    lblBrowserCacheLocation = Named(new TsLabel(cache->parentWidget()), "lblBrowserCacheLocation");
    lblBrowserCacheLocation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cache->addRow(lblBrowserCacheLocation);
    auto *cacheButtons = new QHBoxLayout;
    btnBrowserLocation = Named(new TsButton(Text("Location..."), cache->parentWidget()), "btnBrowserLocation");
    btnBrowserValidateCache = Named(new TsButton(Text("Validate..."), cache->parentWidget()), "btnBrowserValidateCache");
    btnBrowserValidateCancel = Named(new TsButton(Text("Cancel"), cache->parentWidget()), "btnBrowserValidateCancel");
    btnBrowserReset = Named(new TsButton(Text("Reset..."), cache->parentWidget()), "btnBrowserReset");
    for (TsButton *button : {btnBrowserLocation, btnBrowserValidateCache, btnBrowserValidateCancel, btnBrowserReset})
        cacheButtons->addWidget(button);
    cache->addRow(cacheButtons);
    gaBrowserValidate = Named(new QProgressBar(cache->parentWidget()), "gaBrowserValidate");
    // ValidationProgress supplies whole percentages, hence 0 to 100 instead of the number of
    // images.
    gaBrowserValidate->setRange(0, 100);
    cache->addRow(gaBrowserValidate);
    // The bar and the Cancel button stay hidden until ValidationProgress reports for the first
    // time.
    btnBrowserValidateCancel->setVisible(false);
    gaBrowserValidate->setVisible(false);
    connect(btnBrowserLocation, &QPushButton::clicked, this, &TfrmPreferences::btnBrowserLocationClick);
    connect(btnBrowserValidateCache, &QPushButton::clicked, this, &TfrmPreferences::btnBrowserValidateCacheClick);
    connect(btnBrowserValidateCancel, &QPushButton::clicked, this,
            [this] { FHost.CancelThumbnailCacheValidation(); });
    connect(btnBrowserReset, &QPushButton::clicked, this, &TfrmPreferences::btnBrowserResetClick);

    // Live View: panning speed and the GPU switch, which applies at the next start.
    QFormLayout *panning = Group(tsLiveView, "Panning");
    tbLVPanSpeed = Named(new QSlider(Qt::Horizontal, panning->parentWidget()), "tbLVPanSpeed");
    // As with the number fields, the range comes before the connection: it moves the slider from 0
    // to 10, and that must not be stored as the user's speed.
    tbLVPanSpeed->setRange(10, 100);
    auto *panLabel = new TsLabel(Text("Key Pan Rate"), panning->parentWidget());
    panLabel->setBuddy(tbLVPanSpeed);
    panning->addRow(panLabel, tbLVPanSpeed);
    connect(tbLVPanSpeed, &QSlider::valueChanged, this, [this](int AValue) { Settings().FLVKeyPanSpeed = AValue; });
    QFormLayout *display = Group(tsLiveView, "Display");
    // Not connected to anything: the box is compared with the setting and stored in FormClose,
    // which needs the old value to see whether a restart is due.
    cbLiveViewUseGL = Named(new TsCheckBox(Text("Use GPU"), display->parentWidget()), "cbLiveViewUseGL");
    display->addRow(cbLiveViewUseGL);
    display->addRow(new TsLabel(Text("Changing this needs a restart. The motion trigger does not work with GPU live "
                                     "view."),
                                display->parentWidget()));

    // Stacking: the focus-stacking program.
    QFormLayout *stacking = Group(tsStacking, "Stacking");
    auto *zerene = new QHBoxLayout;
    txtZereneStackerPath = Named(new TsEdit(stacking->parentWidget()), "txtZereneStackerPath");
    txtZereneStackerPath->setMaxLength(255);
    btnZereneStackerPath = Named(new TsButton(Text("..."), stacking->parentWidget()), "btnZereneStackerPath");
    zerene->addWidget(txtZereneStackerPath, 1);
    zerene->addWidget(btnZereneStackerPath);
    // The tables have already filled this group, so the path and its caption are inserted at rows
    // 0 and 1 to stand above those controls.
    stacking->insertRow(0, new TsLabel(Text("Zerene Stacker Path (ex. /opt/ZereneStacker/ZereneStacker)"),
                                       stacking->parentWidget()));
    stacking->insertRow(1, zerene);
    connect(btnZereneStackerPath, &QPushButton::clicked, this, &TfrmPreferences::ChooseZereneStacker);

    // Misc: the release cable model, the export script and the mirror folder.
    QFormLayout *dsusb = Group(tsMisc, "DSUSB");
    for (const auto &model : DSUSBModels) {
        auto *button = Named(new TsRadioButton(Text(model.FCaption), dsusb->parentWidget()), model.FName);
        dsusb->addRow(button);
        this->*model.FButton = button;
        // The buttons share one parent, so Qt lets only one of them be checked. One slot serves
        // them all and looks for the checked one.
        connect(button, &QRadioButton::clicked, this, &TfrmPreferences::DSUSBClicked);
    }
    // This is the group of the table's cbExport box, so the path lands directly below the box that
    // switches the script on.
    QFormLayout *batchFile = Group(tsMisc, "Export Script");
    auto *export_ = new QHBoxLayout;
    edtExport = Named(new TsEdit(batchFile->parentWidget()), "edtExport");
    btnBatchBrowse = Named(new TsButton(Text("Browse..."), batchFile->parentWidget()), "btnBatchBrowse");
    export_->addWidget(edtExport, 1);
    export_->addWidget(btnBatchBrowse);
    batchFile->addRow(export_);
    // Stores with each change of the text, typed or set by code. LoadControls therefore blocks the
    // signal while it fills the field.
    connect(edtExport, &QLineEdit::textChanged, this,
            [this](const QString &AText) { Settings().FExportPath = AText.trimmed(); });
    connect(btnBatchBrowse, &QPushButton::clicked, this, &TfrmPreferences::ChooseExportScript);
    QFormLayout *mirroring = Group(tsMisc, "File Mirroring");
    auto *mirror = new QHBoxLayout;
    lblMirrorPath = Named(new TsLabel(Text("Path (ex. /media/backup/images)"), mirroring->parentWidget()), "lblMirrorPath");
    edtMirrorPath = Named(new TsEdit(mirroring->parentWidget()), "edtMirrorPath");
    edtMirrorPath->setMaxLength(255);
    btnMirrorPath = Named(new TsButton(Text("..."), mirroring->parentWidget()), "btnMirrorPath");
    mirror->addWidget(edtMirrorPath, 1);
    mirror->addWidget(btnMirrorPath);
    lblMirrorPath->setBuddy(edtMirrorPath);
    mirroring->addRow(lblMirrorPath, mirror);
    // The returned result is not needed here. The call stores a folder that exists and warns about
    // one that does not; closeEvent repeats the check and acts on the result.
    connect(edtMirrorPath, &QLineEdit::editingFinished, this, [this] { MirrorPathValid(); });
    connect(btnMirrorPath, &QPushButton::clicked, this, &TfrmPreferences::ChooseMirrorFolder);

    // Scanner: the serial communication settings of the barcode scanner and its log.
    QFormLayout *scanner = Group(tsScanner, "Scanner");
    cbScannerEnabled = Named(new TsCheckBox(Text("Enable"), scanner->parentWidget()), "cbScannerEnabled");
    scanner->addRow(cbScannerEnabled);
    // The box has a slot of its own instead of a row in Checks, because switching on can be
    // refused.
    connect(cbScannerEnabled, &QCheckBox::clicked, this, &TfrmPreferences::cbScannerEnabledClick);
    for (const TScanner &row : ScannerLists) {
        auto *combo = Named(new TsComboBox(scanner->parentWidget()), row.FName);
        for (const char *item : row.FItems)
            combo->addItem(Text(item));
        auto *label = new TsLabel(Text(row.FCaption), scanner->parentWidget());
        label->setBuddy(combo);
        scanner->addRow(label, combo);
        this->*row.FControl = combo;
        // Only stores the text. The lists are disabled while the scanner is on, so a change takes
        // effect when it is next switched on.
        connect(combo, &QComboBox::activated, this,
                [this, combo, setting = row.FSetting] { Settings().*setting = combo->currentText(); });
    }
    memScannerLog = Named(new QPlainTextEdit(scanner->parentWidget()), "memScannerLog");
    memScannerLog->setReadOnly(true);
    scanner->addRow(new TsLabel(Text("Log"), scanner->parentWidget()));
    scanner->addRow(memScannerLog);
    btnScannerLogClear = Named(new TsButton(Text("Clear"), scanner->parentWidget()), "btnScannerLogClear");
    scanner->addRow(btnScannerLogClear);
    connect(btnScannerLogClear, &QPushButton::clicked, memScannerLog, &QPlainTextEdit::clear);

    QFormLayout *editors = Group(tsImageEditor, "External Image Editor");
    memImageEditor = Named(new QPlainTextEdit(Text(ImageEditorExamples), editors->parentWidget()), "memImageEditor");
    memImageEditor->setReadOnly(true);
    editors->addRow(memImageEditor);

    // The stretch pushes the groups to the top of each tab. It has to come after the last new
    // group, since Group appends and a later box would land below the empty space.
    for (TsTabSheet *tab : {tsConnection, tsBrowser, tsLiveView, tsMetadata, tsStacking, tsMisc, tsScanner, tsBatch,
                            tsImageEditor})
        static_cast<QVBoxLayout *>(tab->layout())->addStretch(1);

    btnClose = Named(new TsButton(Text("Close"), this), "btnClose");
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    connect(btnClose, &QPushButton::clicked, this, &TfrmPreferences::btnCloseClick);
}

// Reloads the controls for a show that the program causes. A spontaneous one comes from the window
// system, for instance when a minimized window is restored; reloading then would throw the user
// back to the first tab.
void TfrmPreferences::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    if (!AEvent->spontaneous())
        FormShow();
}

// Prepares the window for each opening. The scanner lists must be filled and selected before
// cbScannerEnabledClick, which refuses to enable the scanner if a list has no selection.
void TfrmPreferences::FormShow()
{
    FRestart = false;
    LoadPlacement();
    pcPreferences->setCurrentIndex(0);
    FillScannerLists();
    cbScannerEnabled->setChecked(Settings().FBarcodeScannerEnabled);
    // setChecked does not send clicked, so the slot is called directly. It applies the stored
    // state through the host and enables or disables the lists.
    cbScannerEnabledClick();
    LoadControls();
}

// Takes effect only once the window is shown, because FormShow goes back to the first tab.
void TfrmPreferences::ShowBrowserTab()
{
    pcPreferences->setCurrentWidget(tsBrowser);
}

// Reads the serial ports anew, so a device plugged in since the last opening appears, and selects
// the stored text in each list. A stored text that is not found gives index -1, that is no
// selection.
void TfrmPreferences::FillScannerLists()
{
    QStringList ports;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        ports << port.portName();
    ports.sort();
    {
        // Clearing and refilling moves the current index; blocking keeps listeners from seeing
        // these intermediate states.
        const QSignalBlocker blocker(cbScannerPort);
        cbScannerPort->clear();
        cbScannerPort->addItems(ports);
    }
    TSettings &settings = Settings();
    // A stored port is looked up even if it is absent: with "ttyUSB0" stored and only "ttyS0"
    // present nothing is selected, and the setting keeps "ttyUSB0" for when the device returns.
    if (!settings.FBarcodeScannerPort.isEmpty() || ports.isEmpty()) {
        cbScannerPort->setCurrentIndex(cbScannerPort->findText(settings.FBarcodeScannerPort, Qt::MatchExactly));
    } else {
        // Nothing is stored yet but ports exist, so the first one is selected and stored. Index 0
        // and ports.first() are the same entry, as the box was filled from this list.
        cbScannerPort->setCurrentIndex(0);
        settings.FBarcodeScannerPort = ports.first();
    }
    for (const TScanner &row : ScannerLists) {
        // The port has been handled above with its own rule for an empty setting.
        if (row.FControl == &P::cbScannerPort)
            continue;
        TsComboBox *combo = this->*row.FControl;
        combo->setCurrentIndex(combo->findText(settings.*row.FSetting, Qt::MatchExactly));
    }
}

// Copies the settings into the controls without causing the effects of a user's change. Number
// fields and the pan slider also work backwards: the setting receives the value that the control
// accepted.
void TfrmPreferences::LoadControls()
{
    TSettings &settings = Settings();
    for (const TNumberList &row : NumberLists) {
        TsComboBox *combo = this->*row.FControl;
        int index = combo->findText(QString::number(settings.*row.FSetting), Qt::MatchExactly);
        // With 15 stored as the thread delay the box shows 20. The setting itself stays at 15
        // until the user picks an entry.
        if (index < 0)
            index = combo->findText(Text(row.FFallback), Qt::MatchExactly);
        combo->setCurrentIndex(index);
    }
    for (const TCheck &row : Checks)
        (this->*row.FControl)->setChecked(settings.*row.FSetting);
    // A stored value outside a field's range is written back clamped to it.
    for (const TSpin &row : Spins) {
        QSpinBox *spin = this->*row.FControl;
        {
            // Without the blocker the handler would run only if the value differs from the one
            // shown. Blocking it and calling the follow-up below makes it run exactly once for
            // each load.
            const QSignalBlocker blocker(spin);
            spin->setValue(settings.*row.FSetting);
        }
        // Example: a connection timeout of 300 is cut to 120 by the field, and 120 is stored.
        settings.*row.FSetting = spin->value();
        if (row.FAlso)
            (this->*row.FAlso)(spin->value());
    }
    {
        const QSignalBlocker blocker(tbLVPanSpeed);
        tbLVPanSpeed->setValue(settings.FLVKeyPanSpeed);
    }
    // The slider's range applies here too, so a stored speed of 5 becomes 10.
    settings.FLVKeyPanSpeed = tbLVPanSpeed->value();
    for (const TEdit &row : Edits)
        (this->*row.FControl)->setText(settings.*row.FSetting);
    cbLiveViewUseGL->setChecked(settings.FUseLiveViewGL);
    txtZereneStackerPath->setText(settings.FFocusStackZSPath);
    for (const auto &model : DSUSBModels)
        (this->*model.FButton)->setChecked(settings.FTriggerDSUSBModel == model.FModel);
    {
        // The handler of this field stores on any change of text, so it must not run while the
        // field is being loaded.
        const QSignalBlocker blocker(edtExport);
        edtExport->setText(settings.FExportPath);
    }
    edtMirrorPath->setText(settings.FPathMirrorFolder);
    // Called directly because setChecked in the loop above sends no clicked, and the path controls
    // must match the box from the start.
    MirrorClicked(settings.FMirrorEnabled);
    brxTDBProfile *profiles = brxDBProfile();
    // With no profile, or with no value stored in it, the box is shown unticked.
    cbMiscEnableLiveViewAfterConnect->setChecked(
        profiles && profiles->GetKeyValBool(QStringLiteral("LV.cbMiscEnableLiveViewAfterConnect"), false));
    lblBrowserCacheLocation->setText(settings.FPathData + QStringLiteral("brxRepository.fdb"));
    // Decided anew at each load, since the host's answer may differ from one opening to the next.
    cbOldNikonSDK->setVisible(FHost.CameraManufacturer() == 0);
}

// An enabled mirror with a folder that cannot be found keeps the window open. FormClose runs only
// after this check, so a refused close saves and applies nothing.
void TfrmPreferences::closeEvent(QCloseEvent *AEvent)
{
    if (!MirrorPathValid()) {
        AEvent->ignore();
        return;
    }
    FormClose();
    brxTForm::closeEvent(AEvent);
}

void TfrmPreferences::btnCloseClick()
{
    // Goes through closeEvent, so the button is held up by a missing mirror folder just like the
    // window's own close command.
    close();
}

void TfrmPreferences::FormClose()
{
    SavePlacement();
    TSettings &settings = Settings();
    // The thread delay and polling rate were only stored when chosen; this is where the host is
    // asked to apply them.
    FHost.ApplyCameraTiming();
    // The comparison must come before the next line, which overwrites the old setting. Ticking and
    // unticking the box again leaves both equal and causes no restart.
    FRestart = cbLiveViewUseGL->isChecked() != settings.FUseLiveViewGL;
    settings.FUseLiveViewGL = cbLiveViewUseGL->isChecked();
    if (FRestart)
        FHost.RequestRestart();
}

// Returns whether the window may close as far as mirroring is concerned, and stores the folder if
// it exists. On failure it shows a warning and leaves the previously stored folder unchanged.
bool TfrmPreferences::MirrorPathValid()
{
    // With mirroring off the path does not matter; it is neither checked nor stored.
    if (!cbMirror->isChecked())
        return true;
    const QString path = edtMirrorPath->text().trimmed();
    // The empty text is tested separately, so that it always counts as missing. isDir() is false
    // both for a path that does not exist and for a file.
    if (!path.isEmpty() && QFileInfo(path).isDir()) {
        Settings().FPathMirrorFolder = path;
        return true;
    }
    DlgShowMessage({TranslateText("Warning"), TranslateText("Unable to find mirror path"), path}, DlgCallerRect(this));
    return false;
}

// Switches the scanner on or off according to the box, and also serves FormShow. One list without
// a selection is enough to refuse: the log says so, and the box and the setting go back to off.
void TfrmPreferences::cbScannerEnabledClick()
{
    TSettings &settings = Settings();
    for (const TScanner &row : ScannerLists) {
        if ((this->*row.FControl)->currentIndex() < 0) {
            memScannerLog->appendPlainText(TranslateText("Fill in the communication settings."));
            // Changing the box from code sends no clicked, so this does not call the slot again.
            cbScannerEnabled->setChecked(false);
            settings.FBarcodeScannerEnabled = false;
            EnableScannerSettings();
            return;
        }
    }
    settings.FBarcodeScannerEnabled = cbScannerEnabled->isChecked();
    FHost.SetBarcodeScanner(settings.FBarcodeScannerEnabled);
    EnableScannerSettings();
}

// Locks the communication settings while the scanner is on, so they can only be changed after
// switching it off.
void TfrmPreferences::EnableScannerSettings()
{
    for (const TScanner &row : ScannerLists)
        (this->*row.FControl)->setEnabled(!cbScannerEnabled->isChecked());
}

void TfrmPreferences::btnBrowserLocationClick()
{
    TSettings &settings = Settings();
    const std::optional<QString> folder =
        DlgSelectFolder(TranslateText("Select Thumbnail Cache Folder"), settings.FPathData);
    if (!folder)
        return;
    // The separator at the end matters, because the database file's name is appended directly to
    // FPathData.
    const QString chosen = AddTrailingBackslash(*folder);
    // Both sides take the same form first, so picking the current folder again does not close the
    // program merely over a trailing separator.
    if (chosen == AddTrailingBackslash(settings.FPathData))
        return;
    settings.FPathData = chosen;
    lblBrowserCacheLocation->setText(settings.FPathData + QStringLiteral("brxRepository.fdb"));
    DlgShowMessage({TranslateText("Thumbnail Cache"), TranslateText("Restarting app...")}, DlgCallerRect(this));
    FHost.CloseMainWindow();
}

void TfrmPreferences::btnBrowserValidateCacheClick()
{
    if (!DlgConfirm({TranslateText("Thumbnail Cache"),
                     TranslateText("Are you sure you would like to validate the thumbnail cache?"),
                     TranslateText("Validation will remove thumbnails from the cache if the source image is no longer "
                                   "present."),
                     TranslateText("Validation does not delete any source images."),
                     TranslateText("This may take several minutes.")},
                    DlgCallerRect(this)))
        return;
    // Resets the bar before the run starts, so that it does not first appear with the position of
    // an earlier run.
    gaBrowserValidate->setValue(0);
    FHost.ValidateThumbnailCache();
}

// Receives the progress of the validation. The first report reveals the bar and the Cancel button;
// the one with AIndex equal to AMax hides them again and announces the end.
void TfrmPreferences::ValidationProgress(int AIndex, int AMax)
{
    // isHidden() asks whether the bar itself was hidden. isVisible() would also be false whenever
    // another tab is in front.
    if (gaBrowserValidate->isHidden()) {
        gaBrowserValidate->setVisible(true);
        btnBrowserValidateCancel->setVisible(true);
    }
    // Dividing as double keeps the fraction: 1 of 3 gives 33, where whole numbers would give 0. An
    // empty cache has AMax 0 and counts as 100 instead of dividing by zero.
    const int position = AMax > 0 ? static_cast<int>(static_cast<double>(AIndex) / AMax * 100) : 100;
    if (gaBrowserValidate->value() != position)
        gaBrowserValidate->setValue(position);
    if (AIndex == AMax) {
        gaBrowserValidate->setVisible(false);
        btnBrowserValidateCancel->setVisible(false);
        DlgShowMessage({TranslateText("Thumbnail Cache"), TranslateText("Validation complete.")}, DlgCallerRect(this));
    }
}

void TfrmPreferences::btnBrowserResetClick()
{
    if (!DlgConfirm(
            {TranslateText("Reset Thumbnail Cache"),
             TranslateText("Resetting the cache will remove all thumbnails that have been generated by VantorixNikon "
                           "and return the brxRepository.fdb file to its original small size."),
             TranslateText("This will not remove any source or captured images. Only the thumbnails will be removed."),
             TranslateText("You would normally only reset the cache when your brxRepository.fdb file has grown too "
                           "large and is slowing down your system."),
             TranslateText("Note: You need to run VantorixNikon as Admin to be able to reset the thumbnail cache."),
             TranslateText("Are you sure you would like to reset the thumbnail cache?")},
            DlgCallerRect(this)))
        return;
    // Only leaves a request for the exit. It has to be set before the main window is told to
    // close.
    FHost.SetResetThumbnailCacheOnExit(true);
    FHost.CloseMainWindow();
}

// ---- what a change does besides storing -----------------------------------------------------

void TfrmPreferences::MCTCounterChanged(int)
{
    // The host takes both lengths in one call, so the unchanged one is passed along. The setting
    // already holds the new value, which is why the parameter is not needed.
    FHost.SetCounterLeadingZeroes(Settings().FMCTCounterLeadingZeroes, Settings().FBatchIDCounterLeadingZeroes);
    FHost.CalcTestPath();
}

void TfrmPreferences::BatchCounterChanged(int)
{
    // Sends the same pair as MCTCounterChanged but does not have the test path calculated again.
    FHost.SetCounterLeadingZeroes(Settings().FMCTCounterLeadingZeroes, Settings().FBatchIDCounterLeadingZeroes);
}

void TfrmPreferences::BrowserHighQualityDelayChanged(int AValue)
{
    // This and the next two follow-ups also run at each load, with the value already limited to
    // the field's range.
    FHost.SetBrowserHighQualityDelay(AValue);
}

void TfrmPreferences::BrowserThreadsChanged(int AValue)
{
    FHost.SetThumbnailThreads(AValue);
}

void TfrmPreferences::BrowserAutoToggleSecsChanged(int AValue)
{
    FHost.SetLVIBToggleSeconds(AValue);
}

void TfrmPreferences::ImageBrowserHiQualityClicked(bool AChecked)
{
    FHost.SetThumbnailQuality(AChecked ? 1 : 0);
}

void TfrmPreferences::FSUseStackShotClicked(bool)
{
    FHost.AdjustStackShot();
}

void TfrmPreferences::ExposureMeterReverseClicked(bool AChecked)
{
    FHost.SetExposureMeterReverse(AChecked);
}

void TfrmPreferences::ImageEditorChanged()
{
    // Serves the three command lines and the box for the associated program. It passes no values,
    // as the settings have been stored before it is called.
    FHost.PushImageEditorSettings();
}

void TfrmPreferences::ImageEditorAssociatedClicked(bool)
{
    ImageEditorChanged();
}

// Only enables or disables the path controls. The table's click handler stores the setting, and
// LoadControls calls this to match a loaded state.
void TfrmPreferences::MirrorClicked(bool AChecked)
{
    edtMirrorPath->setEnabled(AChecked);
    lblMirrorPath->setEnabled(AChecked);
    btnMirrorPath->setEnabled(AChecked);
}

void TfrmPreferences::DSUSBClicked()
{
    // Finds the checked button and stores its model number from the table, so a new model needs
    // only a row and its member.
    for (const auto &model : DSUSBModels)
        if ((this->*model.FButton)->isChecked())
            Settings().FTriggerDSUSBModel = model.FModel;
}

void TfrmPreferences::ChooseZereneStacker()
{
    // Programs on this system carry no extension of their own.
    const QString stored = Settings().FFocusStackZSPath;
    // The dialog starts in the folder of the stored program. An empty path is passed on as empty,
    // because absolutePath() would turn it into the current directory.
    const std::optional<QString> file = DlgOpenFile(TranslateText("Zerene Stacker Path"),
                                                    stored.isEmpty() ? QString() : QFileInfo(stored).absolutePath(),
                                                    TranslateText("Executable Files") + QStringLiteral(" (*)"));
    if (!file)
        return;
    txtZereneStackerPath->setText(*file);
    // Stored here directly, since setText on this field stores nothing by itself.
    Settings().FFocusStackZSPath = *file;
}

void TfrmPreferences::ChooseExportScript()
{
    const QString stored = Settings().FExportPath;
    const std::optional<QString> file =
        DlgOpenFile(TranslateText("Browse..."), stored, QStringLiteral("Scripts (*.sh);;All files (*)"));
    // A cancelled dialog and an unchanged choice both leave the setting and the field alone.
    if (!file || *file == stored)
        return;
    Settings().FExportPath = *file;
    edtExport->setText(*file);
}

void TfrmPreferences::ChooseMirrorFolder()
{
    const std::optional<QString> folder =
        DlgSelectFolder(TranslateText("Path (ex. /media/backup/images)"), Settings().FPathMirrorFolder);
    if (!folder || folder->isEmpty())
        return;
    edtMirrorPath->setText(*folder);
    // setText does not send editingFinished, so the field's own check does not run and the folder
    // is stored here.
    Settings().FPathMirrorFolder = *folder;
}
