#pragma once

#include "foundation/delphi/DelphiColor.h"
#include "platform/gfx32/TColor32.h"

#include <QPalette>

// A profile keeps colours as 24-bit values with red in the low byte (0x0000FF is red),
// the form the colour bars use. The layers of the picture viewer and the GPU display's
// colour properties take opaque 32-bit ARGB, red in the high colour byte; a system colour
// (high byte 0xFF, the index of the system colour in the low byte) first becomes the
// colour the palette gives that role now.
class brxTProfileColour
{
public:
    static constexpr delphi::TColor SystemColourFlag = static_cast<delphi::TColor>(0xFF000000u);

    // The stored colour for a layer: alpha 255, red and blue exchanged.
    static TColor32 ToLayer(delphi::TColor AStored, const QPalette &APalette);
    // The layer's colour for the profile: alpha dropped, red and blue exchanged.
    static delphi::TColor FromLayer(TColor32 ALayer);
    // A system colour as the palette paints it now; any other colour unchanged.
    static delphi::TColor Resolve(delphi::TColor AColor, const QPalette &APalette);
};
