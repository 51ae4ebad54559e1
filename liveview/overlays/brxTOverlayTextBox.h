#pragma once

#include "platform/gfx32/TColor32.h"
#include "platform/gfx32/TRect.h"

#include <QPoint>
#include <QString>

class TBitmap32;

// The text box the message and virtual-horizon overlays share: a dark, translucent box
// holding one line of text whose size follows the view's width (16 points in a view 1000
// pixels wide).
class brxTOverlayTextBox
{
public:
    // The box reaches this far beyond the text on the right and bottom; the text starts
    // TextOffset pixels in from the top-left corner.
    static constexpr int Padding = 19;
    static constexpr int TextOffset = 8;

    // Round(Round(width / 2) / 100 x 2) + 6 points.
    static int FontSizeFor(int AViewportWidth);

    // The box, its top-left corner at ATopLeft, filled black at alpha AOpacity and framed
    // black at alpha AOpacity + 50, with AText in AColor made opaque, smoothed.
    static void Draw(TBitmap32 &ABuffer, const TRect &AViewport, QPoint ATopLeft, const QString &AText, int AOpacity,
                     TColor32 AColor);
};
