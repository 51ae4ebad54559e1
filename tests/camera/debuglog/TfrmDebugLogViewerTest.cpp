/*
 * Drives the command stack window with a live controller on fake drivers and checks what a user
 * would see. Controller reports become rows in brxTCamLogRows, and the list box mirrors them by
 * key. The window has to be open before RunSession, since opening it is what switches the
 * controller's logging on. The session then leaves seven known rows, the last a pause held by the
 * fake clock.
 */
#include "CommandStackFixture.h"

#include "foundation/widgets/BRXTsLabel.h"
#include "foundation/widgets/TsButton.h"
#include "tests/support/QtPrinters.h"

#include <QPointer>

namespace {

using CommandStackTest = CommandStackFixture;

TEST_F(CommandStackTest, OpeningMakesTheControllerLogAndClosingStopsIt)
{
    EXPECT_FALSE(FController->FDebug);
    // QPointer turns null by itself when the window is deleted, which is how the end of this test
    // sees that the closed window is gone once FreeClosedWindows has run.
    QPointer<TfrmDebugLogViewer> viewer = Open();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Command Stack"));
    EXPECT_EQ(viewer->geometry(), QRect(20, 20, 300, 500)) << "the defaults";
    EXPECT_TRUE(FController->FDebug);
    EXPECT_EQ(Open(), viewer.data()) << "one window";

    viewer->setGeometry(30, 40, 320, 520);
    viewer->btnClose->click();
    EXPECT_FALSE(FController->FDebug);
    EXPECT_EQ(FHost.StoredInteger(QStringLiteral("frmDebugLogViewerLeft")), 30);
    EXPECT_EQ(FHost.StoredInteger(QStringLiteral("frmDebugLogViewerHeight")), 520);
    vtest::ToolWindowHost::FreeClosedWindows();
    EXPECT_TRUE(viewer.isNull());
    EXPECT_EQ(frmDebugLogViewer(), nullptr);
}

TEST_F(CommandStackTest, RowsAreAddedOnceAndUpdatedInPlace)
{
    TfrmDebugLogViewer *viewer = Open();
    RunSession(*viewer);
    const brxTCamLogRows &rows = viewer->Rows();
    ASSERT_EQ(rows.Count(), 7);
    ASSERT_EQ(viewer->lbCommands->count(), 7);
    // Row 5 is the event: its word is empty because an event's text sits in FEventDesc, checked
    // after the loop. PAUSE reads unsuccessful because it has only started.
    const struct
    {
        const char *FWord;
        brxTCommandStatus FStatus;
        bool FSuccess;
    } expected[] = {
        {"CONNECT", brxComplete, true},     {"BATCH_BEGIN", brxComplete, true}, {"COMMENT", brxComplete, true},
        {"SHOOTNOAF", brxComplete, false},  {"BATCH_END", brxComplete, true},   {"", brxComplete, true},
        {"PAUSE", brxStarted, false},
    };
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        const brxTCamLogItem &item = rows.At(row);
        EXPECT_EQ(item.FCommandDesc, QLatin1String(expected[row].FWord));
        EXPECT_EQ(item.FCommandStatus, expected[row].FStatus);
        EXPECT_EQ(item.FCommandSuccess, expected[row].FSuccess);
        EXPECT_EQ(viewer->lbCommands->item(row)->text(), brxTCamLogRows::Key(item));
    }
    EXPECT_EQ(rows.At(5).FEventDesc, QStringLiteral("ISO_CHANGE"));
    EXPECT_EQ(viewer->lbCommands->currentRow(), 6) << "the last updated row is selected";
    // BATCH_END still counts as inside its batch, so row 4 is in and row 5 is the first one out.
    EXPECT_TRUE(rows.InBatch(2));
    EXPECT_TRUE(rows.InBatch(4));
    EXPECT_FALSE(rows.InBatch(5));

    FController->CamThreadEvent(QStringLiteral("STACK_COUNT:12"), nullptr);
    EXPECT_EQ(viewer->lblStackCount->text(), QStringLiteral("12"));
    EXPECT_EQ(rows.Count(), 7) << "the count adds no row";
}

TEST_F(CommandStackTest, ReportsForClearedRowsAreIgnored)
{
    TfrmDebugLogViewer *viewer = Open();
    RunSession(*viewer);
    viewer->btnClear->click();
    EXPECT_EQ(viewer->Rows().Count(), 0);
    EXPECT_EQ(viewer->lbCommands->count(), 0);

    // The pause ends once the clock has moved past it. Its started report may reach the
    // window before the thread has taken the pause's starting time, so the clock moves on
    // until the thread sees it run out.
    ASSERT_TRUE(WaitFor([&] {
        FClock->Advance(std::chrono::seconds(61));
        return FCompleted.contains(QStringLiteral("PAUSE"));
    }));
    EXPECT_EQ(viewer->Rows().Count(), 0);
    EXPECT_EQ(viewer->lbCommands->count(), 0);

    FController->Comment(0, QStringLiteral("after the clear"), false);
    // Two, because RunSession's COMMENT is already in FCompleted, which the Clear button does not
    // empty. Waiting for one would return at once, before the new command is done.
    ASSERT_TRUE(WaitForComplete("COMMENT", 2));
    ASSERT_EQ(viewer->Rows().Count(), 1) << "new commands appear again";
    EXPECT_EQ(viewer->Rows().At(0).FCommandStatus, brxComplete);
}

} // namespace
