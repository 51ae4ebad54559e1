/*
 * Checks polygon filling, hit-testing, outlines and measuring by drawing on small bitmaps and
 * comparing pixels. Marked collects the pixels that differ from the background, and Block builds
 * the expected set, so a fill is checked for pixels too many as well as too few. Square and
 * Overlapping build the shapes. Filling and PtInPolygon must follow the same rules for edges and
 * overlaps, so some tests put the same question to both.
 */
#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TPolygon32.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

std::set<std::pair<int, int>> Marked(const TBitmap32 &ABitmap, TColor32 ABackground)
{
    std::set<std::pair<int, int>> marked;
    for (int y = 0; y < ABitmap.Height(); ++y)
        for (int x = 0; x < ABitmap.Width(); ++x)
            if (ABitmap.Pixel(x, y) != ABackground)
                marked.emplace(x, y);
    return marked;
}

std::set<std::pair<int, int>> Block(int ALeft, int ATop, int ARight, int ABottom)
{
    // Right and bottom are exclusive, as in the rectangles: Block(2, 2, 6, 5) holds columns 2 to 5
    // and rows 2 to 4.
    std::set<std::pair<int, int>> block;
    for (int y = ATop; y < ABottom; ++y)
        for (int x = ALeft; x < ARight; ++x)
            block.emplace(x, y);
    return block;
}

TPolygon32 Square(double ALeft, double ATop, double ARight, double ABottom)
{
    TPolygon32 polygon;
    polygon.Add(ALeft, ATop);
    polygon.Add(ARight, ATop);
    polygon.Add(ARight, ABottom);
    polygon.Add(ALeft, ABottom);
    return polygon;
}

// Two squares in one outline list: (0,0)-(6,6) and (3,3)-(9,9), the second either wound
// the same way as the first or backwards.
TPolygon32 Overlapping(bool ABackwards)
{
    TPolygon32 polygon = Square(0, 0, 6, 6);
    // Without this the next corners would continue the first square's outline instead of starting
    // a second one.
    polygon.NewLine();
    const std::pair<double, double> corners[] = {{3, 3}, {9, 3}, {9, 9}, {3, 9}};
    if (ABackwards)
        for (int i = 3; i >= 0; --i)
            polygon.Add(corners[i].first, corners[i].second);
    else
        for (const auto &[x, y] : corners)
            polygon.Add(x, y);
    return polygon;
}

} // namespace

TEST(TPolygon32Test, FillsThePixelsWhoseCentresLieInside)
{
    TBitmap32 bitmap(10, 10);
    bitmap.Clear(clWhite32);
    Square(2, 2, 6, 5).DrawFill(bitmap, clBlack32);
    EXPECT_EQ(Marked(bitmap, clWhite32), Block(2, 2, 6, 5));

    // A triangle: at each row's centre line y + 0.5 the span runs from x = 0 to the slanted
    // side at x = y + 0.5, which holds the centres of pixels 0 .. y - 1.
    bitmap.Clear(clWhite32);
    TPolygon32 triangle;
    triangle.Add(0, 0);
    triangle.Add(4, 4);
    triangle.Add(0, 4);
    triangle.DrawFill(bitmap, clBlack32);
    std::set<std::pair<int, int>> expected;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < y; ++x)
            expected.emplace(x, y);
    EXPECT_EQ(Marked(bitmap, clWhite32), expected);
}

TEST(TPolygon32Test, WindingAndAlternateRules)
{
    struct TCase
    {
        const char *Name;
        bool Backwards;
        TPolyFillMode Mode;
        bool OverlapFilled;
    };
    // In the overlap, equal directions add up to a winding of 2, which is filled, and opposite
    // ones cancel to 0, which is not. The alternate rule ignores direction: two outlines around a
    // point make an even count, so the overlap stays empty both times.
    const TCase cases[] = {
        {"same direction, winding", false, TPolyFillMode::pfWinding, true},
        {"same direction, alternate", false, TPolyFillMode::pfAlternate, false},
        {"opposite direction, winding", true, TPolyFillMode::pfWinding, false},
        {"opposite direction, alternate", true, TPolyFillMode::pfAlternate, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TPolygon32 polygon = Overlapping(c.Backwards);
        polygon.SetFillMode(c.Mode);
        // Counts the points of both outlines, four each.
        EXPECT_EQ(polygon.Count(), 8);
        EXPECT_EQ(polygon.PtInPolygon({4.5, 4.5}), c.OverlapFilled) << "the overlap";
        EXPECT_TRUE(polygon.PtInPolygon({1.5, 1.5})) << "first square only";
        EXPECT_TRUE(polygon.PtInPolygon({7.5, 7.5})) << "second square only";
        EXPECT_FALSE(polygon.PtInPolygon({7.5, 1.5})) << "neither";

        TBitmap32 bitmap(10, 10);
        bitmap.Clear(clWhite32);
        polygon.DrawFill(bitmap, clBlack32);
        // Pixel (4, 4) has its centre at (4.5, 4.5), the point tested above, so the fill and the
        // hit test must agree.
        EXPECT_EQ(bitmap.Pixel(4, 4) == clBlack32, c.OverlapFilled);
        EXPECT_EQ(bitmap.Pixel(1, 1), clBlack32);
        EXPECT_EQ(bitmap.Pixel(8, 8), clBlack32);
        EXPECT_EQ(bitmap.Pixel(8, 1), clWhite32);
    }
}

TEST(TPolygon32Test, PointsOnTheEdges)
{
    const TPolygon32 square = Square(2, 2, 6, 6);
    struct TCase
    {
        double X, Y;
        bool Inside;
    };
    // Left and top edges belong to the polygon, right and bottom ones to its neighbour.
    const TCase cases[] = {{2, 2, true},   {2, 4, true},  {4, 2, true},   {6, 4, false}, {4, 6, false},
                           {5.99, 5.99, true}, {1.99, 4, false}, {4, 1.99, false}, {4, 4, true}};
    for (const TCase &c : cases)
        EXPECT_EQ(square.PtInPolygon({c.X, c.Y}), c.Inside) << c.X << "," << c.Y;
    TPolygon32 empty;
    EXPECT_FALSE(empty.PtInPolygon({0, 0}));
    TPolygon32 line;
    line.Add(0, 0);
    line.Add(5, 5);
    EXPECT_FALSE(line.PtInPolygon({1, 2})) << "two points enclose nothing";
}

TEST(TPolygon32Test, SmoothedEdgesCoverPartOfTheirPixels)
{
    // A square from 2.5 to 5.5: its edge pixels are half covered (quarter at the corners).
    TPolygon32 square = Square(2.5, 2.5, 5.5, 5.5);
    square.SetAntialiased(true);
    TBitmap32 bitmap(8, 8);
    bitmap.Clear(clWhite32);
    square.DrawFill(bitmap, clBlack32);
    EXPECT_EQ(bitmap.Pixel(3, 3), clBlack32) << "fully covered";
    // Black over white at half coverage leaves 255 * 0.5 = 127.5, and at a quarter 255 * 0.75 =
    // 191.25. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(RedComponent(bitmap.Pixel(2, 3)), 128, 2) << "half covered";
    EXPECT_NEAR(RedComponent(bitmap.Pixel(2, 2)), 191, 2) << "a quarter covered";
    EXPECT_EQ(bitmap.Pixel(1, 3), clWhite32) << "outside";
    EXPECT_EQ(bitmap.Pixel(6, 3), clWhite32);

    square.SetAntialiased(false);
    bitmap.Clear(clWhite32);
    square.DrawFill(bitmap, clBlack32);
    // Centres 2.5 .. 4.5 lie inside (the left and top edges count, the right and bottom not).
    EXPECT_EQ(Marked(bitmap, clWhite32), Block(2, 2, 5, 5)) << "without smoothing, centres inside only";
}

TEST(TPolygon32Test, OutlinesTransformsAndMeasuring)
{
    // A closed triangle drawn at half alpha: every pixel once, the corners included.
    TPolygon32 triangle;
    triangle.Add(1, 1);
    triangle.Add(5, 1);
    triangle.Add(1, 5);
    TBitmap32 bitmap(8, 8);
    bitmap.Clear(clWhite32);
    // Half-transparent black exposes pixels drawn twice: one pass over white gives 0x7F in each
    // channel, and a second would darken it to about half of that.
    triangle.DrawEdge(bitmap, 0x80000000);
    for (const auto &[x, y] : Marked(bitmap, clWhite32))
        EXPECT_EQ(bitmap.Pixel(x, y), 0xFF7F7F7Fu) << x << "," << y;
    EXPECT_EQ(bitmap.Pixel(1, 1), 0xFF7F7F7Fu);
    EXPECT_EQ(bitmap.Pixel(5, 1), 0xFF7F7F7Fu);
    EXPECT_EQ(bitmap.Pixel(1, 5), 0xFF7F7F7Fu);
    EXPECT_EQ(bitmap.Pixel(3, 3), 0xFF7F7F7Fu) << "the slanted side";

    // Open: no closing side.
    triangle.SetClosed(false);
    bitmap.Clear(clWhite32);
    triangle.DrawEdge(bitmap, clBlack32);
    // (1, 3) lies on the side from (1, 5) back to (1, 1), which is drawn just when the outline is
    // closed.
    EXPECT_EQ(bitmap.Pixel(1, 3), clWhite32);
    EXPECT_EQ(bitmap.Pixel(1, 5), clBlack32) << "an open outline draws its last point";

    // Each point is doubled and then shifted by (1, 3), so (0, 0) goes to (1, 3) and (2, 2) to (5,
    // 7), the corners of the new bounds.
    const TPolygon32 moved = Square(0, 0, 2, 2).Transformed([](QPointF P) { return P * 2 + QPointF(1, 3); });
    EXPECT_EQ(moved.BoundsRect(), Rect(1, 3, 5, 7));
    EXPECT_TRUE(moved.PtInPolygon({4.5, 6.5}));
    EXPECT_TRUE(TPolygon32().BoundsRect().IsEmpty());

    // Clears a copy, as the transformed polygon is const.
    TPolygon32 cleared = moved;
    cleared.Clear();
    EXPECT_EQ(cleared.Count(), 0);
    ASSERT_EQ(cleared.Points().size(), 1u) << "one empty line stays";

    // Measuring draws nothing and reports the bounds.
    bitmap.Clear(clWhite32);
    std::vector<TRect> measured;
    // From here to EndMeasuring the bitmap passes the area of each drawing to the callback and
    // leaves its pixels alone. Calls must be paired, or later drawing would not reach the bitmap.
    bitmap.BeginMeasuring([&](const TRect &AArea) { measured.push_back(AArea); });
    Square(1, 1, 4, 3).DrawFill(bitmap, clBlack32);
    bitmap.EndMeasuring();
    EXPECT_TRUE(Marked(bitmap, clWhite32).empty());
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0], Rect(1, 1, 4, 3));
}
