/*
 * Answers the triggers' requests by passing each one on to the main window or the global live-view
 * frame.
 */
#include "mainwindow/frmmain/brxTMainTriggerHost.h"

#include "liveview/frame/TframeLiveView.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "mainwindow/frmmain/brxTMainActions.h"

bool brxTMainTriggerHost::ExecuteActionId(int AId)
{
    brxTMainActions *actions = FMain.Actions();
    // Without a dispatcher the action counts as not executed.
    return actions && actions->ExecuteActionId(AId);
}

bool brxTMainTriggerHost::TriggerLiveViewEnabled() const
{
    return FMain.LiveViewEnabled();
}

TframeLiveView *brxTMainTriggerHost::TriggerLiveViewFrame() const
{
    return TframeLiveView::Global();
}

TSettings &brxTMainTriggerHost::TriggerSettings()
{
    return *FMain.Settings();
}
