// The timed-shooting tabs end to end: the Canon edition on its staged simulated 5D Mark IV
// with the simulated focus rail behind the driver, its captures filed by the templates.
// Driver, camera thread and window share a clock the test moves, so the sequences'
// seconds pass at once.

#include "camera/canon/brxTCanon.h"
#include "camera/controller/brxTCamController.h"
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
#include "tests/camera/canon/brxTSteppedClock.h"
#include "tests/mainwindow/CaptureFilingFixture.h"
#include "tests/support/WaitFor.h"
#include "workflows/sequences/brxTTimedSequences.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSpinBox>

#include <atomic>
#include <optional>

namespace {

class TimedShootingOnCamera : public CaptureFilingFixture
{
protected:
    void SetUp() override
    {
        FAdjustOptions = [this](brxTProgramOptions &AOptions) {
            AOptions.FClock = FClock;
            brxTCanonSetup setup;
            setup.FPathModules = AOptions.FProgramFolder + QStringLiteral("Modules/");
            setup.FClock = FClock;
            setup.FRailBackend = QStringLiteral("simulator");
            AOptions.FDriverFactory = [this, setup](brxTManufacturer AMaker) {
                std::unique_ptr<brxTCamDriver> driver = brxTCanon::Create(AMaker, setup);
                FDriver = dynamic_cast<brxTCanon *>(driver.get());
                return driver;
            };
        };
        StartProgram({.FSimIni = "[Camera]\nBody=5D Mark IV\nFrameRate=0\n"});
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
        // The camera thread waits for this report: the rail is read without racing it.
        QObject::connect(main.CamController, &brxTCamController::OnBatchEnd, [this](brxTCamController *, brxTCommand *) {
            brxTCanon *driver = FDriver.load();
            if (driver && driver->StackShot())
                FRailAtBatchEnd = driver->StackShot()->ReadRailPosition();
        });
        Connect();
    }

    void Connect()
    {
        TfrmMain &main = Main();
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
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
};

TEST_F(TimedShootingOnCamera, ARailStackFilesFiveSlicesInOneStackFolderAndBringsTheRailBackToZero)
{
    TfrmMain &main = Main();
    main.Settings()->FFSUseStackshot = true;
    main.AdjustStackShot();
    ASSERT_TRUE(RunUntil([this] { return Done("STACKSHOTOPEN") == 1; }));
    ASSERT_EQ(Failed("STACKSHOTOPEN"), 0);
    StartLiveView();

    SetValue("seFSStep", 2000); // 2 rail units a slice
    SetValue("seFSSlices", 5);
    SetValue("sefSDelay", 50);
    Tick("cbFSSubfolders");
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

TEST_F(TimedShootingOnCamera, AThreeEntryHDRSetFilesThreeBracketFilesAndLiveViewComesBack)
{
    TfrmMain &main = Main();
    StartLiveView();
    auto *available = main.WorkflowControl<QListWidget>("lbHDRAvailable");
    Tick("cbHDREnabled");
    Tick("cbHDRSubfolders");
    ASSERT_TRUE(RunUntil([&main] { return main.WorkflowControl<QWidget>("btnHDRAdd")->isEnabled(); }));
    for (const char *speed : {"1/1000", "1/250", "1/60"}) {
        const QList<QListWidgetItem *> found = available->findItems(QLatin1String(speed), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << speed;
        available->setCurrentItem(found.first());
        ASSERT_TRUE(Click("btnHDRAdd"));
    }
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
