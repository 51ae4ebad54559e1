#include "foundation/forms/brxTMainForm.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTForm.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "tests/foundation/guistate/FakeRefreshClock.h"
#include "tests/support/WaitFor.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// The main window as its subclass builds it: "frmMain" with the connect button, whose
// rule disables it while the program starts up.
class TfrmTestMain : public brxTMainForm
{
public:
    explicit TfrmTestMain(std::unique_ptr<FakeRefreshClock> AClock) : brxTMainForm(nullptr, std::move(AClock))
    {
        setObjectName(QStringLiteral("frmMain"));
        FStartingUpWhileBuilt = BRXGuiStateManager() && BRXGuiStateManager()->InState(gsStartingUp);
        btnConnect = new QPushButton(QStringLiteral("Connect"), this);
        btnConnect->setObjectName(QStringLiteral("btnConnect"));
        setCentralWidget(btnConnect);
    }

    QPushButton *btnConnect;
    bool FStartingUpWhileBuilt = false;
};

class MainFormTest : public ::testing::Test
{
protected:
    std::unique_ptr<TfrmTestMain> NewMain()
    {
        auto clock = std::make_unique<FakeRefreshClock>();
        FClock = clock.get();
        return brxCreateForm<TfrmTestMain>(std::move(clock));
    }

    FakeRefreshClock *FClock = nullptr;
};

TEST_F(MainFormTest, TheStateManagerLivesWithTheWindowAndStartsUpWithIt)
{
    ASSERT_EQ(BRXGuiStateManager(), nullptr);
    auto form = NewMain();
    BRXTGuiStateManager *manager = BRXGuiStateManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(form->FStartingUpWhileBuilt);
    EXPECT_TRUE(manager->InState(gsStartingUp));
    EXPECT_EQ(manager->Registry().Window(QStringLiteral("frmMain")), form.get());
    EXPECT_GE(manager->Controls().IndexOf(QStringLiteral("frmMain.btnConnect")), 0);

    // The refresh right after creation is merged into the manager's timer.
    FClock->Advance(BRXTGuiStateManager::RefreshIntervalMs);
    EXPECT_FALSE(form->btnConnect->isEnabled());
    manager->RemoveAddRefreshState(gsStartingUp, gsDisconnected);
    FClock->Advance(BRXTGuiStateManager::RefreshIntervalMs);
    EXPECT_TRUE(form->btnConnect->isEnabled());

    form.reset();
    EXPECT_EQ(BRXGuiStateManager(), nullptr);
}

TEST_F(MainFormTest, ToolWindowsTakeTheMainWindowsKeyAndDockToIt)
{
    const auto form = NewMain();
    form->FAppRootKey = QStringLiteral("/tmp/registry.ini");
    form->FAppKey = QStringLiteral("\\Software\\VantorixCanon 1.0.0.1");
    brxTForm tool;
    form->ConfigureToolWindow(tool, 10);
    EXPECT_EQ(tool.FAppRootKey, form->FAppRootKey);
    EXPECT_EQ(tool.FAppKey, form->FAppKey);
    EXPECT_TRUE(tool.FMagneticEnabled);
    EXPECT_EQ(tool.FMagneticMargin, 10);
    EXPECT_EQ(tool.FMagneticHostForm, form.get());
}

TEST_F(MainFormTest, AStoredPositionIsCheckedAgainstTheMonitorsWithoutTolerance)
{
    const auto form = NewMain();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        QPoint FStored;
        QPoint FExpected;
    } cases[] = {
        {area.topLeft(), area.topLeft()},
        {area.topLeft() - QPoint(1, 0), QPoint(50, 50)},
        {area.topLeft() - QPoint(0, 1), QPoint(50, 50)},
        {area.bottomRight(), area.bottomRight()},
        {area.bottomRight() + QPoint(0, 1), QPoint(50, 50)},
    };
    for (const auto &c : cases) {
        int left = c.FStored.x();
        int top = c.FStored.y();
        form->ValidateFormPosition(left, top);
        EXPECT_EQ(QPoint(left, top), c.FExpected) << c.FStored.x() << ", " << c.FStored.y();
    }
}

TEST_F(MainFormTest, brxMaximizeMaximisesTheWindow)
{
    const auto form = NewMain();
    form->brxMaximize();
    form->show();
    EXPECT_TRUE(vtest::WaitFor([&] { return form->isMaximized(); }));
}

} // namespace
