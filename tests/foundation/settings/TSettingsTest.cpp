/*
 * Exercises loading and saving of the settings against a registry file in a temporary folder. Make
 * builds an object pointed at that file, Loaded also reads it, and Store and StoreBytes reach the
 * file without going through TSettings. Values are saved by one object and read back by another,
 * so a match proves they passed through the file. Load returns false when a stored value could not
 * be used, yet it still fills in the remaining settings; most tests rely on that result as well as
 * on the fields.
 */
#include "foundation/settings/TSettings.h"

#include "foundation/settings/TSettingDescriptor.h"
#include "platform/registry/brxTRegistry.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The version is part of the key, so builds with different versions keep separate settings even
// within one file.
const QString AppKey = QStringLiteral("\\Software\\VantorixCanon 9.8.7.6");

// Settings of a program installed in a temporary folder, stored in a registry file of
// their own.
class SettingsTest : public ::testing::Test
{
protected:
    // Nothing is read here. The root key and the key have to be set before Load or Save, as they
    // decide which file and which branch are used.
    std::unique_ptr<TSettings> Make(const QString &AKey = AppKey) const
    {
        auto settings = std::make_unique<TSettings>(FProgram);
        settings->FAppRootKey = FStore;
        settings->FAppKey = AKey;
        settings->FAppTitle = QStringLiteral("VantorixCanon 9.8.7.6 Pro");
        settings->FAppShortName = QStringLiteral("VantorixCanon 9.8.7.6");
        return settings;
    }
    std::unique_ptr<TSettings> Loaded(bool AExpectAllRead = true) const
    {
        auto settings = Make();
        // EXPECT is used because a failed ASSERT returns without a value, which a function with a
        // result does not allow. Tests that damage a value pass false.
        EXPECT_EQ(settings->Load(), AExpectAllRead);
        return settings;
    }
    // Writes values straight into the store, as another program version or a hand edit would.
    template <typename TWrite> void Store(TWrite AWrite) const
    {
        brxTRegistry registry(FStore);
        // With true the key is created when it is absent, so a test can write into a store that
        // does not exist yet.
        ASSERT_TRUE(registry.OpenKey(AppKey, true));
        AWrite(registry);
        // The values must be in the file before the next settings object opens it.
        ASSERT_TRUE(registry.Flush());
    }
    QByteArray StoreBytes() const
    {
        QFile file(FStore);
        // An unreadable file gives an empty array, in which no text is found. A check that
        // something is absent therefore means little unless the store is known to have been
        // written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A value unlike the default, different for each setting.
    QVariant Changed(const TSettingDescriptor &ADescriptor, int AIndex, const TSettings &ASettings) const
    {
        const QVariant initial = ADescriptor.Default(ASettings);
        switch (ADescriptor.TypeId()) {
        case QMetaType::Bool:
            return !initial.toBool();
        case QMetaType::Int:
            // The index keeps settings with the same default apart. A default of -100 at index 7
            // becomes 907.
            return initial.toInt() + 1000 + AIndex;
        case QMetaType::Float:
            return 12.5f + static_cast<float>(AIndex);
        default:
            if (ADescriptor.Has(TSettingFlag::ExistingFolder)) {
                // Such a setting loads as its default when the folder is missing, so the folder is
                // created for the changed value to survive a load.
                const QString folder = FFolder.File(QStringLiteral("folders/") + ADescriptor.Name()) + '/';
                QDir().mkpath(folder);
                return folder;
            }
            // Quotes, an umlaut and a symbol outside Latin-1 also test how the store escapes and
            // encodes text.
            return QStringLiteral("välue \"%1\" ✓").arg(ADescriptor.Name());
        }
    }

    // Must stay the first member: the two below are initialised from it, and members are
    // initialised in the order of their declaration.
    vtest::TempFolder FFolder;
    // The closing slash is needed because default folders are formed by appending to this text, as
    // in FProgram + "Data/".
    QString FProgram = FFolder.File(QStringLiteral("VantorixCanon")) + '/';
    QString FStore = FFolder.File(QStringLiteral("config/registry.ini"));
};

// An absent value is not an error: Load reports success on an empty store, and Loaded checks that.
TEST_F(SettingsTest, EmptyStoreGivesEveryDefault)
{
    const auto settings = Loaded();
    for (const auto &descriptor : TSettingDescriptor::All())
        EXPECT_EQ(descriptor.Get(*settings), descriptor.Default(*settings)) << descriptor.FName;
}

// Expected values are written out here, so a default changed in the descriptor table is noticed.
// Comparing the settings with the table itself could not show that.
TEST_F(SettingsTest, DefaultsAsDocumented)
{
    const auto s = Loaded();
    EXPECT_TRUE(s->FIsFirstRun);
    EXPECT_TRUE(s->FBrowserFirstRun);
    EXPECT_EQ(s->FLanguage, QStringLiteral("English"));
    EXPECT_EQ(s->FTheme, QStringLiteral("Fluent Night"));
    EXPECT_EQ(s->FThemeSaturation, -100);
    EXPECT_EQ(s->FThemeBrightness, -30);
    EXPECT_EQ(s->FRecentThemeTextColor, 0xFFFFFF);
    EXPECT_EQ(s->FRecentThemeDisabledTextColor, 0xC0C0C0);
    EXPECT_EQ(s->FUIScale, 4);
    EXPECT_EQ(s->FWorkflow, 50);
    EXPECT_EQ(s->FTrigger, 90);
    EXPECT_EQ(s->FfrmMainWidth, 1000);
    EXPECT_EQ(s->FfrmMainHeight, 725);
    EXPECT_EQ(s->FVoiceLanguage, -1);
    EXPECT_FLOAT_EQ(s->FSMLVSyncOpacity, 255.0f);
    EXPECT_EQ(s->FSMThumbStripTemplate, QStringLiteral("Thumbnail,Frame Number,Frame Time"));
    EXPECT_EQ(s->FHDRThumbstripHeight, 93);
    EXPECT_EQ(s->FBatchImagesHeight, 245);
    EXPECT_EQ(s->FBatchEditorInternalDelimiter, QStringLiteral("|"));
    EXPECT_EQ(s->FBatchDataSourceDSN, QStringLiteral("---"));
    EXPECT_TRUE(s->FBatchExternalBatchIDQuery.endsWith(QStringLiteral("FROM INSECTS WHERE ID = :BATCHID")));
    EXPECT_EQ(s->FImageEditorJPGAppCommandLine, QStringLiteral("\"xdg-open\" \"%fullimagepath\""));
    // Folders follow the program folder.
    EXPECT_EQ(s->FRootPath, FProgram);
    EXPECT_EQ(s->FPathData, FProgram + QStringLiteral("Data/"));
    EXPECT_EQ(s->FPathDataEmpties, FProgram + QStringLiteral("Data/Empties/"));
    EXPECT_EQ(s->FPathModules, FProgram + QStringLiteral("Modules/"));
    EXPECT_EQ(s->FPathOverlays, FProgram + QStringLiteral("Overlays/"));
    EXPECT_EQ(s->FTLRecentPath, FProgram);
    // The application title is appended to the program folder and has no closing slash, unlike the
    // folders above.
    EXPECT_EQ(s->FBatchEditorSaveToPDFRecentPath, FProgram + QStringLiteral("VantorixCanon 9.8.7.6 Pro"));
    // These depend on the screen of the machine that runs the tests, so only their limits can be
    // checked.
    EXPECT_GT(s->FEffectiveDPI, 0);
    EXPECT_GE(s->FEffectiveFontScale, 0);
    EXPECT_LE(s->FEffectiveFontScale, 3);
}

TEST_F(SettingsTest, EverySettingRoundTrips)
{
    auto saved = Make();
    // Loading comes first, so that the changed values are set on top of a complete set of
    // defaults.
    ASSERT_TRUE(saved->Load());
    const auto all = TSettingDescriptor::All();
    for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_TRUE(all[i].Set(*saved, Changed(all[i], static_cast<int>(i), *saved))) << all[i].FName;
    ASSERT_TRUE(saved->Save());

    const auto loaded = Loaded();
    for (const auto &descriptor : all) {
        SCOPED_TRACE(descriptor.FName);
        // SavedAsFalse is tested first, so a setting that carried both flags would be held to
        // false. A setting marked NotSaved has to come back as its default although it was changed
        // before the save.
        if (descriptor.Has(TSettingFlag::SavedAsFalse))
            EXPECT_EQ(descriptor.Get(*loaded), QVariant(false));
        else if (descriptor.Has(TSettingFlag::NotSaved))
            EXPECT_EQ(descriptor.Get(*loaded), descriptor.Default(*loaded));
        else
            EXPECT_EQ(descriptor.Get(*loaded), descriptor.Get(*saved));
    }
}

TEST_F(SettingsTest, SaveWritesMarkersAndProgramFolder)
{
    auto settings = Loaded();
    ASSERT_TRUE(settings->Save());
    brxTRegistry registry(FStore);
    ASSERT_TRUE(registry.OpenKey(AppKey, false));
    // The markers load as true from an empty store but are written as false, so the next start no
    // longer counts as the first. The TryRead calls return an optional, and an empty one is
    // unequal to the expected value, so a missing entry fails as well.
    EXPECT_EQ(registry.TryReadBool(QStringLiteral("IsFirstRun")), false);
    EXPECT_EQ(registry.TryReadBool(QStringLiteral("BrowserFirstRun")), false);
    EXPECT_EQ(registry.TryReadString(QStringLiteral("ExePath")), FProgram);
    EXPECT_EQ(registry.TryReadString(QStringLiteral("PathData")), FProgram + QStringLiteral("Data/"));
    // PathDataEmpties is honoured when the store holds it, but this save does not write it.
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("PathDataEmpties")));
    EXPECT_EQ(registry.GetDataType(QStringLiteral("SMLVSyncOpacity")), brxTRegistry::TDataType::Binary);
    EXPECT_EQ(registry.TryReadFloat(QStringLiteral("SMLVSyncOpacity")), 255.0);
    EXPECT_EQ(registry.TryReadInteger(QStringLiteral("ThemeSaturation")), -100);
}

// Each setting in turn holds a value of the wrong type while every other holds a good one.
TEST_F(SettingsTest, WrongTypeFallsBackToItsOwnDefaultAndTheRestStillLoads)
{
    auto reference = Make();
    const auto all = TSettingDescriptor::All();
    for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_TRUE(all[i].Set(*reference, Changed(all[i], static_cast<int>(i), *reference)));
    ASSERT_TRUE(reference->Save());
    // The comparison uses a reloaded object and not reference itself, because settings that are
    // not saved, or saved as false, come back with other values than were set.
    const auto expected = Loaded();

    for (const auto &corrupt : all) {
        SCOPED_TRACE(corrupt.FName);
        Store([&](brxTRegistry &ARegistry) {
            // An integer is wrong for a text setting, and this text is wrong for a bool, an int or
            // a float, so each setting gets a value it cannot take.
            if (corrupt.TypeId() == QMetaType::QString)
                ARegistry.WriteInteger(corrupt.Name(), 7);
            else
                ARegistry.WriteString(corrupt.Name(), QStringLiteral("not a number"));
        });
        const auto loaded = Loaded(false);
        for (const auto &descriptor : all) {
            // Both loops walk the same table, so equal addresses mean the same descriptor.
            if (&descriptor == &corrupt)
                EXPECT_EQ(descriptor.Get(*loaded), descriptor.Default(*loaded));
            else
                EXPECT_EQ(descriptor.Get(*loaded), descriptor.Get(*expected)) << descriptor.FName;
        }
        ASSERT_TRUE(expected->Save()); // mend the store for the next round
    }
}

// Stored folders: the data folders and the browser's folder fall back to their defaults when
// they no longer exist; other remembered folders are kept as stored.
TEST_F(SettingsTest, FoldersThatNoLongerExistLoadAsDefaults)
{
    const QString kept = FFolder.File(QStringLiteral("kept")) + '/';
    QDir().mkpath(kept);
    // Only the path is formed; the folder is not created, which makes it the missing one.
    const QString gone = FFolder.File(QStringLiteral("gone")) + '/';
    const struct
    {
        const char *FName;
        QString TSettings::*FField;
        QString FDefault; // below the program folder
        bool FChecked;
    } cases[] = {
        {"PathData", &TSettings::FPathData, QStringLiteral("Data/"), true},
        {"PathDataEmpties", &TSettings::FPathDataEmpties, QStringLiteral("Data/Empties/"), true},
        {"ImageBrowserRecentPath", &TSettings::FImageBrowserRecentPath, QString(), true},
        {"FSRecentPath", &TSettings::FFSRecentPath, QString(), false},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.FName);
        const QString name = QString::fromLatin1(item.FName);
        const QString fallback = FProgram + item.FDefault;
        for (const QString &stored : {kept, gone, QString()}) {
            Store([&](brxTRegistry &ARegistry) { ARegistry.WriteString(name, stored); });
            // The condition groups as (stored == kept || !item.FChecked) ? stored : fallback. For
            // PathData the missing folder gives the program folder plus "Data/", while
            // FSRecentPath keeps it as stored. The empty string follows the same rule.
            const QString expected = stored == kept || !item.FChecked ? stored : fallback;
            // unique_ptr has no ->* operator, hence the get(); the temporary lives until the
            // comparison is done. Loaded also checks that falling back from a missing folder is
            // not reported as a failed read.
            EXPECT_EQ(Loaded().get()->*item.FField, expected) << stored.toStdString();
        }
    }
}

TEST_F(SettingsTest, ResetDeletesTheWholeKeyInsteadOfSaving)
{
    // A value put there directly, so the key holds something before the reset and its removal can
    // be seen.
    Store([](brxTRegistry &ARegistry) { ARegistry.WriteInteger(QStringLiteral("frmSQLMonitorLeft"), 140); });
    auto settings = Loaded();
    settings->FThemeHue = 33;
    // With this flag Save deletes the key and writes nothing, so the hue of 33 set just above is
    // lost.
    settings->FResetUIFlag = true;
    EXPECT_TRUE(settings->Save());

    brxTRegistry registry(FStore);
    EXPECT_FALSE(registry.KeyExists(AppKey));
    const auto fresh = Loaded();
    EXPECT_EQ(fresh->FThemeHue, 0);
    EXPECT_TRUE(fresh->FIsFirstRun);
}

TEST_F(SettingsTest, AnotherBuildStartsFromDefaults)
{
    auto settings = Loaded();
    settings->FThemeHue = 33;
    settings->FLanguage = QStringLiteral("Deutsch");
    ASSERT_TRUE(settings->Save());

    auto other = Make(QStringLiteral("\\Software\\VantorixCanon 9.8.7.7"));
    ASSERT_TRUE(other->Load());
    EXPECT_EQ(other->FThemeHue, 0);
    EXPECT_EQ(other->FLanguage, QStringLiteral("English"));
    // The first build's value is still there: loading under the other key leaves this one alone.
    EXPECT_EQ(Loaded()->FThemeHue, 33);
}

TEST_F(SettingsTest, PasswordsAreNeverStoredInClearText)
{
    const QString dsnPassword = QStringLiteral("s3cret-DSN-pässword");
    const QString importPassword = QStringLiteral("import-pw-42");
    auto settings = Loaded();
    settings->FBatchDataSourceDSNPassword = dsnPassword;
    settings->FBatchInternalImportDataSourceDSNPassword = importPassword;
    ASSERT_TRUE(settings->Save());

    const QByteArray bytes = StoreBytes();
    // The search is for the UTF-8 bytes, as one of the passwords has a letter outside ASCII.
    EXPECT_FALSE(bytes.contains(dsnPassword.toUtf8()));
    EXPECT_FALSE(bytes.contains(importPassword.toUtf8()));
    brxTRegistry registry(FStore);
    ASSERT_TRUE(registry.OpenKey(AppKey, false));
    EXPECT_EQ(registry.GetDataType(QStringLiteral("BatchDataSourceDSNPassword")),
              brxTRegistry::TDataType::Binary);

    // Reading both back shows that they were stored in a recoverable form and not merely left out.
    const auto loaded = Loaded();
    EXPECT_EQ(loaded->FBatchDataSourceDSNPassword, dsnPassword);
    EXPECT_EQ(loaded->FBatchInternalImportDataSourceDSNPassword, importPassword);
}

TEST_F(SettingsTest, PlainPasswordIsReadOnceAndStoredProtected)
{
    const QString plain = QStringLiteral("left-in-clear");
    Store([&](brxTRegistry &ARegistry) {
        ARegistry.WriteString(QStringLiteral("BatchInternalImportDataSourceDSNPassword"), plain);
    });
    // Proves that the search does find the text in the file, so that its absence after the load
    // means something.
    ASSERT_TRUE(StoreBytes().contains(plain.toUtf8()));

    const auto loaded = Loaded();
    EXPECT_EQ(loaded->FBatchInternalImportDataSourceDSNPassword, plain);
    // Rewritten at once, not at the next save.
    EXPECT_FALSE(StoreBytes().contains(plain.toUtf8()));
    // This second load reads the rewritten form and must give the same password.
    EXPECT_EQ(Loaded()->FBatchInternalImportDataSourceDSNPassword, plain);
}

TEST_F(SettingsTest, TamperedPasswordIsDroppedNotReturnedAsGarbage)
{
    auto settings = Loaded();
    settings->FBatchDataSourceDSNPassword = QStringLiteral("original");
    settings->FVoiceThreshold = 61;
    ASSERT_TRUE(settings->Save());
    Store([](brxTRegistry &ARegistry) {
        QByteArray bytes = *ARegistry.TryReadBinary(QStringLiteral("BatchDataSourceDSNPassword"));
        // XOR with a nonzero number always changes the byte. The middle one is taken, for example
        // index 20 of 40 bytes.
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x55);
        ARegistry.WriteBinary(QStringLiteral("BatchDataSourceDSNPassword"), bytes);
    });
    // Load reports the damage with false and leaves this password empty, while the voice threshold
    // saved beside it still arrives.
    const auto loaded = Loaded(false);
    EXPECT_EQ(loaded->FBatchDataSourceDSNPassword, QString());
    EXPECT_EQ(loaded->FVoiceThreshold, 61);
}

} // namespace
