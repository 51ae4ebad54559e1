/*
 * Turns mouse drags on a thin bar into a fixed width or height for the neighbouring control. A
 * press records the global position, each move passes the difference to MoveBy, and MoveBy limits
 * the new size by the filling panel before SetControlSize applies the minimum. The control and the
 * filling panel are held by guarded pointers, so either may be deleted while the bar lives on.
 */
#include "catalogue/browser/brxTSplitter.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int GripDots = 5;
constexpr int GripSpacing = 4;

} // namespace

brxTSplitter::brxTSplitter(TSide ASide, QWidget *AControl, QWidget *AParent)
    : QWidget(AParent), FSide(ASide), FControl(AControl)
{
    if (Vertical()) {
        setFixedHeight(Thickness);
        setCursor(Qt::SplitVCursor);
    } else {
        setFixedWidth(Thickness);
        setCursor(Qt::SplitHCursor);
    }
}

void brxTSplitter::SetShowGrip(bool AValue)
{
    FShowGrip = AValue;
    update();
}

int brxTSplitter::ControlSize() const
{
    if (!FControl)
        return 0;
    // A fixed size is the size the control will have, also before it is laid out.
    if (Vertical())
        return FControl->minimumHeight() == FControl->maximumHeight() ? FControl->minimumHeight() : FControl->height();
    return FControl->minimumWidth() == FControl->maximumWidth() ? FControl->minimumWidth() : FControl->width();
}

int brxTSplitter::SetControlSize(int ASize)
{
    if (!FControl)
        return 0;
    // The minimum is applied last, so it wins over the limit MoveBy derives from the filling panel
    // when there is too little room for both.
    const int size = std::max(ASize, FMinSize);
    if (Vertical())
        FControl->setFixedHeight(size);
    else
        FControl->setFixedWidth(size);
    return size;
}

void brxTSplitter::MoveBy(int ADelta)
{
    // A control before the bar grows as the bar moves on; one after it shrinks. What it
    // takes comes from the filling panel, which keeps MinSize.
    const bool before = FSide == Above || FSide == LeftOf;
    // Example for a control above the bar: size 200, filling panel 100, MinSize 30 and a move of
    // 90 ask for 290, but 200 + 100 - 30 allows 270.
    int size = ControlSize() + (before ? ADelta : -ADelta);
    if (FFill) {
        const int fillSize = Vertical() ? FFill->height() : FFill->width();
        size = std::min(size, ControlSize() + fillSize - FMinSize);
    }
    SetControlSize(size);
    Q_EMIT OnMoved();
}

int brxTSplitter::Position(const QPointF &AGlobal) const
{
    // Global coordinates are needed because the bar itself moves during the drag, which would
    // shift local ones.
    return qRound(Vertical() ? AGlobal.y() : AGlobal.x());
}

void brxTSplitter::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton || !isEnabled())
        return;
    FDragging = true;
    FLastPosition = Position(AEvent->globalPosition());
}

void brxTSplitter::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (!FDragging)
        return;
    const int position = Position(AEvent->globalPosition());
    const int before = ControlSize();
    MoveBy(position - FLastPosition);
    // The bar follows only as far as the control could go.
    const bool grows = FSide == Above || FSide == LeftOf;
    // Example for a control above the bar, MinSize 30: at size 40 and position 100, a move to 75
    // shrinks it to 30 and puts the stored position at 90, not 75. The pointer must pass 90 again
    // before the control grows, so bar and pointer stay together.
    FLastPosition += grows ? ControlSize() - before : before - ControlSize();
}

void brxTSplitter::mouseReleaseEvent(QMouseEvent *AEvent)
{
    Q_UNUSED(AEvent)
    FDragging = false;
}

void brxTSplitter::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    // The base handler is not called, as it would treat the second press as an ordinary one and
    // start a drag.
    if (AEvent->button() == Qt::LeftButton)
        Q_EMIT OnDblClick();
}

void brxTSplitter::changeEvent(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::EnabledChange) {
        // Disabling the bar in mid-drag ends the drag, so later moves cannot resize the control.
        FDragging = false;
        setCursor(isEnabled() ? (Vertical() ? Qt::SplitVCursor : Qt::SplitHCursor) : Qt::ArrowCursor);
    }
    QWidget::changeEvent(AEvent);
}

void brxTSplitter::paintEvent(QPaintEvent *AEvent)
{
    Q_UNUSED(AEvent)
    if (!FShowGrip || !isEnabled())
        return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Mid));
    const QPoint centre = rect().center();
    for (int i = 0; i < GripDots; ++i) {
        // With five dots spaced by 4 the offsets are -8, -4, 0, 4 and 8, which centres the grip.
        const int offset = (i - GripDots / 2) * GripSpacing;
        const QPoint dot = Vertical() ? QPoint(centre.x() + offset, centre.y()) : QPoint(centre.x(), centre.y() + offset);
        painter.drawRect(dot.x() - 1, dot.y() - 1, 2, 2);
    }
}
