// The speech trigger's tab.

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"

bool TfrmMain::InitSpeechTriggerTab(bool AShow)
{
    FTriggerSpeechInitialized = true;
    BRXGuiStateManager()->RemoveAddState(gsTriggerSpeechActive, gsTriggerSpeechInActive);
    if (AShow)
        ShowTriggerTab(QStringLiteral("tsSpeech"));
    return true;
}
