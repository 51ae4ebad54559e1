/*
 * Gives overlays guarded access to the picture layer and the shared settings. The layer pointer
 * may be null, and each query then falls back to a neutral answer: null, mode 0, false, or an
 * empty rectangle. Setters store first and then repaint through RepaintInMode1, while paints start
 * from the Has and Rect queries.
 */
#include "liveview/overlays/BRXGR32ViewerOverlay.h"

#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "platform/gfx32/TCustomImage32.h"

BRXGR32ViewerOverlay::BRXGR32ViewerOverlay(TLayerCollection *ALayerCollection) : BRXGR32Overlay(ALayerCollection)
{}

brxTImageViewer *BRXGR32ViewerOverlay::Viewer() const
{
    return FImageLayer ? FImageLayer->Viewer() : nullptr;
}

void BRXGR32ViewerOverlay::SetOpacity(int AOpacity)
{
    FOpacity = AOpacity;
    RepaintInMode1();
}

void BRXGR32ViewerOverlay::SetColor(TColor32 AColor)
{
    FColor = AColor;
    RepaintInMode1();
}

void BRXGR32ViewerOverlay::SetHideLayers(bool AHideLayers)
{
    FHideLayers = AHideLayers;
    RepaintInMode1();
}

int BRXGR32ViewerOverlay::Mode() const
{
    // Without a picture layer the answer equals live view's, so RepaintInMode1 does nothing then.
    return FImageLayer ? FImageLayer->Mode() : 0;
}

void BRXGR32ViewerOverlay::RepaintInMode1()
{
    if (Mode() == 1)
        Changed();
}

void BRXGR32ViewerOverlay::ShowEnabled(bool AEnabled)
{
    FEnabled = AEnabled;
    SetVisible(AEnabled);
}

bool BRXGR32ViewerOverlay::HasBuffer() const
{
    return FImageLayer && !FImageLayer->BMBuffer().Empty();
}

bool BRXGR32ViewerOverlay::HasPicture() const
{
    // HasBuffer comes first because it also rejects a null layer, which the second test
    // dereferences.
    return HasBuffer() && !FImageLayer->BMOrig().Empty();
}

TRect BRXGR32ViewerOverlay::ImageRect() const
{
    return FImageLayer ? FImageLayer->BMBufferClipRect() : TRect{};
}

TRect BRXGR32ViewerOverlay::ViewportRect(const TBitmap32 &ABuffer) const
{
    return FImageLayer && FImageLayer->Parent() ? FImageLayer->Parent()->GetViewportRect() : ABuffer.BoundsRect();
}

TRect BRXGR32ViewerOverlay::OverlayRect() const
{
    if (!FImageLayer)
        return {};
    const TRect fitted = MakeRect(FImageLayer->ImageLocation());
    // A fitted picture of 10, 20, 650, 500 gives 9, 19, 650, 500: one pixel wider and higher.
    return {fitted.Left - 1, fitted.Top - 1, fitted.Right, fitted.Bottom};
}

void BRXGR32ViewerOverlay::RepaintIfClipped(const TBitmap32 &ABuffer, const TRect &AArea)
{
    // Parts outside the buffer can never be shown, so they are cut off first and cause no repaint.
    // In a buffer 800 wide, an area from 700 to 900 counts as 700 to 800; a clip ending at 750
    // then asks for another paint.
    const TRect visible = AArea.Intersected(ABuffer.BoundsRect());
    if (!visible.IsEmpty() && visible.Intersected(ABuffer.ClipRect()) != visible)
        Changed();
}

bool BRXGR32ViewerOverlay::BeginPixelPaint(TBitmap32 &ABuffer) const
{
    // HasBuffer covers a missing picture layer too, so after true the caller may use ImageLayer
    // without a null check.
    if (!FEnabled || FHideLayers || !HasBuffer())
        return false;
    if (ABuffer.MeasuringMode()) {
        ABuffer.Changed(ImageRect());
        return false;
    }
    return true;
}
