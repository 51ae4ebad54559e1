#pragma once

#include "liveview/frame/brxTLiveViewHost.h"

class TfrmMain;

// The main window as the live-view frame sees it. A separate object because the window's
// own Settings() hands out a pointer, where the frame asks for a reference; every call goes
// straight to the window.
class brxTMainLiveViewHost final : public brxTLiveViewHost
{
public:
    explicit brxTMainLiveViewHost(TfrmMain &AMain) : FMain(AMain) {}

    TSettings &Settings() override;
    const BRXTsSkinManager *SkinManager() const override;
    void LiveViewClose() override;
    void LiveViewOpen() override;
    void ShootNoAF() override;
    void DoTriggerMotion() override;
    bool LVFirstFrame() const override;
    bool LVMovieFirstFrame() const override;
    void SetLVMovieFirstFrame(bool AValue) override;
    bool MustSaveLVImage() const override;
    bool MustSaveLVImageAsJPG() const override;
    void KeepLVImage(const QImage &AImage, bool AAsJPG) override;
    double FocusStepCoarse(bool AGPU) const override;
    double FocusStepFine(bool AGPU) const override;
    void SetGLMsgSkip(bool ASkip) override;

private:
    TfrmMain &FMain;
};
