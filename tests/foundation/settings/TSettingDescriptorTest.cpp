/*
 * Checks the table of descriptors that ties each stored setting name to a field of TSettings. The
 * tests cover the table as a whole, the lookup by name, and the conversion of a QVariant into the
 * type of the field. The settings object used here lives in memory only, as nothing is loaded or
 * saved.
 */
#include "foundation/settings/TSettingDescriptor.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(TSettingDescriptor, NamesAndFieldsAreUnique)
{
    const auto all = TSettingDescriptor::All();
    QSet<QString> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The check comes before the insert, otherwise each name would find itself.
        EXPECT_FALSE(names.contains(all[i].Name())) << all[i].FName;
        names.insert(all[i].Name());
        // Starting at i + 1 compares each pair once and no descriptor with itself; four
        // descriptors would take six comparisons. Two names on one field would make a single value
        // answer to both.
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(all[i].FField == all[j].FField) << all[i].FName << " and " << all[j].FName;
    }
    const auto *found = TSettingDescriptor::Find(QStringLiteral("BodyPollHz"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name(), QStringLiteral("BodyPollHz"));
    // The lookup is case-sensitive, so a name in other letter case finds nothing instead of the
    // nearest match.
    EXPECT_EQ(TSettingDescriptor::Find(QStringLiteral("bodypollhz")), nullptr);
}

// The settings that the live view, main window, workflows and triggers read by name.
TEST(TSettingDescriptor, EverySettingOtherSubsystemsReadIsStored)
{
    // The compiler joins these pieces into one string, so each piece but the last must end in a
    // space. Without it two names would fuse into one that Find does not know. The last piece has
    // none, because split keeps empty parts and would add an empty name. Spelling counts down to
    // the letter case: the heights are written Thumbstrip, the templates and filters ThumbStrip.
    // The list is written out rather than taken from All(), so a setting renamed or dropped in the
    // table is noticed here.
    const QStringList names =
        QStringLiteral(
            "AskAgainDSUSBTrigger AutoConnect BarcodeScannerBaud BarcodeScannerDataBits "
            "BarcodeScannerEnabled "
            "BarcodeScannerFlow BarcodeScannerParity BarcodeScannerPort BarcodeScannerStopBits "
            "BatchActiveHeight "
            "BatchAutoSync BatchDataHeight BatchDataMainTabRecent BatchDataSource BatchDataSourceDSN "
            "BatchDataSourceDSNPassword BatchDataSourceDSNUserName BatchDataSourceJob BatchDisableQuery "
            "BatchDoUTF8Decode BatchEditorInternalDelimiter BatchEditorInternalRecentFile "
            "BatchExternalBatchIDQuery "
            "BatchExternalBIDDataType BatchExternalPrintQuery BatchIDCounterLeadingZeroes BatchImagesHeight "
            "BatchInternalImportDataSourceDSN BatchInternalImportDataSourceDSNPassword "
            "BatchInternalImportDataSourceDSNUserName BatchInternalImportDoUTF8Decode "
            "BatchInternalImportDSNQuery "
            "BatchInternalTabRecent BatchMoveFocus BatchRecentPath BatchShootAfterActivation BodyPollHz "
            "BrowserFirstRun BulbImagesHeight BulbRecentPath BulbThumbstripHeight BurstImagesHeight "
            "BurstRecentPath "
            "BurstThumbstripHeight CommonMetadataDefaultCopyright CommonMetadataDefaultCredit ConnectionWait "
            "ExportEnabled ExportPath ExposureMeterIndicatorReverse ExposurePreview FocusStackLVFocusPadding "
            "FocusStackLVTogglePadding FocusStackZSPath frmAboutVisible frmBatchEditorVisible "
            "frmDBShortcutsVisible "
            "frmDebugLogViewerVisible frmImageBrowserMode frmLanguageVisible frmLiveViewMode frmMainHeight "
            "frmMainLeft frmMainMaximized frmMainpnlTabsWidth frmMainTop frmMainWidth frmMonitorVisible "
            "frmPerformanceVisible frmPreferencesVisible frmSQLMonitorVisible frmStateDesignerVisible "
            "frmTranslationVisible FSBrowserSync FSImagesHeight FSRecentPath FSThumbStripExtFilter "
            "FSThumbstripHeight FSThumbStripTemplate FSUseStackshot GLExposureCycleMS HDRBrowserSync "
            "HDRImagesHeight HDRRecentPath HDRThumbStripExtFilter HDRThumbstripHeight HDRThumbStripTemplate "
            "ImageBrowserForceCapturedImageHighQuality ImageBrowserHighQualityDelay ImageBrowserHiQuality "
            "ImageBrowserRecentPath ImageBrowserThreads ImageBrowserThumbStripExtFilter "
            "ImageBrowserThumbStripTemplate ImageEditorCR2AppCommandLine ImageEditorJPGAppCommandLine "
            "ImageEditorNEFAppCommandLine ImageEditorUseAssociated ImageStorageCounterMain IsFirstRun "
            "ISOPinFakeIndex ISOPinIndex Language LVAutoShowLayers LVIBAutoToggle LVIBAutoToggleReturn "
            "LVIBAutoToggleSecs LVKeyPanSpeed LVThermalCountdownRestart LVThermalCountdownRestartDelay "
            "MCTCounterLeadingZeroes MirrorEnabled PathData PathDataEmpties PathMirrorFolder ProfileRecent "
            "ProfilesAdjustBodySettings PulseImagesHeight PulseRecentPath PulseThumbstripHeight "
            "RecentThemeDisabledTextColor RecentThemeMainColor RecentThemeTextColor ShowHints SMBrowserSync "
            "SMEnabled SMFramerate SMImagesHeight SMLVSync SMLVSyncGrayscale SMLVSyncOpacity SMPlaybackLoop "
            "SMRecentPath SMThumbStripExtFilter SMThumbstripHeight SMThumbStripTemplate "
            "StackingFocusMotorHysteresis StackingLiveViewSaveImage Theme ThemeBrightness ThemeHue "
            "ThemeSaturation "
            "ThreadDelayMs TLAutoSync TLImagesHeight TLRecentPath TLThumbstripHeight Trigger TriggerDSUSB "
            "TriggerDSUSBModel TriggerSoundMicDeviceIndex UIScale UseLiveViewGL UseOldNikonSDK VoiceLanguage "
            "VoiceMic VoicePrefix VoiceTestOnly VoiceThreshold Workflow BatchThumbStripTemplate "
            "BatchThumbStripExtFilter BurstThumbStripTemplate BulbThumbStripTemplate PulseThumbStripTemplate "
            "TLThumbStripTemplate BurstThumbStripExtFilter BulbThumbStripExtFilter PulseThumbStripExtFilter "
            "TLThumbStripExtFilter BatchBrowserSync BurstBrowserSync BulbBrowserSync PulseBrowserSync "
            "TLBrowserSync")
            .split(QLatin1Char(' '));
    // EXPECT carries on after a miss, so one run reports all the names that are absent.
    for (const QString &name : names)
        EXPECT_NE(TSettingDescriptor::Find(name), nullptr) << name.toStdString();
    // The batch tab has no strip height of its own.
    EXPECT_EQ(TSettingDescriptor::Find(QStringLiteral("BatchThumbstripHeight")), nullptr);
}

// A value that converts is stored and reported with true; one that does not is reported with false
// and leaves the field as it was.
TEST(TSettingDescriptor, SetConvertsOrRefuses)
{
    TSettings settings(QStringLiteral("/opt/VantorixCanon"));
    const auto *hue = TSettingDescriptor::Find(QStringLiteral("ThemeHue"));
    const auto *opacity = TSettingDescriptor::Find(QStringLiteral("SMLVSyncOpacity"));
    // Both pointers are dereferenced below, so a missing descriptor has to end the test here.
    ASSERT_TRUE(hue && opacity);
    EXPECT_TRUE(hue->Set(settings, 17));
    EXPECT_EQ(settings.FThemeHue, 17);
    EXPECT_FALSE(hue->Set(settings, QStringLiteral("seventeen")));
    // The earlier 17 must survive the refusal. QVariant yields 0 when text does not convert to a
    // number, so storing without checking the conversion would show up as 0.
    EXPECT_EQ(settings.FThemeHue, 17);
    // The value arrives as a double and is narrowed to float; 127.5 has an exact binary form, so
    // nothing is lost on the way.
    EXPECT_TRUE(opacity->Set(settings, 127.5));
    EXPECT_FLOAT_EQ(settings.FSMLVSyncOpacity, 127.5f);
    EXPECT_EQ(hue->TypeId(), QMetaType::Int);
    // TypeId names the type of the field, not of the value passed in: the double above still went
    // into a Float setting.
    EXPECT_EQ(opacity->TypeId(), QMetaType::Float);
}

} // namespace
