// The motion trigger's tab.

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"

bool TfrmMain::InitMotionTriggerTab(bool AShow)
{
    FTriggerMotionInitialized = true;
    BRXGuiStateManager()->RemoveAddState(gsTriggerMotionActive, gsTriggerMotionInActive);
    if (AShow)
        ShowTriggerTab(QStringLiteral("tsMotion"));
    return true;
}
