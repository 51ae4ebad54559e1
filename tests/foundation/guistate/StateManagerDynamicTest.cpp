/*
 * Checks the rule table and its effect on real Qt controls. One test inspects the table's rows by
 * themselves; the others enter a set of states on a manager attached to the fake main window,
 * refresh, and read the enabled and visible properties back. Some compare single controls with
 * fixed expectations, others walk the whole table and derive what to expect from each row's own
 * lists. The last two cover which objects a row may reach: a destroyed window's rows are skipped,
 * and a tool window's controls are not touched.
 */
#include "FakeMainWindow.h"
#include "FakeRefreshClock.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/StateManagerDynamic.h"
#include "foundation/guistate/brxGuiControlProps.h"
#include "foundation/guistate/brxGuiStates.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Counts rows per window and looks for duplicates. Adding or removing a table row means updating
// the totals here, where 149 and 15 must add up to 164.
TEST(GuiRuleTable, HoldsEveryControlOnce)
{
    const auto &rules = GuiRules();
    EXPECT_EQ(rules.size(), 164u);
    QSet<QString> seen;
    int main = 0;
    int liveView = 0;
    for (const brxTGuiRule &rule : rules) {
        // The window is part of the key, so the same control name may occur once in each window.
        const QString key = rule.FWindow + QLatin1Char('.') + rule.FControl;
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen.insert(key);
        (rule.FWindow == QLatin1String("frmMain") ? main : liveView)++;
        // Ties the flag to the naming convention in both directions: a row is a tab page exactly
        // when its name starts with "ts". Other tests rely on this when they choose how to read
        // visibility from the name alone.
        EXPECT_EQ(rule.FTabVisible, rule.FControl.startsWith(QLatin1String("ts")));
    }
    EXPECT_EQ(main, 149);
    EXPECT_EQ(liveView, 15);
}

// The fake main window driven through states; each case names the active states and
// the expected Enabled and Visible of a control whose row uses one of the recurring lists.
class GuiRuleTableTest : public ::testing::Test
{
protected:
    // FWindow is declared before FManager, so it is built first and destroyed last; the manager
    // never outlives the widgets and the environment it was given.
    GuiRuleTableTest() : FManager(std::make_unique<FakeRefreshClock>()) { FWindow.Attach(FManager); }

    // Clears first, so the active states are exactly AStates and nothing carries over from the
    // previous case.
    void Enter(std::initializer_list<int> AStates)
    {
        FManager.Clear();
        for (int state : AStates)
            FManager.AddState(state);
        FManager.Refresh();
    }

    QObject *Find(const QString &AName) const
    {
        // The prefix is 14 characters long, dot included, so "frameLiveView.btnShoot" is looked up
        // as "btnShoot" in the frame.
        if (AName.startsWith(QLatin1String("frameLiveView.")))
            return FWindow.LiveViewControl(AName.mid(14));
        return FWindow.Control(AName);
    }

    QObject *Control(const brxTGuiRule &ARule) const
    {
        return ARule.FWindow == QLatin1String("frmMain") ? FWindow.Control(ARule.FControl)
                                                         : FWindow.LiveViewControl(ARule.FControl);
    }

    // A tab page is hidden through its tab, not as a widget: a page that is merely not the current
    // one would otherwise count as hidden.
    bool Shown(const brxTGuiRule &ARule) const
    {
        return ARule.FTabVisible ? ControlTabVisible(Control(ARule)) : ControlVisible(Control(ARule));
    }

    FakeMainWindow FWindow;
    BRXTGuiStateManager FManager;
};

// FStates only refers to its values; they live as long as the array that is brace-initialised with
// them, so a case should not be built from a temporary list and kept.
struct RuleCase
{
    const char *FWhat;
    std::initializer_list<int> FStates;
    const char *FControl;
    bool FEnabled;
    bool FVisible;
};

// The letter at the start of each description names the list being exercised, and a plus sign
// marks a row that adds states of its own to that list. Cases come in matching and non-matching
// variants, so a list that matches too much shows up as well as one that matches too little.
TEST_F(GuiRuleTableTest, RecurringListsDisableAndHideByTheActiveStates)
{
    const RuleCase cases[] = {
        // T
        {"T: connecting", {gsConnecting, gsWorkflowNone}, "mnuWorkflowPulse", false, true},
        {"T: connected", {gsConnected, gsWorkflowNone}, "mnuWorkflowPulse", true, true},
        {"T: disconnected is not in T", {gsDisconnected}, "btnTLCancel", true, true},
        {"T+: own extra", {gsConnected, gsWorkflowTLCaptureInActive}, "btnTLCancel", false, true},
        // D
        {"D: disconnected", {gsDisconnected}, "btnFSCancel", false, true},
        {"D: busy is not in D", {gsConnected, gsCamBusy, gsInLiveView}, "btnFSCancel", true, true},
        {"D+: not in live view", {gsConnected, gsNotInLiveView}, "btnFSPreview", false, true},
        // A focus stack switches live view off between slices on some bodies: its Cancel
        // stays within reach all the same.
        {"D: stack cancel out of live view",
         {gsConnected, gsNotInLiveView, gsInProcessStackingCapture},
         "btnFSCancel",
         true,
         true},
        // B
        {"B: busy", {gsConnected, gsCamBusy}, "btnClear", false, true},
        {"B: disconnected is not in B", {gsDisconnected}, "btnClear", true, true},
        {"B: live-view button",
         {gsConnected, gsInLiveView, gsCamBusy},
         "frameLiveView.btnShoot",
         false,
         true},
        {"B: live-view button free", {gsConnected, gsInLiveView}, "frameLiveView.btnShoot", true, true},
        // DB
        {"DB: disconnected", {gsDisconnected}, "cbISO", false, true},
        {"DB: busy", {gsConnected, gsCamBusy}, "cbISO", false, true},
        {"DB: ready", {gsConnected}, "cbISO", true, true},
        {"DB+: bulb mode", {gsConnected, gsInBulbMode}, "btnShootNoAF", false, true},
        {"DB: exposure meter hidden with Canon", {gsConnected, gsCanon}, "RXTsExposureMeter", true, false},
        {"DB: exposure meter with Nikon", {gsConnected, gsNikon}, "RXTsExposureMeter", true, true},
        // W
        {"W: own workflow shows the tab", {gsWorkflowHDR}, "tsHDR", true, true},
        {"W: another workflow hides it", {gsWorkflowBurst}, "tsHDR", true, false},
        {"W: starting up hides it", {gsStartingUp, gsWorkflowHDR}, "tsHDR", false, false},
        {"W: no workflow name hides nothing", {gsConnected}, "tsBurst", true, true},
        // R
        {"R: own trigger shows the tab", {gsTriggerWeb}, "tsWeb", true, true},
        {"R: another trigger hides it", {gsTriggerTCPIP}, "tsWeb", true, false},
        {"R: none hides every trigger tab", {gsTriggerNone}, "tsMotion", true, false},
        // single-state and body rows
        {"Nikon hides depth-of-field preview",
         {gsNikon, gsNotInLiveView},
         "frameLiveView.btnDOFPreview",
         false,
         false},
        {"Canon hides zoom 3", {gsCanon, gsInLiveView}, "frameLiveView.btnZoom3", true, false},
        {"body state hides XGA", {gsNikonD850}, "mnuViewLVImageSizeXGA", true, true},
        {"old body hides XGA (a hidden action reads disabled)",
         {gsNikonD90},
         "mnuViewLVImageSizeXGA",
         false,
         false},
        {"empty lists never match", {gsStartingUp, gsCamBusy}, "pbTL", true, true},
        {"names compare without case", {gsCamBusy}, "mnuToolsPreferences", false, true},
    };
    for (const RuleCase &c : cases) {
        Enter(c.FStates);
        QObject *control = Find(QLatin1String(c.FControl));
        // Stops the whole test, because the checks below would be handed a null control.
        ASSERT_NE(control, nullptr) << c.FControl;
        const bool tab = QString::fromLatin1(c.FControl).startsWith(QLatin1String("ts"));
        EXPECT_EQ(ControlEnabled(control), c.FEnabled) << c.FWhat;
        EXPECT_EQ(tab ? ControlTabVisible(control) : ControlVisible(control), c.FVisible) << c.FWhat;
    }
}

// Workflow tabs are recognised by gsWorkflowNone in their hidden-by list, so a new workflow tab is
// covered without changing this test.
TEST_F(GuiRuleTableTest, OnlyTheSelectedWorkflowTabIsVisible)
{
    Enter({gsWorkflowHDR, gsConnected});
    int shown = 0;
    for (const brxTGuiRule &rule : GuiRules()) {
        // ControlTabVisible is reached only for tab rows, as the conditions before it
        // short-circuit.
        if (rule.FTabVisible && rule.FHiddenBy.contains(QStringLiteral("gsWorkflowNone")) &&
            ControlTabVisible(Find(rule.FControl))) {
            EXPECT_EQ(rule.FControl, QStringLiteral("tsHDR"));
            ++shown;
        }
    }
    // Guards against the loop passing because no tab was visible at all.
    EXPECT_EQ(shown, 1);

    // Both a workflow and a trigger are selected here, so gsStartingUp must win over the selection
    // that would normally show tsHDR and tsWeb.
    Enter({gsStartingUp, gsWorkflowHDR, gsTriggerWeb});
    for (const brxTGuiRule &rule : GuiRules()) {
        if (rule.FHiddenBy.contains(QStringLiteral("gsWorkflowNone")) ||
            rule.FHiddenBy.contains(QStringLiteral("gsTriggerNone"))) {
            EXPECT_FALSE(ControlTabVisible(Find(rule.FControl))) << rule.FControl.toStdString();
        }
    }
}

// Takes a snapshot of what is hidden while idle, then adds only gsCamBusy. Any difference in
// visibility afterwards must come from the busy state.
TEST_F(GuiRuleTableTest, BusyDisablesEveryRowThatNamesItAndHidesNothing)
{
    const std::initializer_list<int> idle = {gsConnected,   gsInLiveView, gsWorkflowNone,
                                             gsTriggerNone, gsHasMovie,   gsLVModeGDI};
    Enter(idle);
    QSet<QString> hiddenWhenIdle;
    // Window and control name are joined in the key, as two windows may use the same control name.
    for (const brxTGuiRule &rule : GuiRules()) {
        if (!Shown(rule))
            hiddenWhenIdle.insert(rule.FWindow + rule.FControl);
    }
    Enter(idle);
    FManager.AddState(gsCamBusy);
    FManager.Refresh();
    for (const brxTGuiRule &rule : GuiRules()) {
        // Checked in one direction only: a row that does not name gsCamBusy may still be disabled
        // by one of the idle states.
        if (rule.FDisabledBy.contains(QStringLiteral("gsCamBusy"))) {
            EXPECT_FALSE(ControlEnabled(Control(rule))) << rule.FControl.toStdString();
        }
        EXPECT_EQ(Shown(rule), !hiddenWhenIdle.contains(rule.FWindow + rule.FControl))
            << rule.FControl.toStdString();
    }
}

TEST_F(GuiRuleTableTest, RowsOfAMissingWindowAreSkipped)
{
    // The frame was already registered by the fixture, so this covers a window that disappears
    // after registration. The refresh in Enter must still reach the main window's rows, which
    // btnClear shows.
    FWindow.DestroyLiveViewFrame();
    Enter({gsCamBusy, gsConnected});
    EXPECT_FALSE(ControlEnabled(FWindow.Control(QStringLiteral("btnClear"))));
    EXPECT_FALSE(FManager.Registry().HasWindow(QStringLiteral("frameLiveView")));
}

TEST_F(GuiRuleTableTest, ControlsOfAToolWindowAreNotTheMainWindows)
{
    // A tool window parented to the main window, created before the main window's own
    // control of the same name, which sits deeper in a panel.
    QWidget *main = FWindow.MainWindow();
    // Qt::Tool makes it a window of its own, yet it remains a child object of the main window, so
    // a plain findChild on the main window would also search inside it.
    auto *tool = new QWidget(main, Qt::Tool); // owned by the main window
    tool->setObjectName(QStringLiteral("frmPreferences"));
    auto *foreign = new QWidget(tool); // owned by the tool window
    foreign->setObjectName(QStringLiteral("btnConnect"));
    // Fetched before the move below: as a direct child it is found ahead of the tool window's
    // nested button, whereas afterwards both sit equally deep and the tool window comes first.
    QObject *own = FWindow.Control(QStringLiteral("btnConnect"));
    auto *panel = new QWidget(main); // owned by the main window
    qobject_cast<QWidget *>(own)->setParent(panel);

    // A new manager is attached to the rearranged tree, so its lookups start from the final
    // parents.
    BRXTGuiStateManager manager(std::make_unique<FakeRefreshClock>());
    FWindow.Attach(manager);
    manager.AddState(gsConnected);
    manager.Refresh();
    EXPECT_FALSE(ControlEnabled(own)) << "the main window's own button follows the rules";
    EXPECT_TRUE(ControlEnabled(foreign)) << "the tool window's button is left alone";
}

} // namespace
