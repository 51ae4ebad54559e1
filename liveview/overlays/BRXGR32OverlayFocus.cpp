#include "liveview/overlays/BRXGR32OverlayFocus.h"

#include "foundation/delphi/DelphiMath.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"

#include <algorithm>

using delphi::Round;

BRXGR32OverlayFocus::BRXGR32OverlayFocus(TLayerCollection *ALayerCollection) : BRXGR32ViewerOverlay(ALayerCollection)
{}

void BRXGR32OverlayFocus::SetEnabled(bool AEnabled)
{
    ShowEnabled(AEnabled);
    Changed();
}

TColor32 BRXGR32OverlayFocus::FrameColor()
{
    const brxTGenericMetaData &meta = ImageLayer()->GenericMetaData();
    if (meta.FFocusDriveState != 0) {
        FFlag = true;
        return DrivingColor;
    }
    if (meta.FFocusResult != ResultFocused)
        return UnfocusedColor;
    if (meta.FZoomX != 1.0f)
        return FocusedColor;
    // At zoom 1 the end of a drive fixes where the focused frame is.
    if (FFlag) {
        FFocusedCoordsX = meta.FAFFrameCenterCoordsX;
        FFocusedCoordsY = meta.FAFFrameCenterCoordsY;
        FFlag = false;
    }
    return meta.FAFFrameCenterCoordsX == FFocusedCoordsX && meta.FAFFrameCenterCoordsY == FFocusedCoordsY
        ? FocusedColor
        : UnfocusedColor;
}

std::optional<TRect> BRXGR32OverlayFocus::FrameRect() const
{
    const BRXGR32BitmapLayer &image = *ImageLayer();
    const int orientation = image.EffectiveOrientation();
    if (orientation < 1 || orientation > 4)
        return std::nullopt;
    const brxTGenericMetaData &meta = image.GenericMetaData();
    const int hx = int(Round(meta.FAFFrameSizeX / 2.0));
    const int hy = int(Round(meta.FAFFrameSizeY / 2.0));
    const int cx = meta.FAFFrameCenterCoordsX;
    const int cy = meta.FAFFrameCenterCoordsY;
    // Two opposite corners fix the box whichever way the picture is turned or mirrored.
    const QPoint a = image.GetBufferPointFromOriginalImagePoint({cx - hx, cy - hy});
    const QPoint b = image.GetBufferPointFromOriginalImagePoint({cx + hx, cy + hy});
    return Rect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y()));
}

void BRXGR32OverlayFocus::Paint(TBitmap32 &ABuffer)
{
    BRXGR32ViewerOverlay::Paint(ABuffer);
    const bool measuring = ABuffer.MeasuringMode();
    // The colour rule follows every frame, also while the overlays are hidden: a focus
    // drive that ends meanwhile still fixes where the focused frame is.
    const TColor32 colour = measuring || !ImageLayer() ? 0 : SetAlpha(FrameColor(), FOpacity);
    if (FHideLayers || !HasBuffer())
        return;
    if (!FEnabled) {
        if (!measuring)
            SetVisible(false);
        return;
    }
    const std::optional<TRect> frame = FrameRect();
    if (!frame)
        return;
    const int rings = std::max(0, FBorderSize);
    const TRect outer{frame->Left - rings, frame->Top - rings, frame->Right + rings, frame->Bottom + rings};
    if (measuring || FHideBox) {
        ABuffer.Changed(outer);
        return;
    }
    TRect ring = *frame;
    for (int i = 0; i < rings; ++i) {
        ring = {ring.Left - 1, ring.Top - 1, ring.Right + 1, ring.Bottom + 1};
        // Four sides joined end to start, none drawing its last point: each pixel once.
        const int right = ring.Right - 1;
        const int bottom = ring.Bottom - 1;
        ABuffer.LineTS(ring.Left, ring.Top, right, ring.Top, colour);
        ABuffer.LineTS(right, ring.Top, right, bottom, colour);
        ABuffer.LineTS(right, bottom, ring.Left, bottom, colour);
        ABuffer.LineTS(ring.Left, bottom, ring.Left, ring.Top, colour);
    }
}
