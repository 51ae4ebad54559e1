// Apply and save of profiles on the real main window, on private copies of the settings
// database: what a new profile stores, round trips through the controls, the edge cases
// of the conditions, the colour forms on the window's live-view frame, and a
// connected apply on the simulated 5D Mark IV.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "catalogue/browser/TframeImageBrowser.h"
#include "foundation/delphi/DelphiDateTime.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTColorProfile.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/brxTCollapsibleContainer.h"
#include "foundation/widgets/brxTColorTrackBar.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/glpanel/brxTGLLVDisplayProperties.h"
#include "liveview/overlays/BRXGR32OverlayGrid.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "mainwindow/ask/TAskList.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "mainwindow/frmmain/brxTLayersTab.h"
#include "mainwindow/profiles/brxTProfileEngine.h"
#include "mainwindow/profiles/brxTProfileKey.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "tests/camera/canon/brxTEdsdkDial.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>
#include <map>

namespace {

// One stored row: its three value columns.
struct TStored
{
    // A column that the row leaves empty stays a null QVariant, which is how the tests tell the
    // kind a value was stored as.
    QVariant FStr, FInt, FDbl;
};

// Puts the window into the state the tests share and lets them work on a named profile. Store() is
// the program's own profile object, so setting its name redirects what ProfileApply and
// ProfileSave read and write. Rows() goes round that object with plain SQL, so a default handed
// out by a getter cannot pass for a stored row.
class Profiles : public MainWindowFixture
{
protected:
    void Start(vtest::StagedProgram::TOptions AStage = {})
    {
        StartProgram(AStage);
        // Startup is run to its end before the settings are set, so they hold for the applies the
        // test makes itself.
        RunStartupTimer();
        TSettings &settings = *Main().Settings();
        // Without this the camera keys are neither read nor written.
        settings.FProfilesAdjustBodySettings = true;
        settings.FUseLiveViewGL = false;
        // On a first run the next apply would show the Pictures folder in place of the stored one.
        settings.FIsFirstRun = false;
    }

    static brxTDBProfile &Store() { return *brxDBProfile(); }

    // Switches to a profile without rows.
    void Fresh(const QString &AName)
    {
        // Rows left under the same name would otherwise be applied in place of the defaults.
        Store().Delete(AName);
        Store().SetName(AName);
    }

    // Every row of a profile, by key.
    std::map<QString, QList<TStored>> Rows(const QString &AName) const
    {
        // The window's own connection is used under its name; false keeps Qt from opening it here
        // if it is closed.
        QSqlQuery query(QSqlDatabase::database(Main().SettingsConnectionName(), false));
        query.prepare(QStringLiteral("SELECT KEY, VAL_STR, VAL_INT, VAL_DBL FROM PROFILES WHERE NAME = ?"));
        query.addBindValue(AName);
        EXPECT_TRUE(query.exec());
        // Each key keeps a list, so a key stored twice shows up instead of one row hiding the
        // other.
        std::map<QString, QList<TStored>> rows;
        while (query.next())
            rows[query.value(0).toString()].append({query.value(1), query.value(2), query.value(3)});
        return rows;
    }

    std::optional<TStored> Row(const QString &AKey) const
    {
        // Reads the current profile again on each call, so the result is what the table holds now.
        // A key that is missing and a key stored more than once both give nothing.
        const auto rows = Rows(Store().Name());
        const auto found = rows.find(AKey);
        if (found == rows.end() || found->second.size() != 1)
            return std::nullopt;
        return found->second.first();
    }

    template <class TWidget> TWidget *Plant(const char *AName)
    {
        auto *widget = new TWidget(&Main());
        widget->setObjectName(QLatin1String(AName));
        return widget;
    }

    QComboBox *Combo(const char *AName) const { return Main().BodySettings()->Combo(QLatin1String(AName)); }

    static QStringList CameraKeys()
    {
        QStringList keys;
        // The keys are picked from the key table by their access, so a camera key added there
        // joins these tests by itself.
        for (const brxTProfileKey &row : brxTProfileKey::All())
            if (row.FAccess == brxTProfileAccess::CameraCombo)
                keys << row.Key();
        return keys;
    }
};

// ---- a new profile -------------------------------------------------------------------------

TEST_F(Profiles, ApplyingANewProfileStoresEveryKeyItReadWithItsKindAndDefault)
{
    Start();
    Fresh(QStringLiteral("Fresh"));
    // The profile has no rows yet, so every row found afterwards was written by this apply:
    // reading a key that is missing stores its default.
    Main().ProfileApply();
    const auto rows = Rows(QStringLiteral("Fresh"));

    // Not read: the image size without a camera, the speech trigger ever, the Ask fields
    // while no template uses one. The window lays out its live-view frame at start, so the
    // frame's own keys are read.
    ASSERT_TRUE(TframeLiveView::Global());
    // These keys must have no row at all, which shows that the apply did not even ask for them.
    QSet<QString> unread = {QStringLiteral("VIEW.LiveViewImageSize"), QStringLiteral("TRSPEECH.cbTriggerSpeechEnable")};
    for (int n = 1; n <= 9; ++n)
        unread << QStringLiteral("ASK.%1.CAPTION").arg(n) << QStringLiteral("ASK.%1.VALUE").arg(n);
    // The thumbnail key is expected only when there is an image browser to apply it to.
    if (!frameImageBrowser())
        unread << QStringLiteral("IB.mnuThumbsSync");

    for (const brxTProfileKey &row : brxTProfileKey::All()) {
        SCOPED_TRACE(row.FKey);
        const auto found = rows.find(row.Key());
        if (unread.contains(row.Key())) {
            EXPECT_EQ(found, rows.end());
            continue;
        }
        ASSERT_NE(found, rows.end());
        ASSERT_EQ(found->second.size(), 1);
        const TStored &stored = found->second.first();
        // Text and Bool share the string column, where a Bool is the word "true" or "false". Int
        // and Colour share the integer column, and the remaining kinds use the real one. So a Bool
        // row has FStr set and the other two null.
        const bool text = row.FKind == brxTProfileKind::Text || row.FKind == brxTProfileKind::Bool;
        const bool integer = row.FKind == brxTProfileKind::Int || row.FKind == brxTProfileKind::Colour;
        EXPECT_EQ(stored.FStr.isNull(), !text);
        EXPECT_EQ(stored.FInt.isNull(), !integer);
        EXPECT_EQ(stored.FDbl.isNull(), text || integer);
    }

    const auto str = [&rows](const char *AKey) { return rows.at(QLatin1String(AKey)).first().FStr.toString(); };
    // Takes the integer column when it is filled and the real one otherwise, so one table of
    // doubles can check both kinds.
    const auto num = [&rows](const char *AKey) {
        const TStored &stored = rows.at(QLatin1String(AKey)).first();
        return stored.FInt.isNull() ? stored.FDbl.toDouble() : stored.FInt.toDouble();
    };
    const struct
    {
        const char *key;
        QString text;
    } texts[] = {
        {"Body.Shutter", "1/60"},           {"Body.Aperture", "f/ 8"},
        {"Body.ExposureMode", TranslateText(QStringLiteral("Manual"))},
        {"Storage.SaveMedia", "Computer only"}, {"Flash.cbFlashModeBuiltIn", "--"},
        {"Storage.FileName", "@MCT"},        {"LV.GLOverlayImagePath", "Click to select file..."},
        {"TRWEB.edtTriggerWebPort", "8080"}, {"TRWEB.lbTriggerWebDisplay", "Connect,Disconnect"},
        {"TRTCPIP.edtTriggerTCPIPPort", "5000"}, {"LV.GLBackgroundCollapsed", "true"},
        {"LV.cbLVIimageSave", "false"},      {"FS.mnuFSAutoSync", "true"},
    };
    for (const auto &t : texts)
        EXPECT_EQ(str(t.key), t.text) << t.key;
    // Colours are numbers with red in the lowest byte, so 0x0000FF is full red and 0x800080 has
    // equal red and blue.
    const struct
    {
        const char *key;
        double value;
    } numbers[] = {
        {"Body", 0},
        {"LV.GLGuidesContrast", 0.2},
        {"LV.GLExposureOuterColor", 0x0000FF},
        {"LV.GLFocusPeakingColor", 0x008000},
        {"LV.tbLVExpOuterMax", 250},
        {"LV.HistOuterLayer", 0x000080},
        {"TRMOTION.colTriggerMotionColor", 0x800080},
        {"FS.seFSDelay", 1000},
        {"TRSOUND.cbActionSound", 3},
        {"LV.GLBackgroundColor", double(Main().SkinManager()->brxColorProfile()->FColEditBG)},
    };
    for (const auto &n : numbers)
        EXPECT_DOUBLE_EQ(num(n.key), n.value) << n.key;
    // The default start is the moment of the apply. Delphi dates count in days, so 1.0 / 24 allows
    // a difference of one hour.
    EXPECT_NEAR(num("TL.deTLStart"), delphi::Now(), 1.0 / 24);

    // Controls of tabs this window does not hold pass over once each, their rows kept.
    const QStringList skipped = Main().ProfileEngine().Skipped();
    EXPECT_FALSE(skipped.contains(QStringLiteral("Body.Shutter")));
    EXPECT_FALSE(skipped.contains(QStringLiteral("IPTC.City")));
    // Each side counts the controls that are absent: with the sound list present and the panel
    // missing, both are 1. Counting instead of asking contains() also catches a key that is listed
    // twice.
    EXPECT_EQ(skipped.count(QStringLiteral("TRSOUND.cbActionSound")) +
                  skipped.count(QStringLiteral("LV.GLImageGamma")),
              int(!Main().findChild<QObject *>(QStringLiteral("cbActionSound"))) +
                  int(!Main().findChild<QObject *>(QStringLiteral("GLLVViewerProperties"))));
    // A second apply must give the same list, so the keys passed over do not pile up from one run
    // to the next.
    Main().ProfileApply();
    EXPECT_EQ(Main().ProfileEngine().Skipped(), skipped);
}

// ---- round trips ---------------------------------------------------------------------------

TEST_F(Profiles, SaveThenApplyBringsBackTheControls)
{
    Start();
    TfrmMain &main = Main();
    auto *step = main.findChild<QSpinBox *>(QStringLiteral("seFSStep"));
    auto *subfolders = main.findChild<QAbstractButton *>(QStringLiteral("cbFSSubfolders"));
    auto *start = main.findChild<QDateTimeEdit *>(QStringLiteral("deTLStart"));
    ASSERT_TRUE(step && subfolders && start);
    QLineEdit *port = main.edtTriggerTCPIPPort;
    auto *action = main.findChild<QComboBox *>(QStringLiteral("cbActionSound"));
    auto *threshold = main.findChild<QSlider *>(QStringLiteral("tbTriggerSoundThreshold"));
    ASSERT_TRUE(action && threshold);
    Fresh(QStringLiteral("Trip"));
    // Gives every control its default first, so the choices below start from a known state.
    main.ProfileApply();

    // The user's choices.
    step->setValue(120);
    subfolders->setChecked(false);
    const QDateTime when(QDate(2026, 5, 4), QTime(13, 14, 15));
    start->setDateTime(when);
    port->setText(QStringLiteral("6000"));
    action->setCurrentIndex(1);
    threshold->setValue(42);
    // The blanks are there to show that the save trims the text.
    main.edtIPTCCity->setText(QStringLiteral("  Berlin  "));
    main.edtFileName->setText(QStringLiteral("@MCT_studio"));
    main.edtFolder->setText(QStringLiteral("/photos/today"));
    main.MenuItem(QStringLiteral("mnuViewLayers"))->setChecked(true);
    main.MenuItem(QStringLiteral("mnuViewAsk"))->setChecked(true);
    main.cbCamera->setCurrentIndex(2);
    main.ProfileSave();
    EXPECT_EQ(Row(QStringLiteral("IPTC.City"))->FStr.toString(), QStringLiteral("Berlin")) << "trimmed";
    // The camera list is stored by its index, not by its text.
    EXPECT_EQ(Row(QStringLiteral("Body"))->FInt.toInt(), 2);

    // Everything changed again, then the profile applied.
    step->setValue(1);
    // Each control gets a value other than the saved one, so one that the apply misses fails its
    // check below.
    subfolders->setChecked(true);
    start->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    port->clear();
    action->setCurrentIndex(4);
    threshold->setValue(0);
    main.edtIPTCCity->clear();
    main.edtFileName->clear();
    main.edtFolder->clear();
    main.MenuItem(QStringLiteral("mnuViewLayers"))->setChecked(false);
    main.MenuItem(QStringLiteral("mnuViewAsk"))->setChecked(false);
    main.cbCamera->setCurrentIndex(0);
    main.ProfileApply();

    EXPECT_EQ(step->value(), 120);
    EXPECT_FALSE(subfolders->isChecked());
    // Only the day is compared; the time of 13:14:15 is not part of this check.
    EXPECT_EQ(start->date(), when.date()) << "the date edit shows the stored date";
    EXPECT_EQ(port->text(), QStringLiteral("6000"));
    EXPECT_EQ(action->currentIndex(), 1);
    EXPECT_EQ(threshold->value(), 42);
    EXPECT_EQ(main.edtIPTCCity->text(), QStringLiteral("Berlin"));
    EXPECT_EQ(main.edtFileName->text(), QStringLiteral("@MCT_studio"));
    EXPECT_EQ(main.edtFolder->text(), QStringLiteral("/photos/today"));
    EXPECT_TRUE(main.MenuItem(QStringLiteral("mnuViewLayers"))->isChecked());
    EXPECT_TRUE(main.MenuItem(QStringLiteral("mnuViewAsk"))->isChecked());
    EXPECT_EQ(main.cbCamera->currentIndex(), 2);

    // A stored index outside the list leaves it without selection.
    Store().SetKeyValInt(QStringLiteral("TRSOUND.cbActionSound"), action->count());
    // With n entries the last valid index is n - 1, so the stored count() is the first one past
    // the end. The apply must clear the selection rather than keep the old entry.
    main.ProfileApply();
    EXPECT_EQ(action->currentIndex(), -1);
}

// ---- the conditions ------------------------------------------------------------------------

TEST_F(Profiles, AdjustingOffNeitherReadsNorWritesTheCameraKeys)
{
    Start();
    TfrmMain &main = Main();
    // Set before the first apply, since that apply would otherwise already store the camera keys.
    main.Settings()->FProfilesAdjustBodySettings = false;
    Fresh(QStringLiteral("Off"));
    main.ProfileApply();
    auto rows = Rows(QStringLiteral("Off"));
    // The image size is not a camera key of the table, but without a camera the apply leaves it
    // unread as well.
    const QStringList unread = CameraKeys() << QStringLiteral("VIEW.LiveViewImageSize");
    for (const QString &key : unread)
        EXPECT_EQ(rows.count(key), 0u) << key.toStdString();
    // The View menu is applied but not saved; the image size is saved.
    EXPECT_EQ(rows.count(QStringLiteral("MainMenu.mnuViewLayers")), 1u);
    // The apply has stored false for this item. It is ticked now, so the row can still say false
    // after the save only if the save leaves the menu alone.
    main.MenuItem(QStringLiteral("mnuViewLayers"))->setChecked(true);
    main.ProfileSave();
    rows = Rows(QStringLiteral("Off"));
    EXPECT_EQ(rows.at(QStringLiteral("MainMenu.mnuViewLayers")).first().FStr.toString(), QStringLiteral("false"));
    EXPECT_EQ(rows.count(QStringLiteral("VIEW.LiveViewImageSize")), 1u);
    // Looked at again after the save, which must not create these rows either.
    for (const QString &key : CameraKeys())
        EXPECT_EQ(rows.count(key), 0u) << key.toStdString();
}

TEST_F(Profiles, DisconnectedTheListsShowTheStoredChoiceAloneAndSaveKeepsIt)
{
    Start();
    TfrmMain &main = Main();
    Fresh(QStringLiteral("Offline"));
    // Two keys get a stored value and the others none, so the loop below covers both a stored
    // choice and a default.
    Store().SetKeyValStr(QStringLiteral("Body.ISO"), QStringLiteral("1600"));
    Store().SetKeyValStr(QStringLiteral("Flash.cbFlashChannel"), QStringLiteral("Ch 3"));
    ASSERT_FALSE(States().InState(gsConnected));
    // Starts from the opposite state, so the two state checks after the apply can pass only if the
    // apply has switched it.
    States().RemoveAddRefreshState(gsSaveToCardExclusiveNot, gsSaveToCardExclusive);
    main.ProfileApply();
    for (const QString &key : CameraKeys()) {
        const brxTProfileKey *row = brxTProfileKey::Find(key);
        QComboBox *box = Combo(row->FControl);
        ASSERT_NE(box, nullptr) << row->FControl;
        // Without a camera there is nothing to choose from, so the list holds one entry, the
        // stored text. For a key that had no row, that is the default the apply has just stored.
        EXPECT_EQ(box->count(), 1) << row->FControl;
        EXPECT_EQ(box->currentText(), Row(key)->FStr.toString()) << row->FControl;
    }
    EXPECT_EQ(main.cbISO->currentText(), QStringLiteral("1600"));
    EXPECT_EQ(Combo("cbFlashChannel")->currentText(), QStringLiteral("Ch 3"));
    EXPECT_TRUE(States().InState(gsSaveToCardExclusiveNot));
    EXPECT_FALSE(States().InState(gsSaveToCardExclusive));

    // The list now shows 3200 while the row says 1600. The row must win, since a list without a
    // camera behind it is no choice of the user's.
    brxPrepEmptyComboBox(main.cbISO, QStringLiteral("3200"));
    main.ProfileSave();
    EXPECT_EQ(Row(QStringLiteral("Body.ISO"))->FStr.toString(), QStringLiteral("1600"));
}

TEST_F(Profiles, SaveResetsTheAskFieldsNotInUseAndApplyBringsBackThoseInUse)
{
    Start();
    TfrmMain &main = Main();
    Fresh(QStringLiteral("Ask"));
    // Field 7 does not appear in the file name below, so these two rows are leftovers that the
    // save has to reset.
    Store().SetKeyValStr(QStringLiteral("ASK.7.CAPTION"), QStringLiteral("Stale"));
    Store().SetKeyValStr(QStringLiteral("ASK.7.VALUE"), QStringLiteral("old"));
    // The Ask list is built from the placeholders in this template. @ASK2 and @ASK5 give two items
    // in that order, so item 0 is field 2 and item 1 is field 5; @MCT adds none.
    main.edtFileName->setText(QStringLiteral("@ASK2-@ASK5-@MCT"));
    main.btnBuildAskListClick();
    ASSERT_EQ(main.AskList().Count(), 2);
    const struct
    {
        const char *caption, *value;
    } fields[] = {{"Client", "Smith"}, {"Job", "Wedding"}};
    for (int i = 0; i < 2; ++i) {
        main.AskList().Item(i).FCaption = QLatin1String(fields[i].caption);
        // The value is typed into the edit that the list made for the item, so the save has to
        // fetch it from there.
        qobject_cast<QLineEdit *>(main.AskList().Item(i).FCtl.data())->setText(QLatin1String(fields[i].value));
    }
    main.ProfileSave();
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const QString caption = Row(QStringLiteral("ASK.%1.CAPTION").arg(n))->FStr.toString();
        const QString value = Row(QStringLiteral("ASK.%1.VALUE").arg(n))->FStr.toString();
        // For the fields in use the row number and the item index differ: 2 maps to item 0 and 5
        // to item 1.
        if (n == 2 || n == 5) {
            EXPECT_EQ(caption, QLatin1String(fields[n == 2 ? 0 : 1].caption));
            EXPECT_EQ(value, QLatin1String(fields[n == 2 ? 0 : 1].value));
        } else {
            // A reset field has its own placeholder as caption and an empty value, so field 7 goes
            // from "Stale" and "old" to "@ASK7" and nothing.
            EXPECT_EQ(caption, QStringLiteral("@ASK%1").arg(n));
            EXPECT_TRUE(value.isEmpty());
        }
    }
    // With the template gone the list is empty. The two items seen after the apply must therefore
    // come from the profile, whose stored file name has to be back before there are fields to
    // fill.
    main.edtFileName->clear();
    main.btnBuildAskListClick();
    ASSERT_EQ(main.AskList().Count(), 0);
    main.ProfileApply();
    ASSERT_EQ(main.AskList().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(main.AskList().Item(i).FCaption, QLatin1String(fields[i].caption));
        // Looked up by the item's ID, the way a placeholder finds its value, and not by its
        // position.
        EXPECT_EQ(main.AskList().FindIDValue(main.AskList().Item(i).FID), QLatin1String(fields[i].value));
    }
}

TEST_F(Profiles, TheWebListDefaultsOnlyForAMissingKeyAndKeepsAnEmptyList)
{
    Start();
    TfrmMain &main = Main();
    QListWidget *list = main.lbTriggerWebDisplay;
    Fresh(QStringLiteral("Web"));
    main.ProfileApply();
    // The key has no row yet, so the list gets the default of two entries.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), TranslateText(QStringLiteral("Connect")));
    EXPECT_EQ(list->item(1)->text(), TranslateText(QStringLiteral("Disconnect")));
    list->addItem(TranslateText(QStringLiteral("Shoot")));
    main.ProfileSave();
    // The window shows translated captions, but the row keeps the untranslated words, so a profile
    // does not depend on the language it was saved in.
    EXPECT_EQ(Row(QStringLiteral("TRWEB.lbTriggerWebDisplay"))->FStr.toString(),
              QStringLiteral("Connect,Disconnect,Shoot"));
    list->clear();
    main.ProfileSave();
    // The empty list is stored as an empty text. That is not the same as a missing row, which
    // would bring the two defaults back.
    EXPECT_EQ(Row(QStringLiteral("TRWEB.lbTriggerWebDisplay"))->FStr.toString(), QString());
    // The extra entry shows that applying an empty list clears the control; without it an apply
    // that did nothing would pass as well.
    list->addItem(QStringLiteral("stale"));
    main.ProfileApply();
    EXPECT_EQ(list->count(), 0);
}

TEST_F(Profiles, TheFirstRunFilesIntoThePicturesFolderAndABlankFolderBecomesTheDocuments)
{
    Start();
    TfrmMain &main = Main();
    Fresh(QStringLiteral("Folders"));
    // A folder is already stored, so the next check shows that the first run goes before it.
    Store().SetKeyValStr(QStringLiteral("Storage.Folder"), QStringLiteral("/stored/folder"));
    main.Settings()->FIsFirstRun = true;
    main.ProfileApply();
    EXPECT_EQ(main.edtFolder->text(),
              QDir(GetSpecialFolderPath(TSpecialFolder::Pictures, false)).filePath(QStringLiteral("Vantorix")));
    EXPECT_FALSE(main.Settings()->FIsFirstRun);
    // The flag is down now, so the same row is used. That it still holds this folder shows that
    // the first run did not overwrite it.
    main.ProfileApply();
    EXPECT_EQ(main.edtFolder->text(), QStringLiteral("/stored/folder"));
    // Three blanks rather than an empty text, so the folder has to be trimmed before it is tested
    // for being empty.
    Store().SetKeyValStr(QStringLiteral("Storage.Folder"), QStringLiteral("   "));
    main.ProfileApply();
    EXPECT_EQ(main.edtFolder->text(), GetMyDocumentsFolder());
}

TEST_F(Profiles, WithoutALiveViewFrameSaveWritesNoneOfTheLiveViewKeys)
{
    Start();
    TfrmMain &main = Main();
    // Live view laid out nowhere: no frame.
    main.Settings()->FfrmLiveViewMode = TfrmMain::LiveViewDetached + 1;
    delete main.LiveViewFrame();
    // Deleting the frame must also clear the global pointer; otherwise the rest of the test would
    // run with a frame.
    ASSERT_FALSE(TframeLiveView::Global());
    Fresh(QStringLiteral("NoFrame"));
    main.ProfileApply();
    // From here the rows and the controls disagree: gamma is 1.7 in the row and 0.5 in the panel,
    // the grid opacity 99 and 12. A save that wrote these keys would change the rows.
    Store().SetKeyValDouble(QStringLiteral("LV.GLImageGamma"), 1.7);
    Store().SetKeyValInt(QStringLiteral("LV.tbLVGridOpacity"), 99);
    ASSERT_TRUE(main.GLLVViewerProperties->SetValue(QStringLiteral("ImageGamma"), 0.5f));
    main.LayersTab().TrackBar(QStringLiteral("tbLVGridOpacity"))->SetVal(12);
    const auto before = Rows(QStringLiteral("NoFrame"));
    main.ProfileSave();
    const auto after = Rows(QStringLiteral("NoFrame"));
    int compared = 0;
    for (const brxTProfileKey &row : brxTProfileKey::All()) {
        if (!row.Key().startsWith(QLatin1String("LV.")))
            continue;
        const auto was = before.find(row.Key());
        const auto now = after.find(row.Key());
        // A key must have a row both before and after the save or neither time, so a row that the
        // save adds or removes is caught too.
        ASSERT_EQ(was == before.end(), now == after.end()) << row.FKey;
        if (was == before.end())
            continue;
        // Counted so that the test cannot pass by comparing nothing, for example if the keys had
        // another prefix.
        ++compared;
        EXPECT_EQ(was->second.first().FStr, now->second.first().FStr) << row.FKey;
        EXPECT_EQ(was->second.first().FInt, now->second.first().FInt) << row.FKey;
        EXPECT_EQ(was->second.first().FDbl, now->second.first().FDbl) << row.FKey;
    }
    EXPECT_EQ(compared, 119) << "the 120 keys but the frame's histogram button";
    EXPECT_DOUBLE_EQ(after.at(QStringLiteral("LV.GLImageGamma")).first().FDbl.toDouble(), 1.7);
}

// ---- colours, reals and bars on a live-view frame ----------------------------------------------

TEST_F(Profiles, ColoursReachLayersOpaqueAndSwappedAndComeBackAsStored)
{
    Start();
    TfrmMain &main = Main();
    ASSERT_TRUE(main.LiveViewFrame());
    ASSERT_EQ(TframeLiveView::Global(), main.LiveViewFrame());
    brxTImageViewer &viewer = *main.LiveViewFrame()->ImageViewer();
    // The grid layer is where the colour is checked after it has left the tab, so it has to exist
    // before the apply.
    ASSERT_NE(viewer.GridLayer(), nullptr);
    brxTGLLVDisplayProperties &panel = *main.GLLVViewerProperties;
    brxTColorTrackBar *gridBar = main.LayersTab().ColorBar(QStringLiteral("imLVGridColor"));
    brxTTrackBar *opacity = main.LayersTab().TrackBar(QStringLiteral("tbLVOverlayOpacity"));
    // A titled bar whose value lies between two whole numbers.
    brxTTrackBar *sensitivity = main.findChild<brxTTrackBar *>(QStringLiteral("tbTriggerMotionSensitivity"));
    ASSERT_TRUE(gridBar && opacity && sensitivity);
    // This value comes from the settings and not from a row; the apply has to hand it to the panel
    // along with the keys.
    main.Settings()->FGLExposureCycleMS = 700;

    Fresh(QStringLiteral("Colours"));
    Store().SetKeyValInt(QStringLiteral("LV.GridLayerColor"), 0x0000FF);
    // A Delphi system colour: the top byte marks it as one and the low byte is an index, so it
    // holds no red, green or blue until it is resolved. The cast is needed because the number is
    // above the range of a positive int.
    Store().SetKeyValInt(QStringLiteral("LV.GLMsgBackColor"), int(0xFF000005u)); // the window colour
    Store().SetKeyValDouble(QStringLiteral("LV.GLImageGamma"), 1.1);
    main.ProfileApply();

    // The panel's colour bars hold the stored form; a system colour arrives resolved.
    EXPECT_EQ(panel.Value(QStringLiteral("ExposureOuterColor")).toInt(), 0x0000FF);
    EXPECT_EQ(panel.Value(QStringLiteral("FocusPeakingColor")).toInt(), 0x008000) << "passed as stored";
    // The bar settles on the nearest column of its gradient.
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    // The stored system colour stands for the window background, which is the Base role of the Qt
    // palette. The bar can hold only a colour that one of its columns has, so each channel may be
    // off by up to 8.
    const int msgBack = panel.Value(QStringLiteral("MsgBackColor")).toInt();
    EXPECT_NEAR(delphi::GetRValue(msgBack), window.red(), 8) << std::hex << msgBack;
    EXPECT_NEAR(delphi::GetGValue(msgBack), window.green(), 8) << std::hex << msgBack;
    EXPECT_NEAR(delphi::GetBValue(msgBack), window.blue(), 8) << std::hex << msgBack;
    // The row holds a double and the panel a float, so the two are compared as floats.
    EXPECT_FLOAT_EQ(panel.Value(QStringLiteral("ImageGamma")).toFloat(), 1.1f);
    EXPECT_EQ(panel.ExposureCycleMS(), 700);
    // The layer takes alpha, red, green, blue from the top byte down. The stored 0x0000FF has red
    // lowest, so swapping gives 0xFF0000, and full alpha on top makes 0xFFFF0000.
    EXPECT_EQ(viewer.GridLayer()->Color(), 0xFFFF0000u);
    // The bar settles on its gradient's nearest column: red, in the stored form.
    EXPECT_GT(delphi::GetRValue(gridBar->SelectedColor()), delphi::GetBValue(gridBar->SelectedColor()) + 100)
        << std::hex << gridBar->SelectedColor();
    // No opacity was stored for this profile, so this is the default of its key.
    EXPECT_FLOAT_EQ(opacity->Val(), 127);

    sensitivity->SetGradations(10); // fifths of a unit
    // The bar may settle on a step near 200.6, so the value is read back, and the test goes on
    // only if it is not whole. A whole number could not show the difference between cutting off
    // and rounding: 200.6 must be stored as 200, not 201.
    sensitivity->SetVal(200.6f);
    const float between = sensitivity->Val();
    ASSERT_NE(between, std::trunc(between));
    main.ProfileSave();
    // The way back undoes the swap: the row again has red in the low byte, as it was before the
    // apply.
    EXPECT_EQ(Row(QStringLiteral("LV.GLExposureOuterColor"))->FInt.toInt(), 0x0000FF);
    EXPECT_EQ(Row(QStringLiteral("LV.GLFocusPeakingColor"))->FInt.toInt(), 0x008000);
    EXPECT_EQ(Row(QStringLiteral("LV.GridLayerColor"))->FInt.toInt(), 0x0000FF);
    // The row held the system colour before. The save writes what the bar shows, so the profile
    // now has a fixed colour that no longer follows the palette.
    EXPECT_EQ(Row(QStringLiteral("LV.GLMsgBackColor"))->FInt.toInt(), msgBack) << "resolved on the way";
    // The float nearest to 1.1 is about 1.10000002 as a double. The row takes that number, so the
    // text 1.1 stored at first does not come back digit for digit.
    EXPECT_DOUBLE_EQ(Row(QStringLiteral("LV.GLImageGamma"))->FDbl.toDouble(), double(1.1f)) << "widened";
    EXPECT_EQ(Row(QStringLiteral("LV.tbLVOverlayOpacity"))->FInt.toInt(), 127);
    EXPECT_EQ(Row(QStringLiteral("TRMOTION.tbTriggerMotionSensitivity"))->FInt.toInt(), int(std::trunc(between)))
        << "the integer part of " << between;
}

// ---- every area of the window through its real controls ------------------------------------

// What a control shows, read through its own interface: the value a row's key holds.
QVariant Shown(TfrmMain &AMain, const brxTProfileKey &ARow)
{
    if (ARow.FAccess == brxTProfileAccess::PanelProperty || ARow.FAccess == brxTProfileAccess::PanelColour) {
        // A panel key starts with "LV.GL" and the rest is the property name, so dropping five
        // characters turns "LV.GLImageGamma" into "ImageGamma".
        const QVariant value = AMain.GLLVViewerProperties->Value(QString::fromLatin1(ARow.FKey).mid(5));
        // The panel's reals are floats, and 0.8 comes back as about 0.80000001. Rounding to three
        // decimals makes it equal to the 0.8 written in the table of cases.
        return ARow.FKind == brxTProfileKind::Real ? QVariant(std::round(value.toDouble() * 1000) / 1000) : value;
    }
    QObject *control = AMain.findChild<QObject *>(QLatin1String(ARow.FControl));
    // The window is searched first, then the frame, for a control that is not found under the
    // window.
    if (!control && TframeLiveView::Global())
        control = TframeLiveView::Global()->findChild<QObject *>(QLatin1String(ARow.FControl));
    // Menu items are asked for by name through the window and come before the casts, whatever the
    // search above found.
    if (auto *item = AMain.MenuItem(QLatin1String(ARow.FControl)))
        return item->isChecked();
    // The program's own widgets are tried before the general Qt classes, so one that is built on a
    // Qt class is still read through its own interface. Keep that order when adding a type.
    if (auto *section = qobject_cast<brxTCollapsibleContainer *>(control))
        return section->Collapsed();
    if (auto *bar = qobject_cast<brxTColorTrackBar *>(control))
        return int(bar->SelectedColor());
    // Cut to the integer part, as the save does, so 200.6 is shown as 200.
    if (auto *titled = qobject_cast<brxTTrackBar *>(control))
        return int(std::trunc(titled->Val()));
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->isChecked();
    if (auto *slider = qobject_cast<QAbstractSlider *>(control))
        return slider->value();
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        return spin->value();
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->currentIndex();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *list = qobject_cast<QListWidget *>(control)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        // Joined with commas, the form in which the row holds the list.
        return items.join(QLatin1Char(','));
    }
    // Reports a failure and goes on, so one missing control does not hide the results of the other
    // keys.
    ADD_FAILURE() << "no control " << ARow.FControl << " for " << ARow.FKey;
    return {};
}

void StoreValue(const brxTProfileKey &ARow, const QVariant &AValue)
{
    // The kind chooses the setter and with it the column, so a value lands where the apply will
    // look for it. Real and DateTime are both doubles.
    switch (ARow.FKind) {
    case brxTProfileKind::Text:
        brxDBProfile()->SetKeyValStr(ARow.Key(), AValue.toString());
        break;
    case brxTProfileKind::Bool:
        brxDBProfile()->SetKeyValBool(ARow.Key(), AValue.toBool());
        break;
    case brxTProfileKind::Int:
    case brxTProfileKind::Colour:
        brxDBProfile()->SetKeyValInt(ARow.Key(), AValue.toInt());
        break;
    case brxTProfileKind::Real:
    case brxTProfileKind::DateTime:
        brxDBProfile()->SetKeyValDouble(ARow.Key(), AValue.toDouble());
        break;
    }
}

QVariant Stored(const brxTProfileKey &ARow)
{
    // The fallbacks for text, integers and reals are values that no case below uses, so a missing
    // row shows up as a mismatch.
    switch (ARow.FKind) {
    case brxTProfileKind::Text:
        return brxDBProfile()->GetKeyValStr(ARow.Key(), QStringLiteral("<none>"));
    case brxTProfileKind::Bool:
        return brxDBProfile()->GetKeyValBool(ARow.Key(), false);
    case brxTProfileKind::Int:
    case brxTProfileKind::Colour:
        return brxDBProfile()->GetKeyValInt(ARow.Key(), -12345);
    default:
        // Rounded to three decimals as in Shown, since a value saved from a float carries a tail:
        // 0.8 is stored as about 0.80000001.
        return std::round(brxDBProfile()->GetKeyValDouble(ARow.Key(), -1) * 1000) / 1000;
    }
}

// Representative keys of each area the window builds: the value stored first, then the
// value the user picks before saving. The live-view frame exists throughout, so the "LV."
// keys are saved too.
const struct TAreaCase
{
    // Used in the failure trace alone; it does not steer the test.
    const char *FArea;
    // Must be a key of the table, since the result of Find is used without a check.
    const char *FKey;
    // In each case this differs from FPicked, so a control or a row that stays as it was cannot
    // pass.
    QVariant FFirst;
    QVariant FPicked;
} AreaCases[] = {
    {"GPU panel", "LV.GLImageGamma", 1.5, 0.8},
    {"GPU panel", "LV.GLGuidesGrid", false, true},
    {"GPU panel", "LV.GLMsgFontSize", 40, 24},
    {"GPU panel", "LV.GLGuidesCrop", 2, 1},
    {"GPU panel", "LV.GLOverlayImagePath", "/overlays/a.png", "/overlays/b.png"},
    {"GPU panel", "LV.GLExposureInnerCollapsed", false, true},
    {"GPU panel", "LV.GLFocusStepDefaultFine", 60.0, 70.0},
    {"layers tab", "LV.gbLVGridCollapsed", false, true},
    {"layers tab", "LV.cbLVGridVisible", true, false},
    {"layers tab", "LV.tbLVGridOpacity", 100, 180},
    {"layers tab", "LV.tbLVExpInnerMin", 60, 90},
    {"layers tab", "LV.gbLVExpInnerChannel", 2, 1},
    {"layers tab", "LV.cbLVIimageSave", true, false},
    {"workflow tabs", "HDR.cbHDREnabled", true, false},
    {"workflow tabs", "TL.cbTLEnabled", true, false},
    {"workflow tabs", "BURST.cbBurstEnabled", true, false},
    {"timed-shooting tabs", "FS.seFSStep", 120, 200},
    {"timed-shooting tabs", "FS.seFSSlices", 5, 7},
    {"timed-shooting tabs", "FS.cbFSExportZerene", true, false},
    {"timed-shooting tabs", "PULSE.spnPulseInterval", 4, 6},
    {"timed-shooting tabs", "BULB.spnBulbDuration", 10, 20},
    {"timed-shooting tabs", "TL.spnTLNumImages", 12, 24},
    {"timed-shooting tabs", "TL.spTLOnceEveryImage", 30, 60},
    {"trigger tabs", "TRWEB.edtTriggerWebIP", "192.168.1.20", "10.0.0.5"},
    {"trigger tabs", "TRWEB.lbTriggerWebDisplay", "Connect,Shoot", "Disconnect"},
    {"trigger tabs", "TRTCPIP.edtTriggerTCPIPPort", "5100", "5200"},
    {"trigger tabs", "TRSOUND.tbTriggerSoundThreshold", 70, 30},
    {"trigger tabs", "TRSOUND.cbActionSound", 5, 2},
    {"trigger tabs", "TRSOUND.spnActionResetSound", 20, 30},
    {"trigger tabs", "TRMOTION.cbActionEnableMotion", true, false},
    {"trigger tabs", "TRMOTION.spnMovieDurationMotion", 8, 12},
};

// The value a control shows for a stored value: the web list shows its captions translated.
QVariant ShownFor(const brxTProfileKey &ARow, const QVariant &AValue)
{
    if (ARow.FAccess != brxTProfileAccess::WebList)
        return AValue;
    // The row holds "Connect,Shoot"; each word is translated by itself and joined again, which
    // gives the same form as Shown builds from the list.
    QStringList shown;
    for (const QString &caption : AValue.toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
        shown << TranslateText(caption);
    return shown.join(QLatin1Char(','));
}

// Sets a control as the user would.
void Pick(TfrmMain &AMain, const brxTProfileKey &ARow, const QVariant &AValue)
{
    if (ARow.FAccess == brxTProfileAccess::PanelProperty || ARow.FAccess == brxTProfileAccess::PanelColour) {
        // The panel refuses a name or a value by returning false. A failed ASSERT here leaves only
        // this function, so the calling test goes on with its next case.
        ASSERT_TRUE(AMain.GLLVViewerProperties->SetValue(QString::fromLatin1(ARow.FKey).mid(5), AValue)) << ARow.FKey;
        return;
    }
    // Searches the window alone and knows no menu items, so a case added to the table needs a
    // control that is found under the window.
    QObject *control = AMain.findChild<QObject *>(QLatin1String(ARow.FControl));
    // A control that was not found is null, and so is every cast of it, which leads down to the
    // failure at the end. As in Shown, the program's own widgets come before the Qt classes.
    if (auto *section = qobject_cast<brxTCollapsibleContainer *>(control))
        section->SetCollapsed(AValue.toBool());
    else if (auto *titled = qobject_cast<brxTTrackBar *>(control))
        titled->SetVal(AValue.toFloat());
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setChecked(AValue.toBool());
    else if (auto *slider = qobject_cast<QAbstractSlider *>(control))
        slider->setValue(AValue.toInt());
    else if (auto *spin = qobject_cast<QSpinBox *>(control))
        spin->setValue(AValue.toInt());
    else if (auto *box = qobject_cast<QComboBox *>(control))
        box->setCurrentIndex(AValue.toInt());
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(AValue.toString());
    else if (auto *list = qobject_cast<QListWidget *>(control)) {
        list->clear();
        // Empty parts are skipped, so an empty value leaves an empty list and not one blank entry.
        list->addItems(AValue.toString().split(QLatin1Char(','), Qt::SkipEmptyParts));
    } else
        FAIL() << "no control " << ARow.FControl;
}

TEST_F(Profiles, EachAreaOfTheWindowAppliesAndSavesThroughItsOwnControls)
{
    Start();
    TfrmMain &main = Main();
    ASSERT_TRUE(main.LiveViewFrame());
    TframeLiveView &frame = *main.LiveViewFrame();
    ASSERT_EQ(TframeLiveView::Global(), &frame);

    Fresh(QStringLiteral("Areas"));
    // All rows are written before the one apply, so the cases are also tested together and not
    // each on its own.
    for (const TAreaCase &area : AreaCases)
        StoreValue(*brxTProfileKey::Find(QLatin1String(area.FKey)), area.FFirst);
    main.ProfileApply();
    for (const TAreaCase &area : AreaCases) {
        SCOPED_TRACE(std::string(area.FArea) + " " + area.FKey);
        const brxTProfileKey &row = *brxTProfileKey::Find(QLatin1String(area.FKey));
        EXPECT_FALSE(main.ProfileEngine().Skipped().contains(row.Key()));
        EXPECT_EQ(Shown(main, row), ShownFor(row, area.FFirst)) << Shown(main, row).toString().toStdString();
        // The pick is made inside the checking loop, so a later case is checked after the earlier
        // controls have changed. A new case must not use a control that another one alters.
        Pick(main, row, ShownFor(row, area.FPicked));
    }
    main.ProfileSave();
    for (const TAreaCase &area : AreaCases) {
        SCOPED_TRACE(std::string(area.FArea) + " " + area.FKey);
        const brxTProfileKey &row = *brxTProfileKey::Find(QLatin1String(area.FKey));
        EXPECT_EQ(Stored(row), area.FPicked) << Stored(row).toString().toStdString();
        // The rows now hold the picked values. Putting the controls back to the first ones means
        // the next apply has to move each of them again.
        Pick(main, row, ShownFor(row, area.FFirst));
    }
    main.ProfileApply();
    for (const TAreaCase &area : AreaCases) {
        SCOPED_TRACE(std::string(area.FArea) + " " + area.FKey);
        EXPECT_EQ(Shown(main, *brxTProfileKey::Find(QLatin1String(area.FKey))),
                  ShownFor(*brxTProfileKey::Find(QLatin1String(area.FKey)), area.FPicked));
    }

    // The handlers the rows name ran: the workflow states follow their boxes, the layers
    // follow the tab on the frame's viewer.
    EXPECT_TRUE(States().InState(gsWorkflowHDRInActive));
    // The grid box was picked as false and applied, so its layer has to be off. The two rows are
    // then set to true, to see the HDR state and the layer go the other way as well.
    EXPECT_FALSE(frame.ImageViewer()->GridLayer()->Enabled());
    StoreValue(*brxTProfileKey::Find(QStringLiteral("HDR.cbHDREnabled")), true);
    StoreValue(*brxTProfileKey::Find(QStringLiteral("LV.cbLVGridVisible")), true);
    main.ProfileApply();
    EXPECT_TRUE(States().InState(gsWorkflowHDRActive));
    EXPECT_TRUE(frame.ImageViewer()->GridLayer()->Enabled());

    // The onion skin's file goes through the edit's change handler, which keeps only a
    // file that exists.
    vtest::TempFolder images;
    const QString onion = images.Path() + QStringLiteral("/onion.png");
    // The file has to be on disk, since the handler drops a path that leads nowhere; a small image
    // is enough.
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(onion));
    const brxTProfileKey &path = *brxTProfileKey::Find(QStringLiteral("LV.tbLVOverlayPath"));
    StoreValue(path, onion);
    main.ProfileApply();
    EXPECT_EQ(main.LayersTab().FileEdit()->text(), onion);
    // Same folder and same form of name, but never created, so nothing but the missing file can
    // make the edit go blank.
    StoreValue(path, images.Path() + QStringLiteral("/gone.png"));
    main.ProfileApply();
    EXPECT_TRUE(main.LayersTab().FileEdit()->text().isEmpty());
}

TEST_F(Profiles, TheHDRSetComesBackFromItsStoredTextAndIsSavedAsShown)
{
    Start();
    TfrmMain &main = Main();
    Fresh(QStringLiteral("HDR"));
    const brxTProfileKey &set = *brxTProfileKey::Find(QStringLiteral("HDR.FHDRCompiledTextStr"));
    StoreValue(set, QStringLiteral("1/1000,1/250,1/60"));
    main.ProfileApply();
    EXPECT_FALSE(main.ProfileEngine().Skipped().contains(set.Key()));
    // The text is kept exactly as stored, and the list shows one entry for each part between
    // commas, three here.
    EXPECT_EQ(main.FHDRCompiledTextStr, QStringLiteral("1/1000,1/250,1/60"));
    auto *list = main.findChild<QListWidget *>(QStringLiteral("lbHDRShoot"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 3);

    // The set as edited is what the profile keeps.
    main.LoadHDRShootList(QStringLiteral("1/250"));
    // The row still holds the three exposures at this point, so finding "1/250" afterwards shows
    // that the save took the text in use.
    main.ProfileSave();
    EXPECT_EQ(Stored(set).toString(), QStringLiteral("1/250"));
}

TEST_F(Profiles, OnlyRowsWhoseControlTheWindowLacksArePassedOver)
{
    Start();
    TfrmMain &main = Main();
    ASSERT_TRUE(main.LiveViewFrame());
    TframeLiveView &frame = *main.LiveViewFrame();
    Fresh(QStringLiteral("Reach"));
    main.ProfileApply();
    main.ProfileSave();
    const QStringList skipped = main.ProfileEngine().Skipped();
    // Looks at the keys from the other side: for each one passed over, its control must really be
    // absent. That catches a row whose control exists but was not reached.
    for (const QString &key : skipped) {
        const brxTProfileKey &row = *brxTProfileKey::Find(key);
        SCOPED_TRACE(row.FKey);
        // A named control the window or the frame holds must have been reached.
        if (row.FControl && row.FAccess != brxTProfileAccess::HostField) {
            // The same places the lookup in Shown uses, the window, the frame and the menu, so a
            // control in any of them counts as present.
            EXPECT_EQ(main.findChild<QObject *>(QLatin1String(row.FControl)), nullptr);
            EXPECT_EQ(frame.findChild<QObject *>(QLatin1String(row.FControl)), nullptr);
            EXPECT_EQ(main.MenuItem(QLatin1String(row.FControl)), nullptr);
        }
    }
    // Every area the window builds is reached.
    for (const char *key : {"LV.GLBackgroundColor", "LV.GLMsgBackColor", "LV.gbLVImageCollapsed", "LV.gbLVISOPinningCollapsed",
                            "LV.btnLVHistogram", "LV.lbLVOverlayRotation", "HDR.cbHDREnabled", "TRWEB.cbTriggerWebEnable",
                            "TRSOUND.cbTriggerSoundEnable", "TRMOTION.colTriggerMotionColor", "TRMOTION.TargetPoints",
                            "TRSPEECH.cbTriggerSpeechEnable", "TRMOTION.tbMotionBufferAge", "FS.seFSStep",
                            "PULSE.spnPulseInterval", "BULB.spnBulbDuration", "BURST.tbBurstShootingNum",
                            "HDR.FHDRCompiledTextStr"})
        EXPECT_FALSE(skipped.contains(QLatin1String(key))) << key;
}

// ---- damaged rows ----------------------------------------------------------------------------

// A stored real that no control can take (written by a broken tool, a damaged file) must not
// stop the start: the key gets its default, stored and shown, with one line in the log.
TEST_F(Profiles, DamagedProfileRowGivesWayToItsDefaultAndTheProgramStarts)
{
    const struct
    {
        const char *key;
        // Finite as a double but far outside the range of a float, which ends near 3.4e38, so the
        // value cannot be narrowed for the panel.
        double stored;
        // The default of the key, expected both in the control and in the row.
        double fallback;
    } damaged[] = {
        {"LV.GLFocusStepFine", 1e300, 50},
        {"LV.GLImageGamma", -1e300, 1},
    };
    Start();
    // Kept because the store object goes with the program, and the name is needed for the update
    // and again after the restart.
    const QString profile = Store().Name();
    ASSERT_TRUE(CloseTwoPass());
    // The program has to be gone before its database is opened from here, or it could still write
    // over the damaged rows.
    FProgram.reset();
    {
        // The rows are damaged while the program is not running.
        brxTDBConnectionInfo info;
        // The database of this test's own staged program, the one it opens again at the restart.
        info.FDatabase = FStage->DataFolder() + QStringLiteral("brxSettings.fdb");
        brxTDBConnectionFactory factory(info);
        brxTDBConnection db = factory.Connection();
        // Exactly one row must change for each key. None would mean that the key was not stored in
        // this profile, and the restart would then test nothing.
        for (const auto &d : damaged)
            ASSERT_EQ(
                db.ExecuteRows(QStringLiteral("UPDATE PROFILES SET VAL_DBL = ? WHERE NAME = ? AND KEY = ?"),
                               {d.stored, profile, QLatin1String(d.key)}),
                1)
                << d.key;
    }

    // Starts before the restart, so the lines written while the program starts are caught.
    const vtest::LogCapture log;
    RestartProgram();
    ASSERT_NE(FProgram->MainForm(), nullptr);
    // The restart has to come back to the same profile; with another one the damaged rows would
    // not be read at all.
    ASSERT_EQ(Store().Name(), profile);
    for (const auto &d : damaged) {
        SCOPED_TRACE(d.key);
        const QString key = QLatin1String(d.key);
        EXPECT_DOUBLE_EQ(Main().GLLVViewerProperties->Value(key.mid(5)).toDouble(), d.fallback);
        const std::optional<TStored> row = Row(key);
        ASSERT_TRUE(row);
        // The default has replaced the damaged number in the table, so the next start finds a
        // usable value.
        EXPECT_DOUBLE_EQ(row->FDbl.toDouble(), d.fallback);
        // One line that names the key: none would hide the loss from the user, and more would mean
        // that the row was reported again.
        EXPECT_EQ(log.Containing(key).size(), 1) << log.Lines().join(QLatin1Char('\n')).toStdString();
    }
    // The keys after them were applied as usual.
    EXPECT_TRUE(Main().isVisible());
}

// ---- connected, on the simulated 5D Mark IV ------------------------------------------------

TEST_F(Profiles, AConnectedApplySendsTheStoredBodyValuesThroughTheLists)
{
    // The text sets up the simulated camera that the window finds in its camera list.
    Start({.FSimIni = "[Camera]\nBody=5D Mark IV\nFrameRate=0\n"});
    TfrmMain &main = Main();
    QStringList added;
    QObject::connect(main.CamController, &brxTCamController::OnCommandUpdate,
                     [&added](brxTCamController *, brxTCommand *ACmd) {
                         // A command reports several states in its life. Noting it only when it is
                         // added lists each one once, whether or not it has been carried out yet.
                         if (ACmd->FCommandStatus == brxAdded)
                             added << ACmd->FCommand;
                     });
    const auto connect = [&main] {
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
        // Setting the index from code does not send activated(), which Qt keeps for a choice by
        // the user, so it is sent by hand to run the window's handler.
        Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
        ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));
        main.btnConnect->click();
        ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }));
        // The connected state comes while the camera can still be at work, so the lists are looked
        // at only after it is no longer busy.
        ASSERT_TRUE(vtest::WaitFor([] { return !States().InState(gsCamBusy); }));
    };
    connect();
    // An ISO the camera offers but does not hold now.
    const QStringList isos = [&main] {
        QStringList list;
        for (int i = 0; i < main.cbISO->count(); ++i)
            list << main.cbISO->itemText(i);
        return list;
    }();
    // Three entries are needed: the one chosen below has to differ from the current one, and it is
    // taken from index 1 or 2.
    ASSERT_GT(isos.size(), 2);
    // If the camera stands on index 1 the choice is 2, otherwise it is 1, so the stored ISO is
    // never the current one and reaching it takes a command.
    const QString iso = isos.at(main.cbISO->currentIndex() == 1 ? 2 : 1);
    main.btnDisconnect->click();
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsDisconnected); }));

    Fresh(QStringLiteral("Studio"));
    Store().SetKeyValStr(QStringLiteral("Body.ISO"), iso);
    // No aperture of this body has this text, so the list cannot select it.
    Store().SetKeyValStr(QStringLiteral("Body.Aperture"), QStringLiteral("f/ 99"));
    // Reads the simulated camera directly and not through the window, so the checks see what has
    // really reached it.
    brxTEdsdkDial dial(FStage->Folder() + QStringLiteral("Modules/"));
    ASSERT_TRUE(dial.ClearJournal());
    // Emptied like the journal, so the commands of the first connection do not count.
    added.clear();
    // No ProfileApply is called in this test: connecting applies the current profile by itself,
    // and that is the path under test.
    connect();

    // The stored ISO went to the camera through the list's handler.
    const std::vector<EdsInt32> offered = dial.OfferedOnCamera(kEdsPropID_ISOSpeed);
    // The list and the camera's offer must match in length, since the position of a text in the
    // list is used to find its raw value in the offer.
    ASSERT_EQ(int(offered.size()), isos.size());
    EXPECT_EQ(main.cbISO->currentText(), iso);
    // The command is carried out some time after it was added, so the camera is asked until it
    // holds the value.
    EXPECT_TRUE(vtest::WaitFor([&] {
        return dial.ReadOnCamera(kEdsPropID_ISOSpeed) == EdsUInt32(offered[size_t(isos.indexOf(iso))]);
    }));
    EXPECT_TRUE(added.contains(QStringLiteral("ISO_SET"))) << added.join(' ').toStdString();
    // An aperture the camera lacks leaves the list on the camera's own aperture, and
    // nothing is sent.
    const std::vector<EdsInt32> apertures = dial.OfferedOnCamera(kEdsPropID_Av);
    // Checked first because the index is used on the vector below, where -1 would become a huge
    // number.
    ASSERT_GE(main.cbAperture->currentIndex(), 0);
    // Compared as raw values: the entry the list stands on must be what the camera reports, not
    // merely some valid aperture.
    EXPECT_EQ(apertures[size_t(main.cbAperture->currentIndex())],
              EdsInt32(*dial.ReadOnCamera(kEdsPropID_Av)));
    EXPECT_FALSE(added.contains(QStringLiteral("APERTURE_SET")));
    // A Canon takes no image type from the profile; a body without flash modes reads no
    // manual or commander keys.
    EXPECT_FALSE(added.contains(QStringLiteral("IMAGEQUALITYFORMAT_SET")));
    const auto rows = Rows(QStringLiteral("Studio"));
    // This body offers no "Command" flash mode, which is why the channel and group keys below must
    // have no rows.
    EXPECT_EQ(Combo("cbFlashMode")->findText(QStringLiteral("Command")), -1);
    for (const char *key : {"Flash.cbFlashChannel", "Flash.cbFlashModeGroupA", "Flash.cbFlashCompGroupBTTLAA"})
        EXPECT_EQ(rows.count(QLatin1String(key)), 0u) << key;
    // Taken from the list the camera has filled, so the expected number of rows follows the body:
    // the power key is read only if "Manual" is offered.
    const bool manual = Combo("cbFlashMode")->findText(QStringLiteral("Manual")) >= 0;
    EXPECT_EQ(rows.count(QStringLiteral("Flash.cbFlashManualPower")), manual ? 1u : 0u);
    // The mode itself is read in both cases, so the missing rows above are not due to the flash
    // being left out altogether.
    EXPECT_EQ(rows.count(QStringLiteral("Flash.cbFlashMode")), 1u);
}

} // namespace

