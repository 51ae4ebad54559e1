#pragma once

#include "foundation/delphi/DelphiColor.h"

#include <QRgb>

// The user's adjustment of a theme: one shift applied to every colour of it, so the whole
// theme turns and fades together.
//   hue offset  degrees added to the hue of every coloured (non-grey) colour;
//   saturation  -100 .. 100: -100 removes all colour (only greys remain), 0 keeps it,
//               100 doubles it (capped); greys stay grey whatever the value;
//   brightness  -100 .. 100: negative values darken towards black (-100 is black),
//               positive values lighten towards white (100 is white), 0 keeps it.
// Values outside -100 .. 100 are taken as the nearest limit.
class brxTThemeShift
{
public:
    int HueOffset = 0;
    int Saturation = 0;
    int Brightness = 0;

    bool IsIdentity() const { return HueOffset % 360 == 0 && Saturation == 0 && Brightness == 0; }

    delphi::TColor Apply(delphi::TColor AColor) const;
    QRgb ApplyArgb(QRgb AArgb) const;

    bool operator==(const brxTThemeShift &) const = default;
};
