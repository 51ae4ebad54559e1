#pragma once

#include "platform/gfx32/TBitmap32.h"

#include <QWidget>

// A control that paints into a 32-bit back buffer of its own size and shows that buffer:
// subclasses draw only into Buffer(), never onto the screen, so a paint of the control
// is one copy and pixels can be read back from the buffer exactly as shown.
class TCustomPaintBox32 : public QWidget
{
    Q_OBJECT

public:
    explicit TCustomPaintBox32(QWidget *AParent = nullptr);

    TBitmap32 &Buffer() { return FBuffer; }
    const TBitmap32 &Buffer() const { return FBuffer; }
    // The whole buffer is painted again before it is next shown.
    void Invalidate();
    bool BufferValid() const { return FBufferValid; }

protected:
    // Paints the whole buffer.
    virtual void DoPaintBuffer() = 0;
    // Brings the buffer up to date before it is shown: repaints it when invalid.
    virtual void ValidateBuffer();

    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    TBitmap32 FBuffer;
    bool FBufferValid = false;
};
