#pragma once

#include <QRgb>

class BRXTsSkinManager;

// The colours a thumbnail strip paints with, taken from the skin manager: the theme's active
// edit colours for cells and text, the colour profile's disabled-text colour for the current
// cell and the palette's inverted edit colour for the playback range. Without an active
// theme the desktop's colours stand in.
struct brxTThumbStripColors
{
    QRgb FBackground = 0xFFFFFFFF;
    QRgb FText = 0xFF000000;
    QRgb FCurrent = 0xFF808080;
    QRgb FRange = 0xFF0000FF;
    QRgb FFlag = 0xFFFF0000; // opaque red, whatever the theme

    static brxTThumbStripColors FromSkin(BRXTsSkinManager &AManager);
};
