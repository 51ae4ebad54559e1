/*
 * Writes the camera's pitch and roll as text over the picture. SetAngles stores new values and
 * asks for a repaint, and Paint formats them afresh through HorizonText. Yaw is stored but does
 * not appear in the text.
 */
#include "liveview/overlays/BRXGR32OverlayVirtHorizon.h"

#include "foundation/delphi/DelphiNumberText.h"
#include "liveview/overlays/brxTOverlayTextBox.h"

BRXGR32OverlayVirtHorizon::BRXGR32OverlayVirtHorizon(TLayerCollection *ALayerCollection)
    : BRXGR32ViewerOverlay(ALayerCollection)
{}

void BRXGR32OverlayVirtHorizon::SetEnabled(bool AEnabled)
{
    ShowEnabled(AEnabled);
}

// Repaints in every mode, where the base setter does so only in mode 1.
void BRXGR32OverlayVirtHorizon::SetOpacity(int AOpacity)
{
    FOpacity = AOpacity;
    Changed();
}

void BRXGR32OverlayVirtHorizon::SetColor(TColor32 AColor)
{
    FColor = AColor;
    Changed();
}

void BRXGR32OverlayVirtHorizon::SetAngles(float APitch, float ARoll, float AYaw)
{
    FPitch = APitch;
    FRoll = ARoll;
    FYaw = AYaw;
    Changed();
}

// A pitch of 2.5 and a roll of 12 give "Pitch=002.50  Roll=012.00".
QString BRXGR32OverlayVirtHorizon::HorizonText(double APitch, double ARoll)
{
    const QString format = QStringLiteral("000.00");
    return QStringLiteral("Pitch=") + delphi::FormatFloat(format, APitch) + QStringLiteral("  Roll=")
        + delphi::FormatFloat(format, ARoll);
}

void BRXGR32OverlayVirtHorizon::Paint(TBitmap32 &ABuffer)
{
    BRXGR32ViewerOverlay::Paint(ABuffer);
    // Without a picture layer ImageRect is empty, so there would be no picture corner to place the
    // box at.
    if (!FEnabled || FHideLayers || !HasPicture())
        return;
    // Inside the picture, not in the band beside it: the read-out belongs to the picture and
    // is repainted with each frame, which repaints only the picture.
    const TRect picture = ImageRect();
    brxTOverlayTextBox::Draw(ABuffer, ViewportRect(ABuffer), QPoint(picture.Left, picture.Top),
                             HorizonText(FPitch, FRoll), FOpacity, FColor);
    ABuffer.Changed(picture);
}
