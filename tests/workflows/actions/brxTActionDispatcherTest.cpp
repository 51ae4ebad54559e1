#include "workflows/actions/brxTActionDispatcher.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/settings/TSettings.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "tests/support/db/TestDatabase.h"
#include "tests/workflows/actions/ActionWindows.h"
#include "workflows/actions/brxActionCatalogue.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The states under which every workflow action of the table may run.
constexpr int WorkflowStates[] = {gsWorkflowStopMotionActive, gsWorkflowHDRActive, gsWorkflowBurstActive,
                                  gsWorkflowBatch,            gsWorkflowLongExposure, gsWorkflowHDR};

// gtest constructs a new fixture for each test, so windows and settings start fresh. The state
// manager is global and needs SetUp and TearDown for the same effect.
class ActionDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRXTGuiStateManager::CreateGlobal();
        for (int state : WorkflowStates)
            BRXGuiStateManager()->AddState(state);
        // A known speed, so that the pan offsets can be written out as numbers.
        FHost.FSettings->FLVKeyPanSpeed = 20;
    }
    void TearDown() override { BRXTGuiStateManager::DestroyGlobal(); }

    bool Run(int AId) { return FDispatcher.ExecuteActionId(AId); }
    // Returns a QObject because a name may belong to a widget or to a menu action; null when the
    // window has no such control.
    QObject *Main(const char *AName) { return TestActionHost::Control(FHost.FMain.get(), AName); }
    QObject *Frame(const char *AName) { return TestActionHost::Control(FHost.FFrame.get(), AName); }
    QCheckBox *SyncLV() { return qobject_cast<QCheckBox *>(Main("cbSMSyncLV")); }
    QAction *MenuItem(const char *AName) { return qobject_cast<QAction *>(Main(AName)); }
    // QWidget and QAction each have their own setEnabled with no common base for it, so the type
    // is tried first. AControl must be one of the two.
    void SetEnabled(QObject *AControl, bool AEnabled)
    {
        if (auto *widget = qobject_cast<QWidget *>(AControl))
            widget->setEnabled(AEnabled);
        else
            qobject_cast<QAction *>(AControl)->setEnabled(AEnabled);
    }

    // Must stay above the dispatcher, which is constructed from it and is destroyed first.
    TestActionHost FHost;
    brxTActionDispatcher FDispatcher{FHost};
};

// What each action calls on a window tree where everything it needs exists and is enabled
// (live view off, live view in front, no full-screen viewer). Empty: no handler, only a
// direct step.
const struct
{
    int FId;
    // An empty text marks a row without a handler. It is not null, so the tests can look at its
    // first character.
    const char *FCall;
} FullTreeCalls[] = {
    {1, "btnConnectClick"},
    {2, "btnDisconnectClick"},
    {3, "btnShootNoAFClick"},
    {10, "cbSMSyncLVClick"},
    {11, "mnuSMMarkBeginClick"},
    {12, "mnuSMMarkClearClick"},
    {13, "mnuSMMarkEndClick"},
    {14, "btnSMReplayClick"},
    {15, "cbSMSyncLVClick"},
    {16, "btnAFOnlyClick"},
    {17, "btnShootAFClick"},
    {18, "mnuToolsCalibrateWBClick"},
    {19, "actProfilesSaveExecute"},
    {20, "btnHDRCaptureClick"},
    {21, "btnHDRCancelClick"},
    {22, "btnBurstCaptureClick"},
    {23, "btnBatchActivateClick"},
    {24, "btnBatchClearClick"},
    {25, "btnBatchSourceClick"},
    {26, "btnTLCaptureClick"},
    {27, "btnTLCancelClick"},
    {28, "btnLECaptureClick"},
    {29, "btnLECaptureDarkClick"},
    {30, "btnLECancelDarkClick"},
    {31, "btnLECaptureLightClick"},
    {32, "btnLECancelLightClick"},
    {33, "btnFSPreviewClick"},
    {34, "btnFSCaptureClick"},
    {35, "btnFSCancelClick"},
    {36, "btnFSFocusFard10Click"},
    {37, "btnFSFocusFarX1Click"},
    {38, "btnFSStackShotZeroClick"},
    {39, "btnFSStackShotReturnClick"},
    {40, "btnFSStackShoStopClick"},
    {41, "btnLiveViewClick"},
    {42, "btnCloseLVClick"},
    {43, "btnLiveViewClick"},
    {44, "btnContrastAFClick"},
    {45, "btnLVFocusNearCoarseClick"},
    {46, "btnLVFocusNearFineClick"},
    {47, "btnLVFocusFarFineClick"},
    {48, "btnLVFocusFarCoarseClick"},
    {49, "btnShootClick"},
    {50, "btnZoom0Click"},
    {51, "btnZoom0Click"},
    {52, "btnZoom0Click"},
    {53, "btnZoom0Click"},
    {54, "Pan"},
    {55, "Pan"},
    {56, "Pan"},
    {57, "Pan"},
    {58, "btnHideAllClick"},
    {59, "btnDOFPreviewClick"},
    {60, ""},
    {61, "btnRecordClick"},
    {62, "btnRecordClick"},
    {63, "btnRecordClick"},
    {64, "btnBrowserClick"},
    {65, "mnuImageFullscreenClick"},
    {66, "SetMagnifierShow"},
    {67, "SetMagnifierPower"},
    {68, "SetMagnifierPower"},
    {69, "SetMagnifierPower"},
    {70, "SetMagnifierPower"},
    {71, "SetMagnifierPower"},
    {72, "mnuThumbsHighQualityClick"},
    {73, "mnuThumbsFlagClick"},
    {74, "mnuToolsMagnifierClick"},
    {75, "mnuExportClick"},
    {76, "btnFSFocusFarX10Click"},
    {77, "btnFSFocusNeard10Click"},
    {78, "btnFSFocusNearX1Click"},
    {79, "btnFSFocusNearX10Click"},
    {80, "btnLVHistogramClick"},
    {81, ""},
    {82, ""},
    {83, ""},
    {84, ""},
    {86, "mnuHDRPreviewViewerClick"},
    {87, ""},
};

TEST_F(ActionDispatcherTest, EveryActionRunsExactlyItsHandlerOnACompleteWindowTree)
{
    // Guards the table itself: an action left out of it would otherwise go untested without
    // notice.
    ASSERT_EQ(std::size(FullTreeCalls), 80u); // every action but 85
    for (const auto &c : FullTreeCalls) {
        SCOPED_TRACE(c.FId);
        // A new host for each row, because actions leave changes behind: 64 swaps which window is
        // in front and 10 inverts a check box, which could alter what a later row calls.
        TestActionHost host;
        host.FSettings->FLVKeyPanSpeed = 20;
        brxTActionDispatcher dispatcher(host);
        EXPECT_TRUE(dispatcher.ExecuteActionId(c.FId));
        const QStringList expected = *c.FCall ? QStringList{QString::fromLatin1(c.FCall)} : QStringList();
        // Comparing the whole list also fails on a second or unexpected call, not just on a
        // missing one.
        EXPECT_EQ(host.FCalls.FNames, expected);
    }
}

TEST_F(ActionDispatcherTest, NothingRunsWithoutWindows)
{
    // With these gone the host's getters return null. The call record belongs to the host itself,
    // so it can still be read at the end.
    FHost.FMain.reset();
    FHost.FFrame.reset();
    FHost.FBrowser.reset();
    FHost.FSettings.reset();
    // Runs past both ends of the table, so unknown ids are refused along with the real ones.
    for (int id = -5; id <= 95; ++id) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Run(id));
    }
    EXPECT_TRUE(FHost.FCalls.FNames.isEmpty());
}

// A refusal leaves every control, setting and field as it was.
struct TSnapshot
{
    bool FSyncLV;
    bool FLoop;
    bool FMonitor;
    // Holds the host's front-window number, which action 64 changes directly and not through a
    // handler.
    int FOnTop;
    int FTab;
    bool FMagnifier;
    // Defaulted, so a field added to the snapshot joins the comparison by itself.
    bool operator==(const TSnapshot &) const = default;
};

TEST_F(ActionDispatcherTest, RefusalsAreFalseAndChangeNothing)
{
    using H = TestActionHost;
    const auto main = [](H &AHost, const char *AName) { return H::Control(AHost.FMain.get(), AName); };
    const auto disable = [](QObject *AControl) {
        if (auto *widget = qobject_cast<QWidget *>(AControl))
            widget->setEnabled(false);
        else
            qobject_cast<QAction *>(AControl)->setEnabled(false);
    };
    // Acts on the global manager, so its effect outlasts the case's host and has to be undone
    // before the next case.
    const auto removeState = [](int AState) { BRXGuiStateManager()->RemoveState(AState); };
    const struct
    {
        const char *FWhat;
        int FId;
        // Spoils one precondition of an otherwise complete window tree. The last case spoils
        // nothing, as action 85 is refused even on a complete tree.
        std::function<void(H &)> FBreak;
    } cases[] = {
        {"disabled button", 3, [&](H &A) { disable(main(A, "btnShootNoAF")); }},
        {"button of a disabled window", 3, [](H &A) { A.FMain->setEnabled(false); }},
        {"disabled menu item", 12, [&](H &A) { disable(main(A, "mnuSMMarkClear")); }},
        {"disabled action", 19, [&](H &A) { disable(main(A, "actProfilesSave")); }},
        {"missing control", 1, [&](H &A) { delete main(A, "btnConnect"); }},
        {"missing state", 20, [&](H &) { removeState(gsWorkflowHDRActive); }},
        {"missing state of a flip", 10, [&](H &) { removeState(gsWorkflowStopMotionActive); }},
        {"missing state of a mark", 13, [&](H &) { removeState(gsWorkflowStopMotionActive); }},
        {"no GUI state manager", 21, [](H &) { BRXTGuiStateManager::DestroyGlobal(); }},
        {"no live-view frame", 49, [](H &A) { A.FFrame.reset(); }},
        {"no frame to toggle", 43, [](H &A) { A.FFrame.reset(); }},
        {"no frame to monitor", 60, [](H &A) { A.FFrame.reset(); }},
        {"disabled frame button", 50, [&](H &A) { disable(H::Control(A.FFrame.get(), "btnZoom0")); }},
        {"no browser", 72, [](H &A) { A.FBrowser.reset(); }},
        {"no browser to move", 81, [](H &A) { A.FBrowser.reset(); }},
        {"no browser to toggle", 64, [](H &A) { A.FBrowser.reset(); }},
        {"no browser for the magnifier", 66, [](H &A) { A.FBrowser.reset(); }},
        {"no browser for the UI magnifier", 74, [](H &A) { A.FBrowser.reset(); }},
        {"no image view", 67, [](H &A) { delete A.FBrowser->brxDBImage; }},
        {"no data set to flip", 10, [](H &A) { delete A.FMain->dsStopMotion; }},
        {"no check box to set", 15, [&](H &A) { delete main(A, "cbSMSyncLV"); }},
        {"no settings to pan by", 54, [](H &A) { A.FSettings.reset(); }},
        {"Ask tab hidden", 87, [&](H &A) { qobject_cast<QAction *>(main(A, "mnuViewAsk"))->setChecked(false); }},
        {"no Ask tab", 87, [](H &A) { delete A.FMain->tsAsk; }},
        {"viewer without its close handler", 86, [](H &A) { A.OpenFullScreenViewer(false); }},
        {"no workflow and no viewer", 86,
         [&](H &) {
             // The viewer action needs an active workflow or an open viewer. The new host has no
             // viewer, so removing the states leaves it nothing to do.
             for (int state : WorkflowStates)
                 removeState(state);
         }},
        {"recording by duration", 85, [](H &) {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FWhat);
        // Rebuilds the global manager, since earlier cases remove states or destroy it. After the
        // case that destroys it, TearDown asks for that a second time, so DestroyGlobal has to
        // accept having no manager.
        TearDown();
        SetUp();
        H host;
        // SetUp prepared the fixture's host, not this one, so the speed has to be set again.
        host.FSettings->FLVKeyPanSpeed = 20;
        brxTActionDispatcher dispatcher(host);
        // Breaking the tree after the dispatcher exists means the dispatcher has to look its
        // targets up when an action runs; a pointer kept from construction could be stale by now.
        c.FBreak(host);
        // A control that a case has deleted reads as false, so the snapshot works on damaged
        // trees. The main window itself is read without a check, and no case here removes it.
        const auto snapshot = [&] {
            const auto *sync = qobject_cast<QCheckBox *>(main(host, "cbSMSyncLV"));
            const auto *loop = qobject_cast<QAction *>(main(host, "mnuSMLoop"));
            return TSnapshot{sync && sync->isChecked(),
                             loop && loop->isChecked(),
                             host.FSettings && host.FSettings->FfrmMonitorVisible,
                             host.FIB_LV_ONTOP,
                             host.FMain->pcTabs->currentIndex(),
                             host.FBrowser && host.FBrowser->brxDBImage && host.FBrowser->brxDBImage->FShown};
        };
        // Taken after the break, so that what the break itself changed is not blamed on the
        // action.
        const TSnapshot before = snapshot();
        EXPECT_FALSE(dispatcher.ExecuteActionId(c.FId));
        EXPECT_TRUE(host.FCalls.FNames.isEmpty()) << host.FCalls.FNames.join(u',').toStdString();
        EXPECT_TRUE(snapshot() == before);
    }
}

// With live view on, action 43 goes to the frame's close button, otherwise to the main window's
// live-view button. If the chosen button is disabled no handler runs, but the result is still
// true; the frame missing altogether is a refusal, tested above.
TEST_F(ActionDispatcherTest, LiveViewToggleReportsTrueWheneverTheFrameExists)
{
    const struct
    {
        bool FLiveViewOn;
        bool FCloseEnabled;
        bool FLiveViewEnabled;
        const char *FCall;
    } cases[] = {
        {true, true, true, "btnCloseLVClick"},
        {true, false, true, ""}, // live view on: the live-view button plays no part
        {false, true, true, "btnLiveViewClick"},
        {false, true, false, ""},
        {true, false, false, ""}, // both buttons disabled
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.FLiveViewOn << c.FCloseEnabled << c.FLiveViewEnabled);
        // Empties the record in place. The windows refer to this same object, so they go on
        // recording into it.
        FHost.FCalls = {};
        FHost.FLiveViewEnabled = c.FLiveViewOn;
        // Both buttons are set for each row, which also restores one that an earlier row disabled.
        SetEnabled(Frame("btnCloseLV"), c.FCloseEnabled);
        SetEnabled(Main("btnLiveView"), c.FLiveViewEnabled);
        EXPECT_TRUE(Run(43));
        EXPECT_EQ(FHost.FCalls.FNames,
                  *c.FCall ? QStringList{QString::fromLatin1(c.FCall)} : QStringList());
    }
}

// Action 64 brings the other window forward: from 2 it calls the live-view handler and ends at 1,
// from 1 the browser handler and ends at 2. With 0 or 3 it changes nothing and still reports true.
TEST_F(ActionDispatcherTest, BrowserAndLiveViewToggleFollowsWhichIsInFront)
{
    const struct
    {
        int FOnTop;
        const char *FCall;
        int FOnTopAfter;
    } cases[] = {
        {2, "btnLiveViewClick", 1},
        {1, "btnBrowserClick", 2},
        {0, "", 0},
        {3, "", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FOnTop);
        FHost.FCalls = {};
        FHost.FIB_LV_ONTOP = c.FOnTop;
        EXPECT_TRUE(Run(64));
        EXPECT_EQ(FHost.FCalls.FNames, *c.FCall ? QStringList{QString::fromLatin1(c.FCall)} : QStringList());
        EXPECT_EQ(FHost.FIB_LV_ONTOP, c.FOnTopAfter);
    }
}

TEST_F(ActionDispatcherTest, FullScreenTogglesCloseAnOpenViewerFirst)
{
    FHost.OpenFullScreenViewer();
    EXPECT_TRUE(Run(65));
    EXPECT_TRUE(Run(86));
    EXPECT_EQ(FHost.FCalls.FNames,
              (QStringList{QStringLiteral("viewer.btnCloseClick"), QStringLiteral("viewer.btnCloseClick")}));
}

// Pairs of active states pin the order of choice: burst before focus stacking, batch and timelapse
// before stop motion, stop motion before focus stacking. Some pairs list the winner last and one
// lists it first, so the order in which states were added cannot be what decides.
TEST_F(ActionDispatcherTest, WorkflowFullScreenOpensTheFirstActiveWorkflowsViewer)
{
    const struct
    {
        std::initializer_list<int> FStates;
        const char *FCall;
    } cases[] = {
        {{gsWorkflowFocusStacking, gsWorkflowBurst}, "mnuBurstPreviewViewerClick"},
        {{gsWorkflowStopMotion, gsWorkflowBatch}, "mnuBatchPreviewViewerClick"},
        {{gsWorkflowTimelapse, gsWorkflowStopMotion}, "mnuTLPreviewViewerClick"},
        {{gsWorkflowFocusStacking, gsWorkflowStopMotion}, "mnuSMShowViewerClick"},
        {{gsWorkflowFocusStacking}, "mnuFSShowViewerClick"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FCall);
        // Drops the states from SetUp too. HDR is among them, and with it active the HDR viewer
        // would be chosen.
        BRXGuiStateManager()->Clear();
        for (int state : c.FStates)
            BRXGuiStateManager()->AddState(state);
        FHost.FCalls = {};
        EXPECT_TRUE(Run(86));
        EXPECT_EQ(FHost.FCalls.FNames, QStringList{QString::fromLatin1(c.FCall)});
    }
}

// The first run brings Ask to the front and remembers the tab it replaced; the second returns to
// that tab. Body is also the host's initial value, so the Flash case is what proves that the
// remembered tab is updated.
TEST_F(ActionDispatcherTest, AskTabCyclesWithTheTabThatWasInFront)
{
    QTabWidget *tabs = FHost.FMain->pcTabs;
    QWidget *flash = tabs->widget(1);
    const struct
    {
        QWidget *FStart;
        QWidget *FRemembered;
    } cases[] = {{FHost.FMain->tsBody, FHost.FMain->tsBody}, {flash, flash}};
    for (const auto &c : cases) {
        tabs->setCurrentWidget(c.FStart);
        // Asserted, because the second run means something else if the first one did not reach
        // Ask.
        ASSERT_TRUE(Run(87));
        EXPECT_EQ(tabs->currentWidget(), FHost.FMain->tsAsk);
        EXPECT_EQ(FHost.FAskCycleOtherTab, c.FRemembered);
        ASSERT_TRUE(Run(87));
        EXPECT_EQ(tabs->currentWidget(), c.FStart);
    }
}

TEST_F(ActionDispatcherTest, PansReadTheSpeedWhenTheyRun)
{
    EXPECT_TRUE(Run(54));
    // Changed between two runs of the same dispatcher: the first offset uses 20 and the later ones
    // 35, so a speed stored in advance would show.
    FHost.FSettings->FLVKeyPanSpeed = 35;
    EXPECT_TRUE(Run(55));
    EXPECT_TRUE(Run(56));
    EXPECT_TRUE(Run(57));
    // In the order run: 54 is positive and 55 negative on the second axis, 56 positive and 57
    // negative on the first.
    EXPECT_EQ(FHost.FCalls.FPans, (QList<QPoint>{{0, 20}, {0, -35}, {35, 0}, {-35, 0}}));
}

// The four actions call the same slot, btnZoom0Click, so the recorded name cannot tell them apart
// and the sender is compared instead.
TEST_F(ActionDispatcherTest, ZoomsPassTheirButtonAsSender)
{
    for (int id = 50; id <= 53; ++id)
        EXPECT_TRUE(Run(id));
    EXPECT_EQ(FHost.FCalls.FSenders,
              (QList<QObject *>{Frame("btnZoom0"), Frame("btnZoom1"), Frame("btnZoom2"), Frame("btnZoom3")}));
}

TEST_F(ActionDispatcherTest, MagnifierAndMonitorTogglesFlipAndReportTrue)
{
    TestImageView *view = FHost.FBrowser->brxDBImage;
    EXPECT_TRUE(Run(66));
    EXPECT_TRUE(view->FShown);
    EXPECT_TRUE(Run(66));
    EXPECT_FALSE(view->FShown);
    // The five actions pass fixed powers in rising order, from 25 for id 67 to 300 for id 71.
    for (int id = 67; id <= 71; ++id)
        EXPECT_TRUE(Run(id));
    EXPECT_EQ(FHost.FCalls.FPowers, (QList<int>{25, 50, 100, 200, 300}));

    // The monitor has no handler to record, so the setting is the evidence. It has to start out
    // off for the first run to turn it on.
    EXPECT_TRUE(Run(60));
    EXPECT_TRUE(FHost.FSettings->FfrmMonitorVisible);
    EXPECT_TRUE(Run(60));
    EXPECT_FALSE(FHost.FSettings->FfrmMonitorVisible);
}

// Action 10 inverts the sync box while 15 sets it, whatever it was before. The handler of the same
// box runs each time, even when the box does not change.
TEST_F(ActionDispatcherTest, StopMotionActionsSetTheirChecksBeforeTheHandler)
{
    QCheckBox *sync = SyncLV();
    QStringList checkedAtCall;
    // The toggled signal is sent on a real change of state, so the list holds the changes and not
    // the runs.
    QObject::connect(sync, &QCheckBox::toggled, [&](bool AOn) { checkedAtCall << (AOn ? "on" : "off"); });
    EXPECT_TRUE(Run(10)); // inverts
    EXPECT_TRUE(Run(10));
    EXPECT_TRUE(Run(15)); // checks
    EXPECT_TRUE(Run(15));
    // Four runs give three changes: on and off from action 10, on from the first 15. The second 15
    // finds the box already checked.
    EXPECT_EQ(checkedAtCall, (QStringList{"on", "off", "on"}));
    EXPECT_TRUE(sync->isChecked());

    // The loop item starts checked, without which the unchecking by action 14 would prove nothing.
    ASSERT_TRUE(MenuItem("mnuSMLoop")->isChecked());
    EXPECT_TRUE(Run(14));
    EXPECT_FALSE(MenuItem("mnuSMLoop")->isChecked());
    // One handler call for each of the four runs, including the one that changed no check.
    EXPECT_EQ(FHost.FCalls.FNames.count(QStringLiteral("cbSMSyncLVClick")), 4);
}

TEST_F(ActionDispatcherTest, DataSetActionsMoveTheCurrentRow)
{
    vtest::TestDatabase database(QStringLiteral("brxSettings"));
    const auto open = [&](brxTDataSource *ASource) {
        brxTDataSet *dataSet = ASource->DataSet();
        dataSet->SetConnection(&database.Factory());
        // RDB$RELATIONS is Firebird's own list of tables, so the query has rows without any being
        // inserted. The ordering keeps their sequence fixed.
        dataSet->SetSQL(QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS ORDER BY RDB$RELATION_ID"));
        EXPECT_TRUE(dataSet->Open()) << dataSet->LastError().toStdString();
        return dataSet;
    };
    brxTDataSet *images = open(FHost.FBrowser->dsImages);
    const int count = images->RecordCount();
    // More than three rows keep the expected positions apart: with just three, the step back from
    // the last row would land on 2, the same as the step forward from the first.
    ASSERT_GT(count, 3);
    const struct
    {
        int FId;
        // Positions count from 1, so the last row's number equals the record count.
        int FRecNo;
    } moves[] = {{84, count}, {83, count - 1}, {81, 1}, {82, 2}, {82, 3}};
    // The moves build on one another: 84 goes to the last row, 83 one back from there, 81 to the
    // first, and 82 twice forward to 2 and then 3.
    for (const auto &m : moves) {
        EXPECT_TRUE(Run(m.FId));
        EXPECT_EQ(images->RecNo(), m.FRecNo) << m.FId;
    }

    // Action 10 moves the stop-motion data set to its last row besides inverting the check box.
    // The tests above ran it with this data set unopened and it still reported true.
    brxTDataSet *stopMotion = open(FHost.FMain->dsStopMotion);
    EXPECT_TRUE(Run(10));
    EXPECT_EQ(stopMotion->RecNo(), stopMotion->RecordCount());
}

} // namespace
