#pragma once

#include "liveview/overlays/BRXGR32ViewerOverlay.h"
#include "liveview/viewer/brxTLayerTimer.h"

#include <memory>

// The focus pad: a dark strip along the view's right edge on which the user drags a cross.
// The cross's height chooses the focus step (one step per pixel down to 100, two per pixel
// below), and a small sideways move of the cross asks the viewer's owner to drive the
// focus by that step, farther for a move to the right, nearer for one to the left. The
// request is raised when the pad paints, once per change of the cross; the AF box hides
// while focus is driven by hand and returns two seconds after the last request.
class BRXGR32OverlayFocusPad : public BRXGR32ViewerOverlay
{
    Q_OBJECT

public:
    static constexpr int StripWidth = 200;
    static constexpr int HideFocusBoxMs = 2000;
    // A sideways move of the cross shorter than this (and not 0) is a focus request; a
    // longer one is a new click somewhere else on the pad.
    static constexpr int MaxStepMove = 30;
    // Cross heights (steps) down to here count one step per pixel, below it two.
    static constexpr int FineSteps = 100;

    explicit BRXGR32OverlayFocusPad(TLayerCollection *ALayerCollection);
    ~BRXGR32OverlayFocusPad() override;

    // Stores and shows or hides the layer.
    void SetEnabled(bool AEnabled);
    // Store only: the next frame shows them.
    void SetOpacity(int AOpacity) override { FOpacity = AOpacity; }
    void SetColor(TColor32 AColor) override { FColor = AColor; }

    // The strip's rectangle as of the last paint, in view coordinates.
    TRect FocusPadRect() const { return FFocusPadRect; }
    // The strip's rectangle in a view with viewport AViewport: StripWidth wide at the right
    // edge, the whole height.
    TRect StripRect(const TRect &AViewport) const;

    // The cross, relative to the strip's top-left corner.
    int CrossX() const { return FCrossX; }
    void SetCrossX(int ACrossX) { FCrossX = ACrossX; }
    int CrossY() const { return FCrossY; }
    void SetCrossY(int ACrossY) { FCrossY = ACrossY; }

    int Step() const { return FStep; }
    // Sets the step and places the cross at the height that gives it (when that height
    // lies inside the view), back at the middle sideways; starts the hide timer.
    void SetStep(int AStep);
    // The step a cross at height ACrossY chooses.
    static int StepForCrossY(int ACrossY);

    brxTLayerTimer &HideFocusBoxTimer() { return *FHideFocusBoxTimer; }
    // Replaces the hide timer (tests fire their own).
    void SetHideFocusBoxTimer(std::unique_ptr<brxTLayerTimer> ATimer);

    void Paint(TBitmap32 &ABuffer) override;

private:
    void DrawTicks(TBitmap32 &ABuffer, const TRect &AStrip) const;
    void DrawCross(TBitmap32 &ABuffer, const TRect &AStrip) const;
    // Asks for a focus drive when the cross moved a little sideways since the last paint.
    void RequestFocus();
    void HideFocusBoxTimerTick();

    TRect FFocusPadRect;
    int FCrossX = 0;
    int FCrossY = 0;
    int FStep = 0;
    int FPrevCrossX = 100;
    int FPrevCrossY = 0;
    int FPrevStep = 0;
    std::unique_ptr<brxTLayerTimer> FHideFocusBoxTimer;
};
