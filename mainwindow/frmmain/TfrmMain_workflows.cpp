// The choice of one shooting workflow, a GUI state kept in the settings. A workflow's
// choice also sets its tab up (once per run for the tabs with a thumbnail strip) and, from
// the menu, brings its page to the front. The trigger menu's choice is TfrmMain_triggers.cpp.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsEdit.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "mainwindow/frmmain/brxTMainBatch.h"
#include "mainwindow/frmmain/brxTMainMenus.h"
#include "workflows/batch/brxTBatchShooting.h"
#include "workflows/sequences/brxTBurstPulse.h"
#include "workflows/tabs/brxTWorkflowStrip.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>
#include <iterator>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

// The workflow choice states, in the order they are cleared.
constexpr int WorkflowStates[] = {gsWorkflowHDR,         gsWorkflowBurst,    gsWorkflowBulb,   gsWorkflowBatch,
                                  gsWorkflowPulse,       gsWorkflowTimelapse, gsWorkflowStopMotion,
                                  gsWorkflowLongExposure, gsWorkflowFocusStacking, gsWorkflowNone};

// Each workflow's state, tab and strip (none for Long Exposure and "Disabled").
const struct
{
    int FState;
    const char *FTab;
    const char *FStrip;
} Workflows[] = {
    {gsWorkflowHDR, "tsHDR", "HDR"},
    {gsWorkflowBulb, "tsBulb", "Bulb"},
    {gsWorkflowBurst, "tsBurst", "Burst"},
    {gsWorkflowPulse, "tsPulse", "Pulse"},
    {gsWorkflowBatch, "tsBatch", "Batch"},
    {gsWorkflowTimelapse, "tsTimelapse", "TL"},
    {gsWorkflowStopMotion, "tsStopMotion", "StopMotion"},
    {gsWorkflowLongExposure, "tsLongExposure", nullptr},
    {gsWorkflowFocusStacking, "tsFocusStacking", "FocusStacking"},
    {gsWorkflowNone, nullptr, nullptr},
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

// A pair of states that follows a box: the first while it is ticked.
void FollowBox(const QCheckBox *ABox, int AOn, int AOff)
{
    if (ABox->isChecked())
        States().RemoveAddRefreshState(AOff, AOn);
    else
        States().RemoveAddRefreshState(AOn, AOff);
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
    // The order counts: unticking a box runs its handler, which sets its own pair of states.
    for (int state : WorkflowStates)
        States().RemoveState(state);
    cbSMEnabled->setChecked(false);
    FSettings->FSMEnabled = false;
    States().RemoveState(gsWorkflowStopMotionActive);
    States().RemoveState(gsWorkflowStopMotionInActive);
    States().RemoveState(gsInProcessStackingCapture);
    States().RemoveState(gsInProcessStackingPreview);
    cbBurstEnabled->setChecked(false);
    States().RemoveAddState(gsWorkflowBurstActive, gsWorkflowBurstInActive);
    States().RemoveAddState(gsWorkflowPulseActive, gsWorkflowPulseInActive);
    States().RemoveAddState(gsWorkflowBulbActive, gsWorkflowBulbInActive);
    cbHDREnabled->setChecked(false);
    States().RemoveAddState(gsWorkflowHDRActive, gsWorkflowHDRInActive);
    cbTLEnabled->setChecked(false);
    States().RemoveAddState(gsWorkflowTLCaptureActive, gsWorkflowTLCaptureInActive);
}

void TfrmMain::SelectWorkflow(int AState)
{
    ResetWorkflowStates();
    States().RemoveAddRefreshState(gsNone, AState);
    FSettings->FWorkflow = AState;
    InitWorkflow(AState, true);
}

void TfrmMain::SelectWorkflowFromSettings()
{
    ResetWorkflowStates();
    const int state = FSettings->FWorkflow;
    if (TickItem(pumMainWorkflows, state))
        InitWorkflow(state, false);
    // Even a number that names no workflow is added: the rules read it as it is.
    States().RemoveAddRefreshState(gsNone, state);
}

void TfrmMain::InitWorkflow(int AState, bool ASwitchPage)
{
    const auto row = std::find_if(std::begin(Workflows), std::end(Workflows),
                                  [AState](const auto &AWorkflow) { return AWorkflow.FState == AState; });
    if (row == std::end(Workflows) || !row->FTab)
        return;
    if (AState == gsWorkflowLongExposure) {
        edtLEShutterSpeed->setText(QStringLiteral("1/200"));
        edtLESFstop->setText(QStringLiteral("12"));
    }
    if (brxTWorkflowStrip *strip = row->FStrip ? WorkflowStrip(QLatin1String(row->FStrip)) : nullptr) {
        const bool firstTime = strip->SetUp();
        if (firstTime && AState == gsWorkflowFocusStacking)
            cbStackingPreviewImage->setChecked(FSettings->FStackingLiveViewSaveImage);
        if (firstTime && AState == gsWorkflowBurst) {
            const QAction *burst = MenuItem(QStringLiteral("mnuWorkflowBurst"));
            CamController->SetInContinuousMode(burst && burst->isChecked());
        }
        if (AState == gsWorkflowStopMotion)
            InitWorkflowStopMotion(firstTime);
        // The Data grid has rows to search and pick from without the editor opened first.
        if (firstTime && AState == gsWorkflowBatch && FBatch)
            FBatch->Shooting().BatchWorkflowSelected();
        strip->ApplyImageEditorSettings();
        States().Refresh();
    }
    QWidget *page = pcTabs->findChild<QWidget *>(QLatin1String(row->FTab));
    if (ASwitchPage && page && pcTabs->indexOf(page) >= 0)
        pcTabs->setCurrentWidget(page);
}

void TfrmMain::cbHDREnabledClick()
{
    FollowBox(cbHDREnabled, gsWorkflowHDRActive, gsWorkflowHDRInActive);
}

void TfrmMain::cbTLEnabledClick()
{
    FollowBox(cbTLEnabled, gsWorkflowTimelapseActive, gsWorkflowTimelapseInActive);
}

void TfrmMain::cbBurstEnabledClick()
{
    FollowBox(cbBurstEnabled, gsWorkflowBurstActive, gsWorkflowBurstInActive);
    // A Nikon body shoots its burst at the chosen image size.
    if (cbBurstEnabled->isChecked() && CamController->Manufacturer() == brxNikon)
        FBodySettings->UserChange(QStringLiteral("cbImageSize"));
    // Ticked, the bar's own change handler sends the count and shows it.
    if (cbBurstEnabled->isChecked())
        tbBurstShootingNumChange();
    FBurstPulse->SetBurstEnabled(cbBurstEnabled->isChecked());
}
