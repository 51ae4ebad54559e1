/*
 * Exercises the shortcut store without its editor: chords are seeded in the SHORTCUTS table, a
 * store is built on it, and virtual key codes are fed to ProcessKeyActivity. Normally a key press
 * is turned into a chord, matched against the columns and run through the recorder, which adds the
 * action id to FExecuted; during a capture it is only recorded for the active field. Other tests
 * check what reaches the table, how a missing column is added when the store is built, and what is
 * noted when the database cannot be opened. One test needs real focused widgets, because the focus
 * decides who gets the key.
 */
#include "workflows/shortcuts/brxTDBShortcuts.h"

#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "tests/support/WaitFor.h"
#include "tests/workflows/shortcuts/ShortcutsFixture.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Windows virtual key codes. A letter has the code of its capital, so K is 75, and function keys
// count up from F1 at 112, which makes F5 116 and F9 120.
constexpr int VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_CONTROL = 17, VK_UP = 38, VK_DOWN = 40;
constexpr int VK_K = 75, VK_N = 78, VK_N4 = 100, VK_SUBTRACT = 109, VK_F5 = 116, VK_F6 = 117, VK_F9 = 120;

using DBShortcutsTest = ShortcutsFixture;

TEST_F(DBShortcutsTest, StoredChordsRunTheirActionsWithoutRegardToCase)
{
    SetChord(QStringLiteral("SHOOTNOAF"), QStringLiteral("F5"));
    // Stored in lower case while the key press produces Control-K, so the match has to ignore
    // case.
    SetChord(QStringLiteral("LV_FOCUS_NEAR_LARGE"), QStringLiteral("control-k"));
    SetChord(QStringLiteral("CYCLE_ASK_TAB"), QStringLiteral("Control-Alt-Shift-N4"));
    SetChord(QStringLiteral("AF"), QStringLiteral("Control-N"));
    const auto store = NewStore();
    // Keypad minus is named N-, so with Control the text is Control-N-. One trailing separator is
    // cut, which leaves Control-N, the chord stored for AF, and action 16 runs just as for the
    // letter N.
    const struct
    {
        int FKey;
        bool FControl, FAlt, FShift;
        bool FHandled;
        // 0 means that no action runs, and becomes an empty list in the comparison below.
        int FAction;
    } cases[] = {
        {VK_F5, false, false, false, true, 3},
        {VK_K, true, false, false, true, 45},
        {VK_N4, true, true, true, true, 87},
        {VK_SUBTRACT, true, false, false, true, 16}, // keypad minus is N
        {VK_N, true, false, false, true, 16},
        {VK_F6, false, false, false, false, 0},
        {VK_K, false, false, false, false, 0},
        {VK_BACK, false, false, false, false, 0}, // the empty chord matches no empty column
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FKey);
        // The recorder appends to one shared vector, so ids from the case before must go.
        FExecuted.clear();
        EXPECT_EQ(store->ProcessKeyActivity(c.FKey, c.FControl, c.FAlt, c.FShift), c.FHandled);
        EXPECT_EQ(FExecuted, c.FAction ? std::vector<int>{c.FAction} : std::vector<int>());
    }
    EXPECT_EQ(store->FindActionByChord(QStringLiteral("f5")), 3);
    // If an empty chord could match, a key without a name would run some action whose column is
    // empty.
    EXPECT_EQ(store->FindActionByChord(QString()), 0);
    // The column name is found in any case, but the chord comes back exactly as stored, not
    // rewritten as Control-K.
    EXPECT_EQ(store->GetStoredChord(QStringLiteral("LV_Focus_Near_Large")), QStringLiteral("control-k"));
}

TEST_F(DBShortcutsTest, AMatchedKeyIsConsumedEvenWhenTheActionIsRefused)
{
    SetChord(QStringLiteral("SHOOTNOAF"), QStringLiteral("F5"));
    const auto store = NewStore();
    // The recorder returns this value, so the action is called but reports failure.
    // ProcessKeyActivity still answers true: its result says that a chord matched, not that the
    // action succeeded.
    FAnswer = false;
    EXPECT_TRUE(store->ProcessKeyActivity(VK_F5, false, false, false));
    EXPECT_EQ(FExecuted, std::vector<int>{3});
}

TEST_F(DBShortcutsTest, SuspendedOrInactiveStoresIgnoreKeys)
{
    SetChord(QStringLiteral("SHOOTNOAF"), QStringLiteral("F5"));
    const auto store = NewStore();
    store->SetSuspended(true);
    EXPECT_FALSE(store->ProcessKeyActivity(VK_F5, false, false, false));
    // Lifted before the store is made inactive, so that each of the two switches is shown to block
    // keys by itself.
    store->SetSuspended(false);
    store->SetActive(false);
    EXPECT_FALSE(store->ProcessKeyActivity(VK_F5, false, false, false));
    EXPECT_TRUE(FExecuted.empty());
}

// Typing keys stay with the focused control of every kind that takes typing; Tab and Enter
// are never shortcuts.
TEST_F(DBShortcutsTest, KeysBelongToTypingControlsAndTabAndEnterNeverAct)
{
    // "Control" is the chord of Control with any key that has no name.
    SetChord(QStringLiteral("SHOOTNOAF"), QStringLiteral("Control"));
    SetChord(QStringLiteral("AF"), QStringLiteral("F5"));
    SetChord(QStringLiteral("DISCONNECTX"), QStringLiteral("KDOWN"));
    const auto store = NewStore();

    // Parent of all the controls below, so they are destroyed with it at the end of the test.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    const auto add = [&](QWidget *AWidget) {
        layout->addWidget(AWidget);
        return AWidget;
    };
    QWidget *edit = add(new TsEdit(&window));
    QWidget *combo = add(new TsComboBox(&window));
    QWidget *plain = add(new QLineEdit(&window));
    QWidget *memo = add(new QPlainTextEdit(&window));
    QWidget *rich = add(new QTextEdit(&window));
    QWidget *spin = add(new QSpinBox(&window));
    QWidget *real = add(new QDoubleSpinBox(&window));
    QWidget *date = add(new QDateTimeEdit(&window));
    // Differs from the plain combo box only in taking typed text, and that decides the outcome: F5
    // stays with this one but runs action 16 in the other.
    auto *editableCombo = new TsComboBox(&window);
    editableCombo->setEditable(true);
    add(editableCombo);
    auto *grid = new QTableWidget(2, 2, &window);
    add(grid);
    auto *tree = new QTreeWidget(&window);
    add(tree);
    auto *report = new QTableWidget(2, 2, &window); // a read-only report list, as the shortcut editor's
    // With no edit triggers a key cannot open a cell editor, so F5 acts here while the otherwise
    // equal grid above keeps it.
    report->setEditTriggers(QAbstractItemView::NoEditTriggers);
    add(report);
    QWidget *list = add(new QListWidget(&window));
    QWidget *button = add(new QPushButton(QStringLiteral("Go"), &window));
    window.show();
    window.activateWindow();
    const auto focus = [&](QWidget *AWidget) {
        // A null target asks for no focus at all, which hiding the window brings about.
        if (!AWidget) {
            window.hide();
            return vtest::WaitFor([] { return QApplication::focusWidget() == nullptr; });
        }
        window.show();
        window.activateWindow();
        // Takes effect only in an active window, hence the activation before it and the wait after
        // it.
        AWidget->setFocus();
        return vtest::WaitFor([&] { return QApplication::focusWidget() == AWidget; });
    };
    // F5 is 16 through AF, the down arrow is 2 through DISCONNECTX, and bare Control is 3 through
    // SHOOTNOAF. Control-Backspace gives 3 because Backspace has no name and only Control remains.
    // Tab and Enter have no name either, so they would match Control too if they were not
    // excluded.
    const struct
    {
        const char *FWhat;
        QWidget *FFocus;
        int FKey;
        bool FControl;
        int FAction;
    } cases[] = {
        {"F5 in a skinned edit box", edit, VK_F5, false, 0},
        {"F5 in a plain line edit", plain, VK_F5, false, 0},
        {"F5 in a memo", memo, VK_F5, false, 0},
        {"F5 in a rich text edit", rich, VK_F5, false, 0},
        {"F5 in a spin box", spin, VK_F5, false, 0},
        {"F5 in a real-number spin box", real, VK_F5, false, 0},
        {"F5 in a date and time edit", date, VK_F5, false, 0},
        {"F5 in an editable combo box", editableCombo, VK_F5, false, 0},
        {"F5 in a grid", grid, VK_F5, false, 0},
        {"F5 in a tree", tree, VK_F5, false, 0},
        {"F5 in a read-only report list", report, VK_F5, false, 16},
        {"F5 in a list box", list, VK_F5, false, 16},
        {"F5 in a combo box", combo, VK_F5, false, 16},
        {"F5 on a button", button, VK_F5, false, 16},
        {"Down in a combo box", combo, VK_DOWN, false, 0},
        {"Down elsewhere", button, VK_DOWN, false, 2},
        {"Up in a combo box", combo, VK_UP, false, 0},
        {"Control-Tab", button, VK_TAB, true, 0},
        {"Control-Enter", button, VK_RETURN, true, 0},
        {"Control-Backspace", button, VK_BACK, true, 3},
        {"Control alone without focus", nullptr, VK_CONTROL, true, 3},
        {"Control-Tab without focus", nullptr, VK_TAB, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FWhat);
        // A case proves nothing while the focus is elsewhere, so a timeout ends the test here.
        ASSERT_TRUE(focus(c.FFocus));
        FExecuted.clear();
        EXPECT_EQ(store->ProcessKeyActivity(c.FKey, c.FControl, false, false), c.FAction != 0);
        EXPECT_EQ(FExecuted, c.FAction ? std::vector<int>{c.FAction} : std::vector<int>());
    }
}

TEST_F(DBShortcutsTest, CapturingRecordsChordsRefusesOnesInUseAndRunsNothing)
{
    SetChord(QStringLiteral("SHOOTNOAF"), QStringLiteral("F5"));
    const auto store = NewStore();
    QStringList shown;
    // Called for each key captured, and with an empty string when the chord is refused, so the
    // display can be blanked.
    store->SetCaptureDisplay([&](const QString &AChord) { shown << AChord; });

    store->BeginCapture(QStringLiteral("AF"));
    // False although the chord was recorded: during a capture the outcome shows in ActiveKey and
    // the display callback, not in the result.
    EXPECT_FALSE(store->ProcessKeyActivity(VK_F6, false, false, false));
    EXPECT_EQ(store->ActiveKey(), QStringLiteral("F6"));
    EXPECT_FALSE(store->ProcessKeyActivity(VK_F5, false, false, false)); // Shoot has it
    // The refused F5 also discards the F6 taken before it, so a capture never falls back to an
    // earlier chord.
    EXPECT_TRUE(store->ActiveKey().isEmpty());
    EXPECT_FALSE(store->ProcessKeyActivity(VK_K, true, false, true));
    EXPECT_EQ(store->ActiveKey(), QStringLiteral("Control-Shift-K"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("F6"), QString(), QStringLiteral("Control-Shift-K")}));
    EXPECT_TRUE(FExecuted.empty());

    // An action may take its own chord again.
    store->BeginCapture(QStringLiteral("shootnoaf"));
    store->CalcKeyStr(VK_F5, false, false, false);
    EXPECT_EQ(store->ActiveKey(), QStringLiteral("F5"));
    // Exists asks whether a column other than the named one holds the chord. F5 sits in SHOOTNOAF,
    // so it is in use as seen from AF but free for SHOOTNOAF itself; neither chord nor name
    // depends on case.
    EXPECT_TRUE(store->Exists(QStringLiteral("f5"), QStringLiteral("AF")));
    EXPECT_FALSE(store->Exists(QStringLiteral("f5"), QStringLiteral("ShootNoAF")));
}

TEST_F(DBShortcutsTest, AStoredChordIsWrittenAtOnceAndEndsCapturing)
{
    const auto store = NewStore();
    store->BeginCapture(QStringLiteral("AF"));
    // The chord contains a single quote, which ends a string in SQL, so it would break a statement
    // it was pasted into as it stands. The field is also named in lower case here, though the
    // capture began with capitals.
    ASSERT_TRUE(store->StoreChord(QStringLiteral("af"), QStringLiteral("Control-'")));
    EXPECT_FALSE(store->Capturing());
    EXPECT_EQ(CommittedChord(QStringLiteral("AF")).toString(), QStringLiteral("Control-'"));
    // Read by a second store, so the chord must come from the table and not from the first store's
    // memory.
    EXPECT_EQ(NewStore()->GetStoredChord(QStringLiteral("AF")), QStringLiteral("Control-'"));

    // Clearing keeps the capture going.
    store->BeginCapture(QStringLiteral("AF"));
    ASSERT_TRUE(store->ClearChord(QStringLiteral("AF")));
    EXPECT_TRUE(store->Capturing());
    EXPECT_EQ(CommittedChord(QStringLiteral("AF")).toString(), QString());
}

// Column names come from the table alone; a name that is not one of its columns writes
// nothing, and only the first row is written.
TEST_F(DBShortcutsTest, OnlyTheTablesOwnColumnsOfItsFirstRowAreWritten)
{
    SetChord(QStringLiteral("SHOOTNOAF"), QStringLiteral("F5"));
    SetChord(QStringLiteral("AF"), QStringLiteral("F6"));
    // Added after the SetChord calls, which insist on changing exactly one row. An update without
    // a row condition would overwrite this F7.
    ASSERT_TRUE(FDatabase.Connection().Execute(QStringLiteral("INSERT INTO SHORTCUTS (ID, AF) VALUES (2, 'F7')")));
    const auto store = NewStore();
    // The first two names would alter the statement if pasted into it: one sets a second column,
    // the other closes a quoted name and comments out the rest. ID does exist in the table but is
    // no chord column, so it is refused like an unknown one.
    for (const char *field : {"AF = 'F1', SHOOTNOAF", "AF\" = 'F1' --", "ID", "", "NO_SUCH_COLUMN"}) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(store->StoreChord(QLatin1String(field), QStringLiteral("F1")));
    }
    EXPECT_EQ(CommittedChord(QStringLiteral("SHOOTNOAF")).toString(), QStringLiteral("F5"));
    ASSERT_TRUE(store->StoreChord(QStringLiteral("AF"), QStringLiteral("F8")));
    // CommittedChord fetches a single value and could not tell the two rows apart, so both are
    // read here.
    const auto rows = FDatabase.Connection().Rows(QStringLiteral("SELECT ID, AF FROM SHORTCUTS ORDER BY ID"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("F8"));
    EXPECT_EQ(rows[1].value(1).toString(), QStringLiteral("F7"));
    EXPECT_TRUE(Notes().contains(QStringLiteral("Error:brxTDBShortcuts.StoreChord The table SHORTCUTS has no column ID.")))
        << Notes().join(u'\n').toStdString();
}

TEST_F(DBShortcutsTest, ADatabaseWithoutTheAskColumnGetsItAndCanUseItAtOnce)
{
    brxTDBConnection connection = FDatabase.Connection();
    // Puts the table into the state in which the store has to add the column itself.
    ASSERT_TRUE(connection.Execute(QStringLiteral("ALTER TABLE SHORTCUTS DROP CYCLE_ASK_TAB")));
    ASSERT_FALSE(TableColumns().contains(QStringLiteral("CYCLE_ASK_TAB")));

    const auto store = NewStore();
    EXPECT_TRUE(TableColumns().contains(QStringLiteral("CYCLE_ASK_TAB")));
    // The store's own list of columns must know the new one as well, or StoreChord would refuse
    // the name.
    EXPECT_TRUE(store->Table().HasColumn(QStringLiteral("CYCLE_ASK_TAB")));
    ASSERT_TRUE(store->StoreChord(QStringLiteral("CYCLE_ASK_TAB"), QStringLiteral("F9")));
    EXPECT_TRUE(store->ProcessKeyActivity(VK_F9, false, false, false));
    EXPECT_EQ(FExecuted, std::vector<int>{87});
}

TEST_F(DBShortcutsTest, ADatabaseThatHasTheAskColumnStaysUnchanged)
{
    SetChord(QStringLiteral("CYCLE_ASK_TAB"), QStringLiteral("F9"));
    // Every change of a table's columns makes a new format of it.
    const auto format = [this] {
        return FDatabase.Connection()
            .Scalar(QStringLiteral("SELECT RDB$FORMAT FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SHORTCUTS'"))
            .toInt();
    };
    const int before = format();
    const QStringList columns = TableColumns();
    ASSERT_EQ(columns.size(), 81);
    // Built and dropped twice: a column added or altered on either start would raise the format
    // number or change the list.
    for (int start = 0; start < 2; ++start)
        NewStore();
    EXPECT_EQ(format(), before);
    EXPECT_EQ(TableColumns(), columns);
    EXPECT_EQ(CommittedChord(QStringLiteral("CYCLE_ASK_TAB")).toString(), QStringLiteral("F9"));
    // A needless attempt to add the column would fail and leave an error note, even with the table
    // unchanged.
    EXPECT_TRUE(Notes().isEmpty()) << Notes().join(u'\n').toStdString();
}

TEST_F(DBShortcutsTest, ADatabaseThatWillNotOpenLeavesTheShortcutsInert)
{
    brxTDBConnectionInfo info;
    info.FDatabase = FDatabase.Path() + QStringLiteral(".missing");
    brxTDBConnectionFactory missing(info);
    // Built by hand because NewStore connects to the fixture's working database.
    brxTDBShortcuts store(missing.Connection(), Recorder());

    const QStringList notes = Notes();
    // One note from each of two steps: the column check still runs, and reports for itself, after
    // the query has failed.
    ASSERT_EQ(notes.size(), 2) << notes.join(u'\n').toStdString();
    EXPECT_TRUE(notes[0].startsWith(QStringLiteral("Error:brxTDBShortcuts.SetupQuery "))) << notes[0].toStdString();
    EXPECT_TRUE(notes[1].startsWith(QStringLiteral("Error:brxTDBShortcuts.AddAskField "))) << notes[1].toStdString();
    // Longer than its prefix, so the note carries an error text and not just the place.
    EXPECT_GT(notes[0].size(), int(qstrlen("Error:brxTDBShortcuts.SetupQuery ")));

    // Covers the codes 0 to 255, bare and with all three modifiers, 512 presses in all.
    for (int key = 0; key < 256; ++key) {
        EXPECT_FALSE(store.ProcessKeyActivity(key, false, false, false));
        EXPECT_FALSE(store.ProcessKeyActivity(key, true, true, true));
    }
    EXPECT_TRUE(FExecuted.empty());
    EXPECT_TRUE(store.GetStoredChord(QStringLiteral("SHOOTNOAF")).isEmpty());
    store.BeginCapture(QStringLiteral("SHOOTNOAF"));
    EXPECT_FALSE(store.StoreChord(QStringLiteral("SHOOTNOAF"), QStringLiteral("F5")));
    // A failed store ends the capture too; otherwise later key presses would go on being recorded
    // instead of looked up.
    EXPECT_FALSE(store.Capturing());
}

} // namespace
