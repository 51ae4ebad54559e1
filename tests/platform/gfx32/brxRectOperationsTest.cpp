/*
 * Checks the rectangle helpers against tables of worked cases: whether one rectangle fits in
 * another, scaling into a destination or about the centre, and turning float rectangles into whole
 * pixels. Most of the cases sit on halves or odd sizes, where the rounding rule decides the last
 * pixel.
 */
#include "platform/gfx32/TFloatRect.h"
#include "platform/gfx32/brxRectOperations.h"

#include <gtest/gtest.h>

namespace {

// Rectangles are compared as text, so a failed check prints the coordinates of both sides.
std::string Text(const TRect &R)
{
    return "(" + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + ","
        + std::to_string(R.Bottom) + ")";
}

} // namespace

TEST(brxRectOperationsTest, RectInsideRect)
{
    struct TCase
    {
        TRect A, B;
        // With SizesOnly the position is ignored: {5, 5, 12, 8} sticks out on the right but is 7 x
        // 3 and fits, while {20, 20, 31, 25} is 11 wide and does not. Equal rectangles count as
        // inside.
        bool SizesOnly, Inside;
    };
    const TCase cases[] = {
        {{1, 1, 5, 5}, {0, 0, 10, 10}, false, true},
        {{0, 0, 10, 10}, {0, 0, 10, 10}, false, true},
        {{5, 5, 12, 8}, {0, 0, 10, 10}, false, false},
        {{5, 5, 12, 8}, {0, 0, 10, 10}, true, true},
        {{-1, 0, 3, 3}, {0, 0, 10, 10}, false, false},
        {{-1, 0, 3, 3}, {0, 0, 10, 10}, true, true},
        {{20, 20, 31, 25}, {0, 0, 10, 10}, true, false},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(RectInsideRect(c.A, c.B, c.SizesOnly), c.Inside) << Text(c.A) << " in " << Text(c.B);
}

TEST(brxRectOperationsTest, ScaledRectInRect)
{
    struct TCase
    {
        TRect Source, Destination;
        bool Centred;
        // In percent: 50 makes 480 x 320 of 960 x 640. Without centring the result starts at the
        // destination's top left corner.
        float Scale;
        TRect Expected;
    };
    const TCase cases[] = {
        // 845 x 563 about the centre of 750 x 500: half differences -47.5 and -31.5, each
        // rounded to the even neighbour.
        {{0, 0, 960, 640}, {125, 0, 875, 500}, true, 88, {77, -32, 923, 532}},
        {{0, 0, 960, 640}, {10, 20, 500, 500}, false, 50, {10, 20, 490, 340}},
        {{0, 0, 960, 640}, {125, 0, 1085, 640}, true, 100, {125, 0, 1085, 640}},
        // 2.5 rounds to 2; centring shrinks the destination by 4 on each side.
        {{0, 0, 5, 5}, {0, 0, 10, 10}, true, 50, {4, 4, 6, 6}},
        // 1.5 rounds to 2, but (9 - 2) / 2 = 3.5 rounds to 4: the result is one pixel narrower.
        {{0, 0, 3, 3}, {0, 0, 9, 9}, true, 50, {4, 4, 5, 5}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Text(ScaledRectInRect(c.Source, c.Destination, c.Centred, c.Scale)), Text(c.Expected))
            << Text(c.Source) << " in " << Text(c.Destination) << " at " << c.Scale;
}

TEST(brxRectOperationsTest, ScaleRectAboutCenter)
{
    struct TCase
    {
        TRect Rect;
        float Factor;
        TRect Expected;
    };
    // The values fit edge distances taken from a whole-pixel centre, scaled and cut toward zero.
    // {10, 10, 21, 21} has its centre at 15; the distances -5 and 6 double to -10 and 12, which
    // gives 5 and 27.
    const TCase cases[] = {
        {{0, 0, 100, 50}, 0.5f, {25, 13, 75, 37}},
        {{10, 10, 21, 21}, 2, {5, 5, 27, 27}},
        {{3, 4, 9, 12}, 1, {3, 4, 9, 12}},
        {{-10, -10, 10, 10}, 1.5f, {-15, -15, 15, 15}},
        {{0, 0, 7, 7}, 0.3f, {3, 3, 4, 4}},
    };
    for (const TCase &c : cases) {
        // The function changes its argument in place, so it works on a copy of the constant case.
        TRect r = c.Rect;
        ScaleRectAboutCenter(r, c.Factor);
        EXPECT_EQ(Text(r), Text(c.Expected)) << Text(c.Rect) << " x " << c.Factor;
    }
}

TEST(brxRectOperationsTest, FloatRectsToWholePixels)
{
    const TFloatRect r{0.5f, 1.5f, 2.5f, -0.7f};
    EXPECT_EQ(Text(MakeRect(r)), Text({0, 2, 2, -1})) << "halves to the even neighbour";
    EXPECT_EQ(Text(MakeRect(r, TRectRounding::rrTruncate)), Text({0, 1, 2, 0}));
    // A value beyond the int range ends at the largest int. Eleven characters are the bracket and
    // its ten digits.
    EXPECT_EQ(Text(MakeRect({1e20f, 0, 0, 0})).substr(0, 11), "(2147483647");
}
