/*
 * Checks the frame description on its own, without a display: what Assign copies, which changes
 * count as a different layout, and how the focus box bounds follow from centre, size and border.
 * Filled supplies the source whose fields the first two tests copy or change.
 */
#include "liveview/gl/TImageInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Distinct values make two fields swapped in a copy show up. Bounds and aspect ratio are set too,
// so that a copy taking them over would differ from the zeros expected of it.
TImageInfo Filled()
{
    TImageInfo info;
    info.FAFFrameColor = 0x123456;
    info.FAFFrameCenterCoordsX = 1;
    info.FAFFrameCenterCoordsY = 2;
    info.FOrientation = 3;
    info.FAFFrameSizeX = 4;
    info.FAFFrameSizeY = 5;
    info.FWidth = 6;
    info.FHeight = 7;
    info.FFullSizeHeight = 8;
    info.FFullSizeWidth = 9;
    info.FDisplayAreaSizeX = 10;
    info.FDisplayAreaSizeY = 11;
    info.FTotalSizeX = 12;
    info.FTotalSizeY = 13;
    info.ComputeAFFrameBounds(1);
    info.FAspectRatio = 1.5f;
    return info;
}

TEST(TImageInfo, AssignCopiesTheFourteenIntegersButNeitherBoundsNorAspect)
{
    const TImageInfo source = Filled();
    TImageInfo copy;
    copy.Assign(source);
    EXPECT_EQ(copy.FAFFrameColor, 0x123456);
    const std::vector<std::pair<int, int>> integers{
        {copy.FAFFrameCenterCoordsX, 1}, {copy.FAFFrameCenterCoordsY, 2}, {copy.FOrientation, 3},
        {copy.FAFFrameSizeX, 4},         {copy.FAFFrameSizeY, 5},         {copy.FWidth, 6},
        {copy.FHeight, 7},               {copy.FFullSizeHeight, 8},       {copy.FFullSizeWidth, 9},
        {copy.FDisplayAreaSizeX, 10},    {copy.FDisplayAreaSizeY, 11},    {copy.FTotalSizeX, 12},
        {copy.FTotalSizeY, 13},
    };
    for (std::size_t i = 0; i < integers.size(); ++i)
        EXPECT_EQ(integers[i].first, integers[i].second) << "field " << i;
    // In the source these two are -2 (1 - 4 / 2 - 1) and -0.5 (2 - 5 / 2), so zeros here show that
    // they were left out.
    EXPECT_EQ(copy.FAF_UL_Outer_X, 0.0);
    EXPECT_EQ(copy.FAF_LR_Inner_Y, 0.0);
    EXPECT_EQ(copy.FAspectRatio, 0.0f);
}

TEST(TImageInfo, DifferentOnlyBySizeOrOrientation)
{
    const TImageInfo base = Filled();
    struct TCase
    {
        const char *Change;
        void (*Apply)(TImageInfo &);
        bool Different;
    };
    const std::vector<TCase> cases{
        {"nothing", [](TImageInfo &) {}, false},
        {"width", [](TImageInfo &A) { ++A.FWidth; }, true},
        {"height", [](TImageInfo &A) { ++A.FHeight; }, true},
        {"orientation", [](TImageInfo &A) { A.FOrientation = 0; }, true},
        {"AF centre", [](TImageInfo &A) { A.FAFFrameCenterCoordsX = 99; }, false},
        {"AF colour", [](TImageInfo &A) { A.FAFFrameColor = 0; }, false},
        {"sensor size", [](TImageInfo &A) { A.FTotalSizeX = 5000; }, false},
    };
    for (const TCase &c : cases) {
        // Starting from a fresh copy keeps the changes of earlier cases out of this one.
        TImageInfo other = base;
        c.Apply(other);
        EXPECT_EQ(other.IsDifferentLVSizeOrOrientationFrom(base), c.Different) << c.Change;
    }
}

TEST(TImageInfo, FocusBoxBoundsGrowByTheBorderWithYUpward)
{
    TImageInfo info;
    info.FAFFrameCenterCoordsX = 60;
    info.FAFFrameCenterCoordsY = 40;
    info.FAFFrameSizeX = 41;
    info.FAFFrameSizeY = 20;
    info.ComputeAFFrameBounds(2);
    // Half the size goes to each side: 60 - 41 / 2 = 39.5, so an odd size needs its fraction kept.
    // With y upward the upper edge is the larger value, 40 + 20 / 2 = 50.
    EXPECT_DOUBLE_EQ(info.FAF_UL_Inner_X, 39.5);
    EXPECT_DOUBLE_EQ(info.FAF_UL_Inner_Y, 50.0);
    EXPECT_DOUBLE_EQ(info.FAF_LR_Inner_X, 80.5);
    EXPECT_DOUBLE_EQ(info.FAF_LR_Inner_Y, 30.0);
    EXPECT_DOUBLE_EQ(info.FAF_UL_Outer_X, 37.5);
    EXPECT_DOUBLE_EQ(info.FAF_UL_Outer_Y, 52.0);
    EXPECT_DOUBLE_EQ(info.FAF_LR_Outer_X, 82.5);
    EXPECT_DOUBLE_EQ(info.FAF_LR_Outer_Y, 28.0);

    // The hidden box of the live-view frame stays far outside any frame.
    info.FAFFrameCenterCoordsX = -1000;
    info.FAFFrameCenterCoordsY = -1000;
    info.ComputeAFFrameBounds(2);
    // The right edge is -1000 + 20.5 + 2 = -977.5 and the upper edge -1000 + 10 + 2 = -988. These
    // are the largest x and y of the box, so both being negative puts all of it outside.
    EXPECT_LT(info.FAF_LR_Outer_X, 0.0);
    EXPECT_LT(info.FAF_UL_Outer_Y, 0.0);
}

} // namespace
