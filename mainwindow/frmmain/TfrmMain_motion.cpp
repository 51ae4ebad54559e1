// The motion trigger's tab: the page, its set-up on first choice, and the reaction to the
// live-view frame's motion layer (workflows/triggers/brxTMotionTrigger).

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsTabSheet.h"
#include "mainwindow/frmmain/brxTMainTriggerHost.h"
#include "workflows/triggers/brxTMotionTrigger.h"

void TfrmMain::BuildMotionTriggerTab()
{
    tsMotion = AddTriggerTab("tsMotion", "Motion");
    FMotionTrigger = new brxTMotionTrigger(*FTriggerHost, tsMotion);
    connect(this, &TfrmMain::OnLiveViewMotion, this, &TfrmMain::DoTriggerMotion);
}

bool TfrmMain::InitMotionTriggerTab(bool AShow)
{
    if (!FTriggerMotionInitialized) {
        FMotionTrigger->InitMotionTriggerTab();
        FTriggerMotionInitialized = true;
    }
    BRXGuiStateManager()->RemoveAddState(gsTriggerMotionActive, gsTriggerMotionInActive);
    if (AShow)
        ShowTriggerTab(QStringLiteral("tsMotion"));
    return true;
}

void TfrmMain::DoTriggerMotion()
{
    FMotionTrigger->DoTriggerMotion();
}

void TfrmMain::tbTriggerMotionDotsChange()
{
    // Every setting of the tab reaches the detector, as after a move of a bar.
    FMotionTrigger->ApplyAll();
}

void TfrmMain::cbTriggerMotionEnableClick()
{
    FMotionTrigger->cbTriggerMotionEnableClick();
}
