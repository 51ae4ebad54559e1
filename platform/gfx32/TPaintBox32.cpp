/*
 * Passes the buffer on to the handlers of OnPaintBuffer.
 */
#include "platform/gfx32/TPaintBox32.h"

TPaintBox32::TPaintBox32(QWidget *AParent) : TCustomPaintBox32(AParent)
{}

void TPaintBox32::DoPaintBuffer()
{
    Q_EMIT OnPaintBuffer(&Buffer());
}
