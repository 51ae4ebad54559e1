// The camera panel of the main window as the program starts it: connecting (on the staged
// Canon simulator, or on drivers of the test's own for what a simulator cannot show), the
// Body lists mirrored from the camera and back, shots, live view on and off, and the
// connection's failures.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxCamFeatures.h"
#include "camera/core/brxTCamDriver.h"
#include "camera/core/brxTCommand.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/brxTDivider.h"
#include "liveview/frame/TframeLiveView.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "tests/camera/canon/brxTEdsdkDial.h"
#include "tests/camera/controller/brxTRecordingCamDriver.h"
#include "tests/camera/fakes/brxTFakeCamClock.h"
#include "tests/camera/fakes/brxTFakeCamScript.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>

#include <chrono>
#include <future>

namespace {

using namespace std::chrono_literals;

// A command as it was queued.
struct TQueued
{
    QString FWord;
    qint32 FInt;
    QString FText;
};

class CameraPanel : public MainWindowFixture
{
protected:
    // Starts the edition, remembers every command the controller queues and completes.
    void Start(vtest::StagedProgram::TOptions AStage)
    {
        StartProgram(AStage);
        RunStartupTimer();
        QObject::connect(Main().CamController, &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus == brxAdded)
                                 FAdded.push_back({ACmd->FCommand, ACmd->FParamValInt, ACmd->FParamValStr});
                             else if (ACmd->FCommandStatus == brxComplete)
                                 FCompleted.push_back(
                                     {ACmd->FCommand, ACmd->FParamValInt, ACmd->FParamValStr});
                         });
    }

    // Starts the edition on drivers of the test's own, which answer through FScript.
    void StartOnRecordingDrivers(const char *AEdition)
    {
        FAdjustOptions = [this](brxTProgramOptions &AOptions) {
            AOptions.FDriverFactory = brxTRecordingCamDriver::Factory(FScript, FProbe);
        };
        Start({.FEdition = AEdition});
    }

    // Picks the body and clicks Connect once the state rules allow it.
    void ClickConnect(const QString &ABody)
    {
        TfrmMain &main = Main();
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(ABody));
        ASSERT_GE(main.cbCamera->currentIndex(), 0) << ABody.toStdString();
        Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
        ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));
        main.btnConnect->click();
    }

    void Connect(const QString &ABody)
    {
        ClickConnect(ABody);
        ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }))
            << Messages().join(QLatin1Char('/')).toStdString();
    }

    int Count(const std::vector<TQueued> &AList, const QString &AWord) const
    {
        return static_cast<int>(
            std::count_if(AList.begin(), AList.end(), [&AWord](const TQueued &q) { return q.FWord == AWord; }));
    }
    int Added(const char *AWord) const { return Count(FAdded, QLatin1String(AWord)); }
    int Completed(const char *AWord) const { return Count(FCompleted, QLatin1String(AWord)); }
    // Position of the first queued AWord (with the integer, when given); -1 when none.
    int AddedAt(const char *AWord, std::optional<qint32> AInt = {}) const
    {
        for (size_t i = 0; i < FAdded.size(); ++i)
            if (FAdded[i].FWord == QLatin1String(AWord) && (!AInt || FAdded[i].FInt == *AInt))
                return static_cast<int>(i);
        return -1;
    }
    // The words queued between the connect batch's begin and end.
    QStringList ConnectBatch() const
    {
        QStringList words;
        const int begin = AddedAt("BATCH_BEGIN", 1);
        const int end = AddedAt("BATCH_END", 1);
        for (int i = begin + 1; begin >= 0 && i < end; ++i)
            words << FAdded[size_t(i)].FWord;
        return words;
    }
    QComboBox *Combo(const char *AName) const { return Main().BodySettings()->Combo(QLatin1String(AName)); }
    // A user's pick of entry AIndex in the list.
    void Pick(const char *AName, int AIndex) const
    {
        QComboBox *box = Combo(AName);
        box->setCurrentIndex(AIndex);
        Q_EMIT box->activated(AIndex);
    }
    QStringList MessagesStartingWith(const QString &ACaption) const
    {
        return Messages().filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(ACaption)));
    }
    // The caption and lines of the first message about a download that failed, once it
    // has been shown; none when it does not come.
    QStringList DownloadMessage() const
    {
        const QString caption = QStringLiteral("Download|");
        if (!vtest::WaitFor([this, &caption] { return !MessagesStartingWith(caption).isEmpty(); }))
            return {};
        return MessagesStartingWith(caption).first().split(QLatin1Char('|'));
    }
    // The texts of the session messages queued so far.
    QStringList SessionMessages() const
    {
        QStringList texts;
        for (const TQueued &q : FAdded)
            if (q.FWord == QLatin1String("SESSIONMSG"))
                texts << q.FText;
        return texts;
    }
    // Commands run in queue order: once a marker completes, all before it have.
    ::testing::AssertionResult Settle()
    {
        const int marks = Completed("NOP");
        Main().CamController->NOP(0);
        if (vtest::WaitFor([this, marks] { return Completed("NOP") == marks + 1; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the camera did not reach the marker";
    }
    static qsizetype Files(const vtest::TempFolder &AFolder)
    {
        return QDir(AFolder.Path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size();
    }

    std::vector<TQueued> FAdded;
    std::vector<TQueued> FCompleted;
    std::shared_ptr<brxTFakeCamScript> FScript = std::make_shared<brxTFakeCamScript>();
    std::shared_ptr<brxTDriverProbe> FProbe = std::make_shared<brxTDriverProbe>();
};

// ---- on the simulated 5D Mark IV --------------------------------------------------------------

class CanonPanel : public CameraPanel
{
protected:
    void SetUp() override { Start({.FSimIni = "[Camera]\nBody=5D Mark IV\nFrameRate=0\n"}); }
    brxTEdsdkDial Dial() const { return brxTEdsdkDial(FStage->Folder() + QStringLiteral("Modules/")); }
};

TEST_F(CanonPanel, ConnectingFillsAndSelectsEveryBodyListAndShowsTheBattery)
{
    TfrmMain &main = Main();
    EXPECT_FALSE(main.lblBatteryPerc->isVisible());
    // The connect ends by applying the profile: its aperture in this camera's own form,
    // its compensation one the camera does not offer in manual mode.
    brxDBProfile()->SetKeyValStr(QStringLiteral("Body.Aperture"), QStringLiteral("8"));
    brxDBProfile()->SetKeyValStr(QStringLiteral("Body.ExpComp"), QStringLiteral("0"));
    Connect(QStringLiteral("5D Mark IV"));

    // The connect batch asks for what the body's features call for, in order.
    EXPECT_EQ(ConnectBatch(),
              QStringList({"BATTERYLEVEL_GET", "SHUTTERSPEEDLIST_GET", "APERTURELIST_GET", "COMPENSATIONLIST_GET",
                           "ISOLIST_GET", "EXPOSUREMODELIST_GET", "WBMODELIST_GET", "SAVEMEDIALIST_GET",
                           "EXPOSUREDELAYLIST_GET", "EXPOSUREDELAY_GET", "LIVEVIEWZOOMLIST_GET",
                           "IMAGEQUALITYFORMATLIST_GET", "IMAGEQUALITYSIZELIST_GET",
                           "CONTINUOUSSHOOTINGREMAININGNUM_GET", "STACKSHOTCLOSE"}));

    // Every list holds what the camera offers, with the camera's value selected.
    brxTEdsdkDial dial = Dial();
    const struct
    {
        const char *FCombo;
        EdsPropertyID FProperty;
    } described[] = {{"cbShutterSpeed", kEdsPropID_Tv},
                     {"cbAperture", kEdsPropID_Av},
                     {"cbISO", kEdsPropID_ISOSpeed}};
    for (const auto &d : described) {
        const std::vector<EdsInt32> offered = dial.OfferedOnCamera(d.FProperty);
        ASSERT_FALSE(offered.empty()) << d.FCombo;
        QComboBox *box = Combo(d.FCombo);
        EXPECT_EQ(box->count(), int(offered.size())) << d.FCombo;
        ASSERT_GE(box->currentIndex(), 0) << d.FCombo;
        // The profile's choice may still be on its way to the camera.
        EXPECT_TRUE(vtest::WaitFor([&] {
            return offered[size_t(box->currentIndex())] == EdsInt32(*dial.ReadOnCamera(d.FProperty));
        })) << d.FCombo;
    }
    // In manual mode the camera offers no compensation: its list holds "N/A" alone. The
    // profile's "0" is not there, so the list keeps showing the camera's "N/A" and nothing
    // is sent.
    ASSERT_EQ(Combo("cbExpComp")->count(), 1);
    EXPECT_EQ(Combo("cbExpComp")->itemText(0), QStringLiteral("N/A"));
    EXPECT_EQ(Combo("cbExpComp")->currentIndex(), 0);
    EXPECT_EQ(Added("COMPENSATION_SET"), 0);
    for (const char *name : {"cbExposureMode", "cbWBMode", "cbImageType", "cbSaveMedia", "cbExposureDelay"}) {
        EXPECT_GT(Combo(name)->count(), 1) << name;
        EXPECT_GE(Combo(name)->currentIndex(), 0) << name;
    }
    EXPECT_EQ(Combo("cbSaveMedia")->itemText(0), QStringLiteral("Card only"));
    EXPECT_TRUE(States().InState(gsExpManualMode) || States().InState(gsExpApertureMode) ||
                States().InState(gsExpShutterMode) || States().InState(gsExpProgramMode));

    ASSERT_TRUE(vtest::WaitFor([&main] { return main.lblBatteryPerc->text() != QLatin1String("--%"); }));
    EXPECT_TRUE(main.lblBatteryPerc->isVisible());
    EXPECT_TRUE(main.lblBatteryPerc->text().endsWith(QLatin1Char('%'))) << main.lblBatteryPerc->text().toStdString();
    EXPECT_EQ(main.ccBodyConnection->Position(), 100);
}

// The first start creates the Default profile, whose aperture "f/ 8" is no text of a Canon
// list ("8"): the lists mirror the camera, never blank, and nothing is invented or sent.
TEST_F(CanonPanel, FirstStartDefaultProfileShowsWhatTheCameraHolds)
{
    ASSERT_EQ(brxDBProfile()->Name(), TranslateText(QStringLiteral("Default")));
    ASSERT_EQ(brxDBProfile()->GetKeyValStr(QStringLiteral("Body.Aperture"), QString()),
              QStringLiteral("f/ 8"));
    Connect(QStringLiteral("5D Mark IV"));
    ASSERT_TRUE(vtest::WaitFor([] { return !States().InState(gsCamBusy); }));
    ASSERT_TRUE(Settle());

    brxTEdsdkDial dial = Dial();
    const struct
    {
        const char *FCombo;
        EdsPropertyID FProperty;
    } mirrored[] = {
        {"cbAperture", kEdsPropID_Av}, {"cbShutterSpeed", kEdsPropID_Tv}, {"cbISO", kEdsPropID_ISOSpeed}};
    for (const auto &m : mirrored) {
        SCOPED_TRACE(m.FCombo);
        const std::vector<EdsInt32> offered = dial.OfferedOnCamera(m.FProperty);
        const QComboBox *box = Combo(m.FCombo);
        ASSERT_EQ(box->count(), int(offered.size()));
        ASSERT_GE(box->currentIndex(), 0) << "blank";
        EXPECT_EQ(offered[size_t(box->currentIndex())], EdsInt32(*dial.ReadOnCamera(m.FProperty)));
    }
    // In manual mode the camera offers no compensation: its list shows that, not nothing.
    EXPECT_GE(Combo("cbExpComp")->currentIndex(), 0);
    EXPECT_EQ(Added("APERTURE_SET"), 0);
    EXPECT_EQ(Added("COMPENSATION_SET"), 0);
}

TEST_F(CanonPanel, AUserChoiceReachesTheCameraAndACameraChangeReselectsTheList)
{
    Connect(QStringLiteral("5D Mark IV"));
    brxTEdsdkDial dial = Dial();
    const std::vector<EdsInt32> apertures = dial.OfferedOnCamera(kEdsPropID_Av);
    ASSERT_GT(apertures.size(), 2u);

    // The user picks another aperture: the camera is told and holds it.
    ASSERT_TRUE(dial.ClearJournal());
    const int pick = Combo("cbAperture")->currentIndex() == 1 ? 2 : 1;
    Pick("cbAperture", pick);
    ASSERT_TRUE(vtest::WaitFor([&dial] { return dial.Journal().contains(QStringLiteral("EdsSetPropertyData(0x405)")); }))
        << dial.Journal().join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(vtest::WaitFor([&] { return dial.ReadOnCamera(kEdsPropID_Av) == EdsUInt32(apertures[size_t(pick)]); }));

    // The photographer turns the shutter dial: the list follows the camera.
    const std::vector<EdsInt32> speeds = dial.OfferedOnCamera(kEdsPropID_Tv);
    const int current = Combo("cbShutterSpeed")->currentIndex();
    const int turned = current + 2 < int(speeds.size()) ? current + 2 : 0;
    ASSERT_TRUE(dial.SetOnCamera(kEdsPropID_Tv, EdsUInt32(speeds[size_t(turned)])));
    EXPECT_TRUE(vtest::WaitFor([this, turned] { return Combo("cbShutterSpeed")->currentIndex() == turned; }))
        << Combo("cbShutterSpeed")->currentIndex();
}

TEST_F(CanonPanel, APlainAndAnAutofocusShotEachBringOneFileAndFreeTheCamera)
{
    vtest::TempFolder captures;
    TfrmMain &main = Main();
    Connect(QStringLiteral("5D Mark IV"));
    main.edtFolder->setText(captures.Path());
    const auto files = [&captures] { return QDir(captures.Path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(); };

    const struct
    {
        TsButton *FButton;
        const char *FWord;
    } shots[] = {{main.btnShootNoAF, "SHOOTNOAF"}, {main.btnShootAF, "SHOOTAF"}};
    qsizetype expected = 0;
    for (const auto &shot : shots) {
        ASSERT_TRUE(vtest::WaitFor([&shot] { return shot.FButton->isEnabled(); })) << shot.FWord;
        shot.FButton->click();
        ++expected;
        ASSERT_TRUE(vtest::WaitFor([&] { return files() >= expected; })) << shot.FWord;
        ASSERT_TRUE(vtest::WaitFor([this, &shot] { return Completed(shot.FWord) == 1; }));
        EXPECT_TRUE(vtest::WaitFor([] { return !States().InState(gsCamBusy); })) << shot.FWord;
        EXPECT_EQ(files(), expected) << shot.FWord;
    }
}

TEST_F(CanonPanel, LiveViewRunsOneFrameRequestAtATimeAndStopsWhenSwitchedOff)
{
    TfrmMain &main = Main();
    Connect(QStringLiteral("5D Mark IV"));
    // An exposure delay in force is switched off before live view starts.
    QComboBox *delay = Combo("cbExposureDelay");
    ASSERT_GT(delay->count(), 2);
    delay->setCurrentIndex(2);
    FAdded.clear();

    int worst = 0;
    QObject::connect(main.CamController, &brxTCamController::OnCommandUpdate, [this, &worst](auto, brxTCommand *) {
        worst = std::max(worst, Added("LIVEVIEWIMAGE_GET") - Completed("LIVEVIEWIMAGE_GET"));
    });
    ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnLiveView));
    EXPECT_TRUE(main.CamController->LiveViewEnabled()) << "on before the camera answers";
    EXPECT_EQ(delay->currentIndex(), 0);
    EXPECT_FALSE(delay->isEnabled());
    ASSERT_TRUE(vtest::WaitFor([this] { return Added("LIVEVIEW_ENABLE") == 1; }));
    ASSERT_GE(AddedAt("EXPOSUREDELAY_SET", 0), 0);
    EXPECT_LT(AddedAt("EXPOSUREDELAY_SET", 0), AddedAt("LIVEVIEW_ENABLE"));

    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("LIVEVIEWIMAGE_GET") >= 5; }));
    EXPECT_TRUE(States().InState(gsInLiveView));
    EXPECT_EQ(worst, 1);

    // With ISO pinning on, the camera goes back to the capture ISO as live view ends.
    auto *pin = new QCheckBox(&main);
    pin->setObjectName(QStringLiteral("cbISOPin"));
    pin->setChecked(true);
    main.Settings()->FISOPinIndex = 1;
    main.LiveViewClose();
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("LIVEVIEW_DISABLE") == 1; }));
    ASSERT_TRUE(vtest::WaitFor([this] { return AddedAt("ISO_SET", 1) >= 0; }));
    EXPECT_GT(AddedAt("ISO_SET", 1), AddedAt("LIVEVIEW_DISABLE"));
    delete pin;
    EXPECT_FALSE(main.CamController->LiveViewEnabled());
    const int requests = Added("LIVEVIEWIMAGE_GET");
    main.CamController->NOP(0);
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("NOP") == 1; }));
    EXPECT_EQ(Added("LIVEVIEWIMAGE_GET"), requests) << "no request after live view is off";
    EXPECT_EQ(Completed("LIVEVIEWIMAGE_GET"), requests);
}

TEST_F(CanonPanel, ADisconnectInLiveViewClosesItBeforeTheSessionEnds)
{
    TfrmMain &main = Main();
    Connect(QStringLiteral("5D Mark IV"));
    ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnLiveView));
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("LIVEVIEWIMAGE_GET") >= 2; }));
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnDisconnect->isEnabled(); }));
    main.btnDisconnect->click();
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsDisconnected); }));
    ASSERT_GE(AddedAt("LIVEVIEW_DISABLE"), 0);
    EXPECT_LT(AddedAt("LIVEVIEW_DISABLE"), AddedAt("DISCONNECT"));
    EXPECT_FALSE(main.lblBatteryPerc->isVisible());
    EXPECT_FALSE(States().InState(gsConnected));
}

TEST_F(CanonPanel, CardOnlyStopsTheWorkflowsUnlessItIsTheOnlyChoice)
{
    TfrmMain &main = Main();
    Connect(QStringLiteral("5D Mark IV"));
    main.MenuItem(QStringLiteral("mnuWorkflowHDR"))->trigger();
    ASSERT_TRUE(States().InState(gsWorkflowHDR));

    Pick("cbSaveMedia", 0); // "Card only" among other choices
    EXPECT_TRUE(States().InState(gsSaveToCardExclusive));
    EXPECT_TRUE(States().InState(gsWorkflowNone));
    EXPECT_FALSE(States().InState(gsWorkflowHDR));

    Pick("cbSaveMedia", 1);
    EXPECT_TRUE(States().InState(gsSaveToCardExclusiveNot));
    main.MenuItem(QStringLiteral("mnuWorkflowHDR"))->trigger();

    // A camera that offers nothing but the card: no workflow is reset.
    QComboBox *media = Combo("cbSaveMedia");
    media->clear();
    media->addItem(QStringLiteral("Card only"));
    Pick("cbSaveMedia", 0);
    EXPECT_TRUE(States().InState(gsSaveToCardExclusiveNot));
    EXPECT_TRUE(States().InState(gsWorkflowHDR));
}

TEST_F(CanonPanel, FlashChoicesAreNotSentToABodyWithoutTheBuiltInFlash)
{
    Connect(QStringLiteral("5D Mark IV"));
    ASSERT_FALSE(CamHasFeature(brxCanon, brxCanon5DMark4, 7));
    QComboBox *mode = Combo("cbFlashMode");
    mode->addItems({QStringLiteral("TTL"), QStringLiteral("Manual")});
    Pick("cbFlashMode", 1);
    Main().CamController->NOP(0);
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("NOP") == 1; }));
    EXPECT_EQ(Added("INTERNALFLASHMODE_SET"), 0);
    EXPECT_EQ(Added("INTERNALFLASHMODETTL_SET"), 0);
}

TEST_F(CanonPanel, MovingOntoAShootButtonWakesTheCameraByAHalfPress)
{
    TfrmMain &main = Main();
    Connect(QStringLiteral("5D Mark IV"));
    ASSERT_NE(Combo("cbExposureMode")->currentIndex(), 4);
    for (TsButton *button : {main.btnShootNoAF, main.btnShootAF}) {
        const int before = Added("SHUTTERBUTTONHALFWAYNOAF");
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        EXPECT_TRUE(main.tmrEDSShootHalfway->isActive());
        ASSERT_TRUE(vtest::WaitFor([&] { return Added("SHUTTERBUTTONHALFWAYNOAF") == before + 1; }));
        EXPECT_FALSE(main.tmrEDSShootHalfway->isActive());
    }
}

// ---- the connection's failures ------------------------------------------------------------------

TEST_F(CameraPanel, ARefusedConnectClosesTheSessionSilently)
{
    Start({.FSimIni = "[Faults]\nNoCamera=true\n"});
    ClickConnect(QStringLiteral("5D Mark IV"));
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("CONNECT") == 1; }));
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsDisconnected) && !States().InState(gsConnecting); }));
    EXPECT_FALSE(Main().CamController->Active());
    EXPECT_FALSE(Main().tmrConnect->isActive());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('/')).toStdString();
}

// The cable drops while the shot's file comes: the session ends disconnected, nothing of the
// shot holds the window, and the user connects again at once and shoots.
TEST_F(CameraPanel, DropDuringShotEndsDisconnectedAndTheUserConnectsAndShootsAgain)
{
    Start({.FSimIni = "[Camera]\nBody=5D Mark IV\n[Faults]\nDisconnectAtBlock=1\n"});
    TfrmMain &main = Main();
    vtest::TempFolder captures;
    Connect(QStringLiteral("5D Mark IV"));
    main.edtFolder->setText(captures.Path());
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnShootNoAF->isEnabled(); }));
    main.btnShootNoAF->click();
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsDisconnected); }));
    EXPECT_FALSE(States().InState(gsConnected));
    EXPECT_GE(AddedAt("DISCONNECT"), 0);

    // The shot's batch never ended; the session's end leaves it at rest all the same.
    ASSERT_TRUE(vtest::WaitFor([&main] { return !main.CamController->Active(); }));
    for (int state : {gsCamBusy, gsShootNoAF, gsConnecting, gsDisconnecting})
        EXPECT_FALSE(States().InState(state)) << state;
    EXPECT_FALSE(main.CamController->CamBusy());
    for (QWidget *control :
         std::initializer_list<QWidget *>{main.btnConnect, main.cbCamera, main.edtFolder, main.edtFileName})
        EXPECT_TRUE(vtest::WaitFor([control] { return control->isEnabled(); }))
            << control->objectName().toStdString();
    EXPECT_TRUE(main.gaFileTransfer->isHidden());

    // The camera is back on its cable: connect at once and shoot.
    QFile ini(FStage->Folder() + QStringLiteral("Modules/sim.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Camera]\nBody=5D Mark IV\n");
    ini.close();
    FCompleted.clear();
    Connect(QStringLiteral("5D Mark IV"));
    ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnShootNoAF));
    ASSERT_TRUE(vtest::WaitFor([&captures] { return Files(captures) >= 1; }));
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("SHOOTNOAF") == 1; }));
    EXPECT_TRUE(vtest::WaitFor([] { return !States().InState(gsCamBusy); }));
}

// ---- a download that does not bring its file ---------------------------------------------------

class FailedDownload : public CameraPanel
{
protected:
    // Shoots on the staged edition whose camera fails every download, and checks that the
    // user is told which file and why, that no file is filed and that the camera is free.
    void ShootAndCheck(const char *AEdition, const char *ASimIni, const QString &ABody, const QString &AFile,
                       const QString &AReason)
    {
        Start({.FEdition = AEdition, .FSimIni = ASimIni});
        TfrmMain &main = Main();
        vtest::TempFolder captures;
        Connect(ABody);
        main.edtFolder->setText(captures.Path());
        ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnShootNoAF));
        const QStringList lines = DownloadMessage();
        ASSERT_EQ(lines.size(), 4) << Messages().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(lines[1], QStringLiteral("The camera could not deliver this file:"));
        EXPECT_TRUE(lines[2].startsWith(AFile)) << lines[2].toStdString();
        EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Reason: ") + AReason)) << lines[3].toStdString();
        EXPECT_TRUE(vtest::WaitFor([] { return !States().InState(gsCamBusy); }));
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(SessionMessages().contains(QStringLiteral("Download failed: ") + lines[2]))
            << SessionMessages().join(QLatin1Char('/')).toStdString();
        EXPECT_TRUE(main.gaFileTransfer->isHidden());
        EXPECT_EQ(Files(captures), 0);
        EXPECT_TRUE(vtest::WaitFor([&main] { return main.btnShootNoAF->isEnabled(); }));
        EXPECT_EQ(MessagesStartingWith(QStringLiteral("Download|")).size(), 1);
    }
};

TEST_F(FailedDownload, FailedDownloadIsReportedOnACanonBody)
{
    ShootAndCheck(vtest::StagedProgram::Canon, "[Camera]\nBody=5D Mark IV\n[Faults]\nFailBlock=1\n",
                  QStringLiteral("5D Mark IV"), QStringLiteral("IMG_"),
                  QStringLiteral("a download block failed (EDS_ERR_"));
}

TEST_F(FailedDownload, FailedDownloadIsReportedOnANikonBody)
{
    ShootAndCheck(vtest::StagedProgram::Nikon, "[Faults]\nFailChunk=1\n", ConvertBodyToString(brxNikonD850),
                  QStringLiteral("A new file on the camera"),
                  QStringLiteral("The camera stopped the download (module result -116: Hardware error)"));
}

// ---- movies ------------------------------------------------------------------------------------

// A Nikon body's movie is fetched from its card once the recording stops; the fetch fails
// at its first chunk. The recording's states end, the user is told, nothing is left.
TEST_F(CameraPanel, MovieDownloadFailsEndsTheRecordingStatesAndSaysWhy)
{
    const vtest::ScopedTempDir temp;
    Start({.FEdition = vtest::StagedProgram::Nikon, .FSimIni = "[Movie]\nFailChunk=1\n"});
    TfrmMain &main = Main();
    vtest::TempFolder captures;
    Connect(ConvertBodyToString(brxNikonD850));
    main.edtFolder->setText(captures.Path());
    TframeLiveView *frame = main.LiveViewFrame();
    ASSERT_NE(frame, nullptr);
    TsSpeedButton *record = frame->Button(QStringLiteral("btnRecord"));

    frame->btnRecordClick();
    ASSERT_TRUE(record->isChecked());
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("RECORDMOVIE_BEGIN") == 1; }));
    frame->btnRecordClick();
    EXPECT_TRUE(States().InState(gsMovieTransferring));
    const QStringList lines = DownloadMessage();
    ASSERT_EQ(lines.size(), 4) << Messages().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("The camera could not deliver this movie:"));
    EXPECT_EQ(lines[2], QStringLiteral("A new movie on the camera (MOV)"));
    EXPECT_TRUE(lines[3].startsWith(
        QStringLiteral("Reason: The camera stopped the download (module result -116: Hardware error)")))
        << lines[3].toStdString();
    for (int state : {gsCamBusy, gsMovieTransferring, gsRecordingMovie})
        EXPECT_FALSE(States().InState(state)) << state;
    EXPECT_FALSE(record->isChecked());
    EXPECT_TRUE(main.gaFileTransfer->isHidden());
    // "Saving..." gives way to what happened.
    ASSERT_TRUE(Settle());
    const QStringList session = SessionMessages();
    ASSERT_GE(session.indexOf(QStringLiteral("Saving...")), 0)
        << session.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(session.last(), QStringLiteral("Download failed: ") + lines[2]);
    EXPECT_EQ(Files(captures), 0);
    EXPECT_TRUE(temp.TemporaryFiles().isEmpty())
        << temp.TemporaryFiles().join(QLatin1Char(' ')).toStdString();
}

// A Nikon body that refuses to record: the record button comes up again, so that its next
// press starts a recording instead of ending one that never began.
TEST_F(CameraPanel, ARefusedRecordingReleasesTheRecordButton)
{
    StartOnRecordingDrivers(vtest::StagedProgram::Nikon);
    FScript->SetResult(QStringLiteral("RECORDMOVIE_BEGIN"), -116);
    Connect(ConvertBodyToString(brxNikonD850));
    TframeLiveView *frame = Main().LiveViewFrame();
    ASSERT_NE(frame, nullptr);
    TsSpeedButton *record = frame->Button(QStringLiteral("btnRecord"));

    frame->btnRecordClick();
    ASSERT_TRUE(record->isChecked());
    ASSERT_TRUE(
        vtest::WaitFor([this] { return !MessagesStartingWith(QStringLiteral("Record Movie|")).isEmpty(); }));
    EXPECT_EQ(
        MessagesStartingWith(QStringLiteral("Record Movie|")),
        QStringList{QStringLiteral("Record Movie|Unable to record.  Check body settings and try again.")});
    EXPECT_FALSE(record->isChecked());
    EXPECT_FALSE(States().InState(gsRecordingMovie));
    EXPECT_FALSE(States().InState(gsCamBusy));

    // The body is set right: the next press records.
    FScript->SetResult(QStringLiteral("RECORDMOVIE_BEGIN"), 0);
    frame->btnRecordClick();
    EXPECT_TRUE(record->isChecked());
    EXPECT_TRUE(States().InState(gsRecordingMovie));
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("RECORDMOVIE_BEGIN") == 2; }));
    EXPECT_EQ(Added("RECORDMOVIE_END"), 0);
    EXPECT_EQ(MessagesStartingWith(QStringLiteral("Record Movie|")).size(), 1);
}

// A camera that never answers the connect until the test lets it go.
class THangingDriver final : public brxTCamDriver
{
public:
    explicit THangingDriver(std::shared_future<void> ARelease) : FRelease(std::move(ARelease)) {}
    bool Connected() const override { return false; }
    bool Connect(brxTCommand &) override
    {
        FRelease.wait_for(30s);
        return false;
    }
    void Disconnect(brxTCommand &) override {}
    void Poll() override {}
    void DSUSBConnect(brxTCommand &) override {}
    void DSUSBDisconnect(brxTCommand &) override {}
    bool Execute(brxTCommand &) override { return false; }

private:
    std::shared_future<void> FRelease;
};

TEST_F(CameraPanel, AConnectThatNeverCompletesTimesOutOnceWithItsProgress)
{
    auto clock = std::make_shared<brxTFakeCamClock>();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    FAdjustOptions = [clock, released](brxTProgramOptions &AOptions) {
        AOptions.FClock = clock;
        AOptions.FDriverFactory = [released](brxTManufacturer) { return std::make_unique<THangingDriver>(released); };
    };
    Start({});
    TfrmMain &main = Main();
    main.Settings()->FConnectionWait = 30;
    ClickConnect(QStringLiteral("5D Mark IV"));
    EXPECT_TRUE(States().InState(gsConnecting));

    QList<int> progress;
    for (int second = 1; second <= 31; ++second) {
        clock->Advance(1000ms);
        main.tmrConnectTimer();
        progress << main.ccBodyConnection->Position();
    }
    EXPECT_EQ(progress.mid(0, 4), QList<int>({3, 6, 10, 13}));
    EXPECT_EQ(progress.at(29), 100);
    EXPECT_TRUE(MessagesStartingWith(QStringLiteral("Connection|")).size() == 1) << Messages().join('/').toStdString();
    EXPECT_TRUE(MessagesStartingWith(QStringLiteral("Connection|")).value(0).contains(
        QStringLiteral("VantorixNikon is unable to find the camera.")));
    EXPECT_TRUE(States().InState(gsDisconnected));
    EXPECT_FALSE(States().InState(gsConnecting));
    EXPECT_FALSE(main.tmrConnect->isActive());
    EXPECT_FALSE(main.CamController->Active());
    release.set_value();
}

// ---- the connect batch of the features, on recording drivers ------------------------------------

TEST_F(CameraPanel, TheConnectBatchAsksTheFeaturesQueriesAndTheFlashListsOfTheLastConnection)
{
    StartOnRecordingDrivers(vtest::StagedProgram::Nikon);
    // A Nikon body with both exposure-delay features and the built-in flash.
    std::optional<brxTBody> body;
    for (int i = 0; i < brxBodyCount && !body; ++i) {
        const auto b = static_cast<brxTBody>(i);
        if (ConvertBodyToManufacturer(b) == brxNikon && CamHasFeature(brxNikon, b, 5) &&
            CamHasFeature(brxNikon, b, 6) && CamHasFeature(brxNikon, b, 7) &&
            Main().cbCamera->findText(ConvertBodyToString(b)) >= 0)
            body = b;
    }
    ASSERT_TRUE(body);
    const QString name = ConvertBodyToString(*body);
    Connect(name);
    QStringList batch = ConnectBatch();
    EXPECT_EQ(batch.count(QStringLiteral("EXPOSUREDELAYLIST_GET")), 2);
    EXPECT_EQ(batch.count(QStringLiteral("EXPOSUREDELAY_GET")), 2);
    const int flash = int(batch.indexOf(QStringLiteral("INTERNALFLASHSTATUS_GET")));
    ASSERT_GE(flash, 0);
    EXPECT_EQ(batch.mid(flash, 3), QStringList({"INTERNALFLASHSTATUS_GET", "INTERNALFLASHMODELIST_GET",
                                                "INTERNALFLASHMODETTLLIST_GET"}));
    // The first connection of a run knows only the profile's flash mode, shown alone while
    // disconnected: "Manual" asks for the power list, no commander list.
    EXPECT_EQ(batch.filter(QStringLiteral("COMMANDER")).size(), 0);
    EXPECT_EQ(batch.count(QStringLiteral("INTERNALFLASHMODEMANUALLIST_GET")), 1);
    EXPECT_TRUE(States().InState(gsHasInternalFlash));

    // Disconnected, the lists keep what the camera offered; the next connect follows them.
    Main().btnDisconnect->click();
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsDisconnected); }));
    Combo("cbFlashMode")->addItems({QStringLiteral("TTL"), QStringLiteral("Manual"), QStringLiteral("Command")});
    FAdded.clear();
    Connect(name);
    batch = ConnectBatch();
    EXPECT_EQ(batch.count(QStringLiteral("INTERNALFLASHMODEMANUALLIST_GET")), 1);
    EXPECT_EQ(batch.filter(QStringLiteral("COMMANDER")).size(), 9);
    EXPECT_EQ(batch.count(QStringLiteral("INTERNALFLASHMODECHANNELLIST_GET")), 1);
}

TEST_F(CameraPanel, TheCameraToolsOfTheMenusAskFirstAndQueueTheirCommands)
{
    StartOnRecordingDrivers(vtest::StagedProgram::Nikon);
    TfrmMain &main = Main();
    const auto item = [&main](const char *AName) { return main.MenuItem(QLatin1String(AName)); };
    // "Restart WIA..." (offered while no camera is connected) runs the script beside the
    // program, after a yes.
    QFile restart(FStage->Folder() + QLatin1String(TfrmMain::RestartCameraScript));
    ASSERT_TRUE(restart.open(QIODevice::WriteOnly | QIODevice::Truncate));
    restart.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/restarted\"\n");
    restart.close();
    const QString marker = FStage->Folder() + QStringLiteral("restarted");
    ASSERT_TRUE(vtest::WaitFor([&item] { return item("mnuFileRestartWIA")->isEnabled(); }));
    FDialogs->AnswerConfirm(false);
    item("mnuFileRestartWIA")->trigger();
    ASSERT_FALSE(FDialogs->Asked().empty());
    EXPECT_EQ(std::get<brxTConfirmRequest>(FDialogs->Asked().back().FRequest).FLines,
              (QStringList{"Restart WIA", "Unable to connect to your camera?",
                           "Stopping the desktop's camera services, which may be holding the camera, may fix the "
                           "problem",
                           "Would you like to stop them now?"}))
        << "what the script does here, not the Windows service";
    FDialogs->AnswerConfirm(true);
    item("mnuFileRestartWIA")->trigger();
    EXPECT_TRUE(vtest::WaitFor([&marker] { return QFile::exists(marker); }));

    Connect(ConvertBodyToString(brxNikonD850));
    const auto settle = [this, &main] {
        const int marks = Completed("NOP");
        main.CamController->NOP(0);
        return vtest::WaitFor([this, marks] { return Completed("NOP") == marks + 1; });
    };

    // The camera clock, only after a yes.
    ASSERT_TRUE(vtest::WaitFor([&item] { return item("mnuToolsSetClock")->isEnabled(); }));
    FDialogs->AnswerConfirm(false);
    item("mnuToolsSetClock")->trigger();
    ASSERT_TRUE(settle());
    EXPECT_EQ(Added("CLOCK_SET"), 0);
    FDialogs->AnswerConfirm(true);
    item("mnuToolsSetClock")->trigger();
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("CLOCK_SET") == 1; }));
    EXPECT_EQ(MessagesStartingWith(QStringLiteral("Camera Clock|")),
              QStringList({"Camera Clock|The camera clock was set successfully."}));

    // The release cable: the notice first, then no more once the user says so.
    FDialogs->AnswerNotice(true, true);
    item("mnuToolsDSUSB")->trigger();
    EXPECT_TRUE(item("mnuToolsDSUSB")->isChecked());
    EXPECT_TRUE(main.Settings()->FTriggerDSUSB);
    EXPECT_FALSE(main.Settings()->FAskAgainDSUSBTrigger);
    item("mnuToolsDSUSB")->trigger();
    EXPECT_FALSE(item("mnuToolsDSUSB")->isChecked());
    EXPECT_FALSE(main.Settings()->FTriggerDSUSB);
    ASSERT_TRUE(settle());
    EXPECT_EQ(Added("DSUSBCONNECT"), 1);
    EXPECT_EQ(Added("DSUSBDISCONNECT"), 1);

    // A cancelled notice leaves the cable off.
    main.Settings()->FAskAgainDSUSBTrigger = true;
    FDialogs->AnswerNotice(false, false);
    item("mnuToolsDSUSB")->trigger();
    EXPECT_FALSE(item("mnuToolsDSUSB")->isChecked());
    ASSERT_TRUE(settle());
    EXPECT_EQ(Added("DSUSBCONNECT"), 1);

    // Exposure preview is stored; live-view quality is asked of the camera.
    const bool preview = main.Settings()->FExposurePreview;
    item("mnuToolsExposurePreview")->setChecked(!preview);
    main.mnuToolsExposurePreviewClick();
    EXPECT_NE(main.Settings()->FExposurePreview, preview);
    item("mnuViewLVImageSizeXGA")->trigger();
    ASSERT_TRUE(settle());
    ASSERT_GE(AddedAt("LIVEVIEWIMAGESIZE_SET", 2), 0);

}

// ---- readings of the answers ----------------------------------------------------------------

TEST(BodySettingsReadings, ExposureModeAnswersPerBody)
{
    const struct
    {
        brxTManufacturer FMaker;
        brxTBody FBody;
        int FValue;
        bool FAccepted;
    } cases[] = {
        {brxCanon, brxCanon60D, 5, true},      {brxCanon, brxCanon500D, 5, false},
        {brxCanon, brxCanon500D, 4, true},     {brxCanon, brxCanon5DMark4, 4, true},
        {brxCanon, brxCanon5DMark4, 5, false}, {brxCanon, brxCanon5DMark4, -1, false},
        {brxNikon, brxNikonD850, 3, true},     {brxNikon, brxNikonD850, 4, false},
        {brxCanon, brxCanonR5, 3, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(brxTBodySettingsPanel::ExposureModeAccepted(c.FMaker, c.FBody, c.FValue), c.FAccepted)
            << ConvertBodyToString(c.FBody).toStdString() << " " << c.FValue;
    // 20 (movie) only for the five bodies that list it.
    for (int i = brxFirstCanonBody; i < brxBodyCount; ++i) {
        const auto body = static_cast<brxTBody>(i);
        const bool five = body == brxCanon500D || body == brxCanon550D || body == brxCanon600D ||
                          body == brxCanon1100D || body == brxCanon60D;
        EXPECT_EQ(brxTBodySettingsPanel::ExposureModeAccepted(brxCanon, body, 20), five)
            << ConvertBodyToString(body).toStdString();
    }
    EXPECT_FALSE(brxTBodySettingsPanel::ExposureModeAccepted(brxNikon, brxNikonD850, 20));
}

TEST(BodySettingsReadings, ExposureModeStatesByNameAndBatteryText)
{
    const struct
    {
        const char *FName;
        int FState;
    } modes[] = {{"Manual", gsExpManualMode},          {"Aperture priority", gsExpApertureMode},
                 {"Speed priority", gsExpShutterMode}, {"Shutter priority", gsExpShutterMode},
                 {"Program", gsExpProgramMode},        {"Bulb", gsExpBadMode},
                 {"", gsExpBadMode}};
    for (const auto &m : modes)
        EXPECT_EQ(brxTBodySettingsPanel::ExposureModeState(QString::fromLatin1(m.FName)), m.FState) << m.FName;
    EXPECT_EQ(brxTBodySettingsPanel::BatteryText(-1), QStringLiteral("Ext"));
    EXPECT_EQ(brxTBodySettingsPanel::BatteryText(75), QStringLiteral("75%"));
    EXPECT_EQ(brxTBodySettingsPanel::BatteryText(0), QStringLiteral("0%"));
}

} // namespace
