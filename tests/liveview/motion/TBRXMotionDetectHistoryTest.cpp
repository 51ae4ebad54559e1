// The motion detector's arithmetic: the filter chain against the graphics library's
// convolution, the tile grid, tile values, the history's ageing and the differences.
#include "liveview/motion/TBRXMotionDetectHistory.h"
#include "liveview/motion/TBRXMotionTarget.h"
#include "liveview/motion/TBRXMotionTargetMask.h"
#include "platform/gfx32/TPolygon32.h"
#include "platform/gfx32/Filters32.h"
#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TConvolution32.h"

#include <QRandomGenerator>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Checks the detector's steps one at a time, without a viewer. Pictures are either seeded noise,
// where the same seed gives the same pixels again, or one flat colour, whose filtered value can be
// worked out by hand. The fast ways are held against slow, plain ones: the filter against the
// library's convolutions, sampled rows against the whole picture, and the target mask against a
// blend done pixel by pixel. The history tests set the time themselves and add frames before
// asking for differences.
std::unique_ptr<TBitmap32> Noise(int AWidth, int AHeight, quint32 ASeed)
{
    auto bitmap = std::make_unique<TBitmap32>(AWidth, AHeight);
    QRandomGenerator random(ASeed);
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x)
            bitmap->ScanLine(y)[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    return bitmap;
}

std::unique_ptr<TBitmap32> Flat(int AWidth, int AHeight, TColor32 AColor)
{
    auto bitmap = std::make_unique<TBitmap32>(AWidth, AHeight);
    bitmap->Clear(AColor);
    return bitmap;
}

// The reference chain is greyscale, three passes of a 5 x 5 blur whose weights add up to 256, its
// divisor, and a 3 x 3 kernel that subtracts the row below from the row above. Those last weights
// add up to 0, so a flat area gives just the bias.
TEST(MotionDetectFilter, EqualsTheLibraryConvolutionChainValueForValue)
{
    // With 0 the negative sums fall below the range of a byte, with 255 the positive ones rise
    // above it, so both ends are compared as well as the middle.
    for (const int bias : {0, 128, 255}) {
        const auto source = Noise(41, 29, quint32(bias) + 3);
        TBitmap32 expected;
        ColorToGrayscale(expected, *source);
        const auto blur = TConvolution32::Kernel5x5(
            {1, 4, 6, 4, 1, 4, 16, 24, 16, 4, 6, 24, 36, 24, 6, 4, 16, 24, 16, 4, 1, 4, 6, 4, 1}, 256, 0);
        for (int pass = 0; pass < 3; ++pass)
            blur.Apply(expected, expected);
        TConvolution32::Kernel3x3({1, 2, 1, 0, 0, 0, -1, -2, -1}, 1, bias).Apply(expected, expected);

        TBRXMotionDetectFilter filter;
        filter.Apply(*source, bias);
        ASSERT_EQ(filter.Width(), 41);
        ASSERT_EQ(filter.Height(), 29);
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 41; ++x)
                ASSERT_EQ(int(filter.At(x, y)), int((expected.Pixel(x, y) >> 16) & 0xFF))
                    << "bias " << bias << " at " << x << "," << y;
    }
}

TEST(MotionDetectFilter, SampledRowsEqualTheWholeFilterOnRandomPictures)
{
    struct TCase
    {
        int Width, Height;
        quint32 Seed;
    };
    // The two small pictures make the kernels reach over the edges: at 3 pixels wide, the
    // five-wide blur sticks out on both sides at once.
    for (const TCase &c : {TCase{41, 29, 1}, TCase{64, 48, 2}, TCase{7, 5, 3}, TCase{3, 9, 4}}) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
        const auto source = Noise(c.Width, c.Height, c.Seed);
        TBRXMotionDetectFilter whole;
        whole.Apply(*source, 128);
        // Random rows, the first and last among them, and some with no asked-for
        // neighbour.
        QRandomGenerator random(c.Seed + 100);
        std::vector<std::uint8_t> rows(std::size_t(c.Height));
        for (std::uint8_t &row : rows)
            row = std::uint8_t(random.bounded(2));
        for (std::size_t y = 2; y < rows.size(); y += 6) {
            // Row y + 1 may not exist: with nine rows y gets to 8, and row 7 is then cleared twice
            // instead of writing past the end.
            rows[y - 1] = rows[y + 1 < rows.size() ? y + 1 : y - 1] = 0;
            rows[y] = 1;
        }
        // Set after the random draw, which may have left either of them at 0.
        rows.front() = rows.back() = 1;
        // A filter that has worked on another picture before: nothing of it may remain.
        TBRXMotionDetectFilter sampled;
        sampled.Apply(*Noise(c.Width, c.Height, c.Seed + 7), 128, rows);
        sampled.Apply(*source, 128, rows);
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; rows[std::size_t(y)] && x < c.Width; ++x)
                ASSERT_EQ(int(sampled.At(x, y)), int(whole.At(x, y))) << "at " << x << "," << y;
    }
}

struct GridCase
{
    int Width, Height, Tile;
    int Across, Down, MarginX, MarginY;
};

TEST(MotionDetectHistory, TileGridIsCentredAndNeverTouchesTheLeftOrTopEdge)
{
    // The expected counts are (size - 1) / tile rounded down, and the margin is half of what is
    // left. So 960 with tiles of 20 gives 47, not 48, and the 20 spare pixels make margins of 10.
    // With one-pixel tiles the spare pixel halves to 0.
    const GridCase cases[] = {
        {960, 640, 20, 47, 31, 10, 10},
        {970, 650, 20, 48, 32, 5, 5},
        {10, 10, 20, 0, 0, 5, 5},  // smaller than one tile: nothing to watch
        {100, 60, 30, 3, 1, 5, 15},
        {4, 3, 1, 3, 2, 0, 0},     // one-pixel tiles
    };
    for (const GridCase &c : cases) {
        const auto grid = TBRXMotionDetectHistory::GridFor(c.Width, c.Height, c.Tile, c.Tile);
        EXPECT_EQ(grid.Across, c.Across) << c.Width << "x" << c.Height << "/" << c.Tile;
        EXPECT_EQ(grid.Down, c.Down) << c.Width << "x" << c.Height << "/" << c.Tile;
        EXPECT_EQ(grid.MarginX, c.MarginX) << c.Width << "x" << c.Height << "/" << c.Tile;
        EXPECT_EQ(grid.MarginY, c.MarginY) << c.Width << "x" << c.Height << "/" << c.Tile;
    }
}

// The clock keeps a pointer to its own rig, so a copied rig would go on reading the time of the
// first. Pass rigs by pointer or reference.
struct HistoryRig
{
    qint64 Now = 1000;
    TBRXMotionDetectHistory History{[this] { return Now; }};
};

TEST(MotionDetectHistory, TilesFromTheSampledRowsEqualThoseOfTheWholeFilter)
{
    // Odd and even tiles, margins of both parities, tiles reaching the last row.
    for (const int tile : {5, 10, 7, 20, 3}) {
        SCOPED_TRACE(testing::Message() << "tile " << tile);
        const auto source = Noise(97, 61, quint32(tile));
        HistoryRig whole;
        HistoryRig sampled;
        // Only this rig filters all rows; the other keeps to the rows its tiles sample.
        whole.History.SetFilterWhole(true);
        for (HistoryRig *rig : {&whole, &sampled}) {
            rig->History.SetTileWidth(tile);
            rig->History.SetTileHeight(tile);
            rig->History.AddToBuffer(*source);
        }
        EXPECT_EQ(whole.History.Buffer().back()->Values(), sampled.History.Buffer().back()->Values());
        // Two empty lists would be equal too, and the line above would prove nothing.
        EXPECT_FALSE(whole.History.Buffer().back()->Values().empty());
        // Shown to the user, the filtered picture is whole.
        TBRXMotionDetectFilter filter;
        filter.Apply(*source, whole.History.FilterTweak());
        EXPECT_EQ(whole.History.Filter().Plane(), filter.Plane());
    }
}

TEST(MotionDetectHistory, AFlatAreaGivesTheBiasedMeanKeptWholeNotWrapped)
{
    // Nothing is configured here, so the test also pins the defaults: 47 x 31 tiles on 960 x 640
    // come from tiles of 20, and 387 from a bias of 128.
    HistoryRig rig;
    rig.History.AddToBuffer(*Flat(960, 640, 0xFF404040u));
    ASSERT_EQ(rig.History.Buffer().size(), 1u);
    const TBRXMotionDetectItem &item = *rig.History.Buffer().back();
    ASSERT_EQ(item.Columns(), 47);
    ASSERT_EQ(item.Rows(), 31);
    // 121 samples of 128: Round(10 x 15488 / 400) = 387; a byte would have kept 131.
    EXPECT_EQ(item.At(0, 0), 387);
    EXPECT_EQ(item.At(46, 30), 387);
}

TEST(MotionDetectHistory, ATileCrossingAMultipleOf256IsASmallChangeNotAJump)
{
    HistoryRig rig;
    // A flat frame filters to the bias: 84 gives tiles of Round(3.025 x 84) = 254, 85 of
    // 257, which a byte would have kept as 1.
    for (const int bias : {84, 84, 85}) {
        // Changing the bias must not clear the history, or the third frame would have no earlier
        // ones to be compared with.
        rig.History.SetFilterTweak(bias);
        rig.History.AddToBuffer(*Flat(200, 200, 0xFF808080u));
        rig.Now += 10;
    }
    EXPECT_EQ(rig.History.Buffer().back()->At(3, 3), 257);
    // 257 against the mean of 254 and 254. Kept as bytes it would have been 1 against 254, a jump
    // of 253 in a scene that hardly changed.
    EXPECT_EQ(rig.History.Detect()->At(3, 3), 3);
}

TEST(MotionDetectHistory, DifferencesNeedThreeItemsAndAStillSceneGivesNone)
{
    HistoryRig rig;
    const auto frame = Noise(200, 140, 5);
    for (int i = 0; i < 2; ++i) {
        rig.History.AddToBuffer(*frame);
        // With too few items the result is still an object that can be read, not null: the loop
        // uses it unchecked.
        const auto diffs = rig.History.Detect();
        for (int j = 0; j < diffs->Columns(); ++j)
            for (int r = 0; r < diffs->Rows(); ++r)
                ASSERT_EQ(diffs->At(j, r), 0);
        rig.Now += 40;
    }
    rig.History.AddToBuffer(*frame);
    auto diffs = rig.History.Detect();
    int total = 0;
    for (int j = 0; j < diffs->Columns(); ++j)
        for (int r = 0; r < diffs->Rows(); ++r)
            total += diffs->At(j, r);
    EXPECT_EQ(total, 0);

    // A changed frame differs from the mean of the earlier ones.
    rig.History.AddToBuffer(*Noise(200, 140, 6));
    diffs = rig.History.Detect();
    // The three earlier items are alike, so their mean equals each of them and the difference
    // comes from the new frame alone.
    EXPECT_GT(diffs->At(2, 2), 0);
}

TEST(MotionDetectHistory, OldItemsAreDroppedAndANewGridClears)
{
    HistoryRig rig;
    rig.History.SetMaxBufferAgeMS(500);
    const auto frame = Flat(200, 140, 0xFF202020u);
    // Frames are added at 1000, 1200, 1400 and 1600. At the fourth their ages are 600, 400, 200
    // and 0, so the limit of 500 removes one. The clock ends at 1800, where two would be too old,
    // but items are dropped when a frame is added, not when the buffer is read.
    for (int i = 0; i < 4; ++i) {
        rig.History.AddToBuffer(*frame);
        rig.Now += 200;
    }
    // Items 0 and 200 ms old of the last three remain after ageing: 600 ms old is dropped.
    EXPECT_EQ(rig.History.Buffer().size(), 3u);

    int cleared = 0;
    // Set only now, so that no clearing from the first frames is counted.
    rig.History.SetOnCleared([&cleared] { ++cleared; });
    // A width of 300 gives 14 columns instead of 9. The old items go first and the frame that
    // caused it is then stored, which leaves one.
    rig.History.AddToBuffer(*Flat(300, 140, 0xFF202020u));
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(rig.History.Buffer().size(), 1u);
    EXPECT_EQ(rig.History.LastCleared(), rig.Now);
}

TEST(MotionDetectHistory, TilesOfLessThanOnePixelAreOnePixel)
{
    HistoryRig rig;
    rig.History.SetTileWidth(0);
    rig.History.SetTileHeight(-4);
    EXPECT_EQ(rig.History.TileWidth(), 1);
    EXPECT_EQ(rig.History.TileHeight(), 1);
    rig.History.AddToBuffer(*Flat(8, 6, clBlack32));
    // Seven and not eight, by the same (8 - 1) / 1 as in the grid test.
    EXPECT_EQ(rig.History.Buffer().back()->Columns(), 7);
}

struct TargetCase
{
    const char *Name;
    QString Text;
    int Points;
    bool Ok;
};

// A part counts only once its separator has followed, so "120,80" alone gives no point and is
// still no error. A bad part makes SetText() return false, keeps the points before it and leaves
// those after it unread: "1,2", "x,3", "4,5" gives one.
TEST(MotionTarget, TextGivesOnePointPerSeparatedPartAndStopsAtABadOne)
{
    const QChar sep(0x0001);
    const TargetCase cases[] = {
        {"two points", QStringLiteral("120,80") + sep + QStringLiteral("300,80") + sep, 2, true},
        {"no separator", QStringLiteral("120,80"), 0, true},
        {"empty", QString(), 0, true},
        {"rest without separator", QStringLiteral("1,2") + sep + QStringLiteral("3,4"), 1, true},
        {"letters", QStringLiteral("1,2") + sep + QStringLiteral("x,3") + sep + QStringLiteral("4,5") + sep, 1, false},
        {"three numbers", QStringLiteral("1,2,3") + sep, 0, false},
        {"no comma", QStringLiteral("12") + sep, 0, false},
    };
    for (const TargetCase &c : cases) {
        TBRXMotionTarget target;
        EXPECT_EQ(target.SetText(c.Text), c.Ok) << c.Name;
        EXPECT_EQ(target.Count(), c.Points) << c.Name;
        EXPECT_EQ(target.Text(), c.Text) << c.Name << ": the text is kept as given";
    }
}

TEST(MotionTarget, AddedPointsWriteTheTextForm)
{
    TBRXMotionTarget target;
    target.AddPoint({120, 80});
    target.AddPoint({300, 80});
    EXPECT_EQ(target.Text(), QStringLiteral("120,80\u0001300,80\u0001"));
    EXPECT_EQ(target.Count(), 2);
    target.Clear();
    EXPECT_EQ(target.Count(), 0);
    EXPECT_TRUE(target.Text().isEmpty());
}

} // namespace

TEST(MotionTargetMask, BlendsEveryPixelByItsShareOfThePolygonInsideTheClip)
{
    // A concave target with slanted edges (rows with two inside runs and smoothed
    // borders), partly outside the buffer, drawn with and without a clip rectangle.
    TPolygon32 target;
    for (const QPointF point : {QPointF(10.3, 5.5), QPointF(90.7, 12.2), QPointF(50.5, 30.5), QPointF(95.2, 58.9),
                                QPointF(-8.6, 55.1)})
        target.Add(point);
    const TRect clips[] = {{0, 0, 80, 50}, {33, 7, 61, 41}};
    for (const TRect &clip : clips) {
        SCOPED_TRACE(testing::Message() << "clip " << clip.Left << "," << clip.Top);
        const auto buffer = Noise(80, 50, 9);
        // The same seed makes this an exact copy of the buffer, from which the expected picture is
        // built.
        const auto before = Noise(80, 50, 9);
        buffer->SetClipRect(clip);
        TBitmap32 coverage(80, 50);
        coverage.Clear(clBlack32);
        // White on black, so the low byte of each pixel is the polygon's share of it, from 0
        // outside to 255 inside. This bitmap gets no clip rectangle; the clip is applied in the
        // comparison.
        target.DrawFill(coverage, 0xFFFFFFFFu);
        TBRXMotionTargetMask mask;
        const TColor32 colour = 0xFF20C040u;
        // Twice: the second fill uses the kept coverage.
        for (int alpha : {100, 100, 255}) {
            mask.Fill(*buffer, target, colour, alpha);
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 80; ++x) {
                    const int share = int(coverage.Pixel(x, y) & 0xFF);
                    // A reference, so each result stays in the copy and the next fill is expected
                    // on top of it, just as the buffer is filled again without a reset. Pixels
                    // outside the clip keep their noise.
                    TColor32 &expected = before->ScanLine(y)[x];
                    if (clip.Contains(x, y))
                        expected = BlendConstAlpha(colour, expected, (alpha * share + 127) / 255);
                    ASSERT_EQ(buffer->Pixel(x, y), expected) << "alpha " << alpha << " at " << x << "," << y;
                }
        }
    }
}
