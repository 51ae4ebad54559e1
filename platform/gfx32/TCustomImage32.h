#pragma once

#include "platform/gfx32/TColor32.h"
#include "platform/gfx32/TCustomPaintBox32.h"
#include "platform/gfx32/TLayerCollection.h"
#include "platform/gfx32/TPaintStages.h"
#include "platform/gfx32/TShiftState.h"

#include <unordered_map>

class TCustomLayer;

// How a view fits its bitmap into the viewport.
enum class TScaleMode
{
    smNormal,  // at its own size
    smStretch, // over the whole viewport, proportions lost
    smScale,   // at the view's Scale
    smResize,  // as large as fits, proportions kept, enlarged or shrunk
    smOptimal  // at its own size when it fits, else as smResize
};

// How a layered view answers a change of one of its layers.
enum class TRepaintMode
{
    rmFull,     // the whole buffer is painted again
    rmOptimizer // only the union of the areas the changed layers painted before and paint now
};

// A layered view: its buffer is painted by a list of paint stages (background, bitmap,
// layers, custom steps of the owner), and its mouse events name the layer under the mouse,
// which gets the event first.
//
// The bitmap is shown by the scale mode, centred in the viewport unless Centered is off,
// stretched with the bitmap's own resampler. A stretched bitmap is resampled once into a
// cache of the shown size and copied from there, so repaints of layers above a large
// photograph cost a copy, not a resampling.
//
// With the repaint optimizer a layer's Changed() does not repaint the view at once: on the
// next turn of the event loop (or before the next paint) every changed layer paints in
// measuring mode, which only reports its area, and the stages run again clipped to the
// union of the new areas and the areas those layers painted last time.
//
// The viewport is the whole client area.
class TCustomImage32 : public TCustomPaintBox32
{
    Q_OBJECT

public:
    explicit TCustomImage32(QWidget *AParent = nullptr);
    ~TCustomImage32() override;

    TLayerCollection &Layers() { return *FLayers; }
    // Changes of the stages show at the next full repaint (see Changed).
    TPaintStages &PaintStages() { return FPaintStages; }
    TRepaintMode RepaintMode() const { return FRepaintMode; }
    void SetRepaintMode(TRepaintMode AMode);
    // Fill colour of the PST_CLEAR_BACKGND stage.
    TColor32 Color() const { return FColor; }
    void SetColor(TColor32 AColor);

    // The part of the control the picture is shown in, in control coordinates.
    virtual TRect GetViewportRect() const;
    // Everything is painted again.
    void Changed() { Invalidate(); }

    // ---- the bitmap ----
    TBitmap32 &Bitmap() { return FBitmap; }
    const TBitmap32 &Bitmap() const { return FBitmap; }
    // Call after changing the bitmap's pixels, size or resampler.
    void BitmapChanged();
    TScaleMode ScaleMode() const { return FScaleMode; }
    void SetScaleMode(TScaleMode AMode);
    // The factor of smScale.
    double Scale() const { return FScale; }
    void SetScale(double AScale);
    bool Centered() const { return FCentered; }
    void SetCentered(bool ACentered);
    // Where the bitmap is shown, in control coordinates; empty without a bitmap.
    TRect GetBitmapRect() const;
    // Control point to bitmap point and back, with fractions.
    QPointF ControlToBitmap(QPointF APoint) const;
    QPointF BitmapToControl(QPointF APoint) const;

Q_SIGNALS:
    // A PST_CUSTOM stage: AStageNum is its index in PaintStages.
    void OnPaintStage(TBitmap32 *ABuffer, int AStageNum);
    // ALayer: the layer that holds or is under the mouse (see TLayerCollection), or null.
    void OnMouseDown(Qt::MouseButton AButton, TShiftState AShift, int AX, int AY, TCustomLayer *ALayer);
    void OnMouseMove(TShiftState AShift, int AX, int AY, TCustomLayer *ALayer);
    void OnMouseUp(Qt::MouseButton AButton, TShiftState AShift, int AX, int AY, TCustomLayer *ALayer);
    // AWheelDelta: 120 per notch, positive away from the user. A handler that sets
    // AHandled keeps the wheel from the parent controls.
    void OnMouseWheel(TShiftState AShift, int AWheelDelta, QPoint AMousePos, bool &AHandled);
    // A left press and release on the control; raised before OnMouseUp. The release that
    // ends a double click raises none.
    void OnClick();
    void OnDblClick();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void DoPaintBuffer() override;
    void ValidateBuffer() override;

    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void enterEvent(QEnterEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    // What the optimizer remembers of a layer.
    struct TLayerArea
    {
        TRect Painted;        // the area its last paint covered
        bool Measure = false; // it changed since
    };

    void LayerUpdated(TCustomLayer *ALayer);
    void AreaUpdated(const TRect &AArea);
    void LayerRemoved(TCustomLayer *ALayer);
    bool HasPendingChanges() const;
    void ScheduleChanges();
    // Measures the changed layers and repaints the union of their areas.
    void ProcessChanges();
    TRect MeasureLayer(TCustomLayer &ALayer);
    void ExecutePaintStages(const TRect &AClip);
    void PaintLayers(TBitmap32 &ABuffer);
    void PaintBitmap(TBitmap32 &ABuffer);
    // Recomputes where the bitmap goes and tells the layers.
    void UpdateCoordXForm();

    std::unordered_map<const TCustomLayer *, TLayerArea> FAreas;
    TRect FInvalidArea;
    bool FChangesPosted = false;
    TLayerCollection *FLayers;
    TPaintStages FPaintStages;
    TRepaintMode FRepaintMode = TRepaintMode::rmFull;
    TColor32 FColor;
    bool FClickPending = false;

    TBitmap32 FBitmap;
    TScaleMode FScaleMode = TScaleMode::smNormal;
    double FScale = 1;
    bool FCentered = true;
    TRect FBitmapRect;
    // The bitmap resampled to FBitmapRect's size; valid while FCacheValid.
    TBitmap32 FScaledBitmap;
    bool FCacheValid = false;
};
