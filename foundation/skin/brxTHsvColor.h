#pragma once

#include "foundation/delphi/DelphiColor.h"

#include <QImage>
#include <QRgb>

// A colour on the HSV cone: hue in degrees [0, 360), saturation and value in [0, 1]. The
// theme chooser's hue strip, the colour track bar's gradient and the theme shift all turn
// hues through this one class, so a colour turned in one place matches the others.
class brxTHsvColor
{
public:
    double H = 0.0;
    double S = 0.0;
    double V = 0.0;

    // A grey (red = green = blue) has hue 0 and saturation 0.
    static brxTHsvColor FromRgb(int ARed, int AGreen, int ABlue);
    static brxTHsvColor FromColor(delphi::TColor AColor);
    static brxTHsvColor FromArgb(QRgb AArgb);

    // Channels rounded to the nearest integer.
    delphi::TColor ToColor() const;
    QRgb ToArgb(int AAlpha = 255) const;

    // The hue in whole degrees 0..359 (rounded; 360 wraps to 0).
    int WholeHue() const;

    // The colour with its hue turned by ADegrees around the circle (any sign); saturation
    // and value stay. Turning by 0 (or a multiple of 360) gives the colour back unchanged,
    // and a grey stays the same grey.
    static delphi::TColor TurnHue(delphi::TColor AColor, double ADegrees);
    static QRgb TurnHueArgb(QRgb AArgb, double ADegrees);

    // The colour that marks transparent pixels in the program's bitmaps ($FF00FF, magenta).
    static constexpr QRgb TransparentArgb = 0xFFFF00FF;
    // Turns the hue of every pixel of the image but the transparent ones.
    static void TurnImageHue(QImage &AImage, double ADegrees);
};
