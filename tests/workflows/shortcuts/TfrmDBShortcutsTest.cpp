/*
 * Drives the shortcut editor with synthetic mouse and key events and compares the key cell on
 * screen, the capture state of the global store and the committed table. A key press sent to the
 * list passes through an application-wide event filter into the store, which runs the matching
 * action or, during a capture, takes the chord for the waiting row. Chords are seeded before
 * OpenEditor, which builds the store, the filter and the editor in that order. The last test
 * follows the window placement through a registry file instead.
 */
#include "workflows/shortcuts/TfrmDBShortcuts.h"

#include "foundation/forms/brxCreateForm.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "platform/registry/brxTRegistry.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"
#include "tests/workflows/shortcuts/ShortcutsFixture.h"
#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/shortcuts/brxTShortcutKeyFilter.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString SettingsKey = QStringLiteral("\\Software\\VantorixCanon 1.0.0.1");

class ShortcutEditorTest : public ShortcutsFixture
{
protected:
    ~ShortcutEditorTest() override
    {
        // The order matters: the editor goes while the store still exists, then the filter leaves
        // the application, because its lambda holds a raw pointer to the store, and the store goes
        // last. The database belongs to the base class and so outlives all three.
        FEditor.reset();
        qApp->removeEventFilter(FKeys.get());
        brxTDBShortcuts::DestroyGlobal();
    }

    // The store and the editor as the program makes them, the editor shown and its list
    // focused, key presses passing through the application-wide filter.
    void OpenEditor()
    {
        brxTDBShortcuts *store = brxTDBShortcuts::CreateGlobal(FDatabase.Connection(), Recorder());
        FKeys = std::make_unique<brxTShortcutKeyFilter>(
            [store](int AKey, bool AControl, bool AAlt, bool AShift) {
                return store->ProcessKeyActivity(AKey, AControl, AAlt, AShift);
            });
        qApp->installEventFilter(FKeys.get());
        FEditor = brxCreateForm<TfrmDBShortcuts>();
        FEditor->ShowShortcutEditor(Settings(), nullptr);
        FEditor->activateWindow();
        FEditor->lvActionMap->setFocus();
        // Focus only arrives once the window is active, which the window system may grant later,
        // so this polls instead of looking once.
        ASSERT_TRUE(vtest::WaitFor([this] { return QApplication::focusWidget() == FEditor->lvActionMap; }));
    }

    QString RegistryFile() const { return FFolder.File(QStringLiteral("registry.ini")); }
    // The settings the editor takes its placement key from.
    const TSettings &Settings()
    {
        // Set again on each call, so a second editor in the same test reads the same file and key.
        FSettings.FAppRootKey = RegistryFile();
        FSettings.FAppKey = SettingsKey;
        return FSettings;
    }
    // Dereferenced without a check, so call it only after OpenEditor has created the global store.
    brxTDBShortcuts &Store() { return *brxDBShortcuts(); }
    QTableWidget *List() { return FEditor->lvActionMap; }
    QString KeyCell(int AId) { return FEditor->KeyItemOf(AId)->text(); }

    QPoint CellCentre(int AId)
    {
        QTableWidgetItem *item = FEditor->KeyItemOf(AId);
        // Item rectangles are relative to the viewport, so the row must be scrolled into view
        // before its centre is a point the mouse can hit.
        List()->scrollToItem(item);
        return List()->visualItemRect(item).center();
    }
    // A double-click as the mouse makes it: press, release, double-click, release.
    void DoubleClick(int AId)
    {
        // Worked out once, so the final release lands on the same point even if handling the
        // double-click scrolls the list.
        const QPoint at = CellCentre(AId);
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(List()->viewport(), Qt::LeftButton, {}, at);
    }
    void Click(int AId) { QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, CellCentre(AId)); }
    void RightClick(int AId) { QTest::mouseClick(List()->viewport(), Qt::RightButton, {}, CellCentre(AId)); }
    void Press(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        // The event is addressed to the list, but a filter on the application sees it first.
        QTest::keyClick(List(), AKey, AModifiers);
    }

    // Whether the key cell of an action shows any text, judged by its painted pixels.
    bool CellShowsText(int AId)
    {
        QTableWidgetItem *item = FEditor->KeyItemOf(AId);
        List()->scrollToItem(item);
        const QImage image = vtest::GrabWidget(List()->viewport());
        // The inset of two pixels keeps the cell's edges out of the count, and the corner pixel of
        // what remains serves as background. An empty cell matches it everywhere, so the count
        // equals width times height; painted text brings it below that.
        const QRect cell = List()->visualItemRect(item).adjusted(2, 2, -2, -2);
        const QColor background = image.pixelColor(cell.topLeft());
        return vtest::CountPixels(image, cell, background, 40) < cell.width() * cell.height();
    }

    vtest::TempFolder FFolder;
    TSettings FSettings;
    std::unique_ptr<brxTShortcutKeyFilter> FKeys;
    std::unique_ptr<TfrmDBShortcuts> FEditor;
};

TEST_F(ShortcutEditorTest, ListsEveryActionOnceInPickListOrderWithItsChord)
{
    SetChord(QStringLiteral("SHOOTNOAF"), QStringLiteral("F5"));
    SetChord(QStringLiteral("LV_FOCUS_NEAR_LARGE"), QStringLiteral("Control-K"));
    OpenEditor();
    // A second show must not list the actions twice: the count below stays 81 and does not become
    // 162.
    FEditor->hide();
    FEditor->show();

    QStringList captions;
    FillActionCaptions(captions);
    ASSERT_EQ(List()->rowCount(), 81);
    for (int row = 0; row < 81; ++row) {
        EXPECT_EQ(List()->item(row, TfrmDBShortcuts::ColAction)->text(), captions[row]);
        // The hidden column ties a row to its action. The id cannot be derived from the row
        // number, since ids go beyond the 81 rows, 85 being one of them.
        EXPECT_EQ(List()->item(row, TfrmDBShortcuts::ColNative)->text().toInt(), CaptionToActionId(captions[row]));
    }
    EXPECT_EQ(KeyCell(3), QStringLiteral("F5"));
    EXPECT_EQ(KeyCell(45), QStringLiteral("Control-K"));
    EXPECT_TRUE(KeyCell(1).isEmpty());
    EXPECT_TRUE(KeyCell(85).isEmpty());
    // An item can hold text that never gets painted, so the pixels are checked as well.
    EXPECT_TRUE(CellShowsText(3));
    EXPECT_FALSE(CellShowsText(1));

    EXPECT_TRUE(List()->isColumnHidden(TfrmDBShortcuts::ColNative));
    EXPECT_EQ(List()->horizontalHeaderItem(TfrmDBShortcuts::ColAction)->text(), QStringLiteral("Action"));
    EXPECT_EQ(List()->horizontalHeaderItem(TfrmDBShortcuts::ColKey)->text(), QStringLiteral("Key"));
    EXPECT_EQ(FEditor->windowTitle(), QStringLiteral("Shortcuts"));
    EXPECT_FALSE(FEditor->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(FEditor->minimumHeight(), 200);
}

TEST_F(ShortcutEditorTest, ADoubleClickedRowTakesTheChordPressedAndAClickStoresIt)
{
    OpenEditor();
    DoubleClick(16);
    EXPECT_EQ(KeyCell(16), QStringLiteral("? ? ?"));
    EXPECT_TRUE(CellShowsText(16));
    EXPECT_TRUE(Store().Capturing());
    EXPECT_EQ(Store().ActiveField(), QStringLiteral("AF"));

    Press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(KeyCell(16), QStringLiteral("Control-K"));
    // During a capture the chord neither runs an action nor reaches the table; the column stays
    // null until the capture ends.
    EXPECT_TRUE(FExecuted.empty());
    EXPECT_TRUE(CommittedChord(QStringLiteral("AF")).isNull());

    Click(1);
    EXPECT_FALSE(Store().Capturing());
    EXPECT_EQ(CommittedChord(QStringLiteral("AF")).toString(), QStringLiteral("Control-K"));
    EXPECT_EQ(KeyCell(16), QStringLiteral("Control-K"));

    // The same keys as before, but the capture is over, so Control-K is now looked up, found in AF
    // and run as action 16.
    Press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(FExecuted, std::vector<int>{16});
}

TEST_F(ShortcutEditorTest, AChordInUseIsRefused)
{
    SetChord(QStringLiteral("SHOOTNOAF"), QStringLiteral("F5"));
    OpenEditor();
    DoubleClick(16);
    // F5 already belongs to action 3 through SHOOTNOAF, so the waiting cell goes blank instead of
    // showing it.
    Press(Qt::Key_F5);
    EXPECT_TRUE(KeyCell(16).isEmpty());
    EXPECT_TRUE(Store().ActiveKey().isEmpty());
    Click(1); // nothing captured: nothing stored
    EXPECT_FALSE(Store().Capturing());
    // Null, not just empty, shows that the column was never written.
    EXPECT_TRUE(CommittedChord(QStringLiteral("AF")).isNull());

    DoubleClick(16);
    Press(Qt::Key_F5);
    // A refusal leaves the capture open, so the next free chord is accepted.
    Press(Qt::Key_F6);
    EXPECT_EQ(KeyCell(16), QStringLiteral("F6"));
    // A click on the waiting row itself stores the chord too, not only one on another row.
    Click(16);
    EXPECT_EQ(CommittedChord(QStringLiteral("AF")).toString(), QStringLiteral("F6"));
    EXPECT_EQ(CommittedChord(QStringLiteral("SHOOTNOAF")).toString(), QStringLiteral("F5"));
    EXPECT_TRUE(FExecuted.empty());
}

TEST_F(ShortcutEditorTest, LeavingTheListStoresWhatWasCapturedEvenNothing)
{
    SetChord(QStringLiteral("AF"), QStringLiteral("F7"));
    SetChord(QStringLiteral("SHOOT"), QStringLiteral("F3"));
    OpenEditor();

    DoubleClick(17);
    Press(Qt::Key_F8);
    // Here the loss of focus ends the capture, with no click involved.
    FEditor->btnClose->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(Store().Capturing());
    EXPECT_EQ(CommittedChord(QStringLiteral("SHOOT")).toString(), QStringLiteral("F8"));

    List()->setFocus(Qt::TabFocusReason);
    // AF holds F7 and no key is pressed this time, so leaving the list overwrites F7 with an empty
    // chord. A click after a refused chord, by contrast, leaves the column alone.
    DoubleClick(16);
    FEditor->btnClose->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(CommittedChord(QStringLiteral("AF")).toString(), QString());
    EXPECT_TRUE(KeyCell(16).isEmpty());
}

TEST_F(ShortcutEditorTest, ARightClickOnTheWaitingRowClearsItsChordAndCapturingGoesOn)
{
    SetChord(QStringLiteral("SHOOTNOAF"), QStringLiteral("F5"));
    SetChord(QStringLiteral("AF"), QStringLiteral("F6"));
    OpenEditor();
    DoubleClick(3);
    RightClick(16); // not the waiting row
    EXPECT_EQ(CommittedChord(QStringLiteral("AF")).toString(), QStringLiteral("F6"));

    RightClick(3);
    EXPECT_TRUE(KeyCell(3).isEmpty());
    EXPECT_FALSE(CellShowsText(3));
    // The clearing is committed at once, without waiting for the capture to end.
    EXPECT_EQ(CommittedChord(QStringLiteral("SHOOTNOAF")).toString(), QString());
    EXPECT_TRUE(Store().Capturing());

    Press(Qt::Key_F8);
    Click(3);
    EXPECT_EQ(CommittedChord(QStringLiteral("SHOOTNOAF")).toString(), QStringLiteral("F8"));
}

TEST_F(ShortcutEditorTest, ADoubleClickOnAnotherRowStoresThePendingChordFirst)
{
    OpenEditor();
    DoubleClick(16);
    Press(Qt::Key_F6);
    // The capture on AF has to be closed before the one on SHOOTNOAF opens, or F6 would be lost or
    // end up under the wrong action.
    DoubleClick(3);
    EXPECT_EQ(CommittedChord(QStringLiteral("AF")).toString(), QStringLiteral("F6"));
    EXPECT_EQ(KeyCell(16), QStringLiteral("F6"));
    EXPECT_EQ(KeyCell(3), QStringLiteral("? ? ?"));
    EXPECT_EQ(Store().ActiveField(), QStringLiteral("SHOOTNOAF"));

    // A row left waiting without a chord shows its stored chord again.
    DoubleClick(16);
    EXPECT_EQ(KeyCell(3), QString());
    EXPECT_EQ(KeyCell(16), QStringLiteral("? ? ?"));
}

TEST_F(ShortcutEditorTest, AnActionWithoutACommandWordTakesNoChord)
{
    OpenEditor();
    // Action 85 is listed but cannot be given a chord, so its cell stays empty instead of showing
    // the waiting mark.
    DoubleClick(85);
    EXPECT_FALSE(Store().Capturing());
    EXPECT_TRUE(KeyCell(85).isEmpty());
}

TEST_F(ShortcutEditorTest, ClosingDropsAPendingChord)
{
    OpenEditor();
    DoubleClick(16);
    Press(Qt::Key_F6);
    // Closed directly: moving the focus to btnClose first would store F6.
    FEditor->close();
    EXPECT_FALSE(FEditor->isVisible());
    EXPECT_FALSE(Store().Capturing());
    EXPECT_TRUE(CommittedChord(QStringLiteral("AF")).isNull());
}

TEST_F(ShortcutEditorTest, PlacementComesFromAndReturnsToTheSettingsKey)
{
    OpenEditor();
    // The position and height used when the registry file holds no placement yet.
    EXPECT_EQ(FEditor->geometry().topLeft(), QPoint(140, 140));
    EXPECT_EQ(FEditor->height(), 500);
    FEditor->setGeometry(200, 180, FEditor->width(), 320);
    // The placement must be written by the time the editor is destroyed, because the registry is
    // read right after.
    FEditor.reset();

    brxTRegistry registry(RegistryFile());
    ASSERT_TRUE(registry.OpenKey(SettingsKey, false));
    // The fallback of -1 makes a value that was never written fail the comparison.
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("frmDBShortcutsLeft"), -1), 200);
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("frmDBShortcutsTop"), -1), 180);
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("frmDBShortcutsHeight"), -1), 320);

    FEditor = brxCreateForm<TfrmDBShortcuts>();
    FEditor->ShowShortcutEditor(Settings(), nullptr);
    EXPECT_EQ(FEditor->geometry().topLeft(), QPoint(200, 180));
    EXPECT_EQ(FEditor->height(), 320);
    EXPECT_TRUE(FEditor->FMagneticEnabled);
    EXPECT_EQ(FEditor->FMagneticMargin, 20);
}

} // namespace
