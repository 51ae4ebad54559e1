#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TDraftResampler.h"
#include "platform/gfx32/TNearestResampler.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// Every pixel, alpha included, from the generator, row by row.
void FillWithNoise(TBitmap32 &ABitmap, QRandomGenerator &ARandom)
{
    for (int y = 0; y < ABitmap.Height(); ++y)
        for (int x = 0; x < ABitmap.Width(); ++x)
            ABitmap.ScanLine(y)[x] = ARandom.generate();
}

std::string Hex(TColor32 AColor)
{
    return QString::asprintf("%08X", AColor).toStdString();
}

// A one-row or one-column bitmap of the given pixels.
void Line(TBitmap32 &ABitmap, const std::vector<TColor32> &APixels, bool AVertical = false)
{
    const int n = int(APixels.size());
    ABitmap.SetSize(AVertical ? 1 : n, AVertical ? n : 1);
    for (int i = 0; i < n; ++i)
        (AVertical ? ABitmap.ScanLine(i)[0] : ABitmap.ScanLine(0)[i]) = APixels[std::size_t(i)];
}

std::vector<TColor32> Pixels(const TBitmap32 &ABitmap)
{
    std::vector<TColor32> pixels;
    for (int y = 0; y < ABitmap.Height(); ++y)
        for (int x = 0; x < ABitmap.Width(); ++x)
            pixels.push_back(ABitmap.Pixel(x, y));
    return pixels;
}

std::vector<std::string> HexAll(const std::vector<TColor32> &APixels)
{
    std::vector<std::string> text;
    for (TColor32 p : APixels)
        text.push_back(Hex(p));
    return text;
}

constexpr TColor32 Grey(int AValue)
{
    return Color32(AValue, AValue, AValue);
}

enum class TKind
{
    Nearest,
    Draft
};

using TVectors = TDraftResampler::TVectors;
// Both ways of shrinking by less than half must give the same pixels; on a processor
// without 256-bit vectors both run the narrow one.
constexpr TVectors BothVectorWidths[] = {TVectors::Widest, TVectors::Narrow};

// Draws the whole of ASource stretched into a fresh AWidth x AHeight bitmap.
std::vector<TColor32> Stretch(TBitmap32 &ASource, TKind AKind, int AWidth, int AHeight,
                              TVectors AVectors = TVectors::Widest)
{
    if (AKind == TKind::Nearest)
        ASource.SetResampler(std::make_unique<TNearestResampler>());
    else
        ASource.SetResampler(std::make_unique<TDraftResampler>(AVectors));
    TBitmap32 dest(AWidth, AHeight);
    dest.Draw(dest.BoundsRect(), ASource.BoundsRect(), ASource);
    return Pixels(dest);
}

struct TStretchCase
{
    const char *Name;
    TKind Kind;
    std::vector<TColor32> Source;
    bool Vertical;
    int Size;
    std::vector<TColor32> Expected;
};

const TColor32 A = Grey(0), B = Grey(90), C = Grey(200), D = Grey(255);

// Hand-computed. Nearest: destination i samples source floor((2i + 1) m / 2n).
// Draft shrinking: the mean of source floor(i m / n) .. floor((i + 1) m / n) - 1, rounded.
// Draft enlarging: linear between the two source pixels around (i + 0.5) m / n - 0.5.
const std::vector<TStretchCase> StretchCases{
    {"nearest halves", TKind::Nearest, {A, B, C, D}, false, 2, {B, D}},
    {"nearest three to two", TKind::Nearest, {A, B, C}, false, 2, {A, C}},
    {"nearest doubles", TKind::Nearest, {A, D}, false, 4, {A, A, D, D}},
    {"nearest doubles a column", TKind::Nearest, {A, D}, true, 4, {A, A, D, D}},
    {"draft halves by averaging pairs", TKind::Draft, {A, B, C, D}, false, 2, {Grey(45), Grey(228)}},
    {"draft three to two", TKind::Draft, {A, B, D}, false, 2, {A, Grey(173)}},
    {"draft averages alpha too", TKind::Draft, {0x00000000, 0xFFFFFFFF}, false, 1, {0x80808080}},
    {"draft doubles by interpolating", TKind::Draft, {A, D}, false, 4, {A, Grey(64), Grey(191), D}},
    {"draft doubles a column", TKind::Draft, {A, D}, true, 4, {A, Grey(64), Grey(191), D}},
    {"draft at the same size copies", TKind::Draft, {A, B, C}, false, 3, {A, B, C}},
};

} // namespace

TEST(TResamplerTest, StretchesTinyBitmaps)
{
    for (const TStretchCase &c : StretchCases) {
        SCOPED_TRACE(c.Name);
        TBitmap32 source;
        Line(source, c.Source, c.Vertical);
        const int width = c.Vertical ? 1 : c.Size;
        const int height = c.Vertical ? c.Size : 1;
        EXPECT_EQ(HexAll(Stretch(source, c.Kind, width, height)), HexAll(c.Expected));
    }
}

TEST(TResamplerTest, DraftAveragesTwoByTwoBlocks)
{
    // 4 x 2 to 2 x 1: each destination pixel is the mean of a 2 x 2 block.
    TBitmap32 source(4, 2);
    const TColor32 rows[2][4] = {{Grey(0), Grey(10), Grey(100), Grey(101)}, {Grey(20), Grey(31), Grey(102), Grey(103)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            source.ScanLine(y)[x] = rows[y][x];
    // (0 + 10 + 20 + 31 + 2) / 4 = 15; (100 + 101 + 102 + 103 + 2) / 4 = 102
    EXPECT_EQ(HexAll(Stretch(source, TKind::Draft, 2, 1)), HexAll({Grey(15), Grey(102)}));
}

TEST(TResamplerTest, DraftAverageMatchesPlainDivisionOnNoise)
{
    // Block sizes from 1 to beyond the range of the reciprocal shortcut.
    const QSize cases[][2] = {
        {{97, 61}, {13, 9}},
        {{300, 5}, {3, 1}},
        {{5000, 1}, {1, 1}},
        {{64, 64}, {1, 1}},
        {{19, 7}, {19, 3}},
        // Shrinking by half or less: blocks of one, two and four pixels (the live view's case).
        {{960, 640}, {826, 551}},
        {{10, 8}, {5, 4}},
        {{50, 3}, {49, 2}},
        {{7, 50}, {4, 49}},
    };
    QRandomGenerator random(7);
    for (const auto &c : cases)
        for (const TVectors vectors : BothVectorWidths) {
            const QSize from = c[0];
            const QSize to = c[1];
            SCOPED_TRACE(QString::asprintf("%dx%d to %dx%d, vectors %d", from.width(), from.height(), to.width(),
                                           to.height(), int(vectors))
                             .toStdString());
            TBitmap32 source(from.width(), from.height());
            FillWithNoise(source, random);
            const std::vector<TColor32> actual = Stretch(source, TKind::Draft, to.width(), to.height(), vectors);
            for (int j = 0; j < to.height(); ++j)
                for (int i = 0; i < to.width(); ++i) {
                    const int x0 = i * from.width() / to.width(), x1 = (i + 1) * from.width() / to.width();
                    const int y0 = j * from.height() / to.height(), y1 = (j + 1) * from.height() / to.height();
                    const quint32 n = quint32((x1 - x0) * (y1 - y0));
                    TColor32 expected = 0;
                    for (int shift = 0; shift < 32; shift += 8) {
                        quint32 sum = 0;
                        for (int y = y0; y < y1; ++y)
                            for (int x = x0; x < x1; ++x)
                                sum += (source.Pixel(x, y) >> shift) & 0xFF;
                        expected |= ((sum + n / 2) / n) << shift;
                    }
                    ASSERT_EQ(Hex(actual[std::size_t(j * to.width() + i)]), Hex(expected)) << i << "," << j;
                }
        }
}

TEST(TResamplerTest, DraftPairsOfAClippedPartMatchPlainDivisionOnNoise)
{
    // Shrinking by less than half a part of the picture into a clipped part of the view
    // (blocks of one, two and four pixels that start inside the source), and a part that
    // reaches beyond the source's right edge (blocks clamped to its last column).
    struct TCase
    {
        TRect Source;
        TRect Dest;
        TRect Clip;
    };
    const TCase cases[] = {
        {Rect(5, 3, 37, 29), Rect(2, 1, 29, 24), Rect(4, 2, 25, 20)},
        {Rect(20, 0, 44, 30), Rect(0, 0, 20, 17), Rect(0, 0, 32, 26)},
    };
    const auto block = [](int AIndex, int ADstStart, int ADstLength, int ASrcStart, int ASrcLength, int ALimit) {
        const int start = std::clamp(ASrcStart + (AIndex - ADstStart) * ASrcLength / ADstLength, 0, ALimit - 1);
        const int end = std::clamp(ASrcStart + (AIndex - ADstStart + 1) * ASrcLength / ADstLength, start + 1, ALimit);
        return std::array<int, 2>{start, end};
    };
    QRandomGenerator random(13);
    TBitmap32 source(40, 30);
    FillWithNoise(source, random);
    for (const TCase &c : cases)
        for (const TVectors vectors : BothVectorWidths) {
            SCOPED_TRACE(QString("from column %1, vectors %2").arg(c.Source.Left).arg(int(vectors)).toStdString());
            source.SetResampler(std::make_unique<TDraftResampler>(vectors));
            TBitmap32 dest(32, 26);
            dest.Clear(clWhite32);
            dest.SetClipRect(c.Clip);
            dest.Draw(c.Dest, c.Source, source);
            const TRect drawn = c.Dest.Intersected(c.Clip);
            for (int j = 0; j < dest.Height(); ++j)
                for (int i = 0; i < dest.Width(); ++i) {
                    TColor32 expected = clWhite32;
                    if (drawn.Contains(i, j)) {
                        const auto xs = block(i, c.Dest.Left, c.Dest.Width(), c.Source.Left, c.Source.Width(), 40);
                        const auto ys = block(j, c.Dest.Top, c.Dest.Height(), c.Source.Top, c.Source.Height(), 30);
                        const quint32 n = quint32((xs[1] - xs[0]) * (ys[1] - ys[0]));
                        expected = 0;
                        for (int shift = 0; shift < 32; shift += 8) {
                            quint32 sum = 0;
                            for (int y = ys[0]; y < ys[1]; ++y)
                                for (int x = xs[0]; x < xs[1]; ++x)
                                    sum += (source.Pixel(x, y) >> shift) & 0xFF;
                            expected |= ((sum + n / 2) / n) << shift;
                        }
                    }
                    ASSERT_EQ(Hex(dest.Pixel(i, j)), Hex(expected)) << i << "," << j;
                }
        }
}

TEST(TResamplerTest, DraftRowsBuiltInTheReceiversMemoryMatchItsOwnAndStayInside)
{
    // A receiver that names where each row belongs gets the same pixels as one that copies
    // them, and nothing is written after a row's last pixel: the rows here lie one after
    // the other with a guard between them, and the widths end on short runs of means.
    const QSize cases[][2] = {
        {{40, 30}, {29, 24}},
        {{37, 9}, {33, 8}},
        {{960, 640}, {826, 551}},
        {{23, 5}, {13, 3}},
    };
    constexpr TColor32 Guard = 0xDEADBEEF;
    constexpr int GuardPixels = 16;
    QRandomGenerator random(29);
    for (const auto &c : cases)
        for (const TVectors vectors : BothVectorWidths) {
            SCOPED_TRACE(QString("%1 -> %2, vectors %3").arg(c[0].width()).arg(c[1].width()).arg(int(vectors)).toStdString());
            TBitmap32 source(c[0].width(), c[0].height());
            FillWithNoise(source, random);
            const TDraftResampler resampler(vectors);
            const TRect from = Rect(0, 0, source.Width(), source.Height());
            const TRect to = Rect(0, 0, c[1].width(), c[1].height());
            const int width = to.Width();
            const int stride = width + GuardPixels;
            std::vector<TColor32> copied(std::size_t(width * to.Height()));
            resampler.Resample(source, from, to, to, [&](int AX, int AY, const TColor32 *APixels, int ACount) {
                std::copy_n(APixels, ACount, copied.begin() + AY * width + AX);
            });
            std::vector<TColor32> rows(std::size_t(stride * to.Height()), Guard);
            int inPlace = 0;
            resampler.Resample(
                source, from, to, to,
                {[&](int AX, int AY, const TColor32 *APixels, int) { inPlace += APixels == rows.data() + AY * stride + AX; },
                 [&](int AX, int AY, int) { return rows.data() + AY * stride + AX; }});
            EXPECT_EQ(inPlace, to.Height());
            for (int y = 0; y < to.Height(); ++y) {
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(Hex(rows[std::size_t(y * stride + x)]), Hex(copied[std::size_t(y * width + x)])) << x << "," << y;
                for (int x = width; x < stride; ++x)
                    ASSERT_EQ(Hex(rows[std::size_t(y * stride + x)]), Hex(Guard)) << "after row " << y << ", pixel " << x;
            }
        }
}

TEST(TResamplerTest, DraftInterpolationMatchesPlainBlendOnNoise)
{
    // Enlargements that reuse source rows, jump rows and clamp at the edges, all four
    // channels blended each on its own: horizontally first, rounded, then vertically.
    const QSize cases[][2] = {
        {{96, 64}, {100, 70}},
        {{7, 5}, {31, 23}},
        {{2, 2}, {9, 9}},
        {{40, 1}, {41, 3}},
    };
    const auto linearTap = [](int AIndex, int ASrc, int ADst) {
        const qint64 centre = ((qint64(2) * AIndex + 1) * ASrc << 16) / (qint64(2) * ADst) - 32768;
        const int first = int(centre >> 16);
        return std::array<int, 3>{std::clamp(first, 0, ASrc - 1), std::clamp(first + 1, 0, ASrc - 1),
                                  int((centre & 0xFFFF) >> 8)};
    };
    const auto blend = [](TColor32 A, TColor32 B, int W) {
        TColor32 result = 0;
        for (int shift = 0; shift < 32; shift += 8)
            result |= TColor32((int((A >> shift) & 0xFF) * (256 - W) + int((B >> shift) & 0xFF) * W + 128) >> 8)
                << shift;
        return result;
    };
    QRandomGenerator random(11);
    for (const auto &c : cases) {
        const QSize from = c[0];
        const QSize to = c[1];
        SCOPED_TRACE(QString::asprintf("%dx%d to %dx%d", from.width(), from.height(), to.width(), to.height())
                         .toStdString());
        TBitmap32 source(from.width(), from.height());
        FillWithNoise(source, random);
        const std::vector<TColor32> actual = Stretch(source, TKind::Draft, to.width(), to.height());
        for (int j = 0; j < to.height(); ++j) {
            const auto ty = linearTap(j, from.height(), to.height());
            for (int i = 0; i < to.width(); ++i) {
                const auto tx = linearTap(i, from.width(), to.width());
                const TColor32 upper = blend(source.Pixel(tx[0], ty[0]), source.Pixel(tx[1], ty[0]), tx[2]);
                const TColor32 lower = blend(source.Pixel(tx[0], ty[1]), source.Pixel(tx[1], ty[1]), tx[2]);
                ASSERT_EQ(Hex(actual[std::size_t(j * to.width() + i)]), Hex(blend(upper, lower, ty[2])))
                    << i << "," << j;
            }
        }
    }
}

TEST(TResamplerTest, StretchedDrawOfAPartHonoursClipAndEdges)
{
    // Source columns 1 and 2 (B, C) doubled into x = 2..5 of an 8-pixel row; the clip
    // keeps x = 3..4 only.
    TBitmap32 source;
    Line(source, {A, B, C, D});
    TBitmap32 dest(8, 1);
    dest.Clear(clWhite32);
    dest.SetClipRect(Rect(3, 0, 5, 1));
    dest.Draw(Rect(2, 0, 6, 1), Rect(1, 0, 3, 1), source);
    EXPECT_EQ(HexAll(Pixels(dest)), HexAll({clWhite32, clWhite32, clWhite32, B, C, clWhite32, clWhite32, clWhite32}));

    // A source rectangle beyond the bitmap reads its edge pixels instead of memory
    // outside it.
    TBitmap32 wide(4, 1);
    wide.Draw(Rect(0, 0, 4, 1), Rect(2, 0, 6, 1), source);
    EXPECT_EQ(HexAll(Pixels(wide)), HexAll({C, D, D, D}));
}
