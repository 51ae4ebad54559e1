// The action dispatcher and the keyboard shortcuts on the real main window, started from
// the staged Canon edition with its simulated camera: what a trigger runs, what it refuses
// without changing anything, and chords set in the shortcut editor acting on key presses.

#include "camera/controller/brxTCamController.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsTabSheet.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "platform/db/brxTDBMonitor.h"
#include "liveview/frame/TframeLiveView.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"
#include "workflows/shortcuts/TfrmDBShortcuts.h"
#include "workflows/shortcuts/brxTDBShortcuts.h"
#include "workflows/shortcuts/brxTKeyChord.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <mutex>

namespace {

// Drives the real main window through its action dispatcher and through simulated key presses,
// then checks what changed. Each test starts the staged program with a simulated camera. Tests of
// refused actions take a snapshot of the states, front page, view order and filed pictures, run an
// action by its id, and compare a second snapshot with the first. The chord tests store a key for
// action 87, which swaps the Ask tab with the tab in front, so the page in front afterwards tells
// whether the key acted. A second fixture starts the program on a spoilt settings file and
// collects the notes sent to the SQL monitor.
class MainWindowActions : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        StartProgram({.FSimIni = "[Camera]\nBody=5D Mark IV\n"});
        RunStartupTimer();
        ASSERT_NE(Main().Actions(), nullptr);
    }

    // Gives the dispatcher's own answer: false means refused, while true does not promise an
    // effect, since action 43 reports true with both its buttons disabled.
    bool Execute(int AId) { return Main().Actions()->ExecuteActionId(AId); }

    // Sorted by name, so that two listings of the same files compare equal in a snapshot. Only the
    // shoot test points the program at this folder.
    QStringList FiledJpegs() const
    {
        return QDir(FCaptures.Path()).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    }

    // What a refused action must leave as it was.
    struct TSnapshot
    {
        QStringList FStates;
        QWidget *FPage;
        int FIB_LV_ONTOP;
        QStringList FFiles;
        // Compares member by member: the lists by their content, the page by its address, so it
        // has to be the very same tab sheet.
        bool operator==(const TSnapshot &) const = default;
    };
    TSnapshot Snapshot() const
    {
        return {States().StateList(), Main().pcTabs->currentWidget(), Main().IB_LV_ONTOP(), FiledJpegs()};
    }

    // The window's own Ask tab, shown through View > Ask.
    TsTabSheet *ShowAskTab()
    {
        // Setting the check mark, unlike triggering the item, does nothing when the tab is shown
        // already, so the call can be repeated.
        Main().MenuItem(QStringLiteral("mnuViewAsk"))->setChecked(true);
        return Main().tsAsk;
    }

    // A stand-in for the live-view frame in its host, with its close button.
    TsButton *AddLiveViewFrame(bool ACloseEnabled)
    {
        // The host owns the frame and the frame owns the button, so deleting the frame removes
        // both, and whatever a test leaves goes with the window.
        auto *frame = new QWidget(Main().pnlHOSTLiveView);
        frame->setObjectName(QLatin1String(brxTMainActions::LiveViewFrameName));
        auto *close = new TsButton(QStringLiteral("Close"), frame);
        close->setObjectName(QStringLiteral("btnCloseLV"));
        close->setEnabled(ACloseEnabled);
        return close;
    }

    // Chooses the camera, connects through action 1 and waits for the session. It returns void
    // because the ASSERT macros leave the function with a bare return.
    void Connect()
    {
        TfrmMain &main = Main();
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
        // Setting the index in code does not emit activated, which Qt keeps for a user's choice,
        // so the signal is sent by hand.
        Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
        ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));
        // Connecting runs through the dispatcher too.
        ASSERT_TRUE(Execute(1));
        // The action returns before the camera is connected; the state tells when the session is
        // up, and the messages shown so far explain a timeout.
        ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }))
            << Messages().join(QLatin1Char('/')).toStdString();
    }

    // Googletest makes a new fixture object for each test, so pictures of one test are not counted
    // in another.
    vtest::TempFolder FCaptures;
};

// Runs the same action id twice, first refused and then accepted, so that the connection is what
// makes the difference.
TEST_F(MainWindowActions, ShootThroughTheDispatcherFilesThePictureAndADisabledButtonRefuses)
{
    TfrmMain &main = Main();
    main.edtFolder->setText(FCaptures.Path());
    main.edtFileName->setText(QStringLiteral("ACT_@MCT"));

    // Not connected: the shoot button is disabled, so "Shoot" is refused and nothing is queued.
    ASSERT_FALSE(main.btnShootNoAF->isEnabled());
    // Taken after the folder and name are typed in, so that only the refused action lies between
    // the two snapshots.
    const TSnapshot before = Snapshot();
    EXPECT_FALSE(Execute(3));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(main.CamController->Active());

    Connect();
    // The button follows the session state with a delay, and the dispatcher would refuse action 3
    // until it is enabled.
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnShootNoAF->isEnabled(); }));
    EXPECT_TRUE(Execute(3));
    ASSERT_TRUE(vtest::WaitFor([this] { return !FiledJpegs().isEmpty(); }))
        << Messages().join(QLatin1Char('/')).toStdString();
    // Counting waits until the camera is idle, so that a second file from the same shot would be
    // there to fail the count of one.
    ASSERT_TRUE(vtest::WaitFor([] { return !States().InState(gsCamBusy); }));
    const QStringList jpegs = FiledJpegs();
    ASSERT_EQ(jpegs.size(), 1);
    EXPECT_TRUE(jpegs.first().startsWith(QStringLiteral("ACT_"))) << jpegs.first().toStdString();

    // "Disconnect" through the dispatcher ends the session.
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnDisconnect->isEnabled(); }));
    EXPECT_TRUE(Execute(2));
    EXPECT_TRUE(vtest::WaitFor([] { return States().InState(gsDisconnected); }));
}

// Takes away what the listed actions depend on, proves that it is gone, then expects each id to be
// refused with an unchanged snapshot.
TEST_F(MainWindowActions, ActionsWhoseStateFrameBrowserOrControlIsMissingChangeNothing)
{
    // The program's live-view frame goes, for the actions that need one, and the browser is
    // hidden, for those that need it.
    delete Main().LiveViewFrame();
    Main().MenuItem(QStringLiteral("mnuBrowserHidden"))->trigger();
    ASSERT_EQ(Main().ImageBrowser(), nullptr);
    QAction *none = Main().MenuItem(QStringLiteral("mnuWorkflowNone"));
    none->trigger();
    // Confirms the precondition of the workflow cases below: with one of these states still on, an
    // action might rightly run.
    for (const int workflow : {gsWorkflowHDR, gsWorkflowBurst, gsWorkflowBatch, gsWorkflowTimelapse,
                               gsWorkflowStopMotion, gsWorkflowFocusStacking})
        ASSERT_FALSE(States().InState(workflow)) << workflow;
    Main().MenuItem(QStringLiteral("mnuViewAsk"))->setChecked(false);

    const struct
    {
        const char *FWhat;
        int FId;
    } cases[] = {
        {"Shoot with its button disabled", 3},
        {"AF Shoot with its button disabled", 17},
        {"SM - Mark Begin without the stop-motion state", 11},
        {"Batch - Activate without the batch workflow", 23},
        {"HDR - Capture without the HDR workflow", 20},
        {"LV - Shoot without a live-view frame", 49},
        {"LV - Toggle without a live-view frame", 43},
        {"LV - Pan Up without a live-view frame", 54},
        {"LIB - Next without a browser", 82},
        {"IB - Toggle Fullscreen without a browser", 65},
        {"Toggle IB/LV without a browser", 64},
        {"Toggle UI Magnifier without a browser", 74},
        {"LV - Action Record by Duration is never run here", 85},
        {"Workflow - Toggle Fullscreen with no workflow", 86},
        {"Cycles Ask Tab with the Ask tab hidden", 87},
        {"an unassigned id", 4},
        {"an id out of range", 88},
    };
    for (const auto &c : cases) {
        // Adds the case's description to a failure message, as all cases share the same two
        // expectations.
        SCOPED_TRACE(c.FWhat);
        // Taken anew for each case, so that a change made by one action is not blamed on those
        // after it.
        const TSnapshot before = Snapshot();
        EXPECT_FALSE(Execute(c.FId));
        EXPECT_EQ(Snapshot(), before);
    }
    // The magnifier and the camera's queue are not part of the snapshot, so they are checked once
    // after all the cases.
    EXPECT_EQ(Main().Magnifier(), nullptr);
    EXPECT_FALSE(Main().CamController->Active());
}

TEST_F(MainWindowActions, LiveViewToggleWithBothButtonsDisabledReportsTrueAndDoesNothing)
{
    ASSERT_FALSE(Main().btnLiveView->isEnabled());
    delete Main().LiveViewFrame(); // the stand-in below takes its place
    TsButton *close = AddLiveViewFrame(false);
    const TSnapshot before = Snapshot();
    EXPECT_TRUE(Execute(43));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(Main().CamController->LiveViewEnabled());

    // Without the frame the same action is refused.
    delete close->parentWidget();
    // Separates the two outcomes: a missing frame gives false, whereas a present frame with
    // disabled buttons gave true above.
    EXPECT_FALSE(Execute(43));
}

// The steps build on each other through the tab the program remembers. From Body the action shows
// Ask and the next one returns to Body; from Metadata it shows Ask and then returns to Metadata,
// not to Body.
TEST_F(MainWindowActions, CycleAskTabSwapsTheAskTabWithTheTabThatWasInFront)
{
    QTabWidget *tabs = Main().pcTabs;
    TsTabSheet *ask = ShowAskTab();
    tabs->setCurrentWidget(Main().tsBody);

    // The Body tab is where the first cycle returns; afterwards the tab that was in front.
    const struct
    {
        QWidget *FFront;
        QWidget *FAfter;
    } steps[] = {
        {Main().tsBody, ask},
        {ask, Main().tsBody},
        {Main().tsMetadata, ask},
        {ask, Main().tsMetadata},
    };
    for (const auto &step : steps) {
        // In the second and fourth steps Ask is in front already, so this changes nothing and the
        // remembered tab stays as the step before left it.
        tabs->setCurrentWidget(step.FFront);
        EXPECT_TRUE(Execute(87));
        EXPECT_EQ(tabs->currentWidget(), step.FAfter) << tabs->currentWidget()->objectName().toStdString();
    }

    Main().MenuItem(QStringLiteral("mnuViewAsk"))->setChecked(false);
    EXPECT_FALSE(Execute(87));
    // Metadata was where the last step ended, so the refused action has moved nothing.
    EXPECT_EQ(tabs->currentWidget(), Main().tsMetadata);
}

// Follows a chord the whole way: captured in the editor, written to the store, then looked up when
// a key reaches the main window.
TEST_F(MainWindowActions, AChordSetInTheEditorRunsItsActionFromAKeyOnTheMainWindow)
{
    TfrmMain &main = Main();
    QTabWidget *tabs = main.pcTabs;
    TsTabSheet *ask = ShowAskTab();

    // Tools, Shortcuts... opens the editor made at start.
    main.MenuItem(QStringLiteral("mnuToolsShortcuts"))->trigger();
    TfrmDBShortcuts *editor = main.Actions()->ShortcutEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(vtest::WaitFor([editor] { return editor->isVisible(); }));
    EXPECT_EQ(main.ToolWindow(QStringLiteral("mnuToolsShortcuts")), editor);
    QTableWidget *list = editor->lvActionMap;
    editor->activateWindow();
    list->setFocus();
    // Window activation and focus arrive through the event loop, so the test waits for them before
    // sending keys.
    ASSERT_TRUE(vtest::WaitFor([list] { return QApplication::focusWidget() == list; }));

    // Scrolls first because the rectangle is in viewport coordinates and moves with the list. The
    // point is worked out anew for each click, and the clicks go to the viewport for the same
    // reason.
    const auto centre = [list, editor](int AId) {
        QTableWidgetItem *item = editor->KeyItemOf(AId);
        list->scrollToItem(item);
        return list->visualItemRect(item).center();
    };
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre(87));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(87));
    ASSERT_EQ(editor->KeyItemOf(87)->text(), QString::fromLatin1(TfrmDBShortcuts::CapturingText));
    QTest::keyClick(list, Qt::Key_F7);
    // A click on another row, that of action 3, comes before the check, so the cell is read once
    // the user has moved on from it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(3));
    ASSERT_EQ(editor->KeyItemOf(87)->text(), QStringLiteral("F7"));
    // The editor finds the action by its id, 87, and the store by its name; both have to lead to
    // the same chord.
    EXPECT_EQ(brxDBShortcuts()->GetStoredChord(QStringLiteral("CYCLE_ASK_TAB")), QStringLiteral("F7"));
    editor->lvActionMap->clearFocus();
    editor->close();

    // Reports whether the focus really arrived. Some checks below expect that nothing happens, and
    // they would pass for the wrong reason if the key went elsewhere.
    const auto focus = [&main](QWidget *AWidget) {
        main.activateWindow();
        AWidget->setFocus();
        return vtest::WaitFor([AWidget] { return QApplication::focusWidget() == AWidget; });
    };

    // F7 on the main window cycles the Ask tab.
    tabs->setCurrentWidget(main.tsBody);
    ASSERT_TRUE(focus(main.lbProfiles));
    QTest::keyClick(main.lbProfiles, Qt::Key_F7);
    EXPECT_EQ(tabs->currentWidget(), ask);

    // In an edit box the key is typing, not a shortcut.
    tabs->setCurrentWidget(main.tsMetadata);
    ASSERT_TRUE(focus(main.edtIPTCCity));
    QTest::keyClick(main.edtIPTCCity, Qt::Key_F7);
    // Had the key acted, Ask would be in front now.
    EXPECT_EQ(tabs->currentWidget(), main.tsMetadata);

    // Tab and Enter never act, even with their chord stored.
    tabs->setCurrentWidget(main.tsBody);
    // Each key is given twice: as the virtual key code from which the stored chord is built, and
    // as the Qt key that is pressed.
    const struct
    {
        int FVirtualKey;
        Qt::Key FKey;
    } neverKeys[] = {{brxTKeyChord::VK_TAB, Qt::Key_Tab}, {brxTKeyChord::VK_RETURN, Qt::Key_Return}};
    for (const auto &key : neverKeys) {
        const QString chord = brxTKeyChord::Chord(key.FVirtualKey, false, false, false);
        SCOPED_TRACE(chord.toStdString());
        // Written straight to the store, replacing F7 and then the chord of the pass before, so
        // the editor plays no part here.
        ASSERT_TRUE(brxDBShortcuts()->StoreChord(QStringLiteral("CYCLE_ASK_TAB"), chord));
        // Asked for in each pass, because the key just pressed may have moved the focus, as Tab
        // commonly does.
        ASSERT_TRUE(focus(main.lbProfiles));
        QTest::keyClick(main.lbProfiles, key.FKey);
        EXPECT_EQ(tabs->currentWidget(), main.tsBody);
    }
}

// Presses the same key in two places: in the spin box it has to be typed, and on the profile list
// it has to act.
TEST_F(MainWindowActions, TypingInSpinBoxIsTypingEvenWhenTheKeyIsAChord)
{
    TfrmMain &main = Main();
    QTabWidget *tabs = main.pcTabs;
    TsTabSheet *ask = ShowAskTab();
    ASSERT_TRUE(brxDBShortcuts()->StoreChord(QStringLiteral("CYCLE_ASK_TAB"), QStringLiteral("1")));
    // The Sound tab holds a spin box; it is in front once the rules have seen the choice.
    main.MenuItem(QStringLiteral("mnuTriggersSound"))->trigger();
    States().DoRefresh();
    auto *page = main.findChild<QWidget *>(QStringLiteral("tsSound"));
    auto *spin = main.findChild<QSpinBox *>(QStringLiteral("spnActionResetSound"));
    // Checks that the spin box lies on this page, since bringing the page to the front is what
    // makes it visible.
    ASSERT_TRUE(page && spin && page->isAncestorOf(spin));
    tabs->setCurrentWidget(page);
    ASSERT_TRUE(vtest::WaitFor([spin] { return spin->isVisible(); }));
    const auto focus = [&main](QWidget *AWidget) {
        main.activateWindow();
        AWidget->setFocus();
        return vtest::WaitFor([AWidget] { return QApplication::focusWidget() == AWidget; });
    };

    // The digit goes into the spin box; the page stays.
    ASSERT_TRUE(focus(spin));
    // With the old value selected the digit replaces it, so the text is exactly 1 and not the old
    // number with a digit added.
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_1);
    EXPECT_EQ(tabs->currentWidget(), page);
    EXPECT_EQ(spin->text(), QStringLiteral("1"));

    // Away from typing the same key is the chord.
    tabs->setCurrentWidget(main.tsBody);
    ASSERT_TRUE(focus(main.lbProfiles));
    QTest::keyClick(main.lbProfiles, Qt::Key_1);
    // Shows that the stored chord was live, so it was the spin box that kept the key from acting
    // before.
    EXPECT_EQ(tabs->currentWidget(), ask);
}

// The editor's visibility passes through the settings: written at the close, read at the next
// start, and acted on by the startup timer.
TEST_F(MainWindowActions, AnOpenShortcutEditorIsKeptAtExitAndOpenedAgainAtTheNextStart)
{
    Main().MenuItem(QStringLiteral("mnuToolsShortcuts"))->trigger();
    ASSERT_NE(Main().ToolWindow(QStringLiteral("mnuToolsShortcuts")), nullptr);
    ASSERT_TRUE(CloseTwoPass());
    RestartProgram();
    EXPECT_TRUE(Main().Settings()->FfrmDBShortcutsVisible);
    // The setting is loaded at this point but the window is not open yet; only the startup timer
    // below opens it.
    EXPECT_EQ(Main().ToolWindow(QStringLiteral("mnuToolsShortcuts")), nullptr);
    RunStartupTimer();
    EXPECT_NE(Main().ToolWindow(QStringLiteral("mnuToolsShortcuts")), nullptr);

    // Closed by the user, it stays closed.
    Main().Actions()->ShortcutEditor()->close();
    ASSERT_TRUE(CloseTwoPass());
    RestartProgram();
    // The stored setting is enough here, as the first half has shown that it decides whether the
    // window opens.
    EXPECT_FALSE(Main().Settings()->FfrmDBShortcutsVisible);
}

// The note the shortcut store leaves on the SQL monitor.
class MainWindowWithoutSettingsDatabase : public MainWindowFixture
{
protected:
    // Subscribes before the test body starts the program, so that notes written during the start
    // are caught. The lock and the list are members and exist before the first note can arrive.
    MainWindowWithoutSettingsDatabase()
    {
        FSubscription = brxTDBMonitor::Global().Subscribe([this](const brxTDBMonitorEvent &AEvent) {
            if (AEvent.FKind != brxTDBMonitorEvent::Note)
                return;
            // The monitor's callback and Notes() share the list, so both take the lock.
            const std::lock_guard lock(FLock);
            FNotes << AEvent.FText;
        });
    }
    // The callback holds a pointer to this fixture while the monitor is global, so it has to be
    // removed before the list is destroyed. This destructor runs before the base class lets go of
    // its program.
    ~MainWindowWithoutSettingsDatabase() override { brxTDBMonitor::Global().Unsubscribe(FSubscription); }

    QStringList Notes()
    {
        const std::lock_guard lock(FLock);
        // Returns a copy made under the lock, which the test can search while further notes
        // arrive.
        return FNotes;
    }

    std::mutex FLock;
    QStringList FNotes;
    int FSubscription = 0;
};

TEST_F(MainWindowWithoutSettingsDatabase, ShortcutsStayInertWithANoteAndTheProgramRuns)
{
    // Staged by hand and not through StartProgram, because the settings file has to be spoilt
    // after the staging and before the start.
    FStage = std::make_unique<vtest::StagedProgram>();
    ASSERT_TRUE(FStage->Staged()) << FStage->Error().toStdString();
    FStage->ForgetSettings();
    QFile settings(FStage->DataFolder() + QLatin1String(TfrmMain::SettingsFileName));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Leaves a file that exists and has some size but is no database, which is a different case
    // from a missing one.
    settings.write(QByteArray(4096, '\x5a'));
    settings.close();
    // Nor is there an empty copy to start again from.
    ASSERT_TRUE(QFile::remove(FStage->DataFolder() + QStringLiteral("Empties/") +
                              QLatin1String(TfrmMain::SettingsFileName)));
    FProgram = std::make_unique<brxTProgram>(FStage->Options());
    // The start has to succeed all the same; the trouble is reported as a message and not as a
    // failed start.
    ASSERT_TRUE(FProgram->Start());
    RunStartupTimer();
    ASSERT_FALSE(Messages().isEmpty());
    // Only the title and the closing sentence are compared; the part between them is left open and
    // printed on a failure.
    EXPECT_TRUE(Messages().first().startsWith(QStringLiteral("Settings Database|")));
    EXPECT_TRUE(
        Messages().first().endsWith(QStringLiteral("|Profiles and shortcuts are not kept in this run.")))
        << Messages().first().toStdString();

    const QStringList notes = Notes();
    // Looks for the note anywhere in the list, as other notes may come before or after it.
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                            [](const QString &ANote) {
                                return ANote.startsWith(QLatin1String("Error:brxTDBShortcuts.SetupQuery"));
                            }))
        << notes.join(QLatin1Char('/')).toStdString();
    brxTDBShortcuts *store = brxDBShortcuts();
    ASSERT_NE(store, nullptr);
    // The store object exists, so callers need no null check, but its table was never opened and
    // has no columns.
    EXPECT_TRUE(store->Table().Columns().isEmpty());

    // A key press finds no chord, and the editor lists the actions without any.
    TfrmMain &main = Main();
    // The store takes Windows virtual key codes, not Qt key values.
    constexpr int VK_F7 = 0x76;
    EXPECT_FALSE(store->ProcessKeyActivity(VK_F7, false, false, false));
    main.MenuItem(QStringLiteral("mnuToolsShortcuts"))->trigger();
    TfrmDBShortcuts *editor = main.Actions()->ShortcutEditor();
    ASSERT_TRUE(vtest::WaitFor([editor] { return editor->isVisible(); }));
    // The rows come from the program's actions and not from the store, so the list is full even
    // though no chord could be read.
    ASSERT_EQ(editor->lvActionMap->rowCount(), 81);
    EXPECT_TRUE(editor->KeyItemOf(3)->text().isEmpty());
    editor->close();
    // Shutting down has to work as well without a settings database to write to.
    EXPECT_TRUE(CloseTwoPass());
}

} // namespace
