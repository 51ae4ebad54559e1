#pragma once

#include "foundation/delphi/DelphiColor.h"

// The description of one live-view frame that the caller fills and the GPU display copies.
// Sizes and positions are frame pixels; the AF centre's y counts from the bottom edge,
// as the display's shader does (the live-view frame passes -1000 for both to hide the box).
class TImageInfo
{
public:
    delphi::TColor FAFFrameColor = 0;
    int FAFFrameCenterCoordsX = 0;
    int FAFFrameCenterCoordsY = 0;
    int FOrientation = 0;
    int FAFFrameSizeX = 0;
    int FAFFrameSizeY = 0;
    int FWidth = 0;
    int FHeight = 0;

    // The focus-box bounds, y upward: "UL" is the corner with the smaller x and the
    // larger y, "LR" the one with the larger x and the smaller y.
    double FAF_UL_Outer_X = 0;
    double FAF_UL_Outer_Y = 0;
    double FAF_UL_Inner_X = 0;
    double FAF_UL_Inner_Y = 0;
    double FAF_LR_Outer_X = 0;
    double FAF_LR_Outer_Y = 0;
    double FAF_LR_Inner_X = 0;
    double FAF_LR_Inner_Y = 0;

    // Carried for the caller: sensor and display-area sizes.
    int FFullSizeHeight = 0;
    int FFullSizeWidth = 0;
    int FDisplayAreaSizeX = 0;
    int FDisplayAreaSizeY = 0;
    int FTotalSizeX = 0;
    int FTotalSizeY = 0;

    // Texture width / texture height, written by the display.
    float FAspectRatio = 0;

    // Copies the fourteen integer fields; the bounds and the aspect ratio stay, since the
    // display computes them itself for every frame.
    void Assign(const TImageInfo &ASrc);
    // False only when width, height and orientation are all equal.
    bool IsDifferentLVSizeOrOrientationFrom(const TImageInfo &ASrc) const;
    // The inner rectangle is the AF frame around its centre; the outer one grows it by
    // ABorder on every side. Kept in floating point.
    void ComputeAFFrameBounds(int ABorder);
};
