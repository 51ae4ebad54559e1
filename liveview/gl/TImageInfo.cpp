/*
 * Copies a frame description and derives the focus-box rectangles from it. ComputeAFFrameBounds
 * reads the centre and size that Assign copies, so it has to run again after each Assign, or the
 * bounds still belong to the earlier frame.
 */
#include "liveview/gl/TImageInfo.h"

void TImageInfo::Assign(const TImageInfo &ASrc)
{
    FAFFrameColor = ASrc.FAFFrameColor;
    FAFFrameCenterCoordsX = ASrc.FAFFrameCenterCoordsX;
    FAFFrameCenterCoordsY = ASrc.FAFFrameCenterCoordsY;
    FOrientation = ASrc.FOrientation;
    FAFFrameSizeX = ASrc.FAFFrameSizeX;
    FAFFrameSizeY = ASrc.FAFFrameSizeY;
    FWidth = ASrc.FWidth;
    FHeight = ASrc.FHeight;
    FFullSizeHeight = ASrc.FFullSizeHeight;
    FFullSizeWidth = ASrc.FFullSizeWidth;
    FDisplayAreaSizeX = ASrc.FDisplayAreaSizeX;
    FDisplayAreaSizeY = ASrc.FDisplayAreaSizeY;
    FTotalSizeX = ASrc.FTotalSizeX;
    FTotalSizeY = ASrc.FTotalSizeY;
}

bool TImageInfo::IsDifferentLVSizeOrOrientationFrom(const TImageInfo &ASrc) const
{
    // A moved AF frame or a changed sensor size does not count as a difference.
    return FWidth != ASrc.FWidth || FHeight != ASrc.FHeight || FOrientation != ASrc.FOrientation;
}

void TImageInfo::ComputeAFFrameBounds(int ABorder)
{
    const double halfX = FAFFrameSizeX / 2.0;
    const double halfY = FAFFrameSizeY / 2.0;
    const double cx = FAFFrameCenterCoordsX;
    const double cy = FAFFrameCenterCoordsY;
    // Centre (100, 200), size 41 by 20 and border 2 give an inner box of x 79.5 to 120.5 and y 210
    // down to 190, and an outer box of x 77.5 to 122.5 and y 212 down to 188.
    FAF_UL_Inner_X = cx - halfX;
    FAF_UL_Inner_Y = cy + halfY;
    FAF_LR_Inner_X = cx + halfX;
    FAF_LR_Inner_Y = cy - halfY;
    FAF_UL_Outer_X = FAF_UL_Inner_X - ABorder;
    FAF_UL_Outer_Y = FAF_UL_Inner_Y + ABorder;
    FAF_LR_Outer_X = FAF_LR_Inner_X + ABorder;
    FAF_LR_Outer_Y = FAF_LR_Inner_Y - ABorder;
}
