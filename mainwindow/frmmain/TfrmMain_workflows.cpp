// The choice of one shooting workflow and of one remote trigger, each a GUI state kept in
// the settings. The workflow and trigger tabs set themselves up here once they exist; for
// now a choice sets its states, its menu tick and its setting.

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

// Each trigger's choice state and its running pair.
const struct
{
    int FChoice;
    int FActive;
    int FInActive;
} Triggers[] = {
    {gsTriggerWeb, gsTriggerWebActive, gsTriggerWebInActive},
    {gsTriggerSound, gsTriggerSoundActive, gsTriggerSoundInActive},
    {gsTriggerTCPIP, gsTriggerTCPIPActive, gsTriggerTCPIPInActive},
    {gsTriggerSpeech, gsTriggerSpeechActive, gsTriggerSpeechInActive},
    {gsTriggerMotion, gsTriggerMotionActive, gsTriggerMotionInActive},
};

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

void TfrmMain::ResetTriggers()
{
    States().RemoveState(gsTriggerNone);
    for (const auto &trigger : Triggers) {
        States().RemoveState(trigger.FChoice);
        States().RemoveAddState(trigger.FActive, trigger.FInActive);
    }
}

void TfrmMain::SelectTrigger(int AState)
{
    ResetTriggers();
    States().RemoveAddRefreshState(gsNone, AState);
    FSettings->FTrigger = AState;
}

void TfrmMain::SelectTriggerFromSettings()
{
    ResetTriggers();
    TickItem(pumMainTriggers, FSettings->FTrigger);
    States().RemoveAddRefreshState(gsNone, FSettings->FTrigger);
}
