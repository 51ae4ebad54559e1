#include "platform/gfx32/TCustomPaintBox32.h"

#include <QPaintEvent>
#include <QPainter>

TCustomPaintBox32::TCustomPaintBox32(QWidget *AParent) : QWidget(AParent)
{
    // Every pixel comes from the buffer: nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TCustomPaintBox32::Invalidate()
{
    FBufferValid = false;
    update();
}

void TCustomPaintBox32::ValidateBuffer()
{
    if (FBufferValid)
        return;
    // Set first: a paint that invalidates again is honoured at the next validation.
    FBufferValid = true;
    if (FBuffer.Width() != width() || FBuffer.Height() != height())
        FBuffer.SetSize(width(), height());
    if (!FBuffer.Empty())
        DoPaintBuffer();
}

void TCustomPaintBox32::paintEvent(QPaintEvent *AEvent)
{
    ValidateBuffer();
    if (FBuffer.Empty())
        return;
    // On screen the buffer is opaque whatever its alpha says: shown as RGB32 over the same
    // pixels, it is copied without a conversion.
    const QImage &image = FBuffer.Image();
    const QImage opaque(image.constBits(), image.width(), image.height(), image.bytesPerLine(), QImage::Format_RGB32);
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &rect : AEvent->region())
        painter.drawImage(rect, opaque, rect);
}

void TCustomPaintBox32::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    Invalidate();
}
