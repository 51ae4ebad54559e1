// Apply and save of profiles on the real main window, on private copies of the settings
// database: what a new profile stores, round trips through the controls, the edge cases
// of the conditions, the colour forms on a live-view frame of the test's own, and a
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
#include "foundation/widgets/brxTColorTrackBar.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/overlays/BRXGR32OverlayGrid.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "mainwindow/ask/TAskList.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "mainwindow/profiles/brxTProfileEngine.h"
#include "mainwindow/profiles/brxTProfileKey.h"
#include "tests/camera/canon/brxTEdsdkDial.h"
#include "tests/liveview/frame/LiveViewFrameRig.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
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
    QVariant FStr, FInt, FDbl;
};

// The GPU display settings panel as the profile sees it: published properties.
class TGLPanelDouble : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint ExposureOuterColor MEMBER FExposureOuterColor)
    Q_PROPERTY(uint FocusPeakingColor MEMBER FFocusPeakingColor)
    Q_PROPERTY(uint MsgBackColor MEMBER FMsgBackColor)
    Q_PROPERTY(float ImageGamma MEMBER FImageGamma)
    Q_PROPERTY(int ExposureCycleMS MEMBER FExposureCycleMS)

public:
    explicit TGLPanelDouble(QObject *AOwner) : QObject(AOwner) { setObjectName(QStringLiteral("GLLVViewerProperties")); }

    uint FExposureOuterColor = 0;
    uint FFocusPeakingColor = 0;
    uint FMsgBackColor = 0;
    float FImageGamma = 0;
    int FExposureCycleMS = 0;
};

class Profiles : public MainWindowFixture
{
protected:
    void Start(vtest::StagedProgram::TOptions AStage = {})
    {
        StartProgram(AStage);
        RunStartupTimer();
        TSettings &settings = *Main().Settings();
        settings.FProfilesAdjustBodySettings = true;
        settings.FUseLiveViewGL = false;
        settings.FIsFirstRun = false;
    }

    static brxTDBProfile &Store() { return *brxDBProfile(); }

    // Switches to a profile without rows.
    void Fresh(const QString &AName)
    {
        Store().Delete(AName);
        Store().SetName(AName);
    }

    // Every row of a profile, by key.
    std::map<QString, QList<TStored>> Rows(const QString &AName) const
    {
        QSqlQuery query(QSqlDatabase::database(Main().SettingsConnectionName(), false));
        query.prepare(QStringLiteral("SELECT KEY, VAL_STR, VAL_INT, VAL_DBL FROM PROFILES WHERE NAME = ?"));
        query.addBindValue(AName);
        EXPECT_TRUE(query.exec());
        std::map<QString, QList<TStored>> rows;
        while (query.next())
            rows[query.value(0).toString()].append({query.value(1), query.value(2), query.value(3)});
        return rows;
    }

    std::optional<TStored> Row(const QString &AKey) const
    {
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
    Main().ProfileApply();
    const auto rows = Rows(QStringLiteral("Fresh"));

    // Not read: the image size without a camera, the frame's own keys without a frame,
    // the speech trigger ever, the Ask fields while no template uses one.
    QSet<QString> unread = {QStringLiteral("VIEW.LiveViewImageSize"), QStringLiteral("LV.btnLVHistogram"),
                            QStringLiteral("TRMOTION.TargetPoints"), QStringLiteral("TRSPEECH.cbTriggerSpeechEnable")};
    for (int n = 1; n <= 9; ++n)
        unread << QStringLiteral("ASK.%1.CAPTION").arg(n) << QStringLiteral("ASK.%1.VALUE").arg(n);
    ASSERT_FALSE(TframeLiveView::Global());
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
        const bool text = row.FKind == brxTProfileKind::Text || row.FKind == brxTProfileKind::Bool;
        const bool integer = row.FKind == brxTProfileKind::Int || row.FKind == brxTProfileKind::Colour;
        EXPECT_EQ(stored.FStr.isNull(), !text);
        EXPECT_EQ(stored.FInt.isNull(), !integer);
        EXPECT_EQ(stored.FDbl.isNull(), text || integer);
    }

    const auto str = [&rows](const char *AKey) { return rows.at(QLatin1String(AKey)).first().FStr.toString(); };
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
    EXPECT_NEAR(num("TL.deTLStart"), delphi::Now(), 1.0 / 24);

    // Controls of tabs this window does not hold pass over once each, their rows kept.
    const QStringList skipped = Main().ProfileEngine().Skipped();
    EXPECT_FALSE(skipped.contains(QStringLiteral("Body.Shutter")));
    EXPECT_FALSE(skipped.contains(QStringLiteral("IPTC.City")));
    EXPECT_EQ(skipped.count(QStringLiteral("TRSOUND.cbActionSound")) +
                  skipped.count(QStringLiteral("LV.GLImageGamma")),
              int(!Main().findChild<QObject *>(QStringLiteral("cbActionSound"))) +
                  int(!Main().findChild<QObject *>(QStringLiteral("GLLVViewerProperties"))));
    Main().ProfileApply();
    EXPECT_EQ(Main().ProfileEngine().Skipped(), skipped);
}

// ---- round trips ---------------------------------------------------------------------------

TEST_F(Profiles, SaveThenApplyBringsBackTheControls)
{
    Start();
    TfrmMain &main = Main();
    auto *step = Plant<QSpinBox>("seFSStep");
    step->setRange(0, 1000);
    auto *subfolders = Plant<QCheckBox>("cbFSSubfolders");
    auto *start = Plant<QDateTimeEdit>("deTLStart");
    auto *port = Plant<QLineEdit>("edtTriggerTCPIPPort");
    auto *action = Plant<QComboBox>("cbActionSound");
    action->addItems({"a", "b", "c", "d", "e"});
    auto *threshold = Plant<QSlider>("tbTriggerSoundThreshold");
    threshold->setRange(0, 255);
    Fresh(QStringLiteral("Trip"));
    main.ProfileApply();

    // The user's choices.
    step->setValue(120);
    subfolders->setChecked(false);
    const QDateTime when(QDate(2026, 5, 4), QTime(13, 14, 15));
    start->setDateTime(when);
    port->setText(QStringLiteral("6000"));
    action->setCurrentIndex(1);
    threshold->setValue(42);
    main.edtIPTCCity->setText(QStringLiteral("  Berlin  "));
    main.edtFileName->setText(QStringLiteral("@MCT_studio"));
    main.edtFolder->setText(QStringLiteral("/photos/today"));
    main.MenuItem(QStringLiteral("mnuViewLayers"))->setChecked(true);
    main.MenuItem(QStringLiteral("mnuViewAsk"))->setChecked(true);
    main.cbCamera->setCurrentIndex(2);
    main.ProfileSave();
    EXPECT_EQ(Row(QStringLiteral("IPTC.City"))->FStr.toString(), QStringLiteral("Berlin")) << "trimmed";
    EXPECT_EQ(Row(QStringLiteral("Body"))->FInt.toInt(), 2);

    // Everything changed again, then the profile applied.
    step->setValue(1);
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
    EXPECT_EQ(start->dateTime(), when);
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
    Store().SetKeyValInt(QStringLiteral("TRSOUND.cbActionSound"), 9);
    main.ProfileApply();
    EXPECT_EQ(action->currentIndex(), -1);
}

// ---- the conditions ------------------------------------------------------------------------

TEST_F(Profiles, AdjustingOffNeitherReadsNorWritesTheCameraKeys)
{
    Start();
    TfrmMain &main = Main();
    main.Settings()->FProfilesAdjustBodySettings = false;
    Fresh(QStringLiteral("Off"));
    main.ProfileApply();
    auto rows = Rows(QStringLiteral("Off"));
    const QStringList unread = CameraKeys() << QStringLiteral("VIEW.LiveViewImageSize");
    for (const QString &key : unread)
        EXPECT_EQ(rows.count(key), 0u) << key.toStdString();
    // The View menu is applied but not saved; the image size is saved.
    EXPECT_EQ(rows.count(QStringLiteral("MainMenu.mnuViewLayers")), 1u);
    main.MenuItem(QStringLiteral("mnuViewLayers"))->setChecked(true);
    main.ProfileSave();
    rows = Rows(QStringLiteral("Off"));
    EXPECT_EQ(rows.at(QStringLiteral("MainMenu.mnuViewLayers")).first().FStr.toString(), QStringLiteral("false"));
    EXPECT_EQ(rows.count(QStringLiteral("VIEW.LiveViewImageSize")), 1u);
    for (const QString &key : CameraKeys())
        EXPECT_EQ(rows.count(key), 0u) << key.toStdString();
}

TEST_F(Profiles, DisconnectedTheListsShowTheStoredChoiceAloneAndSaveKeepsIt)
{
    Start();
    TfrmMain &main = Main();
    Fresh(QStringLiteral("Offline"));
    Store().SetKeyValStr(QStringLiteral("Body.ISO"), QStringLiteral("1600"));
    Store().SetKeyValStr(QStringLiteral("Flash.cbFlashChannel"), QStringLiteral("Ch 3"));
    ASSERT_FALSE(States().InState(gsConnected));
    States().RemoveAddRefreshState(gsSaveToCardExclusiveNot, gsSaveToCardExclusive);
    main.ProfileApply();
    for (const QString &key : CameraKeys()) {
        const brxTProfileKey *row = brxTProfileKey::Find(key);
        QComboBox *box = Combo(row->FControl);
        ASSERT_NE(box, nullptr) << row->FControl;
        EXPECT_EQ(box->count(), 1) << row->FControl;
        EXPECT_EQ(box->currentText(), Row(key)->FStr.toString()) << row->FControl;
    }
    EXPECT_EQ(main.cbISO->currentText(), QStringLiteral("1600"));
    EXPECT_EQ(Combo("cbFlashChannel")->currentText(), QStringLiteral("Ch 3"));
    EXPECT_TRUE(States().InState(gsSaveToCardExclusiveNot));
    EXPECT_FALSE(States().InState(gsSaveToCardExclusive));

    brxPrepEmptyComboBox(main.cbISO, QStringLiteral("3200"));
    main.ProfileSave();
    EXPECT_EQ(Row(QStringLiteral("Body.ISO"))->FStr.toString(), QStringLiteral("1600"));
}

TEST_F(Profiles, SaveResetsTheAskFieldsNotInUseAndApplyBringsBackThoseInUse)
{
    Start();
    TfrmMain &main = Main();
    Fresh(QStringLiteral("Ask"));
    Store().SetKeyValStr(QStringLiteral("ASK.7.CAPTION"), QStringLiteral("Stale"));
    Store().SetKeyValStr(QStringLiteral("ASK.7.VALUE"), QStringLiteral("old"));
    main.edtFileName->setText(QStringLiteral("@ASK2-@ASK5-@MCT"));
    main.btnBuildAskListClick();
    ASSERT_EQ(main.AskList().Count(), 2);
    const struct
    {
        const char *caption, *value;
    } fields[] = {{"Client", "Smith"}, {"Job", "Wedding"}};
    for (int i = 0; i < 2; ++i) {
        main.AskList().Item(i).FCaption = QLatin1String(fields[i].caption);
        qobject_cast<QLineEdit *>(main.AskList().Item(i).FCtl.data())->setText(QLatin1String(fields[i].value));
    }
    main.ProfileSave();
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const QString caption = Row(QStringLiteral("ASK.%1.CAPTION").arg(n))->FStr.toString();
        const QString value = Row(QStringLiteral("ASK.%1.VALUE").arg(n))->FStr.toString();
        if (n == 2 || n == 5) {
            EXPECT_EQ(caption, QLatin1String(fields[n == 2 ? 0 : 1].caption));
            EXPECT_EQ(value, QLatin1String(fields[n == 2 ? 0 : 1].value));
        } else {
            EXPECT_EQ(caption, QStringLiteral("@ASK%1").arg(n));
            EXPECT_TRUE(value.isEmpty());
        }
    }
    main.edtFileName->clear();
    main.btnBuildAskListClick();
    ASSERT_EQ(main.AskList().Count(), 0);
    main.ProfileApply();
    ASSERT_EQ(main.AskList().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(main.AskList().Item(i).FCaption, QLatin1String(fields[i].caption));
        EXPECT_EQ(main.AskList().FindIDValue(main.AskList().Item(i).FID), QLatin1String(fields[i].value));
    }
}

TEST_F(Profiles, TheWebListDefaultsOnlyForAMissingKeyAndKeepsAnEmptyList)
{
    Start();
    TfrmMain &main = Main();
    auto *list = Plant<QListWidget>("lbTriggerWebDisplay");
    Fresh(QStringLiteral("Web"));
    main.ProfileApply();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), TranslateText(QStringLiteral("Connect")));
    EXPECT_EQ(list->item(1)->text(), TranslateText(QStringLiteral("Disconnect")));
    list->addItem(TranslateText(QStringLiteral("Shoot")));
    main.ProfileSave();
    EXPECT_EQ(Row(QStringLiteral("TRWEB.lbTriggerWebDisplay"))->FStr.toString(),
              QStringLiteral("Connect,Disconnect,Shoot"));
    list->clear();
    main.ProfileSave();
    EXPECT_EQ(Row(QStringLiteral("TRWEB.lbTriggerWebDisplay"))->FStr.toString(), QString());
    list->addItem(QStringLiteral("stale"));
    main.ProfileApply();
    EXPECT_EQ(list->count(), 0);
}

TEST_F(Profiles, TheFirstRunFilesIntoThePicturesFolderAndABlankFolderBecomesTheDocuments)
{
    Start();
    TfrmMain &main = Main();
    Fresh(QStringLiteral("Folders"));
    Store().SetKeyValStr(QStringLiteral("Storage.Folder"), QStringLiteral("/stored/folder"));
    main.Settings()->FIsFirstRun = true;
    main.ProfileApply();
    EXPECT_EQ(main.edtFolder->text(),
              QDir(GetSpecialFolderPath(TSpecialFolder::Pictures, false)).filePath(QStringLiteral("Vantorix")));
    EXPECT_FALSE(main.Settings()->FIsFirstRun);
    main.ProfileApply();
    EXPECT_EQ(main.edtFolder->text(), QStringLiteral("/stored/folder"));
    Store().SetKeyValStr(QStringLiteral("Storage.Folder"), QStringLiteral("   "));
    main.ProfileApply();
    EXPECT_EQ(main.edtFolder->text(), GetMyDocumentsFolder());
}

TEST_F(Profiles, WithoutALiveViewFrameSaveWritesNoneOfTheLiveViewKeys)
{
    Start();
    TfrmMain &main = Main();
    ASSERT_FALSE(TframeLiveView::Global());
    auto *gamma = new TGLPanelDouble(&main);
    Fresh(QStringLiteral("NoFrame"));
    main.ProfileApply();
    Store().SetKeyValDouble(QStringLiteral("LV.GLImageGamma"), 1.7);
    Store().SetKeyValInt(QStringLiteral("LV.tbLVGridOpacity"), 99);
    gamma->FImageGamma = 0.5f;
    const auto before = Rows(QStringLiteral("NoFrame"));
    main.ProfileSave();
    const auto after = Rows(QStringLiteral("NoFrame"));
    int compared = 0;
    for (const brxTProfileKey &row : brxTProfileKey::All()) {
        if (!row.Key().startsWith(QLatin1String("LV.")))
            continue;
        const auto was = before.find(row.Key());
        const auto now = after.find(row.Key());
        ASSERT_EQ(was == before.end(), now == after.end()) << row.FKey;
        if (was == before.end())
            continue;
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
    vtest::TLiveViewHostDouble host;
    TframeLiveView frame(host, std::make_unique<vtest::TRecordingLiveViewCamera>());
    ASSERT_EQ(TframeLiveView::Global(), &frame);
    brxTImageViewer &viewer = *frame.ImageViewer();
    ASSERT_NE(viewer.GridLayer(), nullptr);
    auto *panel = new TGLPanelDouble(&main);
    auto *gridBar = Plant<brxTColorTrackBar>("imLVGridColor");
    auto *opacity = Plant<brxTTrackBar>("tbLVOverlayOpacity");
    opacity->SetMaxVal(255);
    main.Settings()->FGLExposureCycleMS = 700;

    Fresh(QStringLiteral("Colours"));
    Store().SetKeyValInt(QStringLiteral("LV.GridLayerColor"), 0x0000FF);
    Store().SetKeyValInt(QStringLiteral("LV.GLMsgBackColor"), int(0xFF000005u)); // the window colour
    Store().SetKeyValDouble(QStringLiteral("LV.GLImageGamma"), 1.1);
    main.ProfileApply();

    EXPECT_EQ(panel->FExposureOuterColor, 0xFFFF0000u) << "0x0000FF is red";
    EXPECT_EQ(panel->FFocusPeakingColor, 0x008000u) << "passed as stored";
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    EXPECT_EQ(panel->FMsgBackColor, 0xFF000000u | window.rgb());
    EXPECT_FLOAT_EQ(panel->FImageGamma, 1.1f);
    EXPECT_EQ(panel->FExposureCycleMS, 700);
    EXPECT_EQ(viewer.GridLayer()->Color(), 0xFFFF0000u);
    // The bar settles on its gradient's nearest column: red, in the stored form.
    EXPECT_GT(delphi::GetRValue(gridBar->SelectedColor()), delphi::GetBValue(gridBar->SelectedColor()) + 100)
        << std::hex << gridBar->SelectedColor();
    EXPECT_FLOAT_EQ(opacity->Val(), 127);

    opacity->SetVal(127.6f);
    ASSERT_GT(opacity->Val(), 127.f);
    main.ProfileSave();
    EXPECT_EQ(Row(QStringLiteral("LV.GLExposureOuterColor"))->FInt.toInt(), 0x0000FF);
    EXPECT_EQ(Row(QStringLiteral("LV.GLFocusPeakingColor"))->FInt.toInt(), 0x008000);
    EXPECT_EQ(Row(QStringLiteral("LV.GridLayerColor"))->FInt.toInt(), 0x0000FF);
    EXPECT_EQ(Row(QStringLiteral("LV.GLMsgBackColor"))->FInt.toInt(),
              int(window.red() | window.green() << 8 | window.blue() << 16)) << "resolved on the way";
    EXPECT_DOUBLE_EQ(Row(QStringLiteral("LV.GLImageGamma"))->FDbl.toDouble(), double(1.1f)) << "widened";
    EXPECT_EQ(Row(QStringLiteral("LV.tbLVOverlayOpacity"))->FInt.toInt(), 127) << "the integer part";
}

// ---- connected, on the simulated 5D Mark IV ------------------------------------------------

TEST_F(Profiles, AConnectedApplySendsTheStoredBodyValuesThroughTheLists)
{
    Start({.FSimIni = "[Camera]\nBody=5D Mark IV\nFrameRate=0\n"});
    TfrmMain &main = Main();
    QStringList added;
    QObject::connect(main.CamController, &brxTCamController::OnCommandUpdate,
                     [&added](brxTCamController *, brxTCommand *ACmd) {
                         if (ACmd->FCommandStatus == brxAdded)
                             added << ACmd->FCommand;
                     });
    const auto connect = [&main] {
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
        Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
        ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));
        main.btnConnect->click();
        ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }));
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
    ASSERT_GT(isos.size(), 2);
    const QString iso = isos.at(main.cbISO->currentIndex() == 1 ? 2 : 1);
    main.btnDisconnect->click();
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsDisconnected); }));

    Fresh(QStringLiteral("Studio"));
    Store().SetKeyValStr(QStringLiteral("Body.ISO"), iso);
    Store().SetKeyValStr(QStringLiteral("Body.Aperture"), QStringLiteral("f/ 99"));
    brxTEdsdkDial dial(FStage->Folder() + QStringLiteral("Modules/"));
    ASSERT_TRUE(dial.ClearJournal());
    added.clear();
    connect();

    // The stored ISO went to the camera through the list's handler.
    const std::vector<EdsInt32> offered = dial.OfferedOnCamera(kEdsPropID_ISOSpeed);
    ASSERT_EQ(int(offered.size()), isos.size());
    EXPECT_EQ(main.cbISO->currentText(), iso);
    EXPECT_TRUE(vtest::WaitFor([&] {
        return dial.ReadOnCamera(kEdsPropID_ISOSpeed) == EdsUInt32(offered[size_t(isos.indexOf(iso))]);
    }));
    EXPECT_TRUE(added.contains(QStringLiteral("ISO_SET"))) << added.join(' ').toStdString();
    // An aperture the camera lacks leaves the list without selection, and nothing is sent.
    EXPECT_EQ(main.cbAperture->currentIndex(), -1);
    EXPECT_FALSE(added.contains(QStringLiteral("APERTURE_SET")));
    // A Canon takes no image type from the profile; a body without flash modes reads no
    // manual or commander keys.
    EXPECT_FALSE(added.contains(QStringLiteral("IMAGEQUALITYFORMAT_SET")));
    const auto rows = Rows(QStringLiteral("Studio"));
    EXPECT_EQ(Combo("cbFlashMode")->findText(QStringLiteral("Command")), -1);
    for (const char *key : {"Flash.cbFlashChannel", "Flash.cbFlashModeGroupA", "Flash.cbFlashCompGroupBTTLAA"})
        EXPECT_EQ(rows.count(QLatin1String(key)), 0u) << key;
    const bool manual = Combo("cbFlashMode")->findText(QStringLiteral("Manual")) >= 0;
    EXPECT_EQ(rows.count(QStringLiteral("Flash.cbFlashManualPower")), manual ? 1u : 0u);
    EXPECT_EQ(rows.count(QStringLiteral("Flash.cbFlashMode")), 1u);
}

} // namespace

#include "ProfileEngineTest.moc"
