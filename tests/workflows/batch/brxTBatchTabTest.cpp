// The batch tab's controls on a private copy of the internal batch database: entry,
// Activate, Clear and Auto, the search and the grid, the Source button and the folding
// sections, checked through the controls and by what the tab paints.

#include "foundation/delphi/DelphiColor.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTColorProfile.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsWebLabel.h"
#include "foundation/widgets/brxTCollapsibleContainer.h"
#include "foundation/widgets/brxTPropertyValues.h"
#include "platform/dataset/brxTDBGrid.h"
#include "platform/dataset/brxTDataGridModel.h"
#include "platform/serial/brxTComDataPacket.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ThemeFolder.h"
#include "tests/support/forms/ToolWindowHost.h"
#include "tests/workflows/batch/BatchFixture.h"
#include "workflows/batch/TfrmBatchEditor.h"
#include "workflows/batch/brxTBatchScanner.h"
#include "workflows/batch/brxTBatchShooting.h"
#include "workflows/batch/brxTBatchTab.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The main window's part of the host: what concerns the batch tab goes to the tab.
class TabHost : public vtest::FakeBatchHost
{
public:
    QString EnteredBatchID() const override { return FTab->EnteredBatchID(); }
    void SetEnteredBatchID(const QString &AText) override { FTab->SetEnteredBatchID(AText); }
    void ClearBatchSearchText() override { FTab->ClearBatchSearchText(); }
    void FocusBatchControl(TFocus AControl) override { FTab->FocusBatchControl(AControl); }

    brxTBatchTab *FTab = nullptr;
};

class BatchTab : public vtest::BatchFixture
{
protected:
    BatchTab()
    {
        FShooting = std::make_unique<brxTBatchShooting>(FSettings, FStorage, FTabHost, brxTDBConnectionInfo(), FMonitor);
        FTab = std::make_unique<brxTBatchTab>(*FShooting, FWindow.Host());
        FTabHost.FTab = FTab.get();
        FTabHost.FFolder = QStringLiteral("/captures/@JOB");
        FShooting->InitBatchResults();
        FTab->resize(420, 900);
    }

    ~BatchTab() override
    {
        if (TfrmBatchEditor *editor = frmBatchEditor())
            editor->close();
        vtest::ToolWindowHost::FreeClosedWindows();
        FTab.reset();
        FShooting.reset();
    }

    void SetUp() override
    {
        AddRow(QStringLiteral("SCH078"), QStringLiteral("ABC"), {QStringLiteral("Red")});
        AddRow(QStringLiteral("SCH078"), QStringLiteral("AB"), {QStringLiteral("plain")});
        AddRow(QStringLiteral("SCH078"), QStringLiteral("xab"), {QStringLiteral("none")});
        AddRow(QStringLiteral("OTHER"), QStringLiteral("ELSEWHERE"));
    }

    void Show()
    {
        FTab->show();
        QApplication::setActiveWindow(FTab.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FTab.get()));
    }

    int GridRows() const { return FTab->grdSetup->model()->rowCount(); }

    // A point of the tab inside AWidget, AAt from its top left.
    QPoint At(const QWidget *AWidget, QPoint AAt) const { return AWidget->mapTo(FTab.get(), AAt); }

    vtest::ToolWindowHost FWindow;
    TabHost FTabHost;
    std::unique_ptr<brxTBatchTab> FTab;
};

TEST_F(BatchTab, TheEntryActivatesByButtonAndEnterAndClearEmptiesIt)
{
    Show();
    QTest::keyClicks(FTab->edtEnterBatchID, QStringLiteral(" abc "));
    QTest::mouseClick(FTab->btnBatchActivate, Qt::LeftButton);
    EXPECT_EQ(FStorage.FBatchID, QStringLiteral("ABC"));
    EXPECT_EQ(Result(QStringLiteral("BID:")), QStringLiteral("ABC")) << "the tab's own list shows the batch";
    EXPECT_EQ(Result(QStringLiteral("BD1:")), QStringLiteral("Red"));
    EXPECT_EQ(FStorage.FNextFolder, QStringLiteral("/captures/@JOB"));
    EXPECT_TRUE(FTab->edtEnterBatchID->hasFocus()) << "the button's activation gives the entry the focus";

    // Enter in the entry activates too; a BatchID of another job is not found.
    FTab->edtEnterBatchID->clear();
    QTest::keyClicks(FTab->edtEnterBatchID, QStringLiteral("ELSEWHERE"));
    QTest::keyClick(FTab->edtEnterBatchID, Qt::Key_Return);
    EXPECT_EQ(Result(QStringLiteral("Job:")), QStringLiteral("Not found"));
    EXPECT_TRUE(FStorage.FBatchID.isEmpty());

    // With BatchMoveFocus the button keeps the focus.
    FSettings.FBatchMoveFocus = true;
    FTab->btnBatchActivateClick();
    EXPECT_TRUE(FTab->btnBatchActivate->hasFocus());

    // At most 50 characters are typed.
    FTab->edtEnterBatchID->clear();
    QTest::keyClicks(FTab->edtEnterBatchID, QString(60, QLatin1Char('7')));
    EXPECT_EQ(FTab->edtEnterBatchID->text().size(), brxTBatchTab::BatchIDMaxLength);

    FTab->SetEnteredBatchID(QStringLiteral("ab"));
    FTab->btnBatchActivateClick();
    ASSERT_EQ(FStorage.FBatchID, QStringLiteral("AB"));
    QTest::mouseClick(FTab->btnBatchClear, Qt::LeftButton);
    EXPECT_TRUE(FTab->edtEnterBatchID->text().isEmpty());
    EXPECT_TRUE(FTab->edtEnterBatchID->hasFocus());
    EXPECT_TRUE(FStorage.FBatchID.isEmpty());
    EXPECT_TRUE(Result(QStringLiteral("BID:")).isEmpty());
}

// A stored id may hold 255 characters; only typing is limited to 50. An id the grid or the
// scanner puts into the entry is activated and filed whole.
TEST_F(BatchTab, ALongBatchIdFromTheGridOrTheScannerIsKeptWholeAndOnlyTypingIsLimited)
{
    const QString longId = QStringLiteral("LOT-2024-") + QString(52, QLatin1Char('9')); // 61 characters
    AddRow(QStringLiteral("SCH078"), longId, {QStringLiteral("Long")});
    FShooting->BatchWorkflowSelected();
    Show();

    // Picked in the grid (BIDs in order AB, ABC, LOT-..., xab).
    FTab->grdSetup->setCurrentIndex(FTab->grdSetup->model()->index(2, 1));
    QTest::keyClick(FTab->grdSetup, Qt::Key_Return);
    EXPECT_EQ(FTab->edtEnterBatchID->text(), longId);
    EXPECT_EQ(FStorage.FBatchID, longId);
    EXPECT_EQ(Result(QStringLiteral("BID:")), longId);
    EXPECT_EQ(Result(QStringLiteral("BD1:")), QStringLiteral("Long")) << "found, not \"Not found\"";

    // Scanned with lookups off: the captures are filed under the whole id.
    FSettings.FBatchDisableQuery = true;
    const QString scanned = QStringLiteral("SCAN-") + QString(56, QLatin1Char('1'));
    FShooting->Scanner().ComDataPacketBatch().HandleText(QLatin1Char('!') + scanned + QLatin1Char('@'));
    EXPECT_EQ(FTab->edtEnterBatchID->text(), scanned);
    EXPECT_EQ(FStorage.FBatchID, scanned);

    // Typing may shorten the long id but not lengthen it, and a typed id stops at 50.
    TsEdit *entry = FTab->edtEnterBatchID;
    entry->setFocus();
    entry->end(false);
    QTest::keyClick(entry, Qt::Key_X);
    EXPECT_EQ(entry->text(), scanned) << "no character typed past the limit";
    QTest::keyClick(entry, Qt::Key_Backspace);
    EXPECT_EQ(entry->text(), scanned.left(60));
    QTest::keyClick(entry, Qt::Key_X);
    EXPECT_EQ(entry->text(), scanned.left(60));
    entry->home(false);
    QTest::keyClick(entry, Qt::Key_Delete);
    EXPECT_EQ(entry->text(), scanned.mid(1, 59)) << "the caret stays where the user edits";
    entry->selectAll();
    QTest::keyClicks(entry, QString(60, QLatin1Char('7')));
    EXPECT_EQ(entry->text(), QString(brxTBatchTab::BatchIDMaxLength, QLatin1Char('7')));
}

TEST_F(BatchTab, TheResultsListShowsTheBatchInTheSkinsColours)
{
    vtest::ThemeFolder folder;
    QByteArray text = vtest::ThemeFolder::ThemeText(vtest::ThemeFolder::TestPalette());
    text.replace("EDIT = pcEditBG, pcEditText", "EDIT = #203040, #F0E000");
    folder.Add(QStringLiteral("Batch"), text);
    // The theme goes to the host window's skin manager: that is the program's one, which
    // every painter asks for its colours.
    BRXTsSkinManager &manager = *FWindow.Host()->SkinManager();
    manager.LoadTheme(folder.Path(), QStringLiteral("Batch"), QStringLiteral("Batch"), 0, 0, 0);
    ASSERT_TRUE(manager.IsSkinned());
    ASSERT_NE(manager.brxColorProfile(), nullptr);

    // The list takes its colours when it is filled at start, so the start runs skinned.
    FTab = std::make_unique<brxTBatchTab>(*FShooting, FWindow.Host());
    FTabHost.FTab = FTab.get();
    FShooting->InitBatchResults();
    FTab->resize(420, 900);
    Show();
    brxTPropertyValues *list = FTab->pvBatchResults;
    ASSERT_EQ(list->rowCount(), 11);

    const QColor valueColour(0xF0, 0xE0, 0x00);
    const QColor nameColour = delphi::ColorToQColor(manager.brxColorProfile()->FColTextDisabled);
    const auto cell = [list](int ARow, int AColumn) {
        const QRect rect = list->visualRect(list->model()->index(ARow, AColumn));
        return QRect(list->viewport()->mapTo(list->window(), rect.topLeft()), rect.size());
    };
    const QRect bidValue = cell(0, 1);
    const QRect bidName = cell(0, 0);
    const QImage before = vtest::GrabWidget(FTab.get());
    EXPECT_EQ(vtest::CountPixels(before, bidValue, valueColour, 40), 0) << "no value before an activation";
    EXPECT_GE(vtest::CountPixels(before, bidName, nameColour, 40), 5) << "the name BID: in the disabled-text colour";

    FTab->SetEnteredBatchID(QStringLiteral("abc"));
    FTab->btnBatchActivateClick();
    const QImage after = vtest::GrabWidget(FTab.get());
    EXPECT_GE(vtest::CountPixels(after, bidValue, valueColour, 40), 5) << "ABC in the active edit-font colour";
    EXPECT_EQ(vtest::CountPixels(after, cell(4, 1), valueColour, 40), 0) << "BD3 stays empty";
}

TEST_F(BatchTab, AutoStoresItsSettingAndShootsAfterTheActivation)
{
    FSettings.FBatchShootAfterActivation = true;
    FTab = std::make_unique<brxTBatchTab>(*FShooting, FWindow.Host());
    FTabHost.FTab = FTab.get();
    ASSERT_TRUE(FTab->cbShootAfterBatchActivate->isChecked()) << "the box starts from the setting";
    QTest::mouseClick(FTab->cbShootAfterBatchActivate, Qt::LeftButton, {}, QPoint(4, FTab->cbShootAfterBatchActivate->height() / 2));
    ASSERT_FALSE(FTab->cbShootAfterBatchActivate->isChecked());
    EXPECT_FALSE(FSettings.FBatchShootAfterActivation);
    FTab->cbShootAfterBatchActivate->click();
    EXPECT_TRUE(FSettings.FBatchShootAfterActivation);

    FTab->SetEnteredBatchID(QStringLiteral("nothing"));
    FTab->btnBatchActivateClick();
    EXPECT_EQ(FTabHost.FShots, 0) << "no capture after a lookup that finds nothing";
    FTab->SetEnteredBatchID(QStringLiteral("abc"));
    FTab->btnBatchActivateClick();
    EXPECT_EQ(FTabHost.FShots, 1);
}

TEST_F(BatchTab, TheSearchNarrowsTheGridAndAPickedRowIsActivated)
{
    FShooting->BatchWorkflowSelected();
    Show();
    ASSERT_EQ(GridRows(), 3);
    QTest::keyClicks(FTab->edtBatchSearch, QStringLiteral("ab"));
    EXPECT_EQ(GridBIDs(), QStringList({"AB"})) << "the BID matches as a whole";
    EXPECT_EQ(GridRows(), 1);

    // Enter moves to the grid; the Clear button empties the search and shows every row.
    FTab->edtBatchSearch->setFocus();
    QTest::keyClick(FTab->edtBatchSearch, Qt::Key_Return);
    EXPECT_TRUE(FTab->grdSetup->hasFocus());
    QTest::mouseClick(FTab->btnClearFilter, Qt::LeftButton);
    EXPECT_TRUE(FTab->edtBatchSearch->text().isEmpty());
    EXPECT_EQ(GridRows(), 3);

    // Leaving a search emptied by hand shows every row again.
    QTest::keyClicks(FTab->edtBatchSearch, QStringLiteral("red"));
    ASSERT_EQ(GridRows(), 1);
    FTab->edtBatchSearch->setFocus();
    FTab->edtBatchSearch->setText(QStringLiteral(" "));
    ASSERT_EQ(GridRows(), 3) << "a blank search shows every row";
    FTab->grdSetup->setFocus();
    EXPECT_TRUE(FTab->edtBatchSearch->text().isEmpty()) << "leaving a blank search clears it";

    // A double click on the second row (BIDs in order AB, ABC, xab) activates ABC.
    const QRect row = FTab->grdSetup->visualRect(FTab->grdSetup->model()->index(1, 1));
    QTest::mouseClick(FTab->grdSetup->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(FTab->grdSetup->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(FTab->edtEnterBatchID->text(), QStringLiteral("ABC"));
    EXPECT_EQ(FStorage.FBatchID, QStringLiteral("ABC"));
    EXPECT_EQ(Result(QStringLiteral("Job:")), QStringLiteral("SCH078"));

    // The picked row is painted selected; the empty grid below the rows in the base colour.
    const QImage shot = vtest::GrabWidget(FTab.get());
    const QPalette palette = FTab->grdSetup->palette();
    const QPoint rowPoint = At(FTab->grdSetup->viewport(), QPoint(row.left() + 3, row.center().y()));
    EXPECT_FALSE(vtest::ColorNear(shot.pixelColor(rowPoint), palette.color(QPalette::Base), 8))
        << "the picked row is not painted as an empty cell";
    const QPoint below = At(FTab->grdSetup->viewport(), QPoint(20, FTab->grdSetup->viewport()->height() - 10));
    EXPECT_TRUE(vtest::PixelIs(shot, below, palette.color(QPalette::Base), 8));

    // Enter in the grid activates the current row.
    FTab->grdSetup->setCurrentIndex(FTab->grdSetup->model()->index(0, 1));
    QTest::keyClick(FTab->grdSetup, Qt::Key_Return);
    EXPECT_EQ(FStorage.FBatchID, QStringLiteral("AB"));
}

TEST_F(BatchTab, FoldedSectionsMoveTheRestUpAndTheScrollRangeFollows)
{
    FShooting->BatchWorkflowSelected();
    FTab->resize(420, 300);
    Show();
    QWidget *scrolled = FTab->sbBatch->widget();
    const auto expectRangeFollowsImages = [&](const char *AWhat) {
        QTest::qWait(0);
        const int bottom = FTab->ccBatchImages->y() + FTab->ccBatchImages->height() + brxTBatchTab::ScrollMargin;
        EXPECT_EQ(scrolled->minimumHeight(), bottom) << AWhat;
        EXPECT_EQ(FTab->sbBatch->verticalScrollBar()->maximum(),
                  std::max(0, bottom - FTab->sbBatch->viewport()->height()))
            << AWhat;
    };
    expectRangeFollowsImages("all expanded");
    const int expandedTop = FTab->ccBatchImages->y();

    // Where the grid showed before the fold, the thumbnails section shows after it.
    FTab->resize(420, 900);
    QTest::qWait(0);
    const QPoint gridPoint = At(FTab->grdSetup->viewport(), QPoint(20, FTab->grdSetup->viewport()->height() - 10));
    const QColor base = FTab->grdSetup->palette().color(QPalette::Base);
    const QColor window = FTab->ImagesHost()->palette().color(QPalette::Window);
    ASSERT_FALSE(vtest::ColorNear(base, window, 8)) << "the style must tell the grid from the panel";
    EXPECT_TRUE(vtest::PixelIs(vtest::GrabWidget(FTab.get()), gridPoint, base, 8));

    QTest::mouseClick(FTab->ccBatchData->Title(), Qt::LeftButton);
    ASSERT_TRUE(FTab->ccBatchData->Collapsed());
    EXPECT_LT(FTab->ccBatchImages->y(), expandedTop);
    EXPECT_TRUE(vtest::PixelIs(vtest::GrabWidget(FTab.get()), gridPoint, window, 8));

    FTab->resize(420, 300);
    expectRangeFollowsImages("data folded");
    FTab->ccBatchData->SetCollapsed(false);
    EXPECT_EQ(FTab->ccBatchImages->y(), expandedTop);
    expectRangeFollowsImages("expanded again");
}

TEST_F(BatchTab, SourceOpensTheBatchEditorOnce)
{
    ASSERT_EQ(frmBatchEditor(), nullptr);
    FTab->btnBatchSource->click();
    TfrmBatchEditor *editor = frmBatchEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    FTab->btnBatchSource->click();
    EXPECT_EQ(frmBatchEditor(), editor) << "a second click shows the same window";
}

} // namespace
