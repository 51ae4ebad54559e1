/*
 * Draws the caption over what QFrame paints; an empty caption adds nothing, and setting an equal
 * one causes no repaint.
 */
#include "foundation/widgets/TsPanel.h"

#include <QPainter>

TsPanel::TsPanel(QWidget *AParent) : QFrame(AParent)
{}

void TsPanel::SetCaption(const QString &ACaption)
{
    if (FCaption == ACaption)
        return;
    FCaption = ACaption;
    update();
}

void TsPanel::paintEvent(QPaintEvent *AEvent)
{
    QFrame::paintEvent(AEvent);
    if (FCaption.isEmpty())
        return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, FCaption);
}
