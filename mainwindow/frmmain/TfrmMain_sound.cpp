// The sound trigger's tab.

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"

bool TfrmMain::InitSoundTriggerTab(bool AShow)
{
    FTriggerSoundInitialized = true;
    BRXGuiStateManager()->RemoveAddState(gsTriggerSoundActive, gsTriggerSoundInActive);
    if (AShow)
        ShowTriggerTab(QStringLiteral("tsSound"));
    return true;
}
