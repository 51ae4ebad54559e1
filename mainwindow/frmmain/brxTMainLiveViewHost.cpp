/*
 * Lets the live-view frame read and drive the main window: closing and opening, shooting,
 * first-frame flags, image saving and focus steps. The state stays in the window, so the frame and
 * the window work on the same values.
 */
#include "mainwindow/frmmain/brxTMainLiveViewHost.h"

#include "mainwindow/frmmain/TfrmMain.h"

TSettings &brxTMainLiveViewHost::Settings()
{
    return *FMain.Settings();
}

const BRXTsSkinManager *brxTMainLiveViewHost::SkinManager() const
{
    return FMain.SkinManager();
}

void brxTMainLiveViewHost::LiveViewClose()
{
    FMain.LiveViewClose();
}

void brxTMainLiveViewHost::LiveViewOpen()
{
    // As the Live View button does: the next frame counts as the first.
    FMain.btnLiveViewClick();
}

void brxTMainLiveViewHost::ShootNoAF()
{
    FMain.btnShootNoAFClick();
}

void brxTMainLiveViewHost::DoTriggerMotion()
{
    // Emits the window's own signal on its behalf, so whatever is connected to the window reacts.
    Q_EMIT FMain.OnLiveViewMotion();
}

bool brxTMainLiveViewHost::LVFirstFrame() const
{
    return FMain.LVFirstFrame();
}

bool brxTMainLiveViewHost::LVMovieFirstFrame() const
{
    // Unlike LVFirstFrame, this flag can also be written by the frame, through the setter below.
    return FMain.FLVMovieFirstFrame;
}

void brxTMainLiveViewHost::SetLVMovieFirstFrame(bool AValue)
{
    FMain.FLVMovieFirstFrame = AValue;
}

bool brxTMainLiveViewHost::MustSaveLVImage() const
{
    return FMain.MustSaveLVImage();
}

bool brxTMainLiveViewHost::MustSaveLVImageAsJPG() const
{
    return FMain.MustSaveLVImageAsJPG();
}

void brxTMainLiveViewHost::KeepLVImage(const QImage &AImage, bool AAsJPG)
{
    FMain.KeepLVImage(AImage, AAsJPG);
}

double brxTMainLiveViewHost::FocusStepCoarse(bool AGPU) const
{
    // True asks for the coarse step; FocusStepFine makes the same call with false.
    return FMain.LVFocusStep(true, AGPU);
}

double brxTMainLiveViewHost::FocusStepFine(bool AGPU) const
{
    return FMain.LVFocusStep(false, AGPU);
}

void brxTMainLiveViewHost::SetGLMsgSkip(bool ASkip)
{
    FMain.SetGLMsgSkip(ASkip);
}
