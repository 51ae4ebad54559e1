// The choice of one remote trigger from the Triggers menu. The choice is a GUI state kept
// in the setting FTrigger; each kind also has a running pair of states (Active while its
// server, input or recogniser runs, InActive while it is stopped). Every kind is one row
// of the table below; its tab and its set-up live in TfrmMain_<kind>.cpp.

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QTabWidget>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

struct TTriggerKind
{
    int FChoice;          // the choice state, also the value of FTrigger and the menu item's Tag
    int FActive;          // running states; -1 for "Disabled"
    int FInActive;
    const char *FMenuItem; // the radio item of pumMainTriggers
    const char *FCaption;  // its caption, also the caption of the kind's tab
    const char *FTab;      // the page of pcTabs; empty: none
    // The kind's "Enabled" box. Its handler is bound to the box's toggled signal, so
    // unchecking it here stops what runs. A box that is not built yet is skipped.
    const char *FEnableBox;
    bool FUncheckAlways;   // unchecked even while not Active (its handler decides)
    bool FStateAfterSetUp; // the choice state is added only once the set-up succeeded
    bool (TfrmMain::*FSetUp)(bool AShow);
};

// In the order ResetTriggers stops them, which is also the menu's order.
const TTriggerKind TriggerKinds[] = {
    {gsTriggerWeb, gsTriggerWebActive, gsTriggerWebInActive, "mnuTriggersWeb", "Web", "tsWeb", "cbTriggerWebEnable",
     true, false, &TfrmMain::InitWebTriggerTab},
    {gsTriggerSound, gsTriggerSoundActive, gsTriggerSoundInActive, "mnuTriggersSound", "Sound", "tsSound",
     "cbTriggerSoundEnable", false, false, &TfrmMain::InitSoundTriggerTab},
    {gsTriggerTCPIP, gsTriggerTCPIPActive, gsTriggerTCPIPInActive, "mnuTriggersTCPIP", "TCP/IP", "tsTCPIP",
     "cbTriggerTCPIPEnable", false, false, &TfrmMain::InitTCPIPTriggerTab},
    {gsTriggerSpeech, gsTriggerSpeechActive, gsTriggerSpeechInActive, "mnuTriggersSpeech", "Speech", "tsSpeech",
     "cbTriggerSpeechEnable", false, true, &TfrmMain::InitSpeechTriggerTab},
    {gsTriggerMotion, gsTriggerMotionActive, gsTriggerMotionInActive, "mnuTriggersMotion", "Motion", "tsMotion",
     "cbTriggerMotionEnable", false, false, &TfrmMain::InitMotionTriggerTab},
    {gsTriggerNone, -1, -1, "mnuTriggersNone", "Disabled", "", "", false, false, &TfrmMain::InitNoTrigger},
};

const TTriggerKind *KindOf(int AChoice)
{
    for (const TTriggerKind &kind : TriggerKinds)
        if (kind.FChoice == AChoice)
            return &kind;
    return nullptr;
}

} // namespace

void TfrmMain::ResetTriggers()
{
    for (const TTriggerKind &kind : TriggerKinds)
        States().RemoveState(kind.FChoice);
    for (const TTriggerKind &kind : TriggerKinds) {
        if (kind.FActive < 0)
            continue;
        if (kind.FUncheckAlways || States().InState(kind.FActive)) {
            if (auto *box = findChild<QAbstractButton *>(QLatin1String(kind.FEnableBox)))
                box->setChecked(false);
            States().RemoveState(kind.FActive);
        }
        States().AddState(kind.FInActive);
    }
}

void TfrmMain::SelectTrigger(int AState)
{
    const TTriggerKind *kind = KindOf(AState);
    if (!kind)
        return;
    ResetTriggers();
    if (!kind->FStateAfterSetUp) {
        States().RemoveAddRefreshState(gsNone, kind->FChoice);
        FSettings->FTrigger = kind->FChoice;
        (this->*kind->FSetUp)(true);
        return;
    }
    // A set-up that fails chooses "Disabled" itself; the failed kind is then not stored.
    if (!(this->*kind->FSetUp)(true))
        return;
    States().RemoveAddRefreshState(gsNone, kind->FChoice);
    FSettings->FTrigger = kind->FChoice;
}

void TfrmMain::SelectTriggerFromSettings(bool AShow)
{
    ResetTriggers();
    // A stored number that names no trigger (an old or damaged setting) means "Disabled".
    const TTriggerKind *kind = KindOf(FSettings->FTrigger);
    if (!kind) {
        FSettings->FTrigger = gsTriggerNone;
        kind = KindOf(gsTriggerNone);
    }
    if (QAction *item = MenuItem(QLatin1String(kind->FMenuItem)))
        item->setChecked(true);
    (this->*kind->FSetUp)(AShow);
    States().RemoveAddRefreshState(gsNone, FSettings->FTrigger);
}

void TfrmMain::mnuTriggersNoneClick()
{
    SelectTrigger(gsTriggerNone);
}

void TfrmMain::mnuTriggersWebClick()
{
    SelectTrigger(gsTriggerWeb);
}

void TfrmMain::mnuTriggersTCPIPClick()
{
    SelectTrigger(gsTriggerTCPIP);
}

void TfrmMain::mnuTriggersSoundClick()
{
    SelectTrigger(gsTriggerSound);
}

void TfrmMain::mnuTriggersSpeechClick()
{
    SelectTrigger(gsTriggerSpeech);
}

void TfrmMain::mnuTriggersMotionClick()
{
    SelectTrigger(gsTriggerMotion);
}

bool TfrmMain::InitNoTrigger(bool)
{
    return true;
}

void TfrmMain::ShowTriggerTab(const QString &ATabName)
{
    auto *page = pcTabs->findChild<QWidget *>(ATabName);
    const int index = page ? pcTabs->indexOf(page) : -1;
    if (index < 0)
        return;
    // The state rules show the chosen kind's tab at their next refresh; it comes to the
    // front now.
    pcTabs->setTabVisible(index, true);
    pcTabs->setCurrentIndex(index);
}

QString TfrmMain::TriggerCaption(int AChoice)
{
    const TTriggerKind *kind = KindOf(AChoice);
    return kind ? QLatin1String(kind->FCaption) : QString();
}
