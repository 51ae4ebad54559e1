/*
 * Counts the rendered picture into a small cached bitmap and draws that over the view. Paint
 * places the box from the viewport, has UpdateInset refresh the bitmap if it is stale, then copies
 * it and adds the bevels. PictureRendered asks for the repaint after a new picture; the counting
 * itself waits until that paint.
 */
#include "liveview/overlays/BRXGR32OverlayHistogram.h"

#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"

namespace {

constexpr int InnerBevelContrast = 35;
constexpr int OuterBevelContrast = 27;

TRect Grown(const TRect &ARect, int ABy)
{
    return {ARect.Left - ABy, ARect.Top - ABy, ARect.Right + ABy, ARect.Bottom + ABy};
}

} // namespace

BRXGR32OverlayHistogram::BRXGR32OverlayHistogram(TLayerCollection *ALayerCollection)
    : BRXGR32ViewerOverlay(ALayerCollection)
{}

void BRXGR32OverlayHistogram::SetEnabled(bool AEnabled)
{
    ShowEnabled(AEnabled);
    if (brxTImageViewer *viewer = Viewer())
        viewer->DoOnSettingChange(brxTImageViewer::SettingLayerEnabled);
}

void BRXGR32OverlayHistogram::PictureRendered()
{
    if (FEnabled)
        Changed();
}

TRect BRXGR32OverlayHistogram::InsetRect(const TRect &AViewport)
{
    // A viewport of 800 x 600 at 0, 0 gives a box of 200 x 75 at 16, 517. Under 4 pixels of width
    // or 8 of height the division gives 0, and Paint leaves on the empty box.
    const int width = AViewport.Width() / 4;
    const int height = AViewport.Height() / 8;
    return Bounds(AViewport.Left + InsetLeft, AViewport.Bottom - height - InsetBottom, width, height);
}

void BRXGR32OverlayHistogram::UpdateInset(int AWidth, int AHeight)
{
    const QImage &picture = ImageLayer()->BMOrig().Image();
    // The rendered picture changes with every frame, not with every repaint (a mouse move
    // in still viewing repaints the inset alone): count it once per picture.
    if (picture.cacheKey() == FInsetPicture && FInset.Width() == AWidth && FInset.Height() == AHeight)
        return;
    FHistogram.Calc(picture);
    QImage graph(AWidth, AHeight, QImage::Format_ARGB32);
    FHistogram.Get(brxTHistogram::ChannelLuminance, AHeight - 1, CurveColor, GroundColor, false, true, 0, graph);
    FInset.Assign(graph);
    FInsetPicture = picture.cacheKey();
}

void BRXGR32OverlayHistogram::Paint(TBitmap32 &ABuffer)
{
    BRXGR32ViewerOverlay::Paint(ABuffer);
    if (!FEnabled || !HasPicture())
        return;
    const TRect inset = InsetRect(ViewportRect(ABuffer));
    if (inset.IsEmpty())
        return;
    if (ABuffer.MeasuringMode()) {
        // The outer bevel lies one pixel outside the inset, so the reported area must include it.
        ABuffer.Changed(Grown(inset, 1));
        return;
    }
    UpdateInset(inset.Width(), inset.Height());
    ABuffer.Draw(inset.Left, inset.Top, FInset);
    // The bevels come after the bitmap because the inner one runs along the inset's own edge and
    // would be drawn over.
    ABuffer.RaiseRectTS(inset, InnerBevelContrast);
    ABuffer.RaiseRectTS(Grown(inset, 1), OuterBevelContrast);
}
