/*
 * Keeps a band over a child layer and turns mouse drags into new child locations. Data runs in a
 * loop: a drag step writes to the child, the child's LocationChanged calls FollowChild, and that
 * copies the child's view rectangle back into the band. MouseDown records the starting point and
 * rectangle that MouseMove needs, and MouseUp ends the drag.
 */
#include "platform/gfx32/TRubberbandLayer.h"

#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TLayerCollection.h"

#include <algorithm>

TRubberbandLayer::TRubberbandLayer(TLayerCollection *ALayerCollection) : TPositionedLayer(ALayerCollection)
{
    SetMouseEvents(true);
    // A scaled child keeps its stored location when the view's transform changes and so sends no
    // LocationChanged; the band has to recompute its place from this signal instead.
    if (ALayerCollection)
        connect(ALayerCollection, &TLayerCollection::CoordXFormChanged, this, &TRubberbandLayer::FollowChild);
}

void TRubberbandLayer::SetChildLayer(TPositionedLayer *ALayer)
{
    // Without this the former child would go on moving the band.
    for (QMetaObject::Connection &connection : FChildConnections)
        disconnect(connection);
    FChildLayer = ALayer;
    FDragState = TDragState::dsNone;
    if (ALayer) {
        FChildConnections[0] =
            connect(ALayer, &TPositionedLayer::LocationChanged, this, &TRubberbandLayer::FollowChild);
        // A freed child leaves an empty band behind, which draws nothing and takes no mouse.
        FChildConnections[1] = connect(ALayer, &QObject::destroyed, this, [this] { SetLocation({}); });
    }
    // Also needed for a null child, where it empties the band.
    FollowChild();
}

void TRubberbandLayer::FollowChild()
{
    SetLocation(FChildLayer ? FChildLayer->GetAdjustedLocation() : TFloatRect{});
}

TFloatRect TRubberbandLayer::WithMinSize(const TFloatRect &ALocation) const
{
    TFloatRect r = ALocation;
    const auto widen = [](float &ALow, float &AHigh, double AMin) {
        if (AHigh - ALow >= AMin)
            return;
        // Widens both ends equally: 10 to 14 with a minimum of 20 has its centre at 12 and becomes
        // 2 to 22.
        const double centre = (double(ALow) + AHigh) / 2;
        ALow = float(centre - AMin / 2);
        AHigh = float(centre + AMin / 2);
    };
    widen(r.Left, r.Right, FMinSize.width());
    widen(r.Top, r.Bottom, FMinSize.height());
    return r;
}

void TRubberbandLayer::Paint(TBitmap32 &ABuffer)
{
    const TRect r = UpdateArea();
    if (r.IsEmpty())
        return;
    // Dashes of black and white, so the outline shows on any picture.
    auto dash = [](int AStep) { return (AStep / DashLength) % 2 ? clWhite32 : clBlack32; };
    for (int x = r.Left; x < r.Right; ++x) {
        ABuffer.FillRectS(Bounds(x, r.Top, 1, 1), dash(x - r.Left));
        ABuffer.FillRectS(Bounds(x, r.Bottom - 1, 1, 1), dash(x - r.Left));
    }
    for (int y = r.Top; y < r.Bottom; ++y) {
        ABuffer.FillRectS(Bounds(r.Left, y, 1, 1), dash(y - r.Top));
        ABuffer.FillRectS(Bounds(r.Right - 1, y, 1, 1), dash(y - r.Top));
    }
    const int cx = r.Left + r.Width() / 2;
    const int cy = r.Top + r.Height() / 2;
    // The extra 1 makes up for the exclusive right and bottom edges: a HandleSize of 3 gives 7
    // pixels, three on either side of the centre one.
    const TRect handle = Rect(cx - HandleSize, cy - HandleSize, cx + HandleSize + 1, cy + HandleSize + 1);
    ABuffer.FillRectS(handle, clWhite32);
    ABuffer.FrameRectS(handle, clBlack32);
}

void TRubberbandLayer::MouseDown(Qt::MouseButton AButton, TShiftState, int AX, int AY)
{
    if (AButton != Qt::LeftButton || !FChildLayer)
        return;
    FDragState = TDragState::dsMove;
    FDragStart = QPointF(AX, AY);
    FDragLocation = Location();
}

void TRubberbandLayer::MouseMove(TShiftState AShift, int AX, int AY)
{
    if (FDragState == TDragState::dsNone || !FChildLayer || !AShift.Has(Qt::LeftButton))
        return;
    // Offsets count from the press, not from the previous step, so rounding and the handler's
    // changes don't add up over a drag.
    TFloatRect next = FDragLocation.Offset(float(AX - FDragStart.x()), float(AY - FDragStart.y()));
    if (FOnResizing)
        FOnResizing(FDragLocation, next, FDragState, AShift);
    // Applied after the handler, so its rectangle is held to the minimum as well.
    next = WithMinSize(next);
    FChildLayer->SetAdjustedLocation(next); // the band follows through LocationChanged
}

void TRubberbandLayer::MouseUp(Qt::MouseButton AButton, TShiftState, int, int)
{
    if (AButton == Qt::LeftButton)
        FDragState = TDragState::dsNone;
}
