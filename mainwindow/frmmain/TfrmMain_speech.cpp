// The speech trigger's tab: the page, its set-up on first choice with its failure path back
// to no trigger, and speech off at shut-down (workflows/triggers/brxTSpeechTrigger).

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsTabSheet.h"
#include "mainwindow/frmmain/brxTMainTriggerHost.h"
#include "workflows/triggers/brxTSpeechTrigger.h"

#include <QAction>

void TfrmMain::BuildSpeechTriggerTab()
{
    tsSpeech = AddTriggerTab("tsSpeech", "Speech");
    FSpeechTrigger = new brxTSpeechTrigger(*FTriggerHost, tsSpeech);
}

bool TfrmMain::InitSpeechTriggerTab(bool AShow)
{
    if (!FTriggerSpeechInitialized) {
        if (!FSpeechTrigger->InitSpeechTriggerTab()) {
            // Back to no trigger, without a tab, and tell the user.
            FSettings->FTrigger = gsTriggerNone;
            BRXGuiStateManager()->RemoveAddState(gsTriggerSpeechActive, gsTriggerNone);
            SelectTriggerFromSettings(false);
            DlgShowMessage({TranslateText(QStringLiteral("Speech Trigger")),
                            TranslateText(QStringLiteral("Unable to initialize Speech Recognition"))},
                           frameGeometry());
            if (QAction *none = MenuItem(QStringLiteral("mnuWorkflowNone"))) {
                none->setChecked(true);
                none->trigger();
            }
            return false;
        }
        FTriggerSpeechInitialized = true;
    }
    BRXGuiStateManager()->RemoveAddState(gsTriggerSpeechActive, gsTriggerSpeechInActive);
    if (AShow)
        ShowTriggerTab(QStringLiteral("tsSpeech"));
    return true;
}

void TfrmMain::StopSpeech()
{
    if (FSpeechTrigger)
        FSpeechTrigger->StopSpeech();
}
