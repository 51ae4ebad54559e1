/*
 * Opens the designer over a small host window, works it with real clicks and keys, and compares
 * its lists with the lines of State.tst on disk. The fixture writes three rules into a temporary
 * folder, points the shared state manager at it and loads them before a test opens the window.
 * Selecting a control fills the enable and visible lists, a double-click edits them, and the
 * stored line is then read back from the file. Tests of what closing leaves behind call
 * FreeClosedWindows first, so that the window object is gone.
 */
#include "foundation/diagnostics/brxTPerformance.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/TfrmStateDesigner.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/guistate/brxTGuiStateEnvironment.h"
#include "foundation/guistate/brxTStateManagerBuilder.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsTabSheet.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/forms/ToolWindowHost.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The settings the designer's storage reads: a program folder holding "State.tst".
struct Environment : brxTGuiStateEnvironment
{
    bool HasSettings() const override { return true; }
    QString ProgramFolder() const override { return FFolder; }
    bool FSUseStackshot() const override { return false; }
    bool UseLiveViewGL() const override { return false; }
    bool LiveViewEnabled() const override { return false; }
    int Manufacturer() const override { return 0; }
    void gbLVImageRotationOverrideSelect() override {}

    // Set before the manager loads its storage, because ProgramFolder hands out the value it has
    // at the time of the call.
    QString FFolder;
};

// The designer lists controls by their chain of object names, so the name matters as much as the
// widget. The widget joins a layout only if the parent already has one; callers therefore create
// the layout before they add children.
template <class T> T *Add(QWidget *AParent, const char *AName)
{
    auto *widget = new T(AParent);
    widget->setObjectName(QLatin1String(AName));
    if (AParent->layout())
        AParent->layout()->addWidget(widget);
    return widget;
}

// A main window with a few managed controls: buttons in a panel, a tab sheet, and a
// live-view button inside its frame.
void BuildMainWindow(brxTMainForm &AWindow)
{
    auto *main = new QWidget(&AWindow);
    main->setObjectName(QStringLiteral("pnlMain"));
    new QVBoxLayout(main);
    AWindow.setCentralWidget(main);
    auto *top = Add<QWidget>(main, "pnlTop");
    new QVBoxLayout(top);
    Add<QPushButton>(top, "btnConnect");
    Add<QComboBox>(top, "cbCamera");
    auto *tabs = Add<QTabWidget>(main, "pcTabs");
    // Qt keeps tab pages under an internal stack, yet the tests expect
    // frmMain.pnlMain.pcTabs.tsHDR, with no part for that stack.
    auto *hdr = new TsTabSheet(tabs);
    hdr->setObjectName(QStringLiteral("tsHDR"));
    tabs->addTab(hdr, QStringLiteral("HDR"));
    auto *liveView = Add<QWidget>(main, "pnlLiveView");
    new QVBoxLayout(liveView);
    auto *frame = Add<QWidget>(liveView, "frameLiveView");
    new QVBoxLayout(frame);
    Add<QPushButton>(frame, "btnZoom3");
}

const QString Connect = QStringLiteral("frmMain.pnlMain.pnlTop.btnConnect");
const QString Camera = QStringLiteral("frmMain.pnlMain.pnlTop.cbCamera");

QStringList Items(const QListWidget *AList)
{
    QStringList items;
    for (int i = 0; i < AList->count(); ++i)
        items << AList->item(i)->text();
    return items;
}

class StateDesignerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FEnvironment.FFolder = FFolder.Path();
        // The fields are the control name, the enable states, one left empty here and the visible
        // states. The second line thus enables tsHDR in gsStartingUp and shows it in
        // gsWorkflowBurst. BuildMainWindow makes no btnGone, so the third rule has no control.
        FFolder.Write(QStringLiteral("State.tst"), "frmMain.pnlMain.pnlTop.btnConnect;gsStartingUp,gsConnected;;;\r\n"
                                                   "frmMain.pnlMain.pcTabs.tsHDR;gsStartingUp;;gsWorkflowBurst;\r\n"
                                                   "frmMain.btnGone;gsCamBusy;;;\r\n");
        Manager().SetEnvironment(&FEnvironment);
        Manager().FDBConnection = QStringLiteral("settings");
        Manager().LoadStorage();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // half-loaded storage.
        ASSERT_EQ(Manager().Storage().Entries().size(), 3u);
    }

    static BRXTGuiStateManager &Manager() { return *BRXGuiStateManager(); }

    TfrmStateDesigner *Open() { return ShowStateDesigner(FHost.Host(), FFolder.File(QStringLiteral("Rules.cpp"))); }

    // The stored line of a control in "State.tst", empty when it has none.
    QString StoredLine(const QString &AFullName) const
    {
        // Opened anew on each call, so the answer is what has reached the disk and not what the
        // manager holds in memory.
        QFile file(FFolder.File(QStringLiteral("State.tst")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The semicolon is part of the match: without it a name would also find the line of a
        // longer name that begins with it.
        for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            if (line.startsWith(AFullName + QLatin1Char(';')))
                return line;
        return QString();
    }

    static void Select(TfrmStateDesigner &ADesigner, const QString &AFullName)
    {
        const auto found = ADesigner.lbControls->findItems(AFullName, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << AFullName.toStdString();
        ADesigner.lbControls->setCurrentItem(found.first());
    }

    // A real double-click on a name of a list, on its left or right side.
    static void DoubleClick(QListWidget *AList, const QString &AName, bool ARightSide = false)
    {
        const auto found = AList->findItems(AName, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << AName.toStdString();
        // The row must be in view and laid out before its rectangle is taken, since visualItemRect
        // and itemAt use viewport coordinates that change with scrolling.
        AList->scrollToItem(found.first());
        QCoreApplication::processEvents(); // lays the scrolled list out
        const QRect rect = AList->visualItemRect(found.first());
        // Four pixels from an edge is well inside the left or right half, and the half decides
        // whether the available list adds to enable or to visible.
        const QPoint at(ARightSide ? AList->viewport()->width() - 4 : 4, rect.center().y());
        // Makes a point that misses the row fail here and not later as an edit of some other
        // state.
        ASSERT_EQ(AList->itemAt(at), found.first()) << AName.toStdString();
        // A double-click as the platform delivers it: a click, then the second press.
        QTest::mouseClick(AList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(AList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Members are destroyed in reverse order, so the dialogs and the host window go before the
    // environment and the folder.
    vtest::TempFolder FFolder;
    Environment FEnvironment;
    vtest::ToolWindowHost FHost{BuildMainWindow};
    vtest::DialogServiceScope<vtest::AnsweringDialogService> FDialogs;
};

TEST_F(StateDesignerTest, ListsTheManagedControlsAndShowsTheStoredRules)
{
    TfrmStateDesigner *designer = Open();
    ASSERT_EQ(frmStateDesigner(), designer);
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("State Designer"));
    const QStringList controls = Items(designer->lbControls);
    for (const QString &name : {Connect, Camera, QStringLiteral("frmMain.pnlMain.pcTabs.tsHDR"),
                                QStringLiteral("frmMain.pnlMain.pnlLiveView.frameLiveView.btnZoom3")})
        EXPECT_TRUE(controls.contains(name)) << name.toStdString();
    EXPECT_TRUE(std::is_sorted(controls.begin(), controls.end())) << "sorted";
    EXPECT_EQ(designer->lbAvailable->item(0)->text(), QStringLiteral("---- APP CONTEXT ---"));

    Select(*designer, Connect);
    EXPECT_EQ(Items(designer->lbEnable1), (QStringList{QStringLiteral("gsStartingUp"), QStringLiteral("gsConnected")}));
    EXPECT_TRUE(Items(designer->lbVisible1).isEmpty());
    Select(*designer, QStringLiteral("frmMain.pnlMain.pcTabs.tsHDR"));
    EXPECT_EQ(Items(designer->lbVisible1), QStringList{QStringLiteral("gsWorkflowBurst")});
    // The tsHDR rule shown just before has gsStartingUp in its enable list, so an empty list here
    // proves that the selection cleared the old names.
    Select(*designer, Camera);
    EXPECT_TRUE(Items(designer->lbEnable1).isEmpty()) << "a control without rules";
    designer->close();
}

TEST_F(StateDesignerTest, EveryEditLandsInStateTst)
{
    TfrmStateDesigner *designer = Open();
    Select(*designer, Connect);

    // The left side adds to the enable states, the second field of the line; the right side, used
    // next, adds to the visible states in the fourth. The file is checked after single edits
    // because no save step exists in between.
    DoubleClick(designer->lbAvailable, QStringLiteral("gsCamBusy"));
    EXPECT_EQ(StoredLine(Connect), Connect + QStringLiteral(";gsStartingUp,gsConnected,gsCamBusy;;;"));
    DoubleClick(designer->lbAvailable, QStringLiteral("gsCanon"), true);
    EXPECT_EQ(StoredLine(Connect), Connect + QStringLiteral(";gsStartingUp,gsConnected,gsCamBusy;;gsCanon;"));
    DoubleClick(designer->lbAvailable, QStringLiteral("gsCanon"), true);
    EXPECT_EQ(Items(designer->lbVisible1), QStringList{QStringLiteral("gsCanon")}) << "a name is added once";
    DoubleClick(designer->lbAvailable, QStringLiteral("---- APP CONTEXT ---"));
    EXPECT_EQ(designer->lbEnable1->count(), 3) << "a header line is no state";

    // In the enable and visible lists a double-click takes the name out instead.
    DoubleClick(designer->lbEnable1, QStringLiteral("gsConnected"));
    EXPECT_EQ(StoredLine(Connect), Connect + QStringLiteral(";gsStartingUp,gsCamBusy;;gsCanon;"));
    DoubleClick(designer->lbVisible1, QStringLiteral("gsCanon"));
    EXPECT_EQ(StoredLine(Connect), Connect + QStringLiteral(";gsStartingUp,gsCamBusy;;;"));

    // Ctrl+C on one control, Ctrl+V on another; a control's first rule is stored under the
    // window and control names, as the rule table applies it.
    const QString cameraRule = QStringLiteral("frmMain.cbCamera");
    QTest::keyClick(designer->lbControls, Qt::Key_C, Qt::ControlModifier);
    Select(*designer, Camera);
    QTest::keyClick(designer->lbControls, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(StoredLine(cameraRule), cameraRule + QStringLiteral(";gsStartingUp,gsCamBusy;;;"));
    // Leaving the control and coming back makes the designer look the rule up again, this time
    // from the full name to the line stored as frmMain.cbCamera.
    Select(*designer, Connect);
    Select(*designer, Camera);
    EXPECT_EQ(Items(designer->lbEnable1), (QStringList{QStringLiteral("gsStartingUp"), QStringLiteral("gsCamBusy")}))
        << "shown again on its control";

    // Both lists emptied: the line leaves the file.
    DoubleClick(designer->lbEnable1, QStringLiteral("gsStartingUp"));
    DoubleClick(designer->lbEnable1, QStringLiteral("gsCamBusy"));
    // A line with two empty lists would still come back as text, so the empty string tells a
    // removed line from an emptied one.
    EXPECT_EQ(StoredLine(cameraRule), QString());
    designer->close();
}

TEST_F(StateDesignerTest, StoredRulesWithoutTheirControlCanBeRemoved)
{
    TfrmStateDesigner *designer = Open();
    // The page is brought to the front so that the double-click meets a list that is shown and
    // laid out.
    designer->pcStates->setCurrentWidget(designer->tsNotInCurrent);
    EXPECT_EQ(Items(designer->lbNotInCurrent), QStringList{QStringLiteral("frmMain.btnGone")});
    DoubleClick(designer->lbNotInCurrent, QStringLiteral("frmMain.btnGone"));
    EXPECT_EQ(designer->lbNotInCurrent->count(), 0);
    EXPECT_EQ(StoredLine(QStringLiteral("frmMain.btnGone")), QString());
    EXPECT_FALSE(StoredLine(Connect).isEmpty()) << "the other rules stay";
    designer->close();
}

TEST_F(StateDesignerTest, SearchSelectsTheFirstMatchingControl)
{
    TfrmStateDesigner *designer = Open();
    Select(*designer, Connect);
    // The text occurs in cbCamera, so a selection that stays on btnConnect shows the length limit
    // at work and not a failed match.
    designer->edtSearch->setText(QStringLiteral("cbC"));
    EXPECT_EQ(designer->SelectedControl(), Connect) << "three characters are too few";
    // Outer blanks and case do not count.
    designer->edtSearch->setText(QStringLiteral(" CAMERA"));
    EXPECT_EQ(designer->SelectedControl(), Camera);
    designer->edtSearch->setText(QStringLiteral("btnZoom"));
    EXPECT_EQ(designer->SelectedControl(), QStringLiteral("frmMain.pnlMain.pnlLiveView.frameLiveView.btnZoom3"));
    designer->btnSearchClear->click();
    EXPECT_TRUE(designer->edtSearch->text().isEmpty());
    designer->close();
}

TEST_F(StateDesignerTest, MirrorsTheActiveStatesAndCopiesThemToTheClipboard)
{
    TfrmStateDesigner *designer = Open();
    // The manager is shared, so states that are already active are dropped before the exact list
    // is compared.
    Manager().Clear();
    Manager().AddState(gsCamBusy);
    Manager().AddState(gsCanon);
    Manager().AddState(4); // a number without a name
    // The unresolved name carries the XXXXXX mark and stands ahead of the gs names here; the
    // clipboard text below has it last and without the mark.
    EXPECT_EQ(Items(designer->lbCurrentState),
              (QStringList{QStringLiteral("XXXXXX********Unresolved: 4"), QStringLiteral("gsCamBusy"),
                           QStringLiteral("gsCanon")}));
    designer->C1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("gsCamBusy,gsCanon,********Unresolved: 4"));

    designer->close();
    // The window must be destroyed before the global pointer can be expected to be null. The
    // AddState that follows then runs with no designer left to update.
    vtest::ToolWindowHost::FreeClosedWindows();
    EXPECT_EQ(frmStateDesigner(), nullptr);
    Manager().AddState(gsConnected); // nothing mirrors into a closed designer
    EXPECT_TRUE(Manager().InState(gsConnected));
}

TEST_F(StateDesignerTest, BuildWritesTheRuleTableAndTimesItself)
{
    // The counters are created and enabled before the click so that the build can record its time;
    // the sink found afterwards shows that it did.
    brxTPerformance *counters = brxTPerformance::CreateGlobal();
    counters->SetEnabled(true);
    TfrmStateDesigner *designer = Open();
    designer->btnBuildPas->click();
    QFile built(designer->BuildPath());
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    EXPECT_EQ(built.readAll(), brxTStateManagerBuilder::Source(Manager().Storage()).toUtf8());
    ASSERT_EQ(FDialogs->Asked().size(), 1u);
    // std::get throws if the recorded request is of another type, so a different kind of dialog
    // fails the test as well.
    const auto &message = std::get<brxTMessageRequest>(FDialogs->Asked()[0].FRequest);
    EXPECT_EQ(message.Caption(), QStringLiteral("State Designer"));
    EXPECT_TRUE(message.Lines().contains(designer->BuildPath()));
    ASSERT_NE(counters->Sink(QStringLiteral("StateDesigner.Build"), QStringLiteral("Build")), nullptr);

    TfrmStateDesigner *failing = designer;
    failing->close();
    vtest::ToolWindowHost::FreeClosedWindows();
    // The target folder does not exist, so the build cannot write its file. The record of dialogs
    // keeps growing, which makes the failure message the second entry, index 1.
    failing = ShowStateDesigner(FHost.Host(), FFolder.File(QStringLiteral("no/such/folder/Rules.cpp")));
    failing->btnBuildPas->click();
    ASSERT_EQ(FDialogs->Asked().size(), 2u);
    EXPECT_TRUE(std::get<brxTMessageRequest>(FDialogs->Asked()[1].FRequest)
                    .Lines()
                    .contains(QStringLiteral("Unable to write the rule table.")));
    failing->close();
    vtest::ToolWindowHost::FreeClosedWindows();
    // The counters are global and would otherwise stay enabled for later tests in the same
    // program.
    brxTPerformance::DestroyGlobal();
}

TEST_F(StateDesignerTest, ClosingKeepsPlacementAndTheRecentControl)
{
    // A QPointer turns null by itself when the window is destroyed, which lets the test see that
    // closing freed it.
    QPointer<TfrmStateDesigner> designer = Open();
    EXPECT_EQ(designer->geometry(), QRect(100, 100, 500, 600)) << "the defaults";
    Select(*designer, Camera);
    // All four numbers differ from the defaults, so a window that merely opened with the defaults
    // could not pass the check after reopening.
    designer->setGeometry(120, 130, 520, 610);
    designer->close();
    vtest::ToolWindowHost::FreeClosedWindows();
    EXPECT_TRUE(designer.isNull());
    EXPECT_EQ(FHost.StoredString(QStringLiteral("frmStateDesignerRecentItem")), Camera);
    EXPECT_EQ(FHost.StoredInteger(QStringLiteral("frmStateDesignerLeft")), 120);
    EXPECT_EQ(FHost.StoredInteger(QStringLiteral("frmStateDesignerHeight")), 610);

    designer = Open();
    EXPECT_EQ(designer->SelectedControl(), Camera);
    EXPECT_EQ(designer->geometry(), QRect(120, 130, 520, 610));
    designer->close();
}

} // namespace
