#pragma once

#include "platform/gfx32/TRect.h"
#include "platform/gfx32/TShiftState.h"

#include <QObject>

class TBitmap32;
class TLayerCollection;

// One layer of a layered view: it paints itself onto the view's buffer above the layers
// below it. A layer joins the collection given at creation, which owns it from then on;
// deleting a layer takes it out of its collection.
//
// A layer asks to be painted again with Changed: without an area the view measures what
// the layer paints now (a pass in which drawing only reports its area) and repaints that
// together with what it painted before; with an area just that area.
class TCustomLayer : public QObject
{
    Q_OBJECT

public:
    explicit TCustomLayer(TLayerCollection *ALayerCollection);
    ~TCustomLayer() override;

    TLayerCollection *LayerCollection() const { return FLayerCollection; }
    // Position in the collection, 0 at the bottom; -1 outside any collection.
    int Index() const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool AVisible);
    // Whether the view reports this layer as the one under the mouse (off by default:
    // overlays let the mouse through to the picture below).
    bool MouseEvents() const { return FMouseEvents; }
    void SetMouseEvents(bool AMouseEvents) { FMouseEvents = AMouseEvents; }

    // Changes between BeginUpdate and the matching EndUpdate are reported once, at the end.
    void BeginUpdate();
    void EndUpdate();
    void Changed();
    void Changed(const TRect &AArea);

    // Whether the point of the view belongs to this visible layer.
    bool HitTest(int AX, int AY) const { return FVisible && DoHitTest(AX, AY); }

    // Draws the layer onto ABuffer. Honour ABuffer.MeasuringMode(): while measuring,
    // change no state that drawing alone would not change.
    virtual void Paint(TBitmap32 &ABuffer);
    // The area of the view the layer occupies whatever it draws; repainted with it.
    virtual TRect UpdateArea() const { return {}; }

    // The view hands the mouse to the layer that holds it or is under it (see
    // TLayerCollection) before it reports the event; view coordinates. Nothing by default.
    virtual void MouseDown(Qt::MouseButton AButton, TShiftState AShift, int AX, int AY);
    virtual void MouseMove(TShiftState AShift, int AX, int AY);
    virtual void MouseUp(Qt::MouseButton AButton, TShiftState AShift, int AX, int AY);

protected:
    // A plain layer covers the whole view.
    virtual bool DoHitTest(int AX, int AY) const;

private:
    friend class TLayerCollection;

    TLayerCollection *FLayerCollection = nullptr;
    bool FVisible = true;
    bool FMouseEvents = false;
    int FUpdateCount = 0;
    bool FPendingWhole = false;
    TRect FPendingArea;
};
