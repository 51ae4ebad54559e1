// Start-up and shut-down of the program as main() runs it, on a staged copy of the Canon
// edition's folder: the single copy, the order behind the splash screen, a missing
// catalogue, and the two-pass close with what it saves.

#include "camera/controller/brxTCamController.h"
#include "camera/debuglog/TfrmDebugLogViewer.h"
#include "foundation/app/brxTAppContext.h"
#include "foundation/diagnostics/TfrmRepositoryDebug.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/brxTDivider.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsTabSheet.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "foundation/windows/TfrmLiveViewExt.h"
#include "foundation/windows/TfrmShuttingDown.h"
#include "foundation/windows/TfrmSplashScreen.h"
#include "mainwindow/preferences/TfrmPreferences.h"
#include "liveview/frame/TframeLiveView.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

namespace {

using TKind = vtest::AnsweringDialogService::TKind;

TSettings StoredSettings(const vtest::StagedProgram &AStage)
{
    TSettings settings(AStage.Folder());
    settings.FAppKey = AStage.SettingsKey();
    settings.Load();
    return settings;
}

class StartupTest : public MainWindowFixture
{};

TEST_F(StartupTest, AFreshStartOpensTheMainWindowOfTheEdition)
{
    StartProgram();
    TfrmMain &main = Main();
    const brxTAppContext canon(brxTAppContext::ContextCanon);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(main.windowTitle(), canon.FFullName);
    EXPECT_TRUE(main.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(frmSplashScreen(), nullptr) << "the splash screen closes when the window shows";

    // Start-up has ended: disconnected (no automatic connection), no workflow, no trigger.
    for (int state : {gsDisconnected, gsIsRelease, gsLVModeGDI, gsWorkflowNone, gsTriggerNone, gsInBulbModeNot,
                      gsBatchInternal})
        EXPECT_TRUE(States().InState(state)) << state;
    for (int state : {gsStartingUp, gsIsDebug, gsConnecting})
        EXPECT_FALSE(States().InState(state)) << state;
    EXPECT_FALSE(main.MenuItem(QStringLiteral("mnuSupport1"))->isVisible());
    EXPECT_TRUE(main.MenuItem(QStringLiteral("mnuTriggersNone"))->isChecked());
    EXPECT_TRUE(main.MenuItem(QStringLiteral("mnuWorkflowNone"))->isChecked());

    // The Canon bodies, sorted, and the first profile made from the defaults.
    EXPECT_GE(main.cbCamera->findText(QStringLiteral("5D Mark IV")), 0);
    EXPECT_LT(main.cbCamera->itemText(0), main.cbCamera->itemText(1));
    EXPECT_EQ(main.MenuItem(QStringLiteral("mnuHelpPSNikon1"))->text(), QStringLiteral("About Canon..."));
    ASSERT_EQ(main.lbProfiles->count(), 1);
    EXPECT_EQ(main.lbProfiles->currentItem()->text(), QStringLiteral("Default"));
    EXPECT_EQ(main.ccBodyProfile->TitleText(), QStringLiteral("Profile - Default"));
    EXPECT_EQ(main.cbShutterSpeed->currentText(), QStringLiteral("1/60"));
    EXPECT_EQ(main.edtFileName->text(), QStringLiteral("@MCT"));
    // The first start files pictures in the user's picture folder.
    EXPECT_EQ(main.edtFolder->text(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)).filePath(QStringLiteral("Vantorix")));
    EXPECT_FALSE(main.Settings()->FIsFirstRun);

    // The live-view frame sits in its host; the image browser's host waits, empty.
    ASSERT_NE(main.LiveViewFrame(), nullptr);
    EXPECT_EQ(main.LiveViewFrame()->parentWidget(), main.pnlHOSTLiveView);
    EXPECT_TRUE(main.pnlHOSTImageBrowser->findChildren<QWidget *>().isEmpty());
    EXPECT_EQ(main.pcTabs->currentWidget()->objectName(), QStringLiteral("tsBody"));

    // The start-up timer runs once, 300 ms after the show; the fade-in follows it.
    EXPECT_TRUE(main.tmrStartup->isActive());
    EXPECT_EQ(main.tmrStartup->interval(), 300);
    RunStartupTimer();
    EXPECT_FALSE(main.tmrStartup->isActive());
    EXPECT_TRUE(main.tmrFadeIn->isActive());
    EXPECT_EQ(main.tmrFadeIn->interval(), 500);
    EXPECT_FALSE(main.tmrAutoConnect->isActive());
    EXPECT_TRUE(States().InState(gsSaveToCardExclusiveNot));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartupTest, TheNikonEditionConnectsItsBodyAndDisconnectsAgain)
{
    StartProgram({.FEdition = vtest::StagedProgram::Nikon});
    TfrmMain &main = Main();
    EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("VantorixNikon")));
    EXPECT_EQ(main.MenuItem(QStringLiteral("mnuHelpPSNikon1"))->text(), QStringLiteral("About Nikon..."));
    const int d850 = main.cbCamera->findText(QStringLiteral("Nikon D850"));
    ASSERT_GE(d850, 0);
    main.cbCamera->setCurrentIndex(d850);
    Q_EMIT main.cbCamera->activated(d850);

    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));
    main.btnConnect->click();
    EXPECT_TRUE(States().InState(gsConnecting));
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }));
    EXPECT_TRUE(main.lblBatteryPerc->isVisible());
    EXPECT_EQ(main.ccBodyConnection->Position(), 100);

    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnDisconnect->isEnabled(); }));
    main.btnDisconnect->click();
    EXPECT_TRUE(States().InState(gsDisconnecting));
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsDisconnected); }));
    EXPECT_FALSE(States().InState(gsConnected));
    EXPECT_FALSE(States().InState(States().ConvertBodyStringToBody(QStringLiteral("Nikon D850"))));
    EXPECT_FALSE(main.lblBatteryPerc->isVisible());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartupTest, AMissingCatalogueIsNamedTheBrowserHiddenAndItsFolderAsked)
{
    StartProgram({.FWithRepository = false});
    TfrmMain &main = Main();
    const QString expected = FStage->DataFolder() + QStringLiteral("brxRepository.fdb");
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Thumbnail Cache|Unable to find thumbnail cache|") + expected});
    EXPECT_TRUE(main.CacheLoadFailed());
    EXPECT_EQ(main.Settings()->FfrmImageBrowserMode, TfrmMain::BrowserHidden);
    EXPECT_TRUE(main.MenuItem(QStringLiteral("mnuBrowserHidden"))->isChecked());
    EXPECT_FALSE(main.brxThumbRepository->Active());

    // 300 ms after the show: the preferences on their Browser tab and the folder dialog.
    FDialogs->AnswerFile(std::nullopt);
    RunStartupTimer();
    TfrmPreferences *preferences = FProgram->Preferences();
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(preferences->isVisible());
    EXPECT_EQ(preferences->pcPreferences->currentWidget(), static_cast<QWidget *>(preferences->tsBrowser));
    const auto &asked = FDialogs->Asked().back();
    ASSERT_EQ(asked.FKind, TKind::SelectFolder);
    EXPECT_EQ(std::get<brxTFileRequest>(asked.FRequest).FCaption, QStringLiteral("Select Thumbnail Cache Folder"));
    EXPECT_EQ(std::get<brxTFileRequest>(asked.FRequest).FPath, FStage->DataFolder());
}

TEST_F(StartupTest, ASecondCopyEndsUnlessShiftIsHeld)
{
    FStage = std::make_unique<vtest::StagedProgram>();
    ASSERT_TRUE(FStage->Staged());
    FStage->ForgetSettings();
    brxTSingleInstance running(FStage->LockFolder());
    ASSERT_TRUE(running.Acquire());

    FProgram = std::make_unique<brxTProgram>(FStage->Options());
    EXPECT_FALSE(FProgram->Start());
    EXPECT_EQ(FProgram->MainForm(), nullptr);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Vantorix|The application is already running.")});

    // With Shift the second copy runs, in the developer mode.
    FProgram = std::make_unique<brxTProgram>(FStage->Options(true));
    ASSERT_TRUE(FProgram->Start());
    EXPECT_TRUE(States().InState(gsIsDebug));
    for (const char *item : {"mnuSupport1", "mnuSQLMonitor1", "mnuHelpStateDesigner1", "mnuPerformance1",
                             "mnuHelpResposityDebugger1", "mnuDebugSaveLiveViewDataBlock1"})
        EXPECT_TRUE(Main().MenuItem(QLatin1String(item))->isVisible()) << item;
    EXPECT_EQ(Messages().size(), 1);
}

TEST_F(StartupTest, ALockLeftByAKilledRunDoesNotBlock)
{
    // The lock of a run that no longer exists: a process that has ended.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForFinished());
    const qint64 deadPid = ended.processId() > 0 ? ended.processId() : 999999;

    vtest::StagedProgram stage;
    QFile lock(QDir(stage.LockFolder()).filePath(QLatin1String(brxTSingleInstance::LockName)));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(deadPid) + "\nvantorix\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    brxTSingleInstance instance(stage.LockFolder());
    EXPECT_TRUE(instance.Acquire());
    brxTSingleInstance second(stage.LockFolder());
    EXPECT_FALSE(second.Acquire());
}

TEST_F(StartupTest, TheFirstCloseStopsTheWorkAndTheSecondSavesTheWindow)
{
    StartProgram();
    TfrmMain &main = Main();
    RunStartupTimer();
    main.setWindowState(Qt::WindowNoState);
    main.setGeometry(60, 70, 900, 650);
    main.MenuItem(QStringLiteral("mnuBrowserHidden"))->setChecked(true);

    // First pass: refused, the window disabled, the notice shown, the pipeline told.
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(States().InState(gsShuttingDown));
    ASSERT_NE(frmShuttingDown(), nullptr);
    EXPECT_TRUE(main.tmrShutDown->isActive());
    EXPECT_EQ(main.tmrShutDown->interval(), 4000);
    // Asking again while waiting repeats the first pass; the notice is not made twice.
    TfrmShuttingDown *notice = frmShuttingDown();
    EXPECT_FALSE(main.close());
    EXPECT_EQ(frmShuttingDown(), notice);

    ASSERT_TRUE(CloseTwoPass());
    EXPECT_TRUE(main.AppShutdownFlag());
    const TSettings stored = StoredSettings(*FStage);
    EXPECT_FALSE(stored.FfrmMainMaximized);
    EXPECT_EQ(stored.FfrmMainLeft, 60);
    EXPECT_EQ(stored.FfrmMainTop, 70);
    EXPECT_EQ(stored.FfrmMainWidth, 900);
    EXPECT_EQ(stored.FfrmMainHeight, 650);
    EXPECT_EQ(stored.FfrmImageBrowserMode, TfrmMain::BrowserHidden);
    EXPECT_FALSE(stored.FIsFirstRun);
}

TEST_F(StartupTest, TheToolWindowsOpenFromTheirMenusAndComeBackAtTheNextStart)
{
    StartProgram({}, true);
    RunStartupTimer();
    TfrmMain &main = Main();
    const struct
    {
        const char *FItem;
        const char *FWindow;
        bool TSettings::*FKept;
    } windows[] = {
        {"mnuSQLMonitor1", "frmSQLMonitor", &TSettings::FfrmSQLMonitorVisible},
        {"mnuPerformance1", "frmPerformance", &TSettings::FfrmPerformanceVisible},
        {"mnuFileLanguage", "frmTranslation", &TSettings::FfrmTranslationVisible},
        {"mnuToolsPreferences", "frmPreferences", &TSettings::FfrmPreferencesVisible},
        {"mnuDebugLogViewer1", "frmDebugLogViewer", &TSettings::FfrmDebugLogViewerVisible},
        {"mnuHelpStateDesigner1", "frmStateDesigner", &TSettings::FfrmStateDesignerVisible},
    };
    for (const auto &window : windows) {
        EXPECT_EQ(main.ToolWindow(QLatin1String(window.FItem)), nullptr) << window.FItem;
        main.MenuItem(QLatin1String(window.FItem))->trigger();
        const QWidget *opened = main.ToolWindow(QLatin1String(window.FItem));
        ASSERT_NE(opened, nullptr) << window.FItem;
        EXPECT_EQ(opened->objectName(), QLatin1String(window.FWindow));
        EXPECT_TRUE(opened->isVisible()) << window.FItem;
    }
    // The command stack logs the window's own camera; the repository window shows the
    // thumbnail workers' lines while it is open.
    EXPECT_EQ(frmDebugLogViewer()->FCamController, main.CamController);
    main.brxThumbRepositoryProcessorDebug(QStringLiteral("dropped: nobody listens"));
    main.MenuItem(QStringLiteral("mnuHelpResposityDebugger1"))->trigger();
    ASSERT_NE(frmRepositoryDebug(), nullptr);
    main.brxThumbRepositoryProcessorDebug(QStringLiteral("Processing IMG_0001.JPG"));
    EXPECT_EQ(frmRepositoryDebug()->Lines(), QStringList{QStringLiteral("Processing IMG_0001.JPG")});

    ASSERT_TRUE(CloseTwoPass());
    EXPECT_EQ(frmRepositoryDebug(), nullptr) << "closed before the catalogue goes";
    EXPECT_EQ(frmDebugLogViewer(), nullptr) << "closed before the camera goes";
    const TSettings stored = StoredSettings(*FStage);
    for (const auto &window : windows)
        EXPECT_TRUE(stored.*window.FKept) << window.FItem;

    // The next start opens them again 300 ms after the show, without the developer mode.
    RestartProgram();
    for (const auto &window : windows)
        EXPECT_EQ(Main().ToolWindow(QLatin1String(window.FItem)), nullptr) << window.FItem;
    RunStartupTimer();
    for (const auto &window : windows) {
        const QWidget *opened = Main().ToolWindow(QLatin1String(window.FItem));
        ASSERT_NE(opened, nullptr) << window.FItem;
        EXPECT_TRUE(opened->isVisible()) << window.FItem;
        // A tool window of the main window: the window manager keeps it above the
        // maximised main window, which shows after it.
        EXPECT_EQ(opened->windowType(), Qt::Tool) << window.FItem;
        ASSERT_NE(opened->windowHandle(), nullptr) << window.FItem;
        EXPECT_EQ(opened->windowHandle()->transientParent(), Main().windowHandle()) << window.FItem;
    }
    EXPECT_EQ(frmRepositoryDebug(), nullptr) << "the repository window is not kept";
}

TEST_F(StartupTest, DetachedLiveViewReopenedAtStartIsAToolWindowOfTheMainWindow)
{
    StartProgram();
    RunStartupTimer();
    // A body with live view, detached by the user before the last exit.
    Main().cbCamera->setCurrentIndex(Main().cbCamera->findText(QStringLiteral("5D Mark IV")));
    Main().MenuItem(QStringLiteral("mnuViewLiveViewDetached"))->trigger();
    ASSERT_NE(frmLiveViewExt(), nullptr);
    ASSERT_TRUE(frmLiveViewExt()->isVisible());
    ASSERT_TRUE(CloseTwoPass());
    RestartProgram();
    RunStartupTimer();
    TfrmLiveViewExt *detached = frmLiveViewExt();
    ASSERT_NE(detached, nullptr);
    EXPECT_TRUE(detached->isVisible());
    ASSERT_NE(Main().LiveViewFrame(), nullptr);
    EXPECT_EQ(Main().LiveViewFrame()->window(), detached);
    EXPECT_EQ(detached->windowType(), Qt::Tool);
    ASSERT_NE(detached->windowHandle(), nullptr);
    EXPECT_EQ(detached->windowHandle()->transientParent(), Main().windowHandle());
}

TEST_F(StartupTest, AResetOfTheLayoutDeletesTheSettingsAtExit)
{
    StartProgram();
    Main().Settings()->FfrmMainpnlTabsWidth = 500;
    FDialogs->AnswerConfirm(true);
    Main().MenuItem(QStringLiteral("mnuViewResetUI"))->trigger();
    ASSERT_TRUE(CloseTwoPass());
    const auto &asked = FDialogs->Asked();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(std::get<brxTConfirmRequest>(asked.front().FRequest).FLines.value(0), QStringLiteral("Reset UI"));

    // The next start is a first start again.
    const TSettings stored = StoredSettings(*FStage);
    EXPECT_TRUE(stored.FIsFirstRun);
    EXPECT_EQ(stored.FfrmMainpnlTabsWidth, 450);
}

TEST_F(StartupTest, AnsweringNoToTheLayoutResetChangesNothing)
{
    StartProgram();
    FDialogs->AnswerConfirm(false);
    Main().MenuItem(QStringLiteral("mnuViewResetUI"))->trigger();
    EXPECT_FALSE(Main().Settings()->FResetUIFlag);
    EXPECT_TRUE(Main().isVisible());
    EXPECT_FALSE(States().InState(gsShuttingDown));
}

} // namespace
