#pragma once

#include <QImage>

class BRXTsSkinManager;
class TSettings;

// What the live-view frame needs of the window that hosts it (the main window implements
// it): the program's settings, the main window's live-view flags and handlers, and the
// focus step sizes of its controls.
class brxTLiveViewHost
{
public:
    virtual ~brxTLiveViewHost() = default;

    virtual TSettings &Settings() = 0;
    // The main window's skin manager; null while it has none.
    virtual const BRXTsSkinManager *SkinManager() const = 0;

    // The main window's live-view switching and shooting.
    virtual void LiveViewClose() = 0;
    // Opens live view again (the Live View button's handler).
    virtual void LiveViewOpen() = 0;
    virtual void ShootNoAF() = 0;
    // The motion trigger; raised from inside the viewer's paint.
    virtual void DoTriggerMotion() = 0;

    // True for the first frame after live view was switched on.
    virtual bool LVFirstFrame() const = 0;
    virtual bool LVMovieFirstFrame() const = 0;
    virtual void SetLVMovieFirstFrame(bool AValue) = 0;
    virtual bool MustSaveLVImage() const = 0;
    virtual bool MustSaveLVImageAsJPG() const = 0;
    // Keeps the frame for saving beside the next capture; AAsJPG: also as a JPEG picture.
    virtual void KeepLVImage(const QImage &AImage, bool AAsJPG) = 0;

    // The focus buttons' step sizes: from the GPU display's settings panel (AGPU) or from
    // the layers tab's track bars.
    virtual double FocusStepCoarse(bool AGPU) const = 0;
    virtual double FocusStepFine(bool AGPU) const = 0;
    // The GPU display's settings panel shows no messages while set.
    virtual void SetGLMsgSkip(bool ASkip) = 0;
};
