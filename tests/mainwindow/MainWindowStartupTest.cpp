// Start-up and shut-down of the program as main() runs it, on a staged copy of the Canon
// edition's folder: the single copy, the order behind the splash screen, a missing or
// damaged catalogue or settings database, and the two-pass close with what it saves.

#include "camera/controller/brxTCamController.h"
#include "camera/debuglog/TfrmDebugLogViewer.h"
#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "foundation/app/brxTAppContext.h"
#include "foundation/diagnostics/TfrmRepositoryDebug.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/widgets/brxTDivider.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "foundation/windows/TfrmLiveViewExt.h"
#include "foundation/windows/TfrmShuttingDown.h"
#include "foundation/windows/TfrmSplashScreen.h"
#include "liveview/frame/TframeLiveView.h"
#include "mainwindow/preferences/TfrmPreferences.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

namespace {

using TKind = vtest::AnsweringDialogService::TKind;

// Reads the settings back from the staged folder into a fresh object, so that a test compares what
// the program stored and not what its own TSettings still holds in memory. The tests here call it
// after CloseTwoPass(), because the values they check are written by the close.
TSettings StoredSettings(const vtest::StagedProgram &AStage)
{
    TSettings settings(AStage.Folder());
    settings.FAppKey = AStage.SettingsKey();
    settings.Load();
    return settings;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class StartupTest : public MainWindowFixture
{};

TEST_F(StartupTest, AFreshStartOpensTheMainWindowOfTheEdition)
{
    StartProgram();
    TfrmMain &main = Main();
    // The expected title comes from a context built here, so the check follows the edition's full
    // name instead of repeating it as a literal.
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
    // These must be off once Start() has returned. gsIsDebug stays off because this start does not
    // ask for the developer mode, which also keeps the support menu below hidden.
    for (int state : {gsStartingUp, gsIsDebug, gsConnecting})
        EXPECT_FALSE(States().InState(state)) << state;
    EXPECT_FALSE(main.MenuItem(QStringLiteral("mnuSupport1"))->isVisible());
    EXPECT_TRUE(main.MenuItem(QStringLiteral("mnuTriggersNone"))->isChecked());
    EXPECT_TRUE(main.MenuItem(QStringLiteral("mnuWorkflowNone"))->isChecked());

    // The Canon bodies, sorted, and the first profile made from the defaults.
    EXPECT_GE(main.cbCamera->findText(QStringLiteral("5D Mark IV")), 0);
    // Only the first two entries are compared, and strictly: equal names at the head of the list
    // fail, and so does a list with a single entry, since itemText(1) is then empty.
    EXPECT_LT(main.cbCamera->itemText(0), main.cbCamera->itemText(1));
    // The item has the same name in both editions and only its text changes; the Nikon test finds
    // "About Nikon..." under this name.
    EXPECT_EQ(main.MenuItem(QStringLiteral("mnuHelpPSNikon1"))->text(), QStringLiteral("About Canon..."));
    // Fatal, because currentItem() is dereferenced next and is null in an empty list.
    ASSERT_EQ(main.lbProfiles->count(), 1);
    EXPECT_EQ(main.lbProfiles->currentItem()->text(), QStringLiteral("Default"));
    EXPECT_EQ(main.ccBodyProfile->TitleText(), QStringLiteral("Profile - Default"));
    EXPECT_EQ(main.cbShutterSpeed->currentText(), QStringLiteral("1/60"));
    EXPECT_EQ(main.edtFileName->text(), QStringLiteral("@MCT"));
    // The first start files pictures in the user's picture folder.
    EXPECT_EQ(main.edtFolder->text(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)).filePath(QStringLiteral("Vantorix")));
    EXPECT_FALSE(main.Settings()->FIsFirstRun);

    // The live-view frame sits in its host, and the image browser in its own, in front.
    ASSERT_NE(main.LiveViewFrame(), nullptr);
    EXPECT_EQ(main.LiveViewFrame()->parentWidget(), main.pnlHOSTLiveView);
    ASSERT_NE(main.ImageBrowser(), nullptr);
    EXPECT_EQ(main.ImageBrowser()->parentWidget(), main.pnlHOSTImageBrowser);
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTImageBrowser));
    EXPECT_EQ(main.pcTabs->currentWidget()->objectName(), QStringLiteral("tsBody"));

    // The start-up timer runs once, 300 ms after the show; the fade-in follows it.
    EXPECT_TRUE(main.tmrStartup->isActive());
    EXPECT_EQ(main.tmrStartup->interval(), 300);
    // The checks on either side of this call depend on the order: tmrStartup must still be waiting
    // before it, and only afterwards can it be found stopped with tmrFadeIn running.
    RunStartupTimer();
    EXPECT_FALSE(main.tmrStartup->isActive());
    EXPECT_TRUE(main.tmrFadeIn->isActive());
    EXPECT_EQ(main.tmrFadeIn->interval(), 500);
    EXPECT_FALSE(main.tmrAutoConnect->isActive());
    EXPECT_TRUE(States().InState(gsSaveToCardExclusiveNot));
    // A plain start must raise no message at all; joining the list shows the texts when the check
    // fails.
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

// Takes a body through the whole cycle by way of the buttons. The passing states, gsConnecting and
// gsDisconnecting, are checked straight after each click, so the click itself must set them, while
// the final states are waited for.
TEST_F(StartupTest, TheNikonEditionConnectsItsBodyAndDisconnectsAgain)
{
    StartProgram({.FEdition = vtest::StagedProgram::Nikon});
    TfrmMain &main = Main();
    EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("VantorixNikon")));
    EXPECT_EQ(main.MenuItem(QStringLiteral("mnuHelpPSNikon1"))->text(), QStringLiteral("About Nikon..."));
    const int d850 = main.cbCamera->findText(QStringLiteral("Nikon D850"));
    ASSERT_GE(d850, 0);
    main.cbCamera->setCurrentIndex(d850);
    // Qt emits activated() only when the user picks an entry, not from setCurrentIndex(), so the
    // test emits it to act as a real choice.
    Q_EMIT main.cbCamera->activated(d850);

    // The button is enabled some time after the choice. A click on a disabled Qt button does
    // nothing, so clicking without this wait could leave the program disconnected.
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
    // The state of the body itself must go as well as gsConnected; ConvertBodyStringToBody()
    // yields that state from the name shown in cbCamera.
    EXPECT_FALSE(States().InState(States().ConvertBodyStringToBody(QStringLiteral("Nikon D850"))));
    EXPECT_FALSE(main.lblBatteryPerc->isVisible());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartupTest, AMissingCatalogueIsNamedTheBrowserHiddenAndItsFolderAsked)
{
    StartProgram({.FWithRepository = false});
    TfrmMain &main = Main();
    // The file name is appended with no separator, so DataFolder() has to end in one. The same
    // holds for the other paths built in this way below.
    const QString expected = FStage->DataFolder() + QStringLiteral("brxRepository.fdb");
    // Each entry of Messages() is one message, its title and lines joined by '|'. Comparing the
    // whole list also proves that nothing else was reported.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Thumbnail Cache|Unable to find thumbnail cache|") +
                                      expected + QStringLiteral("|The file is missing.")});
    EXPECT_TRUE(main.CacheLoadFailed());
    EXPECT_EQ(main.Settings()->FfrmImageBrowserMode, TfrmMain::BrowserHidden);
    EXPECT_TRUE(main.MenuItem(QStringLiteral("mnuBrowserHidden"))->isChecked());
    EXPECT_EQ(main.ImageBrowser(), nullptr) << "no browser without its catalogue";
    EXPECT_FALSE(main.brxThumbRepository->Active());

    // 300 ms after the show: the preferences on their Browser tab and the folder dialog.
    FDialogs->AnswerFile(std::nullopt);
    // The answer is queued before this call because the folder dialog is asked while the timer's
    // work runs; the empty optional means that no folder is chosen.
    RunStartupTimer();
    TfrmPreferences *preferences = FProgram->Preferences();
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(preferences->isVisible());
    // The cast brings both sides to QWidget pointers, so that the comparison is between the same
    // types.
    EXPECT_EQ(preferences->pcPreferences->currentWidget(), static_cast<QWidget *>(preferences->tsBrowser));
    const auto &asked = FDialogs->Asked().back();
    // Fatal, because std::get throws when the request holds another type than the one asked for.
    ASSERT_EQ(asked.FKind, TKind::SelectFolder);
    EXPECT_EQ(std::get<brxTFileRequest>(asked.FRequest).FCaption, QStringLiteral("Select Thumbnail Cache Folder"));
    EXPECT_EQ(std::get<brxTFileRequest>(asked.FRequest).FPath, FStage->DataFolder());
}

// Ways a database file is found damaged: each is no database the engine can open.
QByteArray Damaged(const QByteArray &AFile, int AKind)
{
    switch (AKind) {
    case 0:
        // Keeps the original size, so the length of the file does not give the damage away.
        return QByteArray(AFile.size(), '\0'); // zeroed
    case 1:
        // left() returns the whole array when it is no longer than this, so the cut only damages a
        // file of more than 100000 bytes.
        return AFile.left(100000); // cut short
    default:
        return QByteArray(20000, 'x'); // something else under its name
    }
}

// Separates staging from starting, so that a test can change the database files after they are
// copied and before Start() opens them. The results go into FStage and FProgram, where the
// fixture's helpers expect them.
class DatabaseStartupTest : public MainWindowFixture
{
protected:
    // Stages the program, lets AChange damage its data folder, and starts it.
    void StartWith(const std::function<void(const QString &ADataFolder)> &AChange)
    {
        FStage = std::make_unique<vtest::StagedProgram>();
        // An ASSERT returns from the function it stands in, so this helper must return void, and a
        // failure here ends StartWith() and not the test that called it.
        ASSERT_TRUE(FStage->Staged());
        FStage->ForgetSettings();
        // Must run before the program is built and started, since the damage has to be in place
        // when the databases are first opened.
        AChange(FStage->DataFolder());
        FProgram = std::make_unique<brxTProgram>(FStage->Options());
        ASSERT_TRUE(FProgram->Start());
    }

    // Returns an empty array for a file that cannot be opened, so a missing file and an empty one
    // look the same to the caller.
    static QByteArray Read(const QString &APath)
    {
        QFile file(APath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// A settings database that is missing or damaged: the user is told which file and why,
// a damaged one is kept aside, and the program goes on with the empty copy, so that what
// the user sets from then on (a file name, kept in the profile) is there at the next start.
TEST_F(DatabaseStartupTest, DamagedSettingsDatabaseIsNamedKeptAsideAndStartedAfresh)
{
    const struct
    {
        const char *FName;
        int FDamage; // -1: deleted
        QString FReason;
    } cases[] = {
        {"deleted", -1, QStringLiteral("The file is missing.")},
        {"zeroed", 0, QStringLiteral("The file is damaged:")},
        {"cut short", 1, QStringLiteral("The file is damaged:")},
        {"not a database", 2, QStringLiteral("The file is damaged:")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FName);
        // Messages() keeps growing through the loop, because one fixture serves all four cases.
        // With one message per case, before is 0, 1, 2 and 3 in turn.
        const qsizetype before = Messages().size();
        // Filled inside the lambda and kept outside it, to be compared later with the copy the
        // program sets aside. It stays empty in the deleted case.
        QByteArray damaged;
        StartWith([&](const QString &AData) {
            const QString file = AData + QStringLiteral("brxSettings.fdb");
            if (c.FDamage < 0) {
                QFile::remove(file);
                return;
            }
            // The content is read before the file is opened for writing, because Truncate empties
            // it.
            damaged = Damaged(Read(file), c.FDamage);
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(damaged);
        });
        const QString path = FStage->DataFolder() + QStringLiteral("brxSettings.fdb");
        ASSERT_EQ(Messages().size(), before + 1);
        // The first four fields are title, headline, path and reason, and the last is the
        // consequence. What lies between is not fixed: for a damaged file it includes the path of
        // the copy kept aside.
        const QStringList lines = Messages().last().split(u'|');
        EXPECT_EQ(lines.mid(0, 4),
                  (QStringList{QStringLiteral("Settings Database"),
                               QStringLiteral("Unable to open the settings database"), path, c.FReason}));
        EXPECT_EQ(lines.last(),
                  QStringLiteral("Profiles and shortcuts start again from an empty settings database."));
        // The part of the name after "damaged-" is chosen at run time, so the copy is found by
        // pattern.
        const QStringList aside =
            QDir(FStage->DataFolder()).entryList({QStringLiteral("brxSettings-damaged-*.fdb")}, QDir::Files);
        if (c.FDamage < 0) {
            EXPECT_TRUE(aside.isEmpty());
        } else {
            ASSERT_EQ(aside.size(), 1);
            EXPECT_TRUE(lines.contains(FStage->DataFolder() + aside.first()));
            // The copy must hold the damaged bytes unchanged, so that whatever is left in the file
            // can still be examined.
            EXPECT_EQ(Read(FStage->DataFolder() + aside.first()), damaged);
        }
        // A connection name shows that the program went on with a settings database in spite of
        // the damage.
        EXPECT_FALSE(Main().SettingsConnectionName().isEmpty());

        RunStartupTimer();
        // Differs from the default "@MCT", so finding it after the restart proves that the profile
        // was stored and read back, not made anew from the defaults.
        Main().edtFileName->setText(QStringLiteral("Kept_@MCT"));
        ASSERT_TRUE(CloseTwoPass());
        RestartProgram();
        EXPECT_EQ(Main().edtFileName->text(), QStringLiteral("Kept_@MCT"));
        // Still one message: the restart found the new database in order and had nothing to
        // report.
        EXPECT_EQ(Messages().size(), before + 1) << Messages().join(u'\n').toStdString();
        // The program must go before the next case, because StartWith() replaces FStage first and
        // would otherwise take the folder away from under a running program.
        FProgram.reset();
    }
}

// A damaged catalogue is named with its reason; the settings (the counter's six digits)
// still apply after the message and the folder question it brings.
TEST_F(DatabaseStartupTest, ADamagedCatalogueIsNamedWithItsReasonAndTheSettingsStillApply)
{
    StartWith([](const QString &AData) {
        QFile file(AData + QStringLiteral("brxRepository.fdb"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(50000, '\0'));
    });
    const QString path = FStage->DataFolder() + QStringLiteral("brxRepository.fdb");
    // One message only, as the settings database was left intact and just the catalogue was
    // overwritten.
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(
        Messages().first().startsWith(QStringLiteral("Thumbnail Cache|Unable to find thumbnail cache|") +
                                      path + QStringLiteral("|The file is damaged:|")))
        << Messages().first().toStdString();
    EXPECT_TRUE(Messages().first().contains(QStringLiteral("not a valid database")));

    FDialogs->AnswerFile(std::nullopt);
    RunStartupTimer();
    ASSERT_TRUE(FProgram->Preferences()->isVisible());
    // The setting and the copy held by the image storage are checked separately, since reading the
    // setting correctly does not prove that it reached the storage.
    EXPECT_EQ(Main().Settings()->FMCTCounterLeadingZeroes, 6);
    EXPECT_EQ(Main().ImageStorage()->FMCTCounterLeadingZeroes, 6);
    // With no file name the example path ends in the counter alone. Despite the field's name, 6 is
    // the total width and not the number of zeroes added: counter 1 becomes 000001.
    Main().edtFileName->clear();
    Main().CalcTestPath();
    EXPECT_TRUE(Main().lblStorageExData->text().endsWith(QStringLiteral("/000001.jpg")))
        << Main().lblStorageExData->text().toStdString();
}

// Settings that cannot be written are not lost without a word: the close says which file
// and why, and still ends at once.
TEST_F(StartupTest, ASettingsSaveThatFailsIsReportedWithTheFileAndTheReason)
{
    StartProgram();
    RunStartupTimer();
    vtest::TempFolder folder;
    // A regular file takes the place of a folder in the path, so creating anything below it fails
    // with "Not a directory" whatever the user's rights are.
    const QString blocker = folder.Write(QStringLiteral("Vantorix"), "a file where the folder should be");
    // Changed only after the start, so the program has loaded normally and it is the save at the
    // close that meets the blocked path.
    Main().Settings()->FAppRootKey = blocker + QStringLiteral("/registry.ini");
    ASSERT_TRUE(CloseTwoPass());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Settings|Unable to save settings.|") + blocker +
                                      QStringLiteral("/registry.ini|Not a directory")});
}

// Staged by hand, because the lock has to be held before the program starts.
TEST_F(StartupTest, ASecondCopyEndsUnlessShiftIsHeld)
{
    FStage = std::make_unique<vtest::StagedProgram>();
    ASSERT_TRUE(FStage->Staged());
    FStage->ForgetSettings();
    // Plays the first copy. It holds the lock in the folder the program will use and lives to the
    // end of the test, so both starts below meet it.
    brxTSingleInstance running(FStage->LockFolder());
    ASSERT_TRUE(running.Acquire());

    FProgram = std::make_unique<brxTProgram>(FStage->Options());
    EXPECT_FALSE(FProgram->Start());
    EXPECT_EQ(FProgram->MainForm(), nullptr);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Vantorix|The application is already running.")});

    // With Shift the second copy runs, in the developer mode.
    FProgram = std::make_unique<brxTProgram>(FStage->Options(true));
    // The lock is still held by running, so a successful start here shows that Shift gets past it.
    ASSERT_TRUE(FProgram->Start());
    EXPECT_TRUE(States().InState(gsIsDebug));
    for (const char *item : {"mnuSupport1", "mnuSQLMonitor1", "mnuHelpStateDesigner1", "mnuPerformance1",
                             "mnuHelpResposityDebugger1", "mnuDebugSaveLiveViewDataBlock1"})
        EXPECT_TRUE(Main().MenuItem(QLatin1String(item))->isVisible()) << item;
    // The one message is the refusal of the first attempt; the start with Shift adds none.
    EXPECT_EQ(Messages().size(), 1);
}

TEST_F(StartupTest, ALockLeftByAKilledRunDoesNotBlock)
{
    // The lock of a run that no longer exists: a process that has ended.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForFinished());
    // QProcess gives 0 as the number when no process is running, and the lock then names 999999
    // instead.
    const qint64 deadPid = ended.processId() > 0 ? ended.processId() : 999999;

    vtest::StagedProgram stage;
    QFile lock(QDir(stage.LockFolder()).filePath(QLatin1String(brxTSingleInstance::LockName)));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Three lines: process number, program name and host. A process number means something only on
    // its own machine, so the host must be this one for the owner to be recognised as gone.
    lock.write(QByteArray::number(deadPid) + "\nvantorix\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // Closing writes out the buffered lines, so the lock is complete before Acquire() looks at it.
    lock.close();

    brxTSingleInstance instance(stage.LockFolder());
    EXPECT_TRUE(instance.Acquire());
    // The second attempt must fail, which proves that the first took the old lock over and did not
    // merely ignore it.
    brxTSingleInstance second(stage.LockFolder());
    EXPECT_FALSE(second.Acquire());
}

TEST_F(StartupTest, TheFirstCloseStopsTheWorkAndTheSecondSavesTheWindow)
{
    StartProgram();
    TfrmMain &main = Main();
    RunStartupTimer();
    // Leaves the maximised state first, so that the geometry set next is the window's normal one
    // and is what the close has to store.
    main.setWindowState(Qt::WindowNoState);
    main.setGeometry(60, 70, 900, 650);
    main.MenuItem(QStringLiteral("mnuBrowserHidden"))->setChecked(true);

    // First pass: refused, the window disabled, the notice shown, the pipeline told.
    EXPECT_FALSE(main.close());
    // close() returned false because the close was refused, so the window must still be on screen,
    // but disabled against further input while the work stops.
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(States().InState(gsShuttingDown));
    ASSERT_NE(frmShuttingDown(), nullptr);
    EXPECT_TRUE(main.tmrShutDown->isActive());
    EXPECT_EQ(main.tmrShutDown->interval(), 4000);
    // Asking again while waiting repeats the first pass; the notice is not made twice.
    TfrmShuttingDown *notice = frmShuttingDown();
    EXPECT_FALSE(main.close());
    // The same pointer means the existing notice was reused.
    EXPECT_EQ(frmShuttingDown(), notice);

    // Starts from a window that has already been through its first pass twice, so repeated
    // requests must not keep the second pass from completing.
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
    // The second argument starts the program in the developer mode, in which debug items such as
    // mnuSQLMonitor1 are offered.
    StartProgram({}, true);
    RunStartupTimer();
    TfrmMain &main = Main();
    // One row for each window whose open state is kept: the menu item, the object name expected of
    // the window and the settings flag. The same rows drive the opening, the check of what was
    // stored and the reopening.
    const struct
    {
        const char *FItem;
        const char *FWindow;
        // A pointer to a member, so that the loop can read a different flag for each row with
        // stored.*window.FKept.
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
        // No window exists before its menu item is used; otherwise the check after trigger() would
        // prove nothing.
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
    // Sent while the repository window is closed. The list compared below holds only the later
    // line, so this one must be dropped and not kept for when the window opens.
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
    // The start alone must not bring the windows back; that is left to the start-up timer run
    // below.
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
        // A widget has no window handle until its native window exists, so this is checked before
        // the handle is used.
        ASSERT_NE(opened->windowHandle(), nullptr) << window.FItem;
        // The transient parent is what Qt passes to the window manager to tie one window to
        // another; the type Qt::Tool alone does not show which window it belongs to.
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
    // Closed with the live view still detached, as that is the state the next start has to
    // restore.
    ASSERT_TRUE(CloseTwoPass());
    RestartProgram();
    RunStartupTimer();
    TfrmLiveViewExt *detached = frmLiveViewExt();
    ASSERT_NE(detached, nullptr);
    EXPECT_TRUE(detached->isVisible());
    ASSERT_NE(Main().LiveViewFrame(), nullptr);
    // The frame itself must have moved: window() gives its top-level window, which would be the
    // main window if it still sat in pnlHOSTLiveView.
    EXPECT_EQ(Main().LiveViewFrame()->window(), detached);
    EXPECT_EQ(detached->windowType(), Qt::Tool);
    ASSERT_NE(detached->windowHandle(), nullptr);
    EXPECT_EQ(detached->windowHandle()->transientParent(), Main().windowHandle());
}

TEST_F(StartupTest, AResetOfTheLayoutDeletesTheSettingsAtExit)
{
    StartProgram();
    // Any value other than the default 450 will do; it lets the end of the test tell deleted
    // settings from saved ones.
    Main().Settings()->FfrmMainpnlTabsWidth = 500;
    // Queued before the menu item is triggered, because the question is asked during trigger().
    FDialogs->AnswerConfirm(true);
    Main().MenuItem(QStringLiteral("mnuViewResetUI"))->trigger();
    ASSERT_TRUE(CloseTwoPass());
    const auto &asked = FDialogs->Asked();
    ASSERT_FALSE(asked.empty());
    // value(0) gives an empty string when there are no lines, so a request without text fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(std::get<brxTConfirmRequest>(asked.front().FRequest).FLines.value(0), QStringLiteral("Reset UI"));

    // The next start is a first start again.
    const TSettings stored = StoredSettings(*FStage);
    // With nothing stored, loading leaves the defaults, and a first run is one of them.
    EXPECT_TRUE(stored.FIsFirstRun);
    // 450 is the default width. Finding 500 here would mean that the close had written the
    // settings in memory back after the reset.
    EXPECT_EQ(stored.FfrmMainpnlTabsWidth, 450);
}

TEST_F(StartupTest, AnsweringNoToTheLayoutResetChangesNothing)
{
    StartProgram();
    FDialogs->AnswerConfirm(false);
    Main().MenuItem(QStringLiteral("mnuViewResetUI"))->trigger();
    // Declining must leave no mark: a flag set here would still be there at the next close, long
    // after the user said no.
    EXPECT_FALSE(Main().Settings()->FResetUIFlag);
    EXPECT_TRUE(Main().isVisible());
    EXPECT_FALSE(States().InState(gsShuttingDown));
}

} // namespace
