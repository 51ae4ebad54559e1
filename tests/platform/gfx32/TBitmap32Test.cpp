/*
 * Checks a 32-bit ARGB bitmap on small images whose pixels can be worked out by hand, from storage
 * and sharing through drawing, clipping, lines and text to turns and colour filters. Fill builds a
 * source from a function of the position, and PixelsNot lists the pixels a drawing call changed
 * against a plain background. Area listeners record what a call reports, which can be more than it
 * paints. Rectangles leave out their right and bottom edges throughout, so Rect(1, 1, 5, 4) covers
 * x 1 to 4 and y 1 to 3.
 */
#include "platform/gfx32/Filters32.h"
#include "platform/gfx32/TBitmap32.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

// Gives eight hex digits with alpha first, so that a failed comparison shows the channels:
// 0xFF010203 becomes "FF010203".
std::string Hex(TColor32 AColor)
{
    return QString::asprintf("%08X", AColor).toStdString();
}

// A bitmap whose pixel (x, y) is AColour(x, y).
void Fill(TBitmap32 &ABitmap, int AWidth, int AHeight, const std::function<TColor32(int, int)> &AColour)
{
    ABitmap.SetSize(AWidth, AHeight);
    for (int y = 0; y < AHeight; ++y) {
        TColor32 *line = ABitmap.ScanLine(y);
        for (int x = 0; x < AWidth; ++x)
            line[x] = AColour(x, y);
    }
}

// Each pixel tells its own position.
TColor32 Labelled(int AX, int AY)
{
    // x and y go into separate channels, so the labels are unique as long as both stay below 256.
    return Color32(AX, AY, 0x55);
}

// Lists the differing pixels row by row and from left to right. Tests that compare the result with
// a fixed list depend on that order.
std::vector<QPoint> PixelsNot(const TBitmap32 &ABitmap, TColor32 AColour)
{
    std::vector<QPoint> points;
    for (int y = 0; y < ABitmap.Height(); ++y)
        for (int x = 0; x < ABitmap.Width(); ++x)
            if (ABitmap.Pixel(x, y) != AColour)
                points.emplace_back(x, y);
    return points;
}

} // namespace

TEST(TBitmap32Test, SizeClearOuterColourAndSharedPixels)
{
    TBitmap32 bitmap(3, 2);
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_ARGB32);
    EXPECT_EQ(bitmap.Pixel(2, 1), 0u) << "a new size is cleared to transparent black";
    EXPECT_EQ(bitmap.ClipRect(), Rect(0, 0, 3, 2));
    // Clear without an argument fills with opaque black, unlike the transparent black of a new
    // size.
    bitmap.Clear();
    EXPECT_EQ(bitmap.Pixel(0, 0), clBlack32);
    bitmap.SetOuterColor(0xFF123456);
    // PixelS also takes positions outside the bitmap and answers those with the outer colour. With
    // a width of 3, x = 3 is the first such column.
    EXPECT_EQ(bitmap.PixelS(2, 1), clBlack32);
    EXPECT_EQ(bitmap.PixelS(3, 0), 0xFF123456u);
    EXPECT_EQ(bitmap.PixelS(-1, 0), 0xFF123456u);

    // Assigning shares the pixels; a write to one side leaves the other as it was.
    TBitmap32 copy;
    copy.Assign(bitmap);
    // Equal addresses prove that no pixels were copied. The check reads through constBits because
    // QImage's bits would detach the image and spoil it.
    EXPECT_EQ(copy.Image().constBits(), bitmap.Image().constBits());
    // ScanLine hands out writable pixels, so this write has to give the copy its own pixels first.
    copy.ScanLine(0)[0] = clWhite32;
    EXPECT_EQ(bitmap.Pixel(0, 0), clBlack32);
    EXPECT_EQ(copy.Pixel(0, 0), clWhite32);

    QImage rgb(2, 1, QImage::Format_RGB888);
    rgb.fill(QColor(1, 2, 3));
    // RGB888 stores three bytes per pixel, so this image has to be converted instead of shared.
    // The alpha it lacks becomes FF.
    copy.Assign(rgb);
    EXPECT_EQ(copy.Image().format(), QImage::Format_ARGB32);
    EXPECT_EQ(Hex(copy.Pixel(1, 0)), Hex(0xFF010203));

    // RGB32 is ARGB32 with opaque alpha: its pixels are shared, and a write copies them.
    QImage opaque(3, 1, QImage::Format_RGB32);
    opaque.fill(QColor(4, 5, 6));
    copy.Assign(opaque);
    EXPECT_EQ(copy.Image().format(), QImage::Format_ARGB32);
    EXPECT_EQ(copy.Image().constBits(), opaque.constBits());
    EXPECT_EQ(Hex(copy.Pixel(2, 0)), Hex(0xFF040506));
    copy.FillRectS(Rect(0, 0, 1, 1), clWhite32);
    EXPECT_EQ(Hex(copy.Pixel(0, 0)), Hex(clWhite32));
    EXPECT_EQ(opaque.pixel(0, 0), 0xFF040506u) << "the image it came from stays";
    opaque = QImage();
    EXPECT_EQ(Hex(copy.Pixel(2, 0)), Hex(0xFF040506)) << "the copy outlives the image";

    // A width of 0 is enough to make the bitmap empty, whatever the height, and the bounds then
    // equal a default rectangle.
    copy.SetSize(0, 5);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.BoundsRect(), TRect{});
}

TEST(TBitmap32Test, DrawByModeAndMasterAlpha)
{
    TBitmap32 source;
    // One opaque white pixel and one at alpha 128, so that each case shows how both are treated.
    Fill(source, 2, 1, [](int AX, int) { return AX == 0 ? 0xFFFFFFFFu : 0x80FFFFFFu; });

    struct TCase
    {
        const char *Name;
        TDrawMode Mode;
        int MasterAlpha;
        TColor32 Expected[2];
    };
    // Worked for the second pixel over black: at master alpha 255, white weighs 128 of 255 and
    // gives 80 hex. At master alpha 128 the weight falls to 128 x 128 / 255, about 64, which gives
    // 40 hex. Opaque mode ignores the master alpha.
    const TCase cases[] = {
        {"opaque copies alpha too", TDrawMode::dmOpaque, 128, {0xFFFFFFFF, 0x80FFFFFF}},
        {"blend at full master alpha", TDrawMode::dmBlend, 255, {0xFFFFFFFF, 0xFF808080}},
        {"blend at master alpha 128", TDrawMode::dmBlend, 128, {0xFF808080, 0xFF404040}},
        {"blend at master alpha 0", TDrawMode::dmBlend, 0, {0xFF000000, 0xFF000000}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap32 dest(4, 1);
        dest.Clear(clBlack32);
        source.SetDrawMode(c.Mode);
        source.SetMasterAlpha(c.MasterAlpha);
        // The two source pixels land on x = 1 and 2, so pixels 0 and 3 would show a spill to
        // either side.
        dest.Draw(1, 0, source);
        EXPECT_EQ(Hex(dest.Pixel(0, 0)), Hex(clBlack32));
        EXPECT_EQ(Hex(dest.Pixel(1, 0)), Hex(c.Expected[0]));
        EXPECT_EQ(Hex(dest.Pixel(2, 0)), Hex(c.Expected[1]));
        EXPECT_EQ(Hex(dest.Pixel(3, 0)), Hex(clBlack32));
    }
}

TEST(TBitmap32Test, DrawingStaysInsideTheClipRectangleAndBounds)
{
    TBitmap32 bitmap(6, 6);
    bitmap.Clear(clWhite32);
    bitmap.SetClipRect(Rect(2, 2, 10, 4));
    EXPECT_EQ(bitmap.ClipRect(), Rect(2, 2, 6, 4)) << "kept inside the bitmap";

    std::vector<TRect> reported;
    bitmap.SetOnAreaChanged([&](const TRect &AArea) { reported.push_back(AArea); });
    bitmap.FillRectS(Rect(-5, -5, 20, 20), clBlack32);
    TBitmap32 stamp(6, 6);
    stamp.Clear(0xFFFF0000);
    // The stamp covers x -3 to 2 and the clip begins at x = 2, so a single column is left, on rows
    // 2 and 3.
    bitmap.Draw(-3, 0, stamp);

    int changed = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && y >= 2 && y < 4;
            if (bitmap.Pixel(x, y) != clWhite32) {
                ++changed;
                EXPECT_TRUE(inside) << x << "," << y;
            }
        }
    // The clip is 4 columns by 2 rows, which makes 8 pixels; the stamp repaints two of them and
    // adds none.
    EXPECT_EQ(changed, 8);
    EXPECT_EQ(Hex(bitmap.Pixel(2, 2)), Hex(0xFFFF0000)) << "the stamp reaches x = 2 only";
    EXPECT_EQ(bitmap.Pixel(3, 2), clBlack32);
    EXPECT_EQ(bitmap.Pixel(1, 2), clWhite32);
    // Reports name what the operation covers inside the bitmap, not only the clip.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0], Rect(0, 0, 6, 6));
    // The stamp ends at -3 + 6 = 3, so within the bitmap it covers x 0 to 2 on all six rows.
    EXPECT_EQ(reported[1], Rect(0, 0, 3, 6));
}

TEST(TBitmap32Test, DrawFreshEqualsAClearedBitmapDrawnOnAndHandsOnEveryRow)
{
    // Opaque rows, rows with transparent pixels, every draw mode and master alpha, at the
    // same size and stretched, over a bitmap left full of other pixels.
    TBitmap32 source;
    // Only row 1 has transparent pixels, at its odd x; the other rows are opaque.
    Fill(source, 6, 4, [](int AX, int AY) { return AY == 1 && AX % 2 ? 0x40A0B0C0u : Labelled(AX, AY); });
    struct TCase
    {
        const char *Name;
        TDrawMode Mode;
        int MasterAlpha;
        int Width, Height;
        TRect Source;
    };
    const TCase cases[] = {
        {"blend, same size", TDrawMode::dmBlend, 255, 6, 4, Rect(0, 0, 6, 4)},
        {"blend at master alpha 100, stretched", TDrawMode::dmBlend, 100, 9, 7, Rect(0, 0, 6, 4)},
        {"blend at master alpha 0", TDrawMode::dmBlend, 0, 6, 4, Rect(0, 0, 6, 4)},
        {"opaque, part of the source", TDrawMode::dmOpaque, 255, 5, 3, Rect(1, 1, 4, 3)},
        {"an empty source rectangle", TDrawMode::dmBlend, 255, 4, 2, Rect(2, 2, 2, 2)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        source.SetDrawMode(c.Mode);
        source.SetMasterAlpha(c.MasterAlpha);
        TBitmap32 expected(c.Width, c.Height);
        // This is the reference: an ordinary Draw onto a new bitmap, which starts as transparent
        // black.
        expected.Draw(expected.BoundsRect(), c.Source, source);

        TBitmap32 fresh(c.Width, c.Height);
        // These old pixels must leave no trace. One that DrawFresh skipped, or blended with, would
        // differ from the reference.
        fresh.Clear(0xFF123456u);
        std::vector<int> rows;
        // Each row handed on starts at x = 0, spans the full width and points at the bitmap's own
        // pixels, not at a separate buffer.
        fresh.DrawFresh(c.Width, c.Height, c.Source, source, [&](int AX, int AY, const TColor32 *APixels, int ACount) {
            EXPECT_EQ(AX, 0);
            EXPECT_EQ(ACount, c.Width);
            EXPECT_EQ(APixels, fresh.ScanLine(AY));
            rows.push_back(AY);
        });
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x)
                ASSERT_EQ(Hex(fresh.Pixel(x, y)), Hex(expected.Pixel(x, y))) << x << "," << y;
        // For an empty source rectangle only the pixels are compared; whether rows are handed on
        // is left open. Otherwise each row must come once, from top to bottom.
        if (!c.Source.IsEmpty()) {
            ASSERT_EQ(int(rows.size()), c.Height);
            for (int y = 0; y < c.Height; ++y)
                EXPECT_EQ(rows[std::size_t(y)], y);
        }
    }
}

TEST(TBitmap32Test, DrawRowDrawsAsDrawDoesInsideTheClipRectangle)
{
    const TColor32 pixels[] = {0xFFFF0000u, 0x80FFFFFFu, 0xFF00FF00u, 0xFF0000FFu};
    TBitmap32 row;
    Fill(row, 4, 1, [&](int AX, int) { return pixels[AX]; });
    row.SetDrawMode(TDrawMode::dmBlend);
    row.SetMasterAlpha(200);
    // The row is drawn at x 1 to 4 on y = 1. The first clip cuts nothing, the second cuts one
    // pixel at each end, and the third leaves out the whole row.
    for (const TRect &clip : {Rect(0, 0, 6, 3), Rect(2, 1, 4, 2), Rect(0, 0, 6, 1)}) {
        TBitmap32 expected(6, 3);
        expected.Clear(clBlack32);
        expected.SetClipRect(clip);
        expected.Draw(1, 1, row);
        TBitmap32 drawn(6, 3);
        drawn.Clear(clBlack32);
        drawn.SetClipRect(clip);
        drawn.DrawRow(1, 1, pixels, 4, row);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(Hex(drawn.Pixel(x, y)), Hex(expected.Pixel(x, y))) << x << "," << y;
    }
}

TEST(TBitmap32Test, FrameRectDrawsTheOutlineInside)
{
    TBitmap32 bitmap(6, 5);
    bitmap.Clear(clWhite32);
    bitmap.FrameRectS(Rect(1, 1, 5, 4), clBlack32);
    const std::vector<QPoint> marked = PixelsNot(bitmap, clWhite32);
    // The four corners appear once each, and the interior pixels (2, 2) and (3, 2) are missing
    // because the frame does not fill.
    const std::vector<QPoint> expected{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}};
    EXPECT_EQ(marked, expected);
}

TEST(TBitmap32Test, BlendedFillFrameAndPixelCoverEachPixelOnce)
{
    // Black at alpha 128 over white is 7F grey once, 3F after a second blend: a pixel
    // blended twice shows.
    const TColor32 halfBlack = 0x80000000;
    struct TCase
    {
        const char *Name;
        std::function<void(TBitmap32 &)> Draw;
        std::vector<QPoint> Pixels;
    };
    // Frames are the delicate cases. Corners belong to two sides, and in a frame one row high or
    // one column wide the opposite sides fall on the same pixels, so drawing each side in full
    // would blend them twice.
    const std::vector<TCase> cases{
        {"fill", [&](TBitmap32 &B) { B.FillRectTS(Rect(1, 1, 3, 3), halfBlack); },
         {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        {"frame", [&](TBitmap32 &B) { B.FrameRectTS(Rect(1, 1, 5, 4), halfBlack); },
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
        {"frame one row high", [&](TBitmap32 &B) { B.FrameRectTS(Rect(1, 1, 4, 2), halfBlack); },
         {{1, 1}, {2, 1}, {3, 1}}},
        {"frame one column wide", [&](TBitmap32 &B) { B.FrameRectTS(Rect(2, 0, 3, 3), halfBlack); },
         {{2, 0}, {2, 1}, {2, 2}}},
        {"pixel", [&](TBitmap32 &B) { B.SetPixelTS(5, 4, halfBlack); }, {{5, 4}}},
        {"pixel outside", [&](TBitmap32 &B) { B.SetPixelTS(6, 0, halfBlack); }, {}},
        {"clipped fill", [&](TBitmap32 &B) {
             // The clip ends before x = 2 and y = 2 and the fill begins at 1, so one pixel
             // remains.
             B.SetClipRect(Rect(0, 0, 2, 2));
             B.FillRectTS(Rect(1, 1, 4, 4), halfBlack);
         },
         {{1, 1}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap32 bitmap(6, 5);
        bitmap.Clear(clWhite32);
        c.Draw(bitmap);
        EXPECT_EQ(PixelsNot(bitmap, clWhite32), c.Pixels);
        for (const QPoint &p : c.Pixels)
            EXPECT_EQ(Hex(bitmap.Pixel(p.x(), p.y())), Hex(0xFF7F7F7F)) << p.x() << "," << p.y();
    }

    TBitmap32 opaque(3, 3);
    opaque.Clear(clWhite32);
    opaque.FillRectTS(Rect(0, 0, 3, 3), 0xFF102030);
    EXPECT_EQ(Hex(opaque.Pixel(1, 1)), Hex(0xFF102030)) << "an opaque colour is set as it is";
    opaque.FillRectTS(Rect(0, 0, 3, 3), 0x00FFFFFF);
    EXPECT_EQ(Hex(opaque.Pixel(1, 1)), Hex(0xFF102030)) << "a transparent colour changes nothing";
}

TEST(TBitmap32Test, RaisedAndSunkenBevels)
{
    const TColor32 grey = 0xFF808080;
    TBitmap32 raised(6, 5);
    raised.Clear(grey);
    raised.RaiseRectTS(Rect(1, 1, 5, 4), 35);
    // Top and left lit, bottom and right shaded; the inside and outside untouched.
    const int lit = RedComponent(raised.Pixel(2, 1));
    const int shaded = RedComponent(raised.Pixel(2, 3));
    EXPECT_GT(lit, 0x80);
    EXPECT_LT(shaded, 0x80);
    // The corners where a lit and a shaded edge meet, (4, 1) and (1, 3), count as lit. Only the
    // bottom right corner is shaded.
    for (const QPoint p : {QPoint(1, 1), QPoint(4, 1), QPoint(1, 2), QPoint(1, 3)})
        EXPECT_EQ(RedComponent(raised.Pixel(p.x(), p.y())), lit) << "lit " << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(2, 3), QPoint(4, 3), QPoint(4, 2)})
        EXPECT_EQ(RedComponent(raised.Pixel(p.x(), p.y())), shaded) << "shaded " << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(2, 2), QPoint(3, 2), QPoint(0, 0), QPoint(5, 4)})
        EXPECT_EQ(raised.Pixel(p.x(), p.y()), grey) << "untouched " << p.x() << "," << p.y();

    TBitmap32 sunken(6, 5);
    sunken.Clear(grey);
    sunken.RaiseRectTS(Rect(1, 1, 5, 4), -35);
    EXPECT_LT(RedComponent(sunken.Pixel(2, 1)), 0x80) << "a negative contrast shades the top";
    EXPECT_GT(RedComponent(sunken.Pixel(2, 3)), 0x80);

    TBitmap32 flat(6, 5);
    flat.Clear(grey);
    // With a contrast of 0 even the edge pixels must keep exactly the same grey.
    flat.RaiseRectTS(Rect(1, 1, 5, 4), 0);
    EXPECT_TRUE(PixelsNot(flat, grey).empty());
}

TEST(TBitmap32Test, BlendedLinesWithoutTheirLastPoint)
{
    struct TCase
    {
        const char *Name;
        int X1, Y1, X2, Y2;
        bool DrawLast;
        std::vector<QPoint> Pixels;
    };
    // In the shallow case y rises by 1 over 5 columns: 0.4 at x = 2 still rounds to row 0, and 0.6
    // at x = 3 rounds to row 1. A line from a point to itself consists of its last point alone, so
    // without that point nothing is drawn.
    const std::vector<TCase> cases{
        {"horizontal", 0, 0, 4, 0, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"horizontal with its last point", 0, 0, 4, 0, true, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"backwards", 4, 1, 1, 1, false, {{2, 1}, {3, 1}, {4, 1}}},
        {"vertical", 2, 0, 2, 3, false, {{2, 0}, {2, 1}, {2, 2}}},
        {"diagonal", 0, 0, 3, 3, false, {{0, 0}, {1, 1}, {2, 2}}},
        {"shallow", 0, 0, 5, 1, false, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
        {"a point", 3, 3, 3, 3, false, {}},
        {"clipped at the bitmap's edge", -2, 4, 3, 4, false, {{0, 4}, {1, 4}, {2, 4}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap32 bitmap(6, 5);
        bitmap.Clear(clWhite32);
        bitmap.LineTS(c.X1, c.Y1, c.X2, c.Y2, 0x80000000, c.DrawLast);
        std::vector<QPoint> marked = PixelsNot(bitmap, clWhite32);
        // Sets make the comparison independent of the order in which a case lists its pixels.
        std::set<std::pair<int, int>> actual, expected;
        for (const QPoint &p : marked) {
            actual.emplace(p.x(), p.y());
            // Black at alpha 128 over white: 255 x 127 / 255.
            EXPECT_EQ(Hex(bitmap.Pixel(p.x(), p.y())), Hex(0xFF7F7F7F));
        }
        for (const QPoint &p : c.Pixels)
            expected.emplace(p.x(), p.y());
        EXPECT_EQ(actual, expected);
    }
}

TEST(TBitmap32Test, MeasuringReportsAreasAndDrawsNothing)
{
    TBitmap32 bitmap(10, 10);
    bitmap.Clear(clWhite32);
    std::vector<TRect> outside;
    bitmap.SetOnAreaChanged([&](const TRect &AArea) { outside.push_back(AArea); });
    std::vector<TRect> measured;
    // From here until EndMeasuring, the drawing calls only report the area they would cover, and
    // to this listener.
    bitmap.BeginMeasuring([&](const TRect &AArea) { measured.push_back(AArea); });
    EXPECT_TRUE(bitmap.MeasuringMode());
    TBitmap32 stamp(4, 4);
    stamp.Clear(clBlack32);
    bitmap.FillRectS(Rect(2, 2, 5, 5), clBlack32);
    bitmap.FrameRectS(Rect(0, 0, 3, 3), clBlack32);
    bitmap.LineTS(1, 8, 8, 8, clBlack32);
    bitmap.Draw(8, 8, stamp);
    bitmap.RenderText(0, 0, QStringLiteral("Hi"), 0, clBlack32);
    // Changed reports an area without drawing, and that report is redirected as well.
    bitmap.Changed(Rect(7, 0, 9, 1));
    bitmap.EndMeasuring();

    EXPECT_TRUE(PixelsNot(bitmap, clWhite32).empty());
    EXPECT_TRUE(outside.empty()) << "the measuring listener stands in for the usual one";
    // One report per call, in call order. The line from x = 1 to 8 on row 8 gives Rect(1, 8, 9,
    // 9), since the right and bottom edges lie one past the last pixel. The 4 x 4 stamp at (8, 8)
    // is cut to the 10 x 10 bitmap.
    ASSERT_EQ(measured.size(), 6u);
    EXPECT_EQ(measured[0], Rect(2, 2, 5, 5));
    EXPECT_EQ(measured[1], Rect(0, 0, 3, 3));
    EXPECT_EQ(measured[2], Rect(1, 8, 9, 9));
    EXPECT_EQ(measured[3], Rect(8, 8, 10, 10));
    // Only the position of the text is checked, because its size depends on the font.
    EXPECT_EQ(measured[4].TopLeft(), QPoint(0, 0));
    EXPECT_EQ(measured[5], Rect(7, 0, 9, 1));

    bitmap.FillRectS(Rect(0, 0, 1, 1), clBlack32);
    EXPECT_EQ(bitmap.Pixel(0, 0), clBlack32);
    ASSERT_EQ(outside.size(), 1u) << "the usual listener is back";
    EXPECT_EQ(outside[0], Rect(0, 0, 1, 1));
}

TEST(TBitmap32Test, TurnsAndFlips)
{
    // A 3 x 2 bitmap whose pixels name their position; out(a, b) must hold the source
    // pixel the mapping names.
    struct TCase
    {
        const char *Name;
        std::function<void(TBitmap32 &)> Change;
        int Width, Height;
        // Takes a position in the changed bitmap and gives the position in the original whose
        // pixel must be there.
        std::function<QPoint(int, int)> SourceOf;
    };
    // Quarter turns swap the sides, 3 x 2 becoming 2 x 3. For target (0, 0), the counter-clockwise
    // turn must bring source (2, 0), the old top right corner, and the clockwise turn source (0,
    // 1), the old bottom left corner.
    const std::vector<TCase> cases{
        {"flip horizontally", [](TBitmap32 &B) { B.FlipHorz(); }, 3, 2, [](int A, int B) { return QPoint(2 - A, B); }},
        {"flip vertically", [](TBitmap32 &B) { B.FlipVert(); }, 3, 2, [](int A, int B) { return QPoint(A, 1 - B); }},
        // Counter-clockwise: the top row becomes the left column, read upwards.
        {"quarter turn counter-clockwise", [](TBitmap32 &B) { B.Rotate90(); }, 2, 3,
         [](int A, int B) { return QPoint(2 - B, A); }},
        // Clockwise: the top row becomes the right column, read downwards.
        {"quarter turn clockwise", [](TBitmap32 &B) { B.Rotate270(); }, 2, 3,
         [](int A, int B) { return QPoint(B, 1 - A); }},
        {"half turn", [](TBitmap32 &B) { B.Rotate180(); }, 3, 2, [](int A, int B) { return QPoint(2 - A, 1 - B); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap32 bitmap;
        Fill(bitmap, 3, 2, Labelled);
        c.Change(bitmap);
        // The size is asserted first because the loops below read pixels by the expected width and
        // height.
        ASSERT_EQ(bitmap.Width(), c.Width);
        ASSERT_EQ(bitmap.Height(), c.Height);
        EXPECT_EQ(bitmap.Image().format(), QImage::Format_ARGB32);
        for (int b = 0; b < c.Height; ++b)
            for (int a = 0; a < c.Width; ++a) {
                const QPoint source = c.SourceOf(a, b);
                EXPECT_EQ(Hex(bitmap.Pixel(a, b)), Hex(Labelled(source.x(), source.y()))) << a << "," << b;
            }
    }
}

TEST(TBitmap32Test, GreyAndInvertedCopies)
{
    TBitmap32 source;
    Fill(source, 2, 1, [](int AX, int) { return AX == 0 ? 0x80FF0000u : 0xFF102030u; });
    TBitmap32 grey;
    // The first pixel is pure red at alpha 80 hex. Its alpha must not dim the grey: the result is
    // 3C, which is 60, and not half of that.
    ColorToGrayscale(grey, source);
    EXPECT_EQ(Hex(grey.Pixel(0, 0)), Hex(0xFF3C3C3C)) << "intensity 60, made opaque";
    EXPECT_EQ(Hex(grey.Pixel(1, 0)), Hex(0xFF1D1D1D));
    EXPECT_EQ(Hex(source.Pixel(0, 0)), Hex(0x80FF0000)) << "the source stays";

    // Source and target are the same bitmap, so the filter has to work in place. Each colour
    // channel becomes 255 minus itself: 10 20 30 turns into EF DF CF.
    InvertRGB(source, source);
    EXPECT_EQ(Hex(source.Pixel(0, 0)), Hex(0x8000FFFF)) << "alpha kept";
    EXPECT_EQ(Hex(source.Pixel(1, 0)), Hex(0xFFEFDFCF));
}

TEST(TBitmap32Test, TextIsDrawnWithinItsExtent)
{
    TBitmap32 bitmap(60, 30);
    bitmap.Clear(clWhite32);
    // A font size in pixels, unlike one in points, does not change with the screen's resolution.
    bitmap.Font().setPixelSize(14);
    const QSize extent = bitmap.TextExtent(QStringLiteral("Hi"));
    ASSERT_GT(extent.width(), 0);
    ASSERT_GT(extent.height(), 0);
    EXPECT_EQ(bitmap.TextWidth(QStringLiteral("Hi")), extent.width());
    std::vector<TRect> reported;
    bitmap.SetOnAreaChanged([&](const TRect &AArea) { reported.push_back(AArea); });
    bitmap.RenderText(5, 4, QStringLiteral("Hi"), 0, clBlack32);

    const std::vector<QPoint> marked = PixelsNot(bitmap, clWhite32);
    // A loose lower bound: it shows that text was drawn without depending on the exact glyph
    // shapes.
    EXPECT_GT(marked.size(), 10u);
    const TRect area = Bounds(5, 4, extent.width(), extent.height());
    for (const QPoint &p : marked)
        EXPECT_TRUE(area.Contains(p)) << p.x() << "," << p.y();
    ASSERT_EQ(reported.size(), 1u);
    // The report names the whole text extent at the drawing position, not just the pixels that
    // took ink.
    EXPECT_EQ(reported[0], area);
}

TEST(TBitmap32Test, ARaisedRectIsLightAtTheTopLeftAndDarkAtTheBottomRight)
{
    const TColor32 grey = Color32(100, 100, 100);
    // Worked for contrast 35 on grey 100: a lit edge goes 178/255 of the way to white, 100 + 155 x
    // 178 / 255 = 208, and a shaded edge 89/255 of the way to black, 100 - 34 = 66. A contrast of
    // -35 swaps the two. The checks below allow a difference of 1 for rounding.
    struct
    {
        int FContrast;
        int FTopLeft;     // red of a pixel on the top or left edge
        int FBottomRight; // red of a pixel on the bottom or right edge
    } cases[] = {{35, 100 + (255 - 100) * 178 / 255, 100 - 100 * 89 / 255},
                 {-35, 100 - 100 * 89 / 255, 100 + (255 - 100) * 178 / 255},
                 {0, 100, 100}};
    for (const auto &c : cases) {
        TBitmap32 bitmap(10, 8);
        bitmap.Clear(grey);
        // The outline runs over x 1 to 8 and y 1 to 6, which is where the points below are taken
        // from.
        bitmap.RaiseRectTS(Rect(1, 1, 9, 7), c.FContrast);
        // The left edge runs down to the bottom corner, the top edge to the right corner.
        for (const QPoint p : {QPoint(1, 1), QPoint(5, 1), QPoint(8, 1), QPoint(1, 4), QPoint(1, 6)})
            EXPECT_NEAR(RedComponent(bitmap.Pixel(p.x(), p.y())), c.FTopLeft, 1) << c.FContrast << " at " << p.x() << "," << p.y();
        // The bottom edge is sampled from x = 2 because the corner (1, 6) belongs to the left
        // edge.
        for (const QPoint p : {QPoint(2, 6), QPoint(5, 6), QPoint(8, 6), QPoint(8, 4)})
            EXPECT_NEAR(RedComponent(bitmap.Pixel(p.x(), p.y())), c.FBottomRight, 1) << c.FContrast << " at " << p.x() << "," << p.y();
        // (4, 3) lies within the outline, so this also shows that the bevel leaves the interior
        // alone.
        for (const QPoint p : {QPoint(0, 0), QPoint(4, 3), QPoint(9, 7)})
            EXPECT_EQ(bitmap.Pixel(p.x(), p.y()), grey) << "outside the outline, " << p.x() << "," << p.y();
    }
}
