/*
 * Exercises the tool window base class through a small subclass, covering translation, GUI state
 * rules, stored placement, magnetic docking and modal runs. The translation and GUI state fixtures
 * create a global service before a window is built and destroy it in TearDown, because the window
 * finds that service through the global. A window from brxCreateForm is finished when the call
 * returns, while one built with make_unique is finished when it is first shown, and several tests
 * rest on that difference.
 */
#include "foundation/forms/brxTForm.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTMoveEndWatcher.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsLabel.h"
#include "platform/registry/brxTRegistry.h"
#include "tests/foundation/guistate/FakeRefreshClock.h"
#include "tests/foundation/translation/TranslationTestDatabase.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// A tool window with texts the translation store knows and a live-view frame whose
// buttons the state rules act on; the frame registers itself as the real one does.
class TfrmTestTool : public brxTForm
{
public:
    // The name is a parameter because it has two uses beyond lookup: it is the first part of the
    // full names of the controls and the prefix of the stored placement values, as in
    // "frmImageBrowserWidth".
    explicit TfrmTestTool(const QString &AName = QStringLiteral("frmTestTool")) : brxTForm(nullptr)
    {
        setObjectName(AName);
        setWindowTitle(QStringLiteral("Options"));
        btnClose = new TsButton(QStringLiteral("Close"), this);
        btnClose->setObjectName(QStringLiteral("btnClose"));
        lblSize = new TsLabel(QStringLiteral("Size"), this);
        lblSize->setObjectName(QStringLiteral("lblSize"));
        auto *frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("frameLiveView"));
        btnShoot = new TsButton(QStringLiteral("Shoot"), frame);
        btnShoot->setObjectName(QStringLiteral("btnShoot"));
        // Without a global manager the registration is skipped, which lets the translation,
        // placement and docking tests build the same window without any state rules.
        if (BRXTGuiStateManager *manager = BRXGuiStateManager())
            manager->Registry().RegisterWindow(QStringLiteral("frameLiveView"), frame);
    }

    TsButton *btnClose;
    TsLabel *lblSize;
    TsButton *btnShoot;
    // Where the window stood each time a move ended, before it snapped.
    QList<QPoint> FMoveEnds;

protected:
    // The position has to be recorded before the base method runs, since that call does the
    // snapping. In the other order the list would hold the docked position, and DropAt would wait
    // in vain for the one it dropped at.
    void WMExitSizeMove() override
    {
        FMoveEnds.append(pos());
        brxTForm::WMExitSizeMove();
    }
};

class ToolFormTranslationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The translation must exist before a test builds its window, as finishing the window is
        // what replaces the English texts.
        brxTDBTranslation *translation =
            brxTDBTranslation::CreateGlobal(QStringLiteral("German"), FDatabase.Info());
        ASSERT_TRUE(translation->IsConnected()) << translation->LastError().toStdString();
        translation->SetLanguage(QStringLiteral("German"));
    }
    // Runs before the fixture's members are destroyed, so the database is still there when the
    // translation that uses it goes away.
    void TearDown() override { brxTDBTranslation::DestroyGlobal(); }

    vtest::TranslationTestDatabase FDatabase;
};

TEST_F(ToolFormTranslationTest, AWindowIsTranslatedOnceItsControlsExist)
{
    // The factory finishes the window after the whole constructor has run. A base class
    // constructor could not translate these controls, because the subclass has not created them at
    // that point.
    const auto form = brxCreateForm<TfrmTestTool>();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Optionen"));
    EXPECT_EQ(form->btnClose->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(form->lblSize->text(), QStringLiteral("Größe"));
    // Finishing twice does not translate twice (a translated text is no English text).
    form->FinishCreate();
    EXPECT_EQ(form->btnClose->text(), QStringLiteral("Schließen"));
}

TEST_F(ToolFormTranslationTest, AWindowBuiltWithoutTheFactoryIsFinishedWhenFirstShown)
{
    // Here only the constructor runs, so the texts stay English and IsFinished is false until
    // show() does what the factory would have done.
    const auto form = std::make_unique<TfrmTestTool>();
    EXPECT_EQ(form->btnClose->text(), QStringLiteral("Close"));
    EXPECT_FALSE(form->IsFinished());
    form->show();
    EXPECT_TRUE(form->IsFinished());
    EXPECT_EQ(form->btnClose->text(), QStringLiteral("Schließen"));
}

class ToolFormGuiStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto clock = std::make_unique<FakeRefreshClock>();
        // The raw pointer is taken before the move empties the unique_ptr. The manager owns the
        // clock from then on, so FClock is valid until DestroyGlobal.
        FClock = clock.get();
        FManager = BRXTGuiStateManager::CreateGlobal(std::move(clock));
        // Long after the last refresh, so the next one runs at once.
        FClock->Advance(1000);
    }
    void TearDown() override { BRXTGuiStateManager::DestroyGlobal(); }

    FakeRefreshClock *FClock = nullptr;
    BRXTGuiStateManager *FManager = nullptr;
};

TEST_F(ToolFormGuiStateTest, ANewWindowsControlsFollowTheRulesAtOnceAndLeaveWithTheWindow)
{
    const QString shoot = QStringLiteral("frmTestTool.frameLiveView.btnShoot");
    // AddState does not refresh by itself. The state is picked up by the refresh that finishing
    // the new window triggers, so it has to be active before the window is created.
    FManager->AddState(gsNotInLiveView);
    auto form = brxCreateForm<TfrmTestTool>();
    EXPECT_FALSE(form->btnShoot->isEnabled());
    EXPECT_GE(FManager->Controls().IndexOf(shoot), 0);
    EXPECT_GE(FManager->Controls().IndexOf(QStringLiteral("frmTestTool.lblSize")), 0);

    // The fake clock has not moved since the refresh at creation, so this one is left to the
    // timer. Advancing by 200 ms takes it past the 100 ms interval and the button is enabled.
    FManager->RemoveAddRefreshState(gsNotInLiveView, gsInLiveView);
    FClock->Advance(200);
    EXPECT_TRUE(form->btnShoot->isEnabled());

    // The manager's list holds pointers to the controls, so a window must take its entries out
    // when it is destroyed. Both a nested button and a direct child label are checked.
    form.reset();
    EXPECT_EQ(FManager->Controls().IndexOf(shoot), -1);
    EXPECT_EQ(FManager->Controls().IndexOf(QStringLiteral("frmTestTool.lblSize")), -1);
}

TEST_F(ToolFormGuiStateTest, WithoutFinishingTheRulesWaitForTheFirstShowing)
{
    FManager->AddState(gsNotInLiveView);
    const auto form = std::make_unique<TfrmTestTool>();
    EXPECT_TRUE(form->btnShoot->isEnabled());
    // Puts the showing well outside the refresh interval, so the rules are applied within show()
    // and not on a later tick.
    FClock->Advance(1000);
    form->show();
    EXPECT_FALSE(form->btnShoot->isEnabled());
}

class ToolFormPlacementTest : public ::testing::Test
{
protected:
    // A window keeping all five values (defaults 10, 10, 1000, 700, not maximised).
    std::unique_ptr<TfrmTestTool> NewBrowser() const
    {
        auto form = brxCreateForm<TfrmTestTool>(QStringLiteral("frmImageBrowser"));
        // The settings go to a file in the temporary folder, which all windows of one test share
        // and which keeps real settings untouched. Both keys are set after creation, so each test
        // calls LoadPlacement or SavePlacement itself afterwards.
        form->FAppRootKey = FFolder.File(QStringLiteral("registry.ini"));
        form->FAppKey = QStringLiteral("\\Software\\VantorixNikon 1.0.0.1");
        return form;
    }

    vtest::TempFolder FFolder;
};

TEST_F(ToolFormPlacementTest, AWindowWithoutStoredValuesTakesTheDefaults)
{
    const auto form = NewBrowser();
    form->LoadPlacement();
    EXPECT_EQ(form->geometry(), QRect(10, 10, 1000, 700));
    EXPECT_FALSE(form->windowState() & Qt::WindowMaximized);
}

// Saved by one window, restored by the next; a position on no monitor comes back at (50, 50).
TEST_F(ToolFormPlacementTest, PlacementRoundTripsThroughTheSettingsKey)
{
    // One coordinate off the monitors resets both: (20000, 70) comes back as (50, 50) although 70
    // alone would be fine. Width and height are kept in either case, as 500 by 400 shows.
    const struct
    {
        QRect FSaved;
        QRect FRestored;
    } cases[] = {
        {{60, 70, 500, 400}, {60, 70, 500, 400}},
        {{20000, 70, 500, 400}, {50, 50, 500, 400}},
        {{60, -5000, 320, 240}, {50, 50, 320, 240}},
    };
    for (const auto &c : cases) {
        {
            // The inner scope destroys the saving window before the next one is created, so the
            // restored geometry can come from nowhere but the settings file.
            const auto form = NewBrowser();
            form->setGeometry(c.FSaved);
            form->SavePlacement();
        }
        const auto form = NewBrowser();
        form->LoadPlacement();
        EXPECT_EQ(form->geometry(), c.FRestored);
    }
}

TEST_F(ToolFormPlacementTest, AMaximisedWindowKeepsTheSizeItReturnsTo)
{
    {
        const auto form = NewBrowser();
        // The normal size is set before maximising, because 300 is the width that must be stored,
        // not the width of the maximised window.
        form->setGeometry(60, 70, 300, 200);
        form->show();
        form->showMaximized();
        // The window system may maximise with a delay. Saving before the state has arrived would
        // store an ordinary window.
        ASSERT_TRUE(vtest::WaitFor([&] { return form->isMaximized(); }));
        form->SavePlacement();
    }
    brxTRegistry registry(FFolder.File(QStringLiteral("registry.ini")));
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\VantorixNikon 1.0.0.1"), false));
    EXPECT_TRUE(registry.ReadBool(QStringLiteral("frmImageBrowserMaximized"), false));
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("frmImageBrowserWidth"), 0), 300);

    const auto form = NewBrowser();
    // Loading comes before showing, and the restored maximised state is then waited for once the
    // window is on screen.
    form->LoadPlacement();
    form->show();
    EXPECT_TRUE(vtest::WaitFor([&] { return form->isMaximized(); }));
}

class ToolFormDockingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FHost.setGeometry(100, 100, 400, 300);
        // The host is shown before any edge is read, because frameGeometry() does not include the
        // window frame until the window has been shown.
        FHost.show();
        FTool = brxCreateForm<TfrmTestTool>();
        FTool->FMagneticHostForm = &FHost;
        FTool->FMagneticMargin = 20;
        // With no quiet time the end of a move is reported without a pause, which keeps DropAt
        // short.
        FTool->MoveEndWatcher().SetQuietMs(0);
        FTool->setGeometry(700, 300, 200, 100);
        FTool->show();
    }

    // Moves the tool window as a drag would end (positions include the window frame)
    // and waits until the end of that move has been handled; returns where the window
    // stands then.
    QPoint DropAt(const QPoint &APosition)
    {
        FTool->move(APosition);
        // The list is searched for the position instead of comparing its last entry, since other
        // moves, such as the placement in SetUp, may be recorded as well.
        EXPECT_TRUE(vtest::WaitFor([&] { return FTool->FMoveEnds.contains(APosition); }));
        QCoreApplication::processEvents();
        // Old entries have to go, or a later drop at the same position would be taken as handled
        // before its own move has ended.
        FTool->FMoveEnds.clear();
        return FTool->pos();
    }

    // The host's frame edges, which the tool window's frame docks against.
    int HostRight() const { return FHost.frameGeometry().x() + FHost.frameGeometry().width(); }
    int HostTop() const { return FHost.frameGeometry().y(); }

    // Declared before FTool so that it is destroyed after it; the tool window holds a plain
    // pointer to its host.
    QWidget FHost;
    std::unique_ptr<TfrmTestTool> FTool;
};

TEST_F(ToolFormDockingTest, AMagneticWindowSnapsToTheHostWhenTheMoveEnds)
{
    FTool->FMagneticEnabled = true;
    // The margin of 20 is exclusive: a gap of 19 closes, a gap of 20 stays. The axes are treated
    // separately, so y = 200, far from the host's top, is left alone, while in the third drop gaps
    // of 10 and 5 close on both axes.
    EXPECT_EQ(DropAt(QPoint(HostRight() + 19, 200)), QPoint(HostRight(), 200));
    EXPECT_EQ(DropAt(QPoint(HostRight() + 20, 200)), QPoint(HostRight() + 20, 200));
    EXPECT_EQ(DropAt(QPoint(HostRight() + 10, HostTop() + 5)), QPoint(HostRight(), HostTop()));
}

TEST_F(ToolFormDockingTest, AWindowWithoutMagneticDockingStaysWhereItWasDropped)
{
    FTool->FMagneticEnabled = false;
    // With a frameless host the right edge is 100 + 400 = 500, so 519 leaves a gap of 19, which
    // would snap if docking were enabled.
    EXPECT_EQ(DropAt(QPoint(519, 300)), QPoint(519, 300));
}

TEST(ToolFormModalTest, ShowModalReturnsTheResultTheWindowWasClosedWith)
{
    vtest::DialogServiceScope<vtest::AnsweringDialogService> service;
    const auto form = brxCreateForm<TfrmTestTool>();
    // The answer has to be queued before ShowModal, which does not return until the window is
    // closed. The cast is valid because the widget passed in is the form being run.
    service->AnswerModal(
        [](QWidget &AWindow) { static_cast<brxTForm &>(AWindow).SetModalResult(brxTForm::mrOk); });
    EXPECT_EQ(form->ShowModal(), brxTForm::mrOk);
    EXPECT_FALSE(form->isVisible());

    // Closed without a result counts as cancelled.
    service->AnswerModal([](QWidget &AWindow) { AWindow.close(); });
    EXPECT_EQ(form->ShowModal(), brxTForm::mrCancel);
    // The assertion guards the at(0) below. For a modal run FRequest holds the window's object
    // name as a QString, and std::get would throw if it held another type.
    ASSERT_EQ(service->Asked().size(), 2u);
    EXPECT_EQ(std::get<QString>(service->Asked().at(0).FRequest), QStringLiteral("frmTestTool"));
}

TEST(ToolFormModalTest, AWindowThatFreesItselfOnClosingIsFreedAfterItsModalRun)
{
    vtest::DialogServiceScope<vtest::AnsweringDialogService> service;
    // Ownership is released because WA_DeleteOnClose deletes the window; a unique_ptr would delete
    // it a second time. The QPointer turns null when the object is gone.
    QPointer<TfrmTestTool> form = brxCreateForm<TfrmTestTool>().release();
    form->setAttribute(Qt::WA_DeleteOnClose);
    service->AnswerModal(
        [](QWidget &AWindow) { static_cast<brxTForm &>(AWindow).SetModalResult(brxTForm::mrOk); });
    EXPECT_EQ(form->ShowModal(), brxTForm::mrOk);
    // The deletion may need the event loop to run, so it is waited for and not expected the moment
    // ShowModal returns.
    EXPECT_TRUE(vtest::WaitFor([&] { return form.isNull(); }));
}

} // namespace
