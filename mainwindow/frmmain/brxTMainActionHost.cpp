/*
 * Passes every question in this file on to the main window when it is asked, so the answers follow
 * the window's current state.
 */
#include "mainwindow/frmmain/brxTMainActionHost.h"

#include "camera/controller/brxTCamController.h"
#include "liveview/frame/TframeLiveView.h"
#include "mainwindow/frmmain/TfrmMain.h"

QWidget *brxTMainActionHost::MainForm() const
{
    return &FMain;
}

QWidget *brxTMainActionHost::LiveViewFrame() const
{
    return FMain.LiveViewFrame();
}

TSettings *brxTMainActionHost::Settings() const
{
    return FMain.Settings();
}

bool brxTMainActionHost::LiveViewEnabled() const
{
    // The controller is tested first, so a window without one answers false.
    return FMain.CamController && FMain.CamController->LiveViewEnabled();
}

int brxTMainActionHost::IB_LV_ONTOP() const
{
    return FMain.IB_LV_ONTOP();
}

void brxTMainActionHost::SetIB_LV_ONTOP(int AValue)
{
    FMain.SetIB_LV_ONTOP(AValue);
}
