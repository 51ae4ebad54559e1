/*
 * Paints the whole widget in one colour; the palette's fallback is read at each paint, so palette
 * changes show.
 */
#include "foundation/widgets/TShape.h"

#include <QPainter>

TShape::TShape(QWidget *AParent) : QWidget(AParent)
{}

void TShape::SetBrushColor(std::optional<QColor> AColor)
{
    FBrushColor = AColor;
    update();
}

QColor TShape::FillColor() const
{
    return FBrushColor.value_or(palette().color(QPalette::Mid));
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), FillColor());
}
