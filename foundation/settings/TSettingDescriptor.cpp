/*
 * Holds one constexpr table that ties each stored name to its TSettings field, default and flags,
 * and turns those typed rows into QVariant reads and writes, so that loading and saving can loop
 * over settings without knowing their types. Field pointers and defaults sit in variants, and
 * std::visit picks the code for the type at hand. The build stops if a default does not suit its
 * field. Path defaults are not fixed values: they are built from the settings object passed in, so
 * their result depends on what its paths hold at the time of the call.
 */
#include "foundation/settings/TSettingDescriptor.h"

#include <array>

namespace {

// clang-format off
#define BRX_SETTING(Name, ...) TSettingDescriptor{#Name, &TSettings::F##Name, __VA_ARGS__}
// clang-format on

// Windows-only defaults have their Linux counterparts: the image editor is whatever the
// desktop opens the file with.
constexpr auto Descriptors = std::to_array<TSettingDescriptor>({
    // Program, appearance and start-up
    BRX_SETTING(IsFirstRun, true, TSettingFlag::SavedAsFalse),
    BRX_SETTING(Language, "English"),
    BRX_SETTING(LanguageRecentImportPath, TSettingPathDefault::RootPath),
    BRX_SETTING(LanguageRecentExportPath, TSettingPathDefault::RootPath),
    BRX_SETTING(Theme, "Fluent Night"),
    BRX_SETTING(ThemeHue, 0),
    BRX_SETTING(ThemeSaturation, -100),
    BRX_SETTING(ThemeBrightness, -30),
    BRX_SETTING(RecentThemeMainColor, delphi::TColor{0x000000}),
    BRX_SETTING(RecentThemeTextColor, delphi::TColor{0xFFFFFF}),
    BRX_SETTING(RecentThemeDisabledTextColor, delphi::TColor{0xC0C0C0}),
    BRX_SETTING(UIScale, 4),
    BRX_SETTING(ShowHints, true),
    BRX_SETTING(AutoConnect, false),
    BRX_SETTING(ProfileRecent, "Default"),
    BRX_SETTING(ProfilesAdjustBodySettings, true),
    BRX_SETTING(ExposurePreview, true),
    BRX_SETTING(Workflow, 50),
    BRX_SETTING(Trigger, 90),
    // Local databases
    BRX_SETTING(PathData, TSettingPathDefault::DataFolder, TSettingFlag::ExistingFolder),
    BRX_SETTING(PathDataEmpties, TSettingPathDefault::EmptiesFolder,
                TSettingFlag::ExistingFolder | TSettingFlag::NotSaved),
    // Main window and tool windows
    BRX_SETTING(frmMainLeft, 0),
    BRX_SETTING(frmMainTop, 0),
    BRX_SETTING(frmMainWidth, 1000),
    BRX_SETTING(frmMainHeight, 725),
    BRX_SETTING(frmMainMaximized, true),
    BRX_SETTING(frmMainpnlTabsWidth, 450),
    BRX_SETTING(frmLiveViewMode, 0),
    BRX_SETTING(frmImageBrowserMode, 0),
    BRX_SETTING(frmSQLMonitorVisible, false),
    BRX_SETTING(frmPerformanceVisible, false),
    BRX_SETTING(frmPreferencesVisible, false),
    BRX_SETTING(frmDebugLogViewerVisible, false),
    BRX_SETTING(frmTranslationVisible, false),
    BRX_SETTING(frmDBShortcutsVisible, false),
    BRX_SETTING(frmStateDesignerVisible, false),
    BRX_SETTING(frmAboutVisible, false),
    BRX_SETTING(frmBatchEditorVisible, false),
    BRX_SETTING(frmLanguageVisible, false),
    BRX_SETTING(frmMonitorVisible, false),
    // The file the state designer's Build writes the rule table source to; empty:
    // StateManagerDynamicRules.cpp in the program folder. A developer points it at the one
    // in foundation/guistate/ of the source tree.
    BRX_SETTING(StateDesignerBuildPath, ""),
    // Camera connection and shooting
    BRX_SETTING(ConnectionWait, 30),
    BRX_SETTING(BodyPollHz, 5),
    BRX_SETTING(ThreadDelayMs, 20),
    BRX_SETTING(UseOldNikonSDK, false),
    BRX_SETTING(TriggerDSUSB, false),
    BRX_SETTING(TriggerDSUSBModel, 0),
    BRX_SETTING(AskAgainDSUSBTrigger, true),
    BRX_SETTING(ISOPinIndex, 0),
    BRX_SETTING(ISOPinFakeIndex, 0),
    BRX_SETTING(ExposureMeterIndicatorReverse, false),
    BRX_SETTING(StackingFocusMotorHysteresis, 10),
    BRX_SETTING(FSUseStackshot, false),
    BRX_SETTING(FocusStackZSPath, ""),
    BRX_SETTING(FocusStackLVTogglePadding, 2000),
    BRX_SETTING(FocusStackLVFocusPadding, 150),
    BRX_SETTING(StackingLiveViewSaveImage, false),
    // Live view
    BRX_SETTING(UseLiveViewGL, false),
    BRX_SETTING(GLExposureCycleMS, 800),
    BRX_SETTING(LVKeyPanSpeed, 20),
    BRX_SETTING(LVThermalCountdownRestart, false),
    BRX_SETTING(LVThermalCountdownRestartDelay, 10),
    BRX_SETTING(LVAutoShowLayers, true),
    BRX_SETTING(LVIBAutoToggle, false),
    BRX_SETTING(LVIBAutoToggleReturn, true),
    BRX_SETTING(LVIBAutoToggleSecs, 5),
    // Capture files
    BRX_SETTING(ImageStorageCounterMain, 0),
    BRX_SETTING(MCTCounterLeadingZeroes, 6),
    BRX_SETTING(BatchIDCounterLeadingZeroes, 3),
    BRX_SETTING(MirrorEnabled, false),
    BRX_SETTING(PathMirrorFolder, ""),
    BRX_SETTING(ExportEnabled, false),
    BRX_SETTING(ExportPath, ""),
    BRX_SETTING(CommonMetadataDefaultCopyright, ""),
    BRX_SETTING(CommonMetadataDefaultCredit, ""),
    // Image browser and image editors
    BRX_SETTING(ImageBrowserRecentPath, TSettingPathDefault::RootPath, TSettingFlag::ExistingFolder),
    BRX_SETTING(BrowserFirstRun, true, TSettingFlag::SavedAsFalse),
    BRX_SETTING(ImageBrowserThreads, 1),
    BRX_SETTING(ImageBrowserHiQuality, false),
    BRX_SETTING(ImageBrowserForceCapturedImageHighQuality, false),
    BRX_SETTING(ImageBrowserHighQualityDelay, 2000),
    BRX_SETTING(ImageBrowserMagnifierPower, 25),
    BRX_SETTING(ImageBrowserFullScreenMagnifierPower, 25),
    BRX_SETTING(ImageBrowserSearch, false),
    BRX_SETTING(ImageBrowserThumbStripTemplate, "Thumbnail,Filename"),
    BRX_SETTING(ImageBrowserThumbStripExtFilter, "ALL"),
    BRX_SETTING(ImageBrowserImageRotationOffset, 0),
    BRX_SETTING(ImageBrowserImageViewerRotationOffset, 0),
    BRX_SETTING(ImageBrowserShowPath, false),
    BRX_SETTING(ImageBrowserShowToolbar, false),
    BRX_SETTING(ImageBrowserViewerShowToolbar, false),
    BRX_SETTING(ImageEditorUseAssociated, true),
    BRX_SETTING(ImageEditorJPGAppCommandLine, "\"xdg-open\" \"%fullimagepath\""),
    BRX_SETTING(ImageEditorNEFAppCommandLine, ""),
    BRX_SETTING(ImageEditorCR2AppCommandLine, ""),
    // Workflow tabs
    BRX_SETTING(FSRecentPath, TSettingPathDefault::RootPath),
    BRX_SETTING(FSBrowserSync, false),
    BRX_SETTING(FSImagesHeight, 327),
    BRX_SETTING(FSThumbstripHeight, 99),
    BRX_SETTING(FSThumbStripTemplate, "Thumbnail,Filename"),
    BRX_SETTING(FSThumbStripExtFilter, "ALL"),
    BRX_SETTING(SMRecentPath, TSettingPathDefault::RootPath),
    BRX_SETTING(SMBrowserSync, false),
    BRX_SETTING(SMImagesHeight, 369),
    BRX_SETTING(SMThumbstripHeight, 102),
    BRX_SETTING(SMThumbStripTemplate, "Thumbnail,Frame Number,Frame Time"),
    BRX_SETTING(SMThumbStripExtFilter, "ALL"),
    BRX_SETTING(BurstRecentPath, TSettingPathDefault::RootPath),
    BRX_SETTING(BurstBrowserSync, false),
    BRX_SETTING(BurstImagesHeight, 381),
    BRX_SETTING(BurstThumbstripHeight, 141),
    BRX_SETTING(BurstThumbStripTemplate, "Thumbnail,Filename"),
    BRX_SETTING(BurstThumbStripExtFilter, "ALL"),
    BRX_SETTING(BulbRecentPath, TSettingPathDefault::RootPath),
    BRX_SETTING(BulbBrowserSync, false),
    BRX_SETTING(BulbImagesHeight, 437),
    BRX_SETTING(BulbThumbstripHeight, 141),
    BRX_SETTING(BulbThumbStripTemplate, "Thumbnail,Filename"),
    BRX_SETTING(BulbThumbStripExtFilter, "ALL"),
    BRX_SETTING(PulseRecentPath, TSettingPathDefault::RootPath),
    BRX_SETTING(PulseBrowserSync, false),
    BRX_SETTING(PulseImagesHeight, 430),
    BRX_SETTING(PulseThumbstripHeight, 141),
    BRX_SETTING(PulseThumbStripTemplate, "Thumbnail,Filename"),
    BRX_SETTING(PulseThumbStripExtFilter, "ALL"),
    BRX_SETTING(HDRRecentPath, TSettingPathDefault::RootPath),
    BRX_SETTING(HDRBrowserSync, false),
    BRX_SETTING(HDRImagesHeight, 321),
    BRX_SETTING(HDRThumbstripHeight, 93),
    BRX_SETTING(HDRThumbStripTemplate, "Histogram,Exposure"),
    BRX_SETTING(HDRThumbStripExtFilter, "ALL"),
    BRX_SETTING(TLRecentPath, TSettingPathDefault::RootPath),
    BRX_SETTING(TLBrowserSync, false),
    BRX_SETTING(TLImagesHeight, 319),
    BRX_SETTING(TLThumbstripHeight, 139),
    BRX_SETTING(TLThumbStripTemplate, "Thumbnail,Filename"),
    BRX_SETTING(TLThumbStripExtFilter, "ALL"),
    BRX_SETTING(BatchRecentPath, TSettingPathDefault::RootPath),
    BRX_SETTING(BatchBrowserSync, false),
    BRX_SETTING(BatchImagesHeight, 245),
    BRX_SETTING(BatchThumbStripTemplate, "Histogram,Filename"),
    BRX_SETTING(BatchThumbStripExtFilter, "ALL"),
    // Single workflow tabs
    BRX_SETTING(SMEnabled, false),
    BRX_SETTING(SMLVSync, false),
    BRX_SETTING(SMLVSyncGrayscale, true),
    BRX_SETTING(SMLVSyncOpacity, 255.0f),
    BRX_SETTING(SMFramerate, 8),
    BRX_SETTING(SMPlaybackLoop, false),
    BRX_SETTING(TLAutoSync, true),
    BRX_SETTING(BatchAutoSync, true),
    BRX_SETTING(BatchBatchIDCollapsed, true),
    BRX_SETTING(BatchActiveCollapsed, true),
    BRX_SETTING(BatchDataCollapsed, true),
    BRX_SETTING(BatchImagesCollapsed, true),
    BRX_SETTING(BatchActiveHeight, 239),
    BRX_SETTING(BatchDataHeight, 185),
    // Batch data and printing
    BRX_SETTING(BatchDataSource, 0),
    BRX_SETTING(BatchDataSourceJob, "SCH078"),
    BRX_SETTING(BatchDataSourceDSN, "---"),
    BRX_SETTING(BatchDataSourceDSNUserName, ""),
    BRX_SETTING(BatchDataSourceDSNPassword, "", TSettingFlag::Protected),
    BRX_SETTING(BatchDoUTF8Decode, true),
    BRX_SETTING(BatchDataMainTabRecent, 0),
    BRX_SETTING(BatchExternalTabRecent, 0),
    BRX_SETTING(BatchInternalTabRecent, 0),
    BRX_SETTING(BatchEditorInternalRecentFile, TSettingPathDefault::RootPath),
    BRX_SETTING(BatchEditorInternalDelimiter, "|"),
    BRX_SETTING(BatchExternalBatchIDQuery,
                "SELECT 'Insects' AS JOB, ID AS BID, COMMON_NAME AS BD1, SCIENTIFIC_NAME AS BD2, ORDEROF AS "
                "BD3, FAMILY AS BD4, GENUS AS BD5, SPECIES AS BD6, AUTHOR AS BD7, NULL AS BD8, NULL AS BD9 "
                "FROM INSECTS WHERE ID = :BATCHID"),
    BRX_SETTING(BatchExternalPrintQuery,
                "SELECT 'Insects' AS JOB, ID AS BID, COMMON_NAME AS BD1, SCIENTIFIC_NAME AS BD2, ORDEROF AS "
                "BD3, FAMILY AS BD4, GENUS AS BD5, SPECIES AS BD6, AUTHOR AS BD7, NULL AS BD8, NULL AS BD9 "
                "FROM INSECTS ORDER BY COMMON_NAME"),
    BRX_SETTING(BatchExternalBIDDataType, "ftString"),
    BRX_SETTING(BatchExternalBatchID, ""),
    BRX_SETTING(BatchInternalImportDataSourceDSN, "N/A"),
    BRX_SETTING(BatchInternalImportDoUTF8Decode, true),
    BRX_SETTING(BatchInternalImportDataSourceDSNUserName, ""),
    BRX_SETTING(BatchInternalImportDataSourceDSNPassword, "", TSettingFlag::Protected),
    BRX_SETTING(BatchInternalImportDSNQuery, ""),
    BRX_SETTING(BatchMoveFocus, false),
    BRX_SETTING(BatchDisableQuery, false),
    BRX_SETTING(BatchShootAfterActivation, false),
    BRX_SETTING(BatchEditorSaveToPDFRecentPath, TSettingPathDefault::RootPathAppTitle),
    BRX_SETTING(PrintDefaultPrinter, ""),
    BRX_SETTING(PrintCopies, 1),
    // Barcode scanner
    BRX_SETTING(BarcodeScannerPort, ""),
    BRX_SETTING(BarcodeScannerBaud, ""),
    BRX_SETTING(BarcodeScannerDataBits, ""),
    BRX_SETTING(BarcodeScannerParity, ""),
    BRX_SETTING(BarcodeScannerStopBits, ""),
    BRX_SETTING(BarcodeScannerFlow, ""),
    BRX_SETTING(BarcodeScannerEnabled, false),
    // Triggers
    BRX_SETTING(TriggerSoundMicDeviceIndex, 0),
    BRX_SETTING(VoiceMic, ""),
    BRX_SETTING(VoiceThreshold, 80),
    BRX_SETTING(VoicePrefix, ""),
    BRX_SETTING(VoiceLanguage, -1),
    BRX_SETTING(VoiceTestOnly, false),
});

#undef BRX_SETTING

// A default of another type than its field would be converted silently at run time.
constexpr bool DefaultFitsField(const TSettingDescriptor &ADescriptor)
{
    // Both variants are visited together, so the lambda is compiled for all 20 pairs of 4 field
    // types and 5 default types, and the pair a row really holds decides the answer. Applying the
    // member pointer to a declval object yields a reference to the field, from which
    // remove_cvref_t takes the bare type. No TSettings is created, so the check can run at compile
    // time.
    return std::visit(
        [](auto AField, const auto &ADefault) {
            using TValue = std::remove_cvref_t<decltype(std::declval<TSettings>().*AField)>;
            using TGiven = std::decay_t<decltype(ADefault)>;
            // Text fields are the one case where the two types differ by design: TDefault has no
            // QString, so their default is a literal or a path kind that Default turns into text.
            // Other fields need the exact type. SMLVSyncOpacity is a float and has 255.0f; a plain
            // 255 would be held as int and fail here.
            if constexpr (std::is_same_v<TValue, QString>)
                return std::is_same_v<TGiven, const char *> || std::is_same_v<TGiven, TSettingPathDefault>;
            else
                return std::is_same_v<TValue, TGiven>;
        },
        ADescriptor.FField, ADescriptor.FDefault);
}

// Stops at the first row that does not fit. It must stay constexpr, as must DefaultFitsField and
// the table, because the static_assert below calls it.
constexpr bool AllDefaultsFit()
{
    for (const auto &descriptor : Descriptors) {
        if (!DefaultFitsField(descriptor))
            return false;
    }
    return true;
}
// The message does not say which row is wrong, so look at the rows just changed. ApplyDefaults
// ignores the result of Set and relies on this check.
static_assert(AllDefaultsFit(), "a setting's default does not have its field's type");

// Joins by plain concatenation, so FRootPath must already end in a slash, as
// TSettings::ComputePaths leaves it. With "/opt/app/" as FRootPath, EmptiesFolder gives
// "/opt/app/Data/Empties/".
QString PathDefault(TSettingPathDefault AKind, const TSettings &ASettings)
{
    switch (AKind) {
    case TSettingPathDefault::RootPath:
        return ASettings.FRootPath;
    // The only kind without a closing slash: "/opt/app/" and the title "Demo" give
    // "/opt/app/Demo". While FAppTitle is empty it equals RootPath.
    case TSettingPathDefault::RootPathAppTitle:
        return ASettings.FRootPath + ASettings.FAppTitle;
    case TSettingPathDefault::DataFolder:
        return ASettings.FRootPath + QStringLiteral("Data/");
    case TSettingPathDefault::EmptiesFolder:
        return ASettings.FRootPath + QStringLiteral("Data/Empties/");
    }
    // Reached only by a value outside the enumeration. A kind added to TSettingPathDefault needs
    // its own case above, or its default becomes a null string.
    return QString();
}

} // namespace

// The span points at the static table, so it copies nothing and stays valid for the whole run.
std::span<const TSettingDescriptor> TSettingDescriptor::All()
{
    return Descriptors;
}

// Compares whole names, case included and without the field's leading F: "Theme" finds the row for
// FTheme, while "theme" and "FTheme" give nullptr. The pointer leads into the static table, so the
// caller must not delete it.
const TSettingDescriptor *TSettingDescriptor::Find(const QString &AName)
{
    // A linear search from the first row on. Wrapping each name as Latin-1 compares it in place,
    // without building a QString per row.
    for (const auto &descriptor : Descriptors) {
        if (AName == QLatin1String(descriptor.FName))
            return &descriptor;
    }
    return nullptr;
}

// Works from the type of the field pointer alone, without a settings object or the default. That
// matters for path settings: their default is an enum value, yet the id is that of QString, which
// is what gets stored. Colour fields are held as int pointers and report QMetaType::Int.
int TSettingDescriptor::TypeId() const
{
    return std::visit(
        [](auto AField) {
            using TValue = std::remove_cvref_t<decltype(std::declval<TSettings>().*AField)>;
            // A type added to TField gets its id here by itself, but it also needs a case in
            // ReadStored and WriteStored, whose default branch handles whatever is left as text.
            return QMetaType::fromType<TValue>().id();
        },
        FField);
}

// The result has the field's own type, ready for Set. Call it after the paths are computed: for
// PathData an FRootPath of "/opt/app/" gives "/opt/app/Data/", but an empty one gives the relative
// "Data/".
QVariant TSettingDescriptor::Default(const TSettings &ASettings) const
{
    return std::visit(
        [&](const auto &AValue) -> QVariant {
            using TValue = std::decay_t<decltype(AValue)>;
            // The branch is chosen at compile time because the alternatives need different code: a
            // literal is decoded into a QString so that the QVariant does not carry a bare
            // pointer, a path kind is resolved against ASettings, and bool, int and float go in
            // unchanged.
            if constexpr (std::is_same_v<TValue, const char *>)
                return QString::fromUtf8(AValue);
            else if constexpr (std::is_same_v<TValue, TSettingPathDefault>)
                return PathDefault(AValue, ASettings);
            else
                return QVariant::fromValue(AValue);
        },
        FDefault);
}

QVariant TSettingDescriptor::Get(const TSettings &ASettings) const
{
    // The QVariant holds a copy, so changing it leaves the field alone; Set is the way back.
    return std::visit([&](auto AField) { return QVariant::fromValue(ASettings.*AField); }, FField);
}

bool TSettingDescriptor::Set(TSettings &ASettings, const QVariant &AValue) const
{
    return std::visit(
        [&](auto AField) {
            using TValue = std::remove_cvref_t<decltype(ASettings.*AField)>;
            // convert alters the variant it is called on, even when it fails, so it works on a
            // copy.
            QVariant converted = AValue;
            // Tested before the field is touched. For an int field the text "12" converts to 12,
            // while "abc" gives false and the field keeps its former number.
            if (!converted.convert(QMetaType::fromType<TValue>()))
                return false;
            ASettings.*AField = converted.value<TValue>();
            return true;
        },
        FField);
}
