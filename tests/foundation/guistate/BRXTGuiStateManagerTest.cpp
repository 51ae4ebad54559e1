/*
 * Tests the state manager: the list of active states, the callback that mirrors it, and the timing
 * of the refreshes that apply the rules to controls. Time comes from a fake clock that tests
 * advance by hand, so each deferred refresh happens at a known moment. A change made soon after
 * the last refresh arms a timer, later changes join it, and one tick then applies them together.
 * Whether btnConnect is enabled tells if the rules have run.
 */
#include "FakeMainWindow.h"
#include "FakeRefreshClock.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiControlProps.h"
#include "foundation/guistate/brxGuiStates.h"

#include <gtest/gtest.h>

namespace {

// A manager on a fake clock, with the fake main window attached. btnConnect is disabled
// while starting up, so its Enabled flag shows whether the rules have been applied.
class GuiStateManagerTest : public ::testing::Test
{
protected:
    GuiStateManagerTest()
    {
        auto clock = std::make_unique<FakeRefreshClock>();
        // Taken before the move; the manager owns the clock and FClock merely steers it.
        FClock = clock.get();
        FManager = std::make_unique<BRXTGuiStateManager>(std::move(clock));
        FWindow.Attach(*FManager);
        // Counting the calls as well as keeping the last list lets a test tell a change that was
        // mirrored from a call that changed nothing.
        FManager->SetOnStateListChanged([this](const QStringList &AList) {
            ++FMirrors;
            FMirrored = AList;
        });
    }

    bool ConnectEnabled() const { return ControlEnabled(FWindow.Control(QStringLiteral("btnConnect"))); }

    // Declared before FManager so that the widgets are still alive when the manager is destroyed.
    FakeMainWindow FWindow;
    FakeRefreshClock *FClock = nullptr;
    std::unique_ptr<BRXTGuiStateManager> FManager;
    int FMirrors = 0;
    QStringList FMirrored;
};

TEST_F(GuiStateManagerTest, AddRemoveAndTestByName)
{
    FManager->AddState(gsStartingUp);
    FManager->AddState(gsCamBusy);
    FManager->AddState(gsStartingUp); // already active: no change, no mirror
    // States are listed in the order in which they were added, and the repeated gsStartingUp
    // neither appears twice nor moves.
    EXPECT_EQ(FManager->StateList(), (QStringList{"gsStartingUp", "gsCamBusy"}));
    EXPECT_EQ(FMirrors, 2);
    EXPECT_EQ(FMirrored, FManager->StateList());
    EXPECT_TRUE(FManager->InState(gsCamBusy));
    EXPECT_FALSE(FManager->InState(gsConnected));

    FManager->RemoveState(gsConnected); // not active: no change, no mirror
    EXPECT_EQ(FMirrors, 2);
    FManager->RemoveState(gsStartingUp);
    EXPECT_EQ(FManager->StateList(), QStringList{"gsCamBusy"});
    EXPECT_EQ(FMirrors, 3);

    FManager->RemoveAddState(gsCamBusy, gsConnected);
    EXPECT_EQ(FManager->StateList(), QStringList{"gsConnected"});
    // gsNone means no state on either side, so this call removes nothing and adds nothing.
    FManager->RemoveAddState(gsNone, gsNone);
    EXPECT_EQ(FManager->StateList(), QStringList{"gsConnected"});
    EXPECT_FALSE(FManager->RefreshPending()); // none of these refreshes
}

TEST_F(GuiStateManagerTest, UnknownNumbersBecomeUnresolvedNames)
{
    // A number without a name is stored under a generated text that contains it. Testing and
    // removing go through the same text, so InState(4) finds "********Unresolved: 4" while 5 does
    // not match.
    FManager->AddState(4);
    FManager->AddState(1000);
    EXPECT_EQ(FManager->StateList(), (QStringList{"********Unresolved: 4", "********Unresolved: 1000"}));
    EXPECT_TRUE(FManager->InState(4));
    EXPECT_FALSE(FManager->InState(5));
    FManager->RemoveState(4);
    EXPECT_EQ(FManager->StateList(), QStringList{"********Unresolved: 1000"});
    FManager->RemoveState(74); // removed by workflow resets, never added
    EXPECT_EQ(FManager->StateList().size(), 1);
}

TEST_F(GuiStateManagerTest, ClearEmptiesWithoutMirror)
{
    FManager->AddState(gsPro);
    const int mirrors = FMirrors;
    // The listener is not told, so its copy still shows gsPro until the next change is mirrored.
    FManager->Clear();
    EXPECT_TRUE(FManager->StateList().isEmpty());
    EXPECT_EQ(FMirrors, mirrors);
}

TEST_F(GuiStateManagerTest, AFailingMirrorKeepsTheChange)
{
    // The exception must not escape from AddState, and the state has to remain active even though
    // its listener failed.
    FManager->SetOnStateListChanged([](const QStringList &) { throw std::runtime_error("designer gone"); });
    EXPECT_NO_THROW(FManager->AddState(gsPro));
    EXPECT_TRUE(FManager->InState(gsPro));
}

TEST_F(GuiStateManagerTest, ChangesSoonAfterARefreshAreCoalesced)
{
    FClock->Advance(500); // the last refresh (creation) lies 500 ms back
    // The last refresh is 500 ms old, so the rules are applied within this call and btnConnect is
    // disabled at once.
    FManager->RemoveAddRefreshState(gsNone, gsStartingUp);
    EXPECT_FALSE(ConnectEnabled()) << "the first change refreshes at once";
    EXPECT_FALSE(FManager->RefreshPending());

    FClock->Advance(30);
    // Only 30 ms have passed since that refresh, so the state changes now but the control follows
    // when the timer fires.
    FManager->RemoveAddRefreshState(gsStartingUp, gsNone);
    EXPECT_FALSE(ConnectEnabled()) << "the second change waits for the timer";
    EXPECT_TRUE(FManager->RefreshPending());

    FClock->Advance(60);
    FManager->RemoveAddRefreshState(gsNone, gsDisconnected); // a third within the burst
    EXPECT_EQ(FClock->FStarts, 1) << "an armed timer is not restarted";
    // The timer was armed at 530 ms and the third change came at 590 ms. This step reaches 630 ms,
    // 100 ms after arming, and a single tick covers both waiting changes.
    FClock->Advance(40);
    EXPECT_TRUE(ConnectEnabled()) << "the timer applied the rules";
    EXPECT_FALSE(FManager->RefreshPending()) << "and stopped itself";
    EXPECT_EQ(FClock->FTicks, 1);
}

TEST_F(GuiStateManagerTest, RefreshOnlyCallChangesNoStateAndCoalesces)
{
    FManager->AddState(gsStartingUp);
    // With gsNone twice the call is a plain request to refresh. Creation counts as a refresh, so
    // the request is deferred and the button stays enabled until the clock moves.
    FManager->RemoveAddRefreshState(gsNone, gsNone); // within 100 ms of creation
    EXPECT_EQ(FManager->StateList(), QStringList{"gsStartingUp"});
    EXPECT_TRUE(FManager->RefreshPending());
    EXPECT_TRUE(ConnectEnabled());
    FClock->Advance(100);
    EXPECT_FALSE(ConnectEnabled());
}

TEST_F(GuiStateManagerTest, ShuttingDownStopsTimedRefreshesButNotDirectOnes)
{
    FManager->RemoveAddRefreshState(gsNone, gsShuttingDown); // deferred: creation was just now
    ASSERT_TRUE(FManager->RefreshPending());
    FClock->Advance(100);
    EXPECT_FALSE(FManager->RefreshPending()) << "the timer is stopped, not left firing";
    FClock->Advance(1000);
    // The tick at 100 ms found gsShuttingDown and stopped the timer, so another 1000 ms add no
    // further tick.
    EXPECT_EQ(FClock->FTicks, 1);
    EXPECT_TRUE(ConnectEnabled()) << "no rule applied while shutting down";

    FClock->Advance(1000);
    // Enough time has passed for a refresh within the call, but gsShuttingDown is still active and
    // holds that path back too.
    FManager->RemoveAddRefreshState(gsNone, gsConnected); // long after: immediate path
    EXPECT_TRUE(FManager->InState(gsConnected));
    EXPECT_TRUE(ConnectEnabled()) << "state changed but still no rule applied";

    // Refresh() looks at neither the interval nor the shutdown state, so a caller that uses it
    // directly must want the rules applied in any case.
    FManager->Refresh();
    EXPECT_FALSE(ConnectEnabled()) << "a direct Refresh applies the rules";
}

TEST_F(GuiStateManagerTest, BodyDisplayNamesMapToBodyStates)
{
    struct Case
    {
        const char *FName;
        int FState;
    };
    // Names must match exactly. Another case, a doubled space or an added maker name, as in "Canon
    // 5D Mark IV", gives gsNone, and so does an empty name.
    const Case cases[] = {
        {"Nikon D850", 183},     {"5D Mark IV", 230},    {"Nikon 1V3", 150},           {"R3", 254},
        {"Nikon D780", 193},     {"nikon D850", gsNone}, // case counts
        {"Nikon  D850", gsNone}, {"", gsNone},           {"Canon 5D Mark IV", gsNone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FManager->ConvertBodyStringToBody(QString::fromUtf8(c.FName)), c.FState) << c.FName;
}

TEST(GuiStateManagerGlobal, CreateAndDestroyResetTheGlobal)
{
    // The global must be empty at the start, or the checks would see a manager that another test
    // left behind.
    ASSERT_EQ(BRXGuiStateManager(), nullptr);
    BRXTGuiStateManager *manager = BRXTGuiStateManager::CreateGlobal(std::make_unique<FakeRefreshClock>());
    EXPECT_EQ(BRXGuiStateManager(), manager);
    BRXGuiStateManager()->AddState(gsPro);
    EXPECT_TRUE(BRXGuiStateManager()->InState(gsPro));
    // Destroys the manager, so the local pointer must not be used after this call.
    BRXTGuiStateManager::DestroyGlobal();
    EXPECT_EQ(BRXGuiStateManager(), nullptr);
}

} // namespace
