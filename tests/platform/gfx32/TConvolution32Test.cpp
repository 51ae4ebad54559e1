#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TConvolution32.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <stdexcept>

namespace {

std::string Hex(TColor32 AColor)
{
    return QString::asprintf("%08X", AColor).toStdString();
}

// A bitmap of the given size whose pixel (x, y) is AColour(x, y).
struct Filled : TBitmap32
{
    Filled(int AWidth, int AHeight, const std::function<TColor32(int, int)> &AColour) : TBitmap32(AWidth, AHeight)
    {
        for (int y = 0; y < AHeight; ++y)
            for (int x = 0; x < AWidth; ++x)
                ScanLine(y)[x] = AColour(x, y);
    }
};

const std::array<int, 9> Laplacian{-1, -1, -1, -1, 8, -1, -1, -1, -1};
const std::array<int, 25> Binomial{1, 4, 6, 4, 1, 4, 16, 24, 16, 4, 6, 24, 36, 24, 6, 4, 16, 24, 16, 4, 1, 4, 6, 4, 1};

} // namespace

TEST(TConvolution32Test, FiltersEveryChannelAndKeepsTheBorder)
{
    // Grey 0x40 everywhere, a bright 0xC0 pixel at (3, 3), opaque.
    const auto spot = [](int AX, int AY) { return AX == 3 && AY == 3 ? 0xFFC0C0C0u : 0xFF404040u; };
    struct TCase
    {
        const char *Name;
        int Bias;
        int X, Y;
        TColor32 Expected;
    };
    const TCase cases[] = {
        // Alpha: 8 x 255 - 8 x 255 = 0, plus the bias.
        {"flat, bias 0: all channels 0", 0, 1, 1, 0x00000000},
        {"flat, bias 15", 15, 5, 5, 0x0F0F0F0F},
        // 8 x C0 - 8 x 40 = 0x400, clamped; alpha stays at the bias.
        {"the spot", 15, 3, 3, 0x0FFFFFFF},
        // 8 x 40 - 7 x 40 - C0 = -0x80 + 15: clamped to 0.
        {"beside the spot", 15, 2, 3, 0x0F000000},
        {"border column unfiltered", 15, 0, 3, 0xFF404040},
        {"border row unfiltered", 15, 4, 6, 0xFF404040},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const Filled source(7, 7, spot);
        TBitmap32 filtered;
        TConvolution32::Kernel3x3(Laplacian, 1, c.Bias).Apply(filtered, source);
        ASSERT_EQ(filtered.Width(), 7);
        ASSERT_EQ(filtered.Height(), 7);
        EXPECT_EQ(Hex(filtered.Pixel(c.X, c.Y)), Hex(c.Expected));
    }
}

TEST(TConvolution32Test, FiveByFiveBlurWithItsDivisor)
{
    // A flat picture stays flat (the weights add up to the divisor); a single bright pixel
    // spreads by the binomial weights, truncated.
    const Filled flat(9, 9, [](int, int) { return 0xFF646464u; });
    TBitmap32 blurred;
    const TConvolution32 blur = TConvolution32::Kernel5x5(Binomial, 256, 0);
    blur.Apply(blurred, flat);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(Hex(blurred.Pixel(x, y)), Hex(0xFF646464)) << x << "," << y;

    const Filled spot(9, 9, [](int AX, int AY) { return AX == 4 && AY == 4 ? 0xFFFFFFFFu : 0xFF000000u; });
    blur.Apply(blurred, spot);
    EXPECT_EQ(Hex(blurred.Pixel(4, 4)), Hex(0xFF232323)) << "255 x 36 / 256 = 35";
    EXPECT_EQ(Hex(blurred.Pixel(3, 4)), Hex(0xFF171717)) << "255 x 24 / 256 = 23";
    EXPECT_EQ(Hex(blurred.Pixel(2, 2)), Hex(0xFF000000)) << "255 x 1 / 256 truncates to 0";
    // The border is two pixels wide: (1, 4) keeps its value although the spot reaches it.
    TBitmap32 nearEdge;
    const Filled edgeSpot(9, 9, [](int AX, int AY) { return AX == 2 && AY == 4 ? 0xFFFFFFFFu : 0xFF000000u; });
    blur.Apply(nearEdge, edgeSpot);
    EXPECT_EQ(Hex(nearEdge.Pixel(1, 4)), Hex(0xFF000000));
    EXPECT_EQ(Hex(nearEdge.Pixel(2, 4)), Hex(0xFF232323));
}

TEST(TConvolution32Test, NegativeSumsTruncateTowardZeroBeforeTheBias)
{
    // Vertical gradient 1 2 1 / 0 0 0 / -1 -2 -1 over rows 0, 0, 3 (blue only), divisor 2:
    // -(3 x 4) / 2 = -6, plus 128 = 122; -(1 x 4) / 2 = -2 for a step of one.
    const std::array<int, 9> gradient{1, 2, 1, 0, 0, 0, -1, -2, -1};
    for (const auto &[step, expected] : {std::pair{3, 122}, std::pair{1, 126}}) {
        const Filled rows(3, 3, [step](int, int AY) { return AY == 2 ? TColor32(step) : 0u; });
        TBitmap32 filtered;
        TConvolution32::Kernel3x3(gradient, 2, 128).Apply(filtered, rows);
        EXPECT_EQ(BlueComponent(filtered.Pixel(1, 1)), expected) << "step " << step;
        EXPECT_EQ(RedComponent(filtered.Pixel(1, 1)), 128);
    }
    // An odd negative sum: -5 / 2 truncates to -2, not -3.
    const std::array<int, 9> odd{0, 0, 0, 0, 0, 0, 0, -5, 0};
    const Filled one(3, 3, [](int, int) { return 1u; });
    TBitmap32 filtered;
    TConvolution32::Kernel3x3(odd, 2, 10).Apply(filtered, one);
    EXPECT_EQ(BlueComponent(filtered.Pixel(1, 1)), 8);
}

TEST(TConvolution32Test, InPlaceSmallPicturesAndBadKernels)
{
    const auto pattern = [](int AX, int AY) { return Color32(AX * 30, AY * 30, (AX + AY) * 10, 255); };
    TBitmap32 separate;
    const Filled source(8, 6, pattern);
    const TConvolution32 filter = TConvolution32::Kernel3x3(Laplacian, 1, 20);
    filter.Apply(separate, source);
    Filled inPlace(8, 6, pattern);
    filter.Apply(inPlace, inPlace);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(inPlace.Pixel(x, y), separate.Pixel(x, y)) << "filtering in place reads the old pixels";

    // Weights too large for 16-bit sums, and a divisor that is no power of two: a kernel
    // of 200 in the middle divided by 200 gives the picture back.
    TBitmap32 same;
    TConvolution32::Kernel3x3({0, 0, 0, 0, 200, 0, 0, 0, 0}, 200, 0).Apply(same, source);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(same.Pixel(x, y), source.Pixel(x, y));
    // Biases beyond 16 bits count in full: 200 x 255 = 51000 less 60000 stays below 0,
    // less 50900 gives 100.
    const Filled spot(3, 3, [](int AX, int AY) { return AX == 1 && AY == 1 ? 0xFFFFFFFFu : 0xFF000000u; });
    const std::array<int, 9> heavy{0, 0, 0, 0, 200, 0, 0, 0, 0};
    TBitmap32 biased;
    TConvolution32::Kernel3x3(heavy, 1, -60000).Apply(biased, spot);
    EXPECT_EQ(BlueComponent(biased.Pixel(1, 1)), 0);
    TConvolution32::Kernel3x3(heavy, 1, -50900).Apply(biased, spot);
    EXPECT_EQ(BlueComponent(biased.Pixel(1, 1)), 100);
    TConvolution32::Kernel3x3(Laplacian, 1, -2040 + 100).Apply(biased, spot);
    EXPECT_EQ(BlueComponent(biased.Pixel(1, 1)), 100) << "16-bit path at the edge of its range";

    // A destination of another size takes the source's.
    TBitmap32 resized(3, 3);
    filter.Apply(resized, source);
    EXPECT_EQ(resized.Width(), 8);
    EXPECT_EQ(resized.Height(), 6);
    EXPECT_EQ(resized.Pixel(4, 3), separate.Pixel(4, 3));

    // Smaller than the kernel: all border, copied as it is.
    const Filled tiny(4, 4, pattern);
    TBitmap32 out;
    TConvolution32::Kernel5x5(Binomial, 256, 0).Apply(out, tiny);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out.Pixel(x, y), tiny.Pixel(x, y));
    TBitmap32 empty;
    filter.Apply(out, empty);
    EXPECT_TRUE(out.Empty());

    EXPECT_THROW(TConvolution32(4, std::vector<int>(16, 1), 1, 0), std::invalid_argument);
    EXPECT_THROW(TConvolution32(3, std::vector<int>(8, 1), 1, 0), std::invalid_argument);
    EXPECT_THROW(TConvolution32::Kernel3x3(Laplacian, 0, 0), std::invalid_argument);
}
