#pragma once

#include "platform/gfx32/BRXGR32Overlay.h"
#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TColor32.h"
#include "platform/gfx32/TRect.h"

class BRXGR32BitmapLayer;
class brxTImageViewer;

// The base of the software viewer's overlays: an overlay that knows the viewer's picture
// layer, whose buffer (the visible part of the picture at display size), rectangles, scale
// and mode it draws from, and through it the viewer.
//
// It keeps the settings most overlays share: Enabled, Opacity and Color, whose drawing
// colour is Color with its alpha replaced by Opacity (clamped to 0..255), and HideLayers,
// which the viewer sets on every overlay but the focus pad and the histogram inset to
// hide them all at once. Each overlay decides what a change of them repaints; the base
// only stores.
//
// Change reports: an overlay draws during the view's measuring pass too (drawing then only
// reports its area), so the view repaints exactly what an overlay covers before and after
// a change.
class BRXGR32ViewerOverlay : public BRXGR32Overlay
{
    Q_OBJECT

public:
    explicit BRXGR32ViewerOverlay(TLayerCollection *ALayerCollection);

    BRXGR32BitmapLayer *ImageLayer() const { return FImageLayer; }
    void SetImageLayer(BRXGR32BitmapLayer *AImageLayer) { FImageLayer = AImageLayer; }
    // The picture layer's viewer (null without one).
    brxTImageViewer *Viewer() const;

    bool Enabled() const { return FEnabled; }
    int Opacity() const { return FOpacity; }
    TColor32 Color() const { return FColor; }
    bool HideLayers() const { return FHideLayers; }
    // Each stores its value and repaints in mode 1, unless an overlay says otherwise.
    virtual void SetOpacity(int AOpacity);
    virtual void SetColor(TColor32 AColor);
    virtual void SetHideLayers(bool AHideLayers);

    // Color with its alpha replaced by Opacity.
    TColor32 DrawingColor() const { return SetAlpha(FColor, FOpacity); }

protected:
    // The picture layer's display mode (0 without a picture layer).
    int Mode() const;
    // Repaints only in mode 1: in live view (mode 0) the next frame shows the change.
    void RepaintInMode1();
    // Stores the flag and shows or hides the layer with it.
    void ShowEnabled(bool AEnabled);

    // Whether the picture layer has drawn a visible part of a picture (its buffer).
    bool HasBuffer() const;
    // HasBuffer, and a rendered picture behind it.
    bool HasPicture() const;
    // Where the buffer lies in the view.
    TRect ImageRect() const;
    // The view's viewport (the whole buffer when the view is not known).
    TRect ViewportRect(const TBitmap32 &ABuffer) const;
    // The picture's fitted rectangle rounded to whole pixels, its left and top edges moved
    // out by one pixel: where the reference and stored pictures are laid over it.
    TRect OverlayRect() const;

    // The start of a paint over the picture's pixels: false (draw nothing) while the layer
    // is off, hidden or without a picture buffer, and in the view's measuring pass, where
    // it reports the picture's rectangle instead of drawing.
    bool BeginPixelPaint(TBitmap32 &ABuffer) const;

    // Asks for a repaint of this layer when the paint under way could not show all of
    // AArea: the view repaints only what its layers report as changed (a live-view frame
    // only the picture), and this layer's content changed outside that. Call it only for a
    // change, or the layer would repaint without end.
    void RepaintIfClipped(const TBitmap32 &ABuffer, const TRect &AArea);

    // Covers, in the drawing colour, every pixel of AArea (view coordinates, kept inside
    // the area being repainted) whose pixel in ASource passes ATest; ASource lies in the
    // view at the image rectangle's top-left, as the picture layer's buffer does. Runs on
    // every visible pixel of every frame: the loops are kept free of branches, so the
    // compiler can run them as vector code.
    template<typename TTest>
    void MarkPixels(TBitmap32 &ABuffer, const TRect &AArea, const TBitmap32 &ASource, TTest ATest) const
    {
        const TRect image = ImageRect();
        const TRect area = AArea.Intersected(image).Intersected(ABuffer.ClipRect());
        const TColor32 colour = DrawingColor();
        const int alpha = AlphaComponent(colour);
        if (alpha == 0)
            return;
        for (int y = area.Top; y < area.Bottom; ++y) {
            const TColor32 *source = ASource.ScanLine(y - image.Top) - image.Left;
            TColor32 *target = ABuffer.ScanLine(y);
            if (alpha == 255) {
                for (int x = area.Left; x < area.Right; ++x)
                    target[x] = ATest(source[x]) ? colour : target[x];
            } else {
                for (int x = area.Left; x < area.Right; ++x) {
                    const TColor32 mixed = BlendConstAlpha(colour, target[x], alpha);
                    target[x] = ATest(source[x]) ? mixed : target[x];
                }
            }
        }
    }

    bool FEnabled = false;
    int FOpacity = 0;
    TColor32 FColor = 0;
    bool FHideLayers = false;

private:
    BRXGR32BitmapLayer *FImageLayer = nullptr;
};
