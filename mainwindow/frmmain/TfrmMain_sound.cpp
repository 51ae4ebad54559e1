// The sound trigger's tab: the page, its set-up on first choice and the trigger itself
// (workflows/triggers/brxTSoundTrigger).

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsTabSheet.h"
#include "mainwindow/frmmain/brxTMainTriggerHost.h"
#include "workflows/triggers/brxTSoundTrigger.h"

#include <QTabWidget>

// Shared by the trigger tabs; the speech tab is built through here too. The first call makes the
// trigger host and later calls reuse it, so a tab's builder has to call this before it
// dereferences FTriggerHost.
TsTabSheet *TfrmMain::AddTriggerTab(const char *AName, const char *ACaption)
{
    if (!FTriggerHost)
        FTriggerHost = std::make_unique<brxTMainTriggerHost>(*this);
    auto *sheet = new TsTabSheet(pcTabs);
    sheet->setObjectName(QLatin1String(AName));
    pcTabs->addTab(sheet, QString::fromLatin1(ACaption));
    BRXTsSkinManager::SetSkinSection(sheet, QStringLiteral("FORM"));
    return sheet;
}

void TfrmMain::BuildSoundTriggerTab()
{
    tsSound = AddTriggerTab("tsSound", "Sound");
    FSoundTrigger = new brxTSoundTrigger(*FTriggerHost, tsSound);
}

bool TfrmMain::InitSoundTriggerTab(bool AShow)
{
    // The set-up runs once, at the first choice of this trigger. Later calls only switch the state
    // and, with AShow, bring the page forward.
    if (!FTriggerSoundInitialized) {
        FSoundTrigger->InitSoundTriggerTab();
        FTriggerSoundInitialized = true;
    }
    BRXGuiStateManager()->RemoveAddState(gsTriggerSoundActive, gsTriggerSoundInActive);
    if (AShow)
        ShowTriggerTab(QStringLiteral("tsSound"));
    return true;
}

void TfrmMain::DoTriggerSound()
{
    FSoundTrigger->DoTriggerSound();
}

void TfrmMain::cbTriggerSoundEnableClick()
{
    FSoundTrigger->cbTriggerSoundEnableClick();
}

// The first close reaches this through StopSourcesForShutdown. FSoundTrigger is used unchecked, so
// BuildSoundTriggerTab must have run by then.
void TfrmMain::StopSoundTrigger()
{
    FSoundTrigger->StopForShutdown();
}
