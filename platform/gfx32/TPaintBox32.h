#pragma once

#include "platform/gfx32/TCustomPaintBox32.h"

// A back-buffered paint box whose owner draws the buffer in OnPaintBuffer.
class TPaintBox32 : public TCustomPaintBox32
{
    Q_OBJECT

public:
    explicit TPaintBox32(QWidget *AParent = nullptr);

Q_SIGNALS:
    // The whole buffer is to be drawn (its size is the control's).
    void OnPaintBuffer(TBitmap32 *ABuffer);

protected:
    void DoPaintBuffer() override;
};
