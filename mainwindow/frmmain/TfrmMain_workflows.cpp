// The choice of one shooting workflow, a GUI state kept in the settings; the workflow tabs
// set themselves up here once they exist. The trigger menu's items are wired here too; their
// choice is TfrmMain_triggers.cpp.

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "mainwindow/frmmain/brxTMainMenus.h"

#include <QAction>
#include <QMenu>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

// The workflow choice states, in the order they are cleared.
constexpr int WorkflowStates[] = {gsWorkflowHDR,         gsWorkflowBurst,    gsWorkflowBulb,   gsWorkflowBatch,
                                  gsWorkflowPulse,       gsWorkflowTimelapse, gsWorkflowStopMotion,
                                  gsWorkflowLongExposure, gsWorkflowFocusStacking, gsWorkflowNone};

// Ticks the item of the menu whose Tag is the state; false when there is none.
bool TickItem(QMenu *AMenu, int AState)
{
    for (QAction *item : AMenu->actions()) {
        if (item->isCheckable() && item->property("Tag").toInt() == AState) {
            item->setChecked(true);
            return true;
        }
    }
    return false;
}

} // namespace

void TfrmMain::WireWorkflowMenus()
{
    for (QMenu *menu : {pumMainWorkflows, pumMainTriggers}) {
        const bool workflows = menu == pumMainWorkflows;
        for (QAction *item : menu->actions()) {
            if (!item->isCheckable())
                continue;
            const int state = item->property("Tag").toInt();
            connect(item, &QAction::triggered, this,
                    [this, workflows, state] { workflows ? SelectWorkflow(state) : SelectTrigger(state); });
        }
    }
}

void TfrmMain::ResetWorkflowStates()
{
    for (int state : WorkflowStates)
        States().RemoveState(state);
    States().RemoveState(gsWorkflowStopMotionActive);
    States().RemoveState(gsWorkflowStopMotionInActive);
    States().RemoveState(gsInProcessStackingCapture);
    States().RemoveState(gsInProcessStackingPreview);
    States().RemoveAddState(gsWorkflowBurstActive, gsWorkflowBurstInActive);
    States().RemoveAddState(gsWorkflowPulseActive, gsWorkflowPulseInActive);
    States().RemoveAddState(gsWorkflowBulbActive, gsWorkflowBulbInActive);
    States().RemoveAddState(gsWorkflowHDRActive, gsWorkflowHDRInActive);
    States().RemoveAddState(gsWorkflowTLCaptureActive, gsWorkflowTLCaptureInActive);
    FSettings->FSMEnabled = false;
}

void TfrmMain::SelectWorkflow(int AState)
{
    ResetWorkflowStates();
    States().RemoveAddRefreshState(gsNone, AState);
    FSettings->FWorkflow = AState;
}

void TfrmMain::SelectWorkflowFromSettings()
{
    ResetWorkflowStates();
    TickItem(pumMainWorkflows, FSettings->FWorkflow);
    States().RemoveAddRefreshState(gsNone, FSettings->FWorkflow);
}
