/*
 * Keeps a view's layers in painting order, converts between bitmap and view coordinates, and picks
 * the layer that a mouse event goes to. Layers enter at the end of the list, and hit tests search
 * from that end, so the topmost one answers first. A press stores the listener that later moves
 * and the release report, whatever lies under the mouse by then.
 */
#include "platform/gfx32/TLayerCollection.h"

#include "platform/gfx32/TCustomLayer.h"

#include <algorithm>

TLayerCollection::TLayerCollection(QObject *AOwner) : QObject(AOwner)
{}

TLayerCollection::~TLayerCollection()
{
    // Must run here, while FItems still exists for the layers to remove themselves from.
    Clear();
}

int TLayerCollection::IndexOf(const TCustomLayer *ALayer) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), ALayer);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

void TLayerCollection::Clear()
{
    // Each layer takes itself out of the list as it goes.
    while (!FItems.empty())
        delete FItems.back();
}

void TLayerCollection::SetCoordXForm(const TCoordXForm &AXForm)
{
    // An unchanged transform sends no signal.
    if (FCoordXForm == AXForm)
        return;
    // Stored before the signal, so handlers already convert with the new values.
    FCoordXForm = AXForm;
    Q_EMIT CoordXFormChanged();
}

QPointF TLayerCollection::LocalToViewport(QPointF APoint, bool AScaled) const
{
    if (!AScaled)
        return APoint;
    // With scale 2 and shift 10, 5 lands at 20; ViewportToLocal takes 20 back to 5.
    return {APoint.x() * FCoordXForm.ScaleX + FCoordXForm.ShiftX, APoint.y() * FCoordXForm.ScaleY + FCoordXForm.ShiftY};
}

QPointF TLayerCollection::ViewportToLocal(QPointF APoint, bool AScaled) const
{
    // A zero scale has no inverse, so the point comes back as it is instead of being divided by
    // zero.
    if (!AScaled || FCoordXForm.ScaleX == 0 || FCoordXForm.ScaleY == 0)
        return APoint;
    return {(APoint.x() - FCoordXForm.ShiftX) / FCoordXForm.ScaleX, (APoint.y() - FCoordXForm.ShiftY) / FCoordXForm.ScaleY};
}

TFloatRect TLayerCollection::LocalToViewport(const TFloatRect &ARect, bool AScaled) const
{
    const QPointF topLeft = LocalToViewport(QPointF(ARect.Left, ARect.Top), AScaled);
    const QPointF bottomRight = LocalToViewport(QPointF(ARect.Right, ARect.Bottom), AScaled);
    return FloatRect(float(topLeft.x()), float(topLeft.y()), float(bottomRight.x()), float(bottomRight.y()));
}

TFloatRect TLayerCollection::ViewportToLocal(const TFloatRect &ARect, bool AScaled) const
{
    const QPointF topLeft = ViewportToLocal(QPointF(ARect.Left, ARect.Top), AScaled);
    const QPointF bottomRight = ViewportToLocal(QPointF(ARect.Right, ARect.Bottom), AScaled);
    return FloatRect(float(topLeft.x()), float(topLeft.y()), float(bottomRight.x()), float(bottomRight.y()));
}

TCustomLayer *TLayerCollection::FindLayerAtPos(int AX, int AY) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->MouseEvents() && (*it)->HitTest(AX, AY))
            return *it;
    return nullptr;
}

TCustomLayer *TLayerCollection::MouseDown(int AX, int AY)
{
    // A further press before the release keeps the first listener.
    if (!FMouseListener)
        FMouseListener = FindLayerAtPos(AX, AY);
    return FMouseListener;
}

TCustomLayer *TLayerCollection::MouseMove(int AX, int AY) const
{
    return FMouseListener ? FMouseListener : FindLayerAtPos(AX, AY);
}

TCustomLayer *TLayerCollection::MouseUp(int AX, int AY)
{
    // Looked up before the listener is dropped; without a listener this is the layer under the
    // mouse.
    TCustomLayer *layer = MouseMove(AX, AY);
    FMouseListener = nullptr;
    return layer;
}

void TLayerCollection::Insert(TCustomLayer *ALayer)
{
    // The layer must know its collection before Changed runs.
    ALayer->FLayerCollection = this;
    FItems.push_back(ALayer);
    ALayer->Changed();
}

void TLayerCollection::Remove(TCustomLayer *ALayer)
{
    const auto it = std::find(FItems.begin(), FItems.end(), ALayer);
    if (it == FItems.end())
        return;
    FItems.erase(it);
    ALayer->FLayerCollection = nullptr;
    // A listener left set would point at a layer that has gone.
    if (FMouseListener == ALayer)
        FMouseListener = nullptr;
    Q_EMIT LayerRemoved(ALayer);
}
