// The timed-shooting tabs end to end: the Canon edition on its staged simulated camera (a
// 5D Mark IV unless a test says otherwise) with the edition's own drivers, which run the
// focus rail on the bridge the staged modules folder configures (the simulated rail, as
// nothing configures a real one), its captures filed by the templates. Driver, camera
// thread and window share a clock the test moves, so the sequences' seconds pass at once.

#include "camera/canon/brxTCanon.h"
#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/stackshot/brxTStackShot.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/overlays/BRXGR32OverlayFocus.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "tests/camera/canon/brxTSteppedClock.h"
#include "tests/mainwindow/CaptureFilingFixture.h"
#include "tests/support/WaitFor.h"
#include "workflows/sequences/brxTTimedSequences.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <atomic>
#include <ostream>
#include <optional>

namespace {

class TimedShootingOnCamera : public CaptureFilingFixture
{
protected:
    // The simulated body and what sim.ini says besides.
    virtual QString BodyName() const { return QStringLiteral("5D Mark IV"); }
    virtual QByteArray MoreSimIni() const { return {}; }
    // Whether the driver's own waits (the rail's moves, a burst's held shutter) take real
    // time, for a camera that counts the time they take.
    virtual bool DriverWaitsInRealTime() const { return false; }

    void SetUp() override
    {
        FAdjustOptions = [this](brxTProgramOptions &AOptions) {
            AOptions.FClock = FClock;
            const brxTCamThread::DriverFactory edition = TfrmMain::EditionDriverFactory(
                AOptions.FProgramFolder + QStringLiteral("Modules/"),
                DriverWaitsInRealTime() ? nullptr : std::shared_ptr<brxTRailClock>(FClock));
            AOptions.FDriverFactory = [this, edition](brxTManufacturer AMaker) {
                std::unique_ptr<brxTCamDriver> driver = edition(AMaker);
                FDriver = dynamic_cast<brxTCanon *>(driver.get());
                return driver;
            };
        };
        const QByteArray ini = "[Camera]\nBody=" + BodyName().toUtf8() + "\nFrameRate=0\n" + MoreSimIni();
        StartProgram({.FSimIni = ini});
        RunStartupTimer();
        TfrmMain &main = Main();
        main.edtFolder->setText(FCaptures.Path());
        main.edtFileName->setText(QStringLiteral("IMG"));
        main.SetFallbackFolders({FUnfiled.Path()});
        main.Settings()->FFocusStackLVTogglePadding = 100;
        QObject::connect(main.CamController, &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus == brxComplete) {
                                 ++FDone[ACmd->FCommand];
                                 FDoneAs << ACmd->FCommand + QLatin1Char(' ') + ACmd->FParamValReadable;
                             }
                             if (ACmd->FCommandStatus == brxComplete && !ACmd->FSuccess)
                                 ++FFailed[ACmd->FCommand];
                         });
        // The camera thread waits for these reports: the rail is read without racing it.
        QObject::connect(main.CamController, &brxTCamController::OnBatchEnd,
                         [this](brxTCamController *, brxTCommand *) { FRailAtBatchEnd = RailPosition(); });
        QObject::connect(main.CamController, &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus == brxComplete &&
                                 ACmd->FCommand == QLatin1String("STACKSHOTRAILRETURNTOZERO"))
                                 FRailAtReturn = RailPosition();
                         });
        Connect();
    }

    std::optional<float> RailPosition() const
    {
        brxTCanon *driver = FDriver.load();
        if (driver && driver->StackShot())
            return driver->StackShot()->ReadRailPosition();
        return std::nullopt;
    }

    void Connect()
    {
        TfrmMain &main = Main();
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(BodyName()));
        ASSERT_GE(main.cbCamera->currentIndex(), 0);
        Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
        ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));
        main.btnConnect->click();
        ASSERT_TRUE(RunUntil([] { return States().InState(gsConnected) && !States().InState(gsCamBusy); }))
            << Messages().join(QLatin1Char('/')).toStdString();
        ASSERT_TRUE(RunUntil([this] { return Done("BATCH_END") >= 1; }));
    }

    // Live view on, as the Live View button turns it on.
    void StartLiveView()
    {
        const int on = Done("LIVEVIEW_ENABLE");
        Main().btnLiveViewClick();
        ASSERT_TRUE(RunUntil([this, on] {
            return Done("LIVEVIEW_ENABLE") > on && Main().CamController->LiveViewEnabled() && !States().InState(gsCamBusy);
        }));
    }

    // "Use Stackshot" ticked as the preferences tick it, and live view on.
    void UseRailInLiveView()
    {
        TfrmMain &main = Main();
        main.Settings()->FFSUseStackshot = true;
        main.AdjustStackShot();
        ASSERT_TRUE(RunUntil([this] { return Done("STACKSHOTOPEN") == 1; }));
        ASSERT_EQ(Failed("STACKSHOTOPEN"), 0);
        StartLiveView();
    }

    // A stack of ASlices on the rail, AStep rail thousandths apart, in a folder of its own.
    void SetUpRailStack(int AStep, int ASlices)
    {
        SetValue("seFSStep", AStep);
        SetValue("seFSSlices", ASlices);
        SetValue("sefSDelay", 50);
        Tick("cbFSSubfolders");
    }

    // Moves the shared clock until ACondition holds.
    bool RunUntil(const std::function<bool()> &ACondition)
    {
        return vtest::WaitFor(
            [&] {
                if (ACondition())
                    return true;
                FClock->Advance(250);
                if (brxTCamThread *thread = Main().CamController->CamThread())
                    thread->Wake();
                return false;
            },
            60000);
    }

    // Clicks a control of the workflow tabs once the state rules let it be clicked.
    ::testing::AssertionResult Click(const char *AName)
    {
        auto *button = Main().WorkflowControl<QAbstractButton>(AName);
        if (!button)
            return ::testing::AssertionFailure() << AName << " does not exist";
        if (!RunUntil([button] { return button->isEnabled(); }))
            return ::testing::AssertionFailure() << AName << " stays disabled in "
                                                 << States().StateList().join(QLatin1Char(',')).toStdString();
        button->click();
        return ::testing::AssertionSuccess();
    }

    // Clicks once the button is enabled without moving the clock, so nothing the click
    // stops can fall due while a slow machine is still enabling it.
    ::testing::AssertionResult ClickWithTheClockStill(const char *AName)
    {
        auto *button = Main().WorkflowControl<QAbstractButton>(AName);
        if (!button)
            return ::testing::AssertionFailure() << AName << " does not exist";
        if (!vtest::ClickWhenEnabled(button))
            return ::testing::AssertionFailure() << AName << " stays disabled in "
                                                 << States().StateList().join(QLatin1Char(',')).toStdString();
        return ::testing::AssertionSuccess();
    }

    void SetValue(const char *AName, int AValue) { Main().WorkflowControl<QSpinBox>(AName)->setValue(AValue); }
    void Tick(const char *AName) { Main().WorkflowControl<QAbstractButton>(AName)->setChecked(true); }

    // The HDR workflow on, with the set 1/1000, 1/250, 1/60 chosen from the camera's list.
    ::testing::AssertionResult ChooseThreeHDRSpeeds()
    {
        TfrmMain &main = Main();
        auto *available = main.WorkflowControl<QListWidget>("lbHDRAvailable");
        Tick("cbHDREnabled");
        if (!RunUntil([&main] { return main.WorkflowControl<QWidget>("btnHDRAdd")->isEnabled(); }))
            return ::testing::AssertionFailure() << "the Add button stays disabled";
        for (const char *speed : {"1/1000", "1/250", "1/60"}) {
            const QList<QListWidgetItem *> found = available->findItems(QLatin1String(speed), Qt::MatchExactly);
            if (found.size() != 1)
                return ::testing::AssertionFailure() << speed << " is not in the list once";
            available->setCurrentItem(found.first());
            if (!Click("btnHDRAdd"))
                return ::testing::AssertionFailure() << "Add refused " << speed;
        }
        return ::testing::AssertionSuccess();
    }

    int Done(const char *AWord) const { return FDone.value(QString::fromLatin1(AWord)); }
    int Failed(const char *AWord) const { return FFailed.value(QString::fromLatin1(AWord)); }
    QStringList FiledJpegs() const { return Filed().filter(QStringLiteral(".jpg")); }

    // The folders the files lie in, each once.
    static QStringList FoldersOf(const QStringList &AFiles)
    {
        QStringList folders;
        for (const QString &file : AFiles)
            folders << QFileInfo(file).path();
        folders.removeDuplicates();
        return folders;
    }

    std::shared_ptr<brxTSteppedClock> FClock = std::make_shared<brxTSteppedClock>();
    std::atomic<brxTCanon *> FDriver{nullptr};
    QHash<QString, int> FDone;
    QHash<QString, int> FFailed;
    QStringList FDoneAs; // word and readable parameter of each completed command
    std::optional<float> FRailAtBatchEnd;
    std::optional<float> FRailAtReturn;
};

TEST_F(TimedShootingOnCamera, ARailStackFilesFiveSlicesInOneStackFolderAndBringsTheRailBackToZero)
{
    TfrmMain &main = Main();
    UseRailInLiveView();
    ASSERT_FALSE(HasFatalFailure());
    SetUpRailStack(2000, 5); // 2 rail units a slice
    ASSERT_TRUE(Click("btnFSCapture"));
    EXPECT_TRUE(States().InState(gsInProcessStackingCapture));
    ASSERT_TRUE(RunUntil([] { return !States().InState(gsInProcessStackingCapture); }))
        << FiledJpegs().join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(RunUntil([this] { return Done("STACKSHOTRAILRETURNTOZERO") == 1 && !States().InState(gsCamBusy); }));

    const QStringList jpegs = FiledJpegs();
    ASSERT_EQ(jpegs.size(), 5) << jpegs.join(QLatin1Char(' ')).toStdString();
    const QStringList folders = FoldersOf(jpegs);
    ASSERT_EQ(folders.size(), 1) << folders.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(folders.first().startsWith(QStringLiteral("Stack"))) << folders.first().toStdString();
    EXPECT_EQ(Done("STACKSHOTRAILMOVE"), 4);
    EXPECT_EQ(Failed("STACKSHOTRAILMOVE"), 0);
    ASSERT_TRUE(FRailAtBatchEnd.has_value());
    EXPECT_NEAR(*FRailAtBatchEnd, 0.0f, 1e-3f);
    EXPECT_EQ(Done("SHOOTNOAF"), 5);
    EXPECT_FALSE(main.ImageStorage()->FIsStacking);
}

TEST_F(TimedShootingOnCamera, ALensStackCancelledAfterTwoSlicesDrivesBackTwoStepsAndShootsNoMore)
{
    TfrmMain &main = Main();
    StartLiveView();
    ASSERT_NE(main.LiveViewFrame(), nullptr);
    BRXGR32OverlayFocus *focusBox = main.LiveViewFrame()->ImageViewer()->FocusLayer();
    focusBox->SetEnabled(true);
    SetValue("seFSStep", 150);
    SetValue("seFSSlices", 10);
    SetValue("sefSDelay", 10000);
    ASSERT_TRUE(Click("btnFSCapture"));
    EXPECT_FALSE(focusBox->Enabled()); // the AF box is off while the stack runs
    // The clock moves only until the camera has counted the second slice: the window then
    // counts it with the clock standing, so a slow machine cannot reach the third slice's
    // time (ten seconds on) before Cancel.
    ASSERT_TRUE(RunUntil([this] { return Done("COUNTERINCBY") == 2; }));
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.StackNum() == 2; }));
    ASSERT_TRUE(ClickWithTheClockStill("btnFSCancel"));
    ASSERT_TRUE(RunUntil([this] { return Done("CANCEL") == 1 && FDoneAs.contains(QStringLiteral("LIVEVIEWFOCUSDRIVE_SET Near 300")); }))
        << FDoneAs.filter(QStringLiteral("FOCUSDRIVE")).join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(focusBox->Enabled());
    EXPECT_FALSE(States().InState(gsInProcessStackingCapture));
    EXPECT_FALSE(main.ImageStorage()->FIsStacking);
    // Thirty more seconds: no later slice is shot, no other drive back.
    const std::int64_t until = FClock->NowMs() + 30000;
    ASSERT_TRUE(RunUntil([this, until] { return FClock->NowMs() >= until; }));
    EXPECT_EQ(FiledJpegs().size(), 2);
    EXPECT_EQ(FDoneAs.filter(QStringLiteral("LIVEVIEWFOCUSDRIVE_SET Near")).size(), 1);
}

TEST_F(TimedShootingOnCamera, RailStackFromTheWindowOnTheRailTheModulesFolderConfiguresAndBackAtZeroAfterACancel)
{
    TfrmMain &main = Main();
    // Nothing in the staged modules folder configures a real rail: the stand-in runs.
    ASSERT_FALSE(QFileInfo::exists(FStage->Folder() + QStringLiteral("Modules/StackShot.ini")));
    UseRailInLiveView();
    ASSERT_FALSE(HasFatalFailure());
    SetUpRailStack(1000, 4); // 1 rail unit a slice
    ASSERT_TRUE(Click("btnFSCapture"));
    ASSERT_TRUE(RunUntil([] { return !States().InState(gsInProcessStackingCapture); }))
        << FiledJpegs().join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(RunUntil([this] { return Done("STACKSHOTRAILRETURNTOZERO") == 1 && !States().InState(gsCamBusy); }));
    EXPECT_EQ(FiledJpegs().size(), 4);
    EXPECT_EQ(Done("STACKSHOTRAILMOVE"), 3);
    EXPECT_EQ(Failed("STACKSHOTRAILMOVE"), 0);
    ASSERT_TRUE(FRailAtBatchEnd.has_value());
    EXPECT_NEAR(*FRailAtBatchEnd, 0.0f, 1e-3f);

    // Again, cancelled in the padding after its second move, before that slice is counted.
    main.Settings()->FFocusStackLVTogglePadding = 600000;
    ASSERT_TRUE(Click("btnFSCapture"));
    ASSERT_TRUE(RunUntil([this] { return Done("STACKSHOTRAILMOVE") == 5; }));
    ASSERT_TRUE(ClickWithTheClockStill("btnFSCancel"));
    ASSERT_TRUE(RunUntil([this] { return Done("STACKSHOTRAILRETURNTOZERO") == 2 && !States().InState(gsCamBusy); }));
    EXPECT_EQ(Done("CANCEL"), 1);
    EXPECT_FALSE(States().InState(gsInProcessStackingCapture));
    ASSERT_TRUE(FRailAtReturn.has_value());
    EXPECT_NEAR(*FRailAtReturn, 0.0f, 1e-3f);
    EXPECT_EQ(Done("STACKSHOTRAILMOVE"), 5) << "no later slice moved the rail";
    EXPECT_EQ(FiledJpegs().size(), 6);
}

// The 5D Mark III cannot shoot in live view: a stack leaves live view for every slice.
class TimedShootingOutOfLiveView : public TimedShootingOnCamera
{
protected:
    QString BodyName() const override { return QStringLiteral("5D Mark III"); }
};

TEST_F(TimedShootingOutOfLiveView, CancelReachableWhileLiveViewIsOffBetweenSlicesAndActedOnOnceItIsBack)
{
    TfrmMain &main = Main();
    ASSERT_FALSE(main.CamController->CanDo_SmartLiveView());
    // Live view stays off long enough for the click, also in the real time the camera
    // thread's clock runs on besides the test's steps.
    main.Settings()->FFocusStackLVTogglePadding = 20000;
    StartLiveView();
    SetValue("seFSStep", 150);
    SetValue("seFSSlices", 5);
    SetValue("sefSDelay", 50);
    ASSERT_TRUE(Click("btnFSCapture"));
    // The second slice has left live view; the clock stands while the user clicks.
    ASSERT_TRUE(RunUntil([this] { return Done("LIVEVIEW_DISABLE") == 2; }));
    // The state rules have been applied to the window out of live view.
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsNotInLiveView) && !States().RefreshPending(); }));
    ASSERT_TRUE(ClickWithTheClockStill("btnFSCancel"));
    EXPECT_EQ(Done("CANCEL"), 0) << "nothing is cut in half";
    EXPECT_TRUE(main.Sequences()->FocusStack.CancelPending());

    ASSERT_TRUE(RunUntil([this] {
        return Done("CANCEL") == 1 && FDoneAs.contains(QStringLiteral("LIVEVIEWFOCUSDRIVE_SET Near 150")) &&
               !States().InState(gsCamBusy);
    })) << FDoneAs.join(QLatin1Char('/')).toStdString();
    const qsizetype cancel = FDoneAs.indexOf(QStringLiteral("CANCEL "));
    const qsizetype backOn = FDoneAs.lastIndexOf(QStringLiteral("LIVEVIEW_ENABLE "), cancel);
    EXPECT_GT(backOn, FDoneAs.lastIndexOf(QStringLiteral("LIVEVIEW_DISABLE "), cancel))
        << "the slice's toggle finished before the cancel";
    EXPECT_FALSE(States().InState(gsInProcessStackingCapture));
    // Thirty more seconds: no later slice, one drive back over the one move made.
    const std::int64_t until = FClock->NowMs() + 30000;
    ASSERT_TRUE(RunUntil([this, until] { return FClock->NowMs() >= until; }));
    EXPECT_EQ(Done("SHOOTNOAF"), 2);
    EXPECT_EQ(FiledJpegs().size(), 2);
    EXPECT_EQ(FDoneAs.filter(QStringLiteral("LIVEVIEWFOCUSDRIVE_SET Far")).size(), 1);
    EXPECT_EQ(FDoneAs.filter(QStringLiteral("LIVEVIEWFOCUSDRIVE_SET Near")).size(), 1);
    EXPECT_TRUE(main.CamController->LiveViewEnabled());
}

// Bulb as the body offers it: by the mode dial, or as the slowest speed of the manual mode.
struct TBulbBody
{
    const char *FName;
    const char *FBody;
    const char *FSimIni;
    const char *FPickSpeed; // chosen in the shutter-speed list, or null
};

void PrintTo(const TBulbBody &ABody, std::ostream *AOut)
{
    *AOut << ABody.FName;
}

class TimedShootingInBulb : public TimedShootingOnCamera, public ::testing::WithParamInterface<TBulbBody>
{
protected:
    QString BodyName() const override { return QString::fromLatin1(GetParam().FBody); }
    QByteArray MoreSimIni() const override { return GetParam().FSimIni; }
};

TEST_P(TimedShootingInBulb, BulbOnSimulatedCanonRunsBulbAndTheLongExposureLightAndDarkFrames)
{
    TfrmMain &main = Main();
    if (const char *speed = GetParam().FPickSpeed) {
        QComboBox *speeds = main.BodySettings()->Combo(QStringLiteral("cbShutterSpeed"));
        const int bulb = speeds->findText(QLatin1String(speed));
        ASSERT_GE(bulb, 0) << speeds->count() << " speeds";
        speeds->setCurrentIndex(bulb);
        Q_EMIT speeds->activated(bulb);
    }
    const auto shown = [&main](const char *ABox) {
        const QComboBox *box = main.BodySettings()->Combo(QLatin1String(ABox));
        return QStringLiteral("%1 at %2 of %3").arg(QLatin1String(ABox)).arg(box->currentText()).arg(box->count());
    };
    ASSERT_TRUE(RunUntil([] { return States().InState(gsInBulbMode) && !States().InState(gsCamBusy); }))
        << shown("cbExposureMode").toStdString() << ", " << shown("cbShutterSpeed").toStdString() << "; "
        << Messages().join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(main.CamController->InBulbMode());
    EXPECT_TRUE(Messages().filter(QStringLiteral("Exposure Mode")).isEmpty()) << Messages().join(QLatin1Char('/')).toStdString();

    main.SelectWorkflow(gsWorkflowBulb);
    SetValue("spnBulbDuration", 2);
    ASSERT_TRUE(Click("btnBulbCapture"));
    EXPECT_TRUE(States().InState(gsWorkflowBulbActive));
    ASSERT_TRUE(RunUntil([this] {
        return FiledJpegs().size() == 1 && States().InState(gsWorkflowBulbInActive) && !States().InState(gsCamBusy);
    }));

    main.SelectWorkflow(gsWorkflowLongExposure);
    main.WorkflowControl<QLineEdit>("edtLESExposureTime")->setText(QStringLiteral("2"));
    ASSERT_TRUE(Click("btnLECaptureLight"));
    EXPECT_TRUE(States().InState(gsBulbModeCapLightActive));
    ASSERT_TRUE(RunUntil([this] {
        return FiledJpegs().size() == 2 && States().InState(gsBulbModeCapLightInActive) &&
               !States().InState(gsCamBusy);
    }));
    ASSERT_TRUE(Click("btnLECaptureDark"));
    EXPECT_TRUE(States().InState(gsBulbModeCapDarkActive));
    ASSERT_TRUE(RunUntil([this] {
        return FiledJpegs().size() == 3 && States().InState(gsBulbModeCapDarkInActive) &&
               !States().InState(gsCamBusy);
    }));
    EXPECT_EQ(Done("BULBSTART"), 3);
    EXPECT_EQ(Done("BULBEND"), 3);
    EXPECT_EQ(Failed("BULBSTART"), 0);
    EXPECT_EQ(Failed("BULBEND"), 0);
}

INSTANTIATE_TEST_SUITE_P(Bodies, TimedShootingInBulb,
                         ::testing::Values(TBulbBody{"DialAtBulb", "5D Mark IV", "ModeDial=Bulb\n", nullptr},
                                           TBulbBody{"BulbPastThirtySeconds", "600D/Rebel T3i", "", "Bulb"}),
                         [](const ::testing::TestParamInfo<TBulbBody> &AInfo) { return std::string(AInfo.param.FName); });

// A camera in continuous drive shoots at its rate while the shutter stays down: a Canon
// body holds it for the burst's count in seconds, and counts that time itself.
class TimedShootingInContinuousDrive : public TimedShootingOnCamera
{
protected:
    QByteArray MoreSimIni() const override { return "DriveMode=Continuous\n"; }
    bool DriverWaitsInRealTime() const override { return true; }
};

TEST_F(TimedShootingInContinuousDrive, BurstAboveTwoFramesUpToTheCamerasCapacityFilesEveryFrameOfTheBurst)
{
    TfrmMain &main = Main();
    int transferred = 0;
    QObject::connect(main.CamController, &brxTCamController::OnImageTransferComplete,
                     [&transferred](brxTCamController *, const QString &, brxTCamEventData *) { ++transferred; });
    // Small pictures: a burst of them is rendered and filed quickly.
    QComboBox *types = main.BodySettings()->Combo(QStringLiteral("cbImageType"));
    const int small = types->findText(QStringLiteral("JPG [Small 3]"));
    ASSERT_GE(small, 0);
    types->setCurrentIndex(small);
    Q_EMIT types->activated(small);
    ASSERT_TRUE(RunUntil([this] { return Done("IMAGEQUALITYFORMAT_SET") == 1; }));
    ASSERT_EQ(Failed("IMAGEQUALITYFORMAT_SET"), 0);

    main.SelectWorkflow(gsWorkflowBurst);
    auto *bar = main.WorkflowControl<QSlider>("tbBurstShootingNum");
    EXPECT_EQ(bar->maximum(), 10) << "the camera's burst capacity";
    Tick("cbBurstEnabled");
    Tick("cbBurstSubfolders");
    bar->setValue(3);
    ASSERT_EQ(bar->value(), 3);
    EXPECT_EQ(main.WorkflowControl<QLabel>("lblBurstShootingNum")->text(), QStringLiteral("3"));
    ASSERT_TRUE(Click("btnBurstCapture"));
    ASSERT_TRUE(RunUntil([this] { return Done("SHOOTNOAF") == 1 && !States().InState(gsCamBusy); }));

    // One single frame after the burst: the camera hands it over behind every frame of the
    // burst, so once it is filed the burst is complete.
    main.WorkflowControl<QAbstractButton>("cbBurstEnabled")->setChecked(false);
    ASSERT_TRUE(RunUntil([&main] { return main.btnShootNoAF->isEnabled(); }));
    main.btnShootNoAF->click();
    const auto single = [this] {
        const QStringList files = FiledJpegs();
        return std::any_of(files.begin(), files.end(),
                           [](const QString &AFile) { return !AFile.startsWith(QStringLiteral("Burst_")); });
    };
    ASSERT_TRUE(RunUntil([&] { return Done("SHOOTNOAF") == 2 && single(); }));
    ASSERT_TRUE(RunUntil([&] { return FiledJpegs().size() == transferred; }));

    const QStringList burst = FiledJpegs().filter(QRegularExpression(QStringLiteral("^Burst_")));
    EXPECT_GE(burst.size(), 4) << "the frames of three seconds at seven a second";
    EXPECT_EQ(FoldersOf(burst).size(), 1) << burst.join(QLatin1Char(' ')).toStdString();
    // Numbered one after the other, none taken for another's duplicate.
    QStringList names;
    for (const QString &file : burst)
        names << QFileInfo(file).fileName();
    names.sort();
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], QStringLiteral("IMG%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
}

TEST_F(TimedShootingOnCamera, AThreeEntryHDRSetFilesThreeBracketFilesAndLiveViewComesBack)
{
    TfrmMain &main = Main();
    StartLiveView();
    Tick("cbHDRSubfolders");
    ASSERT_TRUE(ChooseThreeHDRSpeeds());
    EXPECT_EQ(main.FHDRCompiledTextStr, QStringLiteral("1/1000,1/250,1/60"));
    const int liveViewOn = Done("LIVEVIEW_ENABLE");
    const int speedsSet = Done("SHUTTERSPEED_SET");

    ASSERT_TRUE(Click("btnHDRCapture"));
    EXPECT_TRUE(main.Sequences()->HDR.StartedInLiveView());
    ASSERT_TRUE(RunUntil([] { return !States().InState(gsInProcessBracketingCapture); }));
    ASSERT_TRUE(RunUntil([this, liveViewOn] {
        return Done("LIVEVIEW_ENABLE") > liveViewOn && States().InState(gsInLiveView) && !States().InState(gsCamBusy);
    }));
    EXPECT_EQ(Done("SHUTTERSPEED_SET") - speedsSet, 3);
    EXPECT_EQ(Failed("SHUTTERSPEED_SET"), 0);

    const QStringList jpegs = FiledJpegs();
    ASSERT_EQ(jpegs.size(), 3) << jpegs.join(QLatin1Char(' ')).toStdString();
    const QStringList folders = FoldersOf(jpegs);
    ASSERT_EQ(folders.size(), 1) << folders.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(folders.first().startsWith(QStringLiteral("Bracket_"))) << folders.first().toStdString();
    EXPECT_FALSE(main.ImageStorage()->FIsBracketing);
}

// A camera whose every download fails: each shot is still taken, so a workflow that counts
// its captures counts the lost ones too and ends after its last shot instead of waiting
// for files that will never come.
class TimedShootingWithFailingDownloads : public TimedShootingOnCamera
{
protected:
    QByteArray MoreSimIni() const override { return "[Faults]\nFailBlock=1\n"; }
};

TEST_F(TimedShootingWithFailingDownloads, AnHDRSetEndsAfterItsLastShot)
{
    TfrmMain &main = Main();
    StartLiveView();
    ASSERT_TRUE(ChooseThreeHDRSpeeds());
    const int speedsSet = Done("SHUTTERSPEED_SET");
    ASSERT_TRUE(Click("btnHDRCapture"));
    ASSERT_TRUE(RunUntil([] { return !States().InState(gsInProcessBracketingCapture); }))
        << "the bracket still waits after " << Done("SHUTTERSPEED_SET") - speedsSet << " shots";
    EXPECT_EQ(Done("SHUTTERSPEED_SET") - speedsSet, 3);
    EXPECT_TRUE(RunUntil([] { return !States().InState(gsCamBusy); }));
    EXPECT_FALSE(main.ImageStorage()->FIsBracketing);
    EXPECT_TRUE(FiledJpegs().isEmpty()) << FiledJpegs().join(QLatin1Char(' ')).toStdString();
}

TEST_F(TimedShootingWithFailingDownloads, ATimeLapseEndsAfterItsLastShot)
{
    Tick("cbTLEnabled");
    ASSERT_TRUE(Click("rbTLStart"));
    ASSERT_TRUE(Click("rbTLAfter"));
    SetValue("spnTLNumImages", 3);
    SetValue("spTLOnceEveryImage", 2);
    const int shots = Done("SHOOTNOAF") + Done("SHOOT");
    ASSERT_TRUE(Click("btnTLCapture"));
    ASSERT_TRUE(RunUntil([] { return States().InState(gsWorkflowTLCaptureInActive); }))
        << "the time-lapse still waits after " << Done("SHOOTNOAF") + Done("SHOOT") - shots << " shots";
    EXPECT_EQ(Done("SHOOTNOAF") + Done("SHOOT") - shots, 3);
    EXPECT_TRUE(FiledJpegs().isEmpty());
}

TEST_F(TimedShootingOnCamera, AThreeShotTimeLapseFillsItsProgressBar)
{
    TfrmMain &main = Main();
    Tick("cbTLEnabled");
    ASSERT_TRUE(Click("rbTLStart"));
    ASSERT_TRUE(Click("rbTLAfter"));
    SetValue("spnTLNumImages", 3);
    SetValue("spTLOnceEveryImage", 2);
    ASSERT_TRUE(Click("btnTLCapture"));
    EXPECT_EQ(main.FTLTotalToShoot, 3);
    auto *progress = main.WorkflowControl<QProgressBar>("pbTL");
    EXPECT_EQ(progress->maximum(), 3);
    ASSERT_TRUE(RunUntil([] { return States().InState(gsWorkflowTLCaptureInActive); }));
    EXPECT_EQ(FiledJpegs().size(), 3);
    EXPECT_EQ(Done("SHOOTNOAF"), 3);
    EXPECT_EQ(Failed("SHOOTNOAF"), 0);
    EXPECT_GE(progress->value(), 2);
}

TEST_F(TimedShootingOnCamera, ACanonBulbExposureOpensAndClosesTheShutterAndFillsTheBars)
{
    TfrmMain &main = Main();
    SetValue("spnBulbDuration", 3);
    main.btnBulbCaptureClick();
    EXPECT_TRUE(States().InState(gsWorkflowBulbActive));
    EXPECT_TRUE(main.Sequences()->Bulb.ProgressRunning());
    EXPECT_NEAR((main.FBulbEnd - main.FBulbStart) * 86400000.0, 3250.0, 1.0);
    ASSERT_TRUE(RunUntil([this] { return Done("BULBEND") == 1 && FiledJpegs().size() == 1; }));
    EXPECT_EQ(Failed("BULBSTART"), 0);
    EXPECT_EQ(Failed("BULBEND"), 0);
    ASSERT_TRUE(RunUntil([] { return States().InState(gsWorkflowBulbInActive) && !States().InState(gsCamBusy); }));
    main.tmrBulbTimer();
    for (const char *bar : {"pbBulb", "pbLEProgressLight", "pbLEProgressDark"})
        EXPECT_EQ(main.WorkflowControl<QProgressBar>(bar)->value(), 100) << bar;
}

// Closing while a long-exposure light frame is open ends the frame through its own cancel:
// the shutter closes at once, not when the exposure was planned to end, and the camera
// session stays for the pause that follows.
TEST_F(TimedShootingOnCamera, LongExposureAtCloseIsCancelledAndTheShutterClosed)
{
    TfrmMain &main = Main();
    main.WorkflowControl<QLineEdit>("edtLESExposureTime")->setText(QStringLiteral("600"));
    main.btnLECaptureLightClick();
    ASSERT_TRUE(States().InState(gsBulbModeCapLightActive));
    ASSERT_TRUE(RunUntil([this] { return Done("BULBSTART") == 1; }));
    ASSERT_EQ(Done("BULBEND"), 0);

    EXPECT_FALSE(main.close());
    // The clock stands: only a command due at once can run now.
    const auto atOnce = [&main](const std::function<bool()> &ACondition) {
        return vtest::WaitFor([&] {
            if (brxTCamThread *thread = main.CamController->CamThread())
                thread->Wake();
            return ACondition();
        });
    };
    EXPECT_TRUE(atOnce([this] { return Done("BULBEND") == 1; }))
        << FDoneAs.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(Failed("BULBEND"), 0);
    EXPECT_TRUE(States().InState(gsBulbModeCapLightInActive));
    EXPECT_TRUE(States().InState(gsConnected)); // not un-initialised in this pass
    EXPECT_TRUE(CloseTwoPass());
}

TEST_F(TimedShootingOnCamera, APulseCancelledAfterTwoShotsShootsNoMore)
{
    TfrmMain &main = Main();
    SetValue("spnPulseInterval", 1);
    ASSERT_TRUE(Click("btnPulseCapture"));
    EXPECT_TRUE(States().InState(gsWorkflowPulseActive));
    ASSERT_TRUE(RunUntil([this] { return FiledJpegs().size() >= 2; }));
    ASSERT_TRUE(ClickWithTheClockStill("btnPulseCancel"));
    ASSERT_TRUE(RunUntil([this] { return Done("CANCEL") == 1; }));
    EXPECT_TRUE(States().InState(gsWorkflowPulseInActive));
    EXPECT_FALSE(main.ImageStorage()->FIsPulse);
    const qsizetype atCancel = FiledJpegs().size();
    EXPECT_LE(atCancel, 3);
    // Ten more intervals pass with nothing shot.
    const std::int64_t until = FClock->NowMs() + 10000;
    ASSERT_TRUE(RunUntil([this, until] { return FClock->NowMs() >= until; }));
    EXPECT_EQ(FiledJpegs().size(), atCancel);
}

TEST_F(TimedShootingOnCamera, FocusStackHDRAndTimeLapseRunThroughTheActions)
{
    TfrmMain &main = Main();
    StartLiveView();
    SetValue("seFSStep", 100);
    SetValue("seFSSlices", 2);
    SetValue("sefSDelay", 50);
    constexpr int FSCapture = 34;
    constexpr int HDRCapture = 20;
    constexpr int TimeLapseCapture = 26;
    ASSERT_TRUE(RunUntil([&main] { return main.WorkflowControl<QWidget>("btnFSCapture")->isEnabled(); }));
    ASSERT_TRUE(main.ExecuteActionId(FSCapture));
    ASSERT_TRUE(RunUntil([] { return !States().InState(gsInProcessStackingCapture) && !States().InState(gsCamBusy); }));
    EXPECT_EQ(FiledJpegs().size(), 2);

    main.LoadHDRShootList(QStringLiteral("1/250"));
    Tick("cbHDREnabled");
    ASSERT_TRUE(RunUntil([&main] { return main.WorkflowControl<QWidget>("btnHDRCapture")->isEnabled(); }));
    ASSERT_TRUE(main.ExecuteActionId(HDRCapture));
    ASSERT_TRUE(RunUntil([] { return !States().InState(gsInProcessBracketingCapture) && !States().InState(gsCamBusy); }));
    EXPECT_EQ(FiledJpegs().size(), 3);

    Tick("cbTLEnabled");
    ASSERT_TRUE(Click("rbTLStart"));
    ASSERT_TRUE(Click("rbTLAfter"));
    SetValue("spnTLNumImages", 2);
    SetValue("spTLOnceEveryImage", 2);
    ASSERT_TRUE(RunUntil([&main] { return main.WorkflowControl<QWidget>("btnTLCapture")->isEnabled(); }));
    ASSERT_TRUE(main.ExecuteActionId(TimeLapseCapture));
    ASSERT_TRUE(RunUntil([] { return States().InState(gsWorkflowTLCaptureInActive) && !States().InState(gsCamBusy); }));
    EXPECT_EQ(FiledJpegs().size(), 5);
    EXPECT_EQ(Failed("SHOOTNOAF"), 0);
}

} // namespace
