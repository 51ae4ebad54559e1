#pragma once

#include "foundation/delphi/DelphiColor.h"

#include <QString>

class brxTRegistry;

// The program's settings: every value that survives between runs, kept under one key of
// the user's registry store (the key names the build, so each build starts fresh). The
// main window loads it once at start and saves it once at shut-down; in between, every
// part of the program reads and changes the public fields directly.
//
// A field F<Name> is stored as the value <Name>; names, types and defaults are listed once,
// in TSettingDescriptor's table.
class TSettings
{
public:
    // AExecutableFolder: the program folder; empty means the running executable's folder.
    explicit TSettings(const QString &AExecutableFolder = QString());

    // Reads every value; each one missing or unreadable takes its default. False when a
    // stored value could not be read or the key could not be opened.
    bool Load();
    // Writes every value, or deletes the key when FResetUIFlag is set. False when writing
    // failed; SaveError() then says why. The file is replaced whole or not at all.
    bool Save();
    // Writes the one value named (a value name such as "ImageStorageCounterMain") at once,
    // for what must survive even a crash; false as for Save.
    bool SaveValue(const QString &AName);
    // The system's reason why the last save failed; empty after a save that worked.
    const QString &SaveError() const { return FSaveError; }
    // The file the settings are kept in.
    QString FileName() const;
    // Deletes the whole key, window placements included: the next start is a first start.
    void ResetUI();

    // Identity, set by the creator before Load and never stored. FAppRootKey is the user's
    // registry file as brxTRegistry takes it (empty: the user's own); FAppKey is
    // "\Software\" + FAppShortName. Tool windows copy both to keep their placement there.
    QString FAppRootKey;
    QString FAppKey;
    QString FAppTitle;
    QString FAppShortName;

    // Computed by Load: folders end in "/".
    QString FRootPath;
    QString FPathModules;
    QString FPathOverlays;
    int FEffectiveFontScale = 0;
    int FEffectiveDPI = 96;

    // Set when the user asked for a layout reset; Save then deletes instead of writing.
    bool FResetUIFlag = false;

    // Program, appearance and start-up
    bool FIsFirstRun = {};
    QString FLanguage;
    QString FLanguageRecentImportPath;
    QString FLanguageRecentExportPath;
    QString FTheme;
    int FThemeHue = {};
    int FThemeSaturation = {};
    int FThemeBrightness = {};
    delphi::TColor FRecentThemeMainColor = {};
    delphi::TColor FRecentThemeTextColor = {};
    delphi::TColor FRecentThemeDisabledTextColor = {};
    int FUIScale = {};
    bool FShowHints = {};
    bool FAutoConnect = {};
    QString FProfileRecent;
    bool FProfilesAdjustBodySettings = {};
    bool FExposurePreview = {};
    int FWorkflow = {};
    int FTrigger = {};

    // Local databases
    QString FPathData;
    QString FPathDataEmpties;

    // Main window and tool windows
    int FfrmMainLeft = {};
    int FfrmMainTop = {};
    int FfrmMainWidth = {};
    int FfrmMainHeight = {};
    bool FfrmMainMaximized = {};
    int FfrmMainpnlTabsWidth = {};
    int FfrmLiveViewMode = {};
    int FfrmImageBrowserMode = {};
    bool FfrmSQLMonitorVisible = {};
    bool FfrmPerformanceVisible = {};
    bool FfrmPreferencesVisible = {};
    bool FfrmDebugLogViewerVisible = {};
    bool FfrmTranslationVisible = {};
    bool FfrmDBShortcutsVisible = {};
    bool FfrmStateDesignerVisible = {};
    bool FfrmAboutVisible = {};
    bool FfrmBatchEditorVisible = {};
    bool FfrmLanguageVisible = {};
    bool FfrmMonitorVisible = {};
    QString FStateDesignerBuildPath;

    // Camera connection and shooting
    int FConnectionWait = {};
    int FBodyPollHz = {};
    int FThreadDelayMs = {};
    bool FUseOldNikonSDK = {};
    bool FTriggerDSUSB = {};
    int FTriggerDSUSBModel = {};
    bool FAskAgainDSUSBTrigger = {};
    int FISOPinIndex = {};
    int FISOPinFakeIndex = {};
    bool FExposureMeterIndicatorReverse = {};
    int FStackingFocusMotorHysteresis = {};
    bool FFSUseStackshot = {};
    QString FFocusStackZSPath;
    int FFocusStackLVTogglePadding = {};
    int FFocusStackLVFocusPadding = {};
    bool FStackingLiveViewSaveImage = {};

    // Live view
    bool FUseLiveViewGL = {};
    int FGLExposureCycleMS = {};
    int FLVKeyPanSpeed = {};
    bool FLVThermalCountdownRestart = {};
    int FLVThermalCountdownRestartDelay = {};
    bool FLVAutoShowLayers = {};
    bool FLVIBAutoToggle = {};
    bool FLVIBAutoToggleReturn = {};
    int FLVIBAutoToggleSecs = {};

    // Capture files
    int FImageStorageCounterMain = {};
    int FMCTCounterLeadingZeroes = {};
    int FBatchIDCounterLeadingZeroes = {};
    bool FMirrorEnabled = {};
    QString FPathMirrorFolder;
    bool FExportEnabled = {};
    QString FExportPath;
    QString FCommonMetadataDefaultCopyright;
    QString FCommonMetadataDefaultCredit;

    // Image browser and image editors
    QString FImageBrowserRecentPath;
    bool FBrowserFirstRun = {};
    int FImageBrowserThreads = {};
    bool FImageBrowserHiQuality = {};
    bool FImageBrowserForceCapturedImageHighQuality = {};
    int FImageBrowserHighQualityDelay = {};
    int FImageBrowserMagnifierPower = {};
    int FImageBrowserFullScreenMagnifierPower = {};
    bool FImageBrowserSearch = {};
    QString FImageBrowserThumbStripTemplate;
    QString FImageBrowserThumbStripExtFilter;
    int FImageBrowserImageRotationOffset = {};
    int FImageBrowserImageViewerRotationOffset = {};
    bool FImageBrowserShowPath = {};
    bool FImageBrowserShowToolbar = {};
    bool FImageBrowserViewerShowToolbar = {};
    bool FImageEditorUseAssociated = {};
    QString FImageEditorJPGAppCommandLine;
    QString FImageEditorNEFAppCommandLine;
    QString FImageEditorCR2AppCommandLine;

    // Workflow tabs
    QString FFSRecentPath;
    bool FFSBrowserSync = {};
    int FFSImagesHeight = {};
    int FFSThumbstripHeight = {};
    QString FFSThumbStripTemplate;
    QString FFSThumbStripExtFilter;
    QString FSMRecentPath;
    bool FSMBrowserSync = {};
    int FSMImagesHeight = {};
    int FSMThumbstripHeight = {};
    QString FSMThumbStripTemplate;
    QString FSMThumbStripExtFilter;
    QString FBurstRecentPath;
    bool FBurstBrowserSync = {};
    int FBurstImagesHeight = {};
    int FBurstThumbstripHeight = {};
    QString FBurstThumbStripTemplate;
    QString FBurstThumbStripExtFilter;
    QString FBulbRecentPath;
    bool FBulbBrowserSync = {};
    int FBulbImagesHeight = {};
    int FBulbThumbstripHeight = {};
    QString FBulbThumbStripTemplate;
    QString FBulbThumbStripExtFilter;
    QString FPulseRecentPath;
    bool FPulseBrowserSync = {};
    int FPulseImagesHeight = {};
    int FPulseThumbstripHeight = {};
    QString FPulseThumbStripTemplate;
    QString FPulseThumbStripExtFilter;
    QString FHDRRecentPath;
    bool FHDRBrowserSync = {};
    int FHDRImagesHeight = {};
    int FHDRThumbstripHeight = {};
    QString FHDRThumbStripTemplate;
    QString FHDRThumbStripExtFilter;
    QString FTLRecentPath;
    bool FTLBrowserSync = {};
    int FTLImagesHeight = {};
    int FTLThumbstripHeight = {};
    QString FTLThumbStripTemplate;
    QString FTLThumbStripExtFilter;
    QString FBatchRecentPath;
    bool FBatchBrowserSync = {};
    int FBatchImagesHeight = {};
    QString FBatchThumbStripTemplate;
    QString FBatchThumbStripExtFilter;

    // Single workflow tabs
    bool FSMEnabled = {};
    bool FSMLVSync = {};
    bool FSMLVSyncGrayscale = {};
    float FSMLVSyncOpacity = {};
    int FSMFramerate = {};
    bool FSMPlaybackLoop = {};
    bool FTLAutoSync = {};
    bool FBatchAutoSync = {};
    bool FBatchBatchIDCollapsed = {};
    bool FBatchActiveCollapsed = {};
    bool FBatchDataCollapsed = {};
    bool FBatchImagesCollapsed = {};
    int FBatchActiveHeight = {};
    int FBatchDataHeight = {};

    // Batch data and printing
    int FBatchDataSource = {};
    QString FBatchDataSourceJob;
    QString FBatchDataSourceDSN;
    QString FBatchDataSourceDSNUserName;
    QString FBatchDataSourceDSNPassword;
    bool FBatchDoUTF8Decode = {};
    int FBatchDataMainTabRecent = {};
    int FBatchExternalTabRecent = {};
    int FBatchInternalTabRecent = {};
    QString FBatchEditorInternalRecentFile;
    QString FBatchEditorInternalDelimiter;
    QString FBatchExternalBatchIDQuery;
    QString FBatchExternalPrintQuery;
    QString FBatchExternalBIDDataType;
    QString FBatchExternalBatchID;
    QString FBatchInternalImportDataSourceDSN;
    bool FBatchInternalImportDoUTF8Decode = {};
    QString FBatchInternalImportDataSourceDSNUserName;
    QString FBatchInternalImportDataSourceDSNPassword;
    QString FBatchInternalImportDSNQuery;
    bool FBatchMoveFocus = {};
    bool FBatchDisableQuery = {};
    bool FBatchShootAfterActivation = {};
    QString FBatchEditorSaveToPDFRecentPath;
    QString FPrintDefaultPrinter;
    int FPrintCopies = {};

    // Barcode scanner
    QString FBarcodeScannerPort;
    QString FBarcodeScannerBaud;
    QString FBarcodeScannerDataBits;
    QString FBarcodeScannerParity;
    QString FBarcodeScannerStopBits;
    QString FBarcodeScannerFlow;
    bool FBarcodeScannerEnabled = {};

    // Triggers
    int FTriggerSoundMicDeviceIndex = {};
    QString FVoiceMic;
    int FVoiceThreshold = {};
    QString FVoicePrefix;
    int FVoiceLanguage = {};
    bool FVoiceTestOnly = {};

private:
    void ApplyDefaults();
    void ComputePaths();
    void ReadDisplayScale();
    // Flushes the registry and notes why when that failed.
    bool Flush(brxTRegistry &ARegistry);

    QString FExecutableFolder;
    QString FSaveError;
};
