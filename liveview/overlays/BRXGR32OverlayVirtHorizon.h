#pragma once

#include "liveview/overlays/BRXGR32ViewerOverlay.h"

#include <QString>

// The virtual-horizon read-out: the camera's pitch and roll as text ("Pitch=000.00
// Roll=000.00" for a level camera) in a box like the message box's, with its colours, at
// the top-left corner of the picture.
class BRXGR32OverlayVirtHorizon : public BRXGR32ViewerOverlay
{
    Q_OBJECT

public:
    explicit BRXGR32OverlayVirtHorizon(TLayerCollection *ALayerCollection);

    // Stores, shows or hides the layer.
    void SetEnabled(bool AEnabled);
    // Store and repaint.
    void SetOpacity(int AOpacity) override;
    void SetColor(TColor32 AColor) override;
    // A plain field: the next paint honours it.
    void SetHideLayers(bool AHideLayers) override { FHideLayers = AHideLayers; }

    float Pitch() const { return FPitch; }
    float Roll() const { return FRoll; }
    float Yaw() const { return FYaw; }
    // Stores the three angles and repaints.
    void SetAngles(float APitch, float ARoll, float AYaw);

    // "Pitch=" and the pitch, two blanks, "Roll=" and the roll, each as "000.00".
    static QString HorizonText(double APitch, double ARoll);

    void Paint(TBitmap32 &ABuffer) override;

private:
    float FPitch = 0;
    float FRoll = 0;
    float FYaw = 0;
};
