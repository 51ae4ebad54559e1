#pragma once

#include "foundation/delphi/DelphiColor.h"
#include "platform/gfx32/TColor32.h"

class BRXTsSkinManager;

// The interface colours a software viewer keeps for its users (lists and grids drawn
// beside it take them from there), filled from the skin by UpdateColors. Nothing the
// viewer paints depends on them. The first seven come also as opaque 32-bit colours.
struct brxTImageViewerColors
{
    delphi::TColor FColBackground = 0;
    delphi::TColor FColText = 0;
    delphi::TColor FColSelected = 0;
    delphi::TColor FColHistSelection = 0;
    delphi::TColor FColHistIndicator = 0;
    delphi::TColor FColRowText = 0;
    delphi::TColor FColRowTextDisabled = 0;
    delphi::TColor FColGridRowAlt = 0;
    delphi::TColor FColGridRow = 0;
    delphi::TColor FColThumbnailMissing = 0;
    delphi::TColor FColGridRowSelected = 0;

    TColor32 FColBackground32 = 0;
    TColor32 FColText32 = 0;
    TColor32 FColSelected32 = 0;
    TColor32 FColHistSelection32 = 0;
    TColor32 FColHistIndicator32 = 0;
    TColor32 FColRowText32 = 0;
    TColor32 FColRowTextDisabled32 = 0;

    // From the skin manager's theme when the theme is enabled and the manager has one in
    // use (the edit colours first: background and text are the theme's active edit
    // colours); otherwise from the application's palette.
    void UpdateColors(bool AThemeEnabled, const BRXTsSkinManager *ASkinManager);
};
