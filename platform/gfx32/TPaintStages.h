#pragma once

#include <vector>

// What one step of a layered view's paint does.
enum TPaintStageKind
{
    PST_CUSTOM,        // the view's OnPaintStage event draws
    PST_CLEAR_BACKGND, // the viewport is filled with the view's colour
    PST_DRAW_BITMAP,   // the view's bitmap, scaled and placed by its scale mode
    PST_DRAW_LAYERS    // the visible layers paint, bottom to top
};

struct TPaintStage
{
    TPaintStageKind Stage = PST_CUSTOM;
};

// The steps of a layered view's paint, run in order.
using TPaintStages = std::vector<TPaintStage>;
