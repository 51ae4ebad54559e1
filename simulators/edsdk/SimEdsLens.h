#pragma once

#include "camera/canon/edsdk/brxEdsdkApi.h"

// The focusing ring of the mounted lens. The subject sits at one focus position; the
// further the ring is from it, the softer the picture.
class SimEdsLens
{
public:
    static constexpr int NearEnd = 0;
    static constexpr int FarEnd = 1000;
    static constexpr int Subject = 600;

    // Live-view lens drive: near/far in small, medium and large steps. False for an
    // unknown parameter.
    bool Drive(EdsInt32 AParam);
    // Phase-detection autofocus (shutter button halfway): in focus at once.
    void FocusNow();
    void StartContrastAf();
    void StopContrastAf() { FContrastAf = false; }
    // The autofocus area moved: what was in focus there no longer counts.
    void LoseFocus() { FJustFocused = false; }
    // One live-view frame of contrast autofocus; true when it just found focus.
    bool StepContrastAf();

    // Defocus blur as a fraction of the scene's width.
    double Blur() const;
    bool JustFocused() const { return FJustFocused; }
    bool ContrastAfRunning() const { return FContrastAf; }
    int Position() const { return FPosition; }

private:
    void MoveTo(int APosition);

    int FPosition = Subject;
    bool FJustFocused = false;
    bool FContrastAf = false;
};
