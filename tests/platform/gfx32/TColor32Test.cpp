/*
 * Pins the 32-bit colour arithmetic to exact results. Blending and merging run through a table of
 * hand-computed cases, and blending runs again over a grid of channel values against the rounding
 * formula. Packing, components, intensity and inversion are checked on single colours. The blend
 * tests compare colours as hex text, so a failure shows the alpha, red, green and blue bytes in
 * that order.
 */
#include "platform/gfx32/TColor32.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

struct TCombineCase
{
    const char *Name;
    TColor32 Foreground;
    TColor32 Background;
    // Scales the foreground's own alpha; the table also passes 999, which has to act as 255.
    int MasterAlpha;
    TColor32 Blended;
    // Differs from Blended only in the row with a transparent background.
    TColor32 Merged;
};

// Always eight digits, so an alpha of 0 stays visible as leading zeros.
std::string Hex(TColor32 AColor)
{
    return QString::asprintf("%08X", AColor).toStdString();
}

// Hand-computed: a = alpha x master / 255 rounded; blend: c = (F a + B (255 - a)) / 255
// rounded, alpha a + Ba (255 - a) / 255; merge weighs the background by its own alpha.
const TCombineCase CombineCases[] = {
    {"opaque foreground replaces", 0xFF102030, 0xFF808080, 255, 0xFF102030, 0xFF102030},
    {"master alpha 128, white over black", 0xFFFFFFFF, 0xFF000000, 128, 0xFF808080, 0xFF808080},
    {"half-transparent red over blue", 0x80FF0000, 0xFF0000FF, 255, 0xFF80007F, 0xFF80007F},
    {"pixel alpha and master alpha multiply", 0x80FFFFFF, 0xFF000000, 128, 0xFF404040, 0xFF404040},
    {"transparent foreground keeps background", 0x00FFFFFF, 0xFF123456, 255, 0xFF123456, 0xFF123456},
    {"master alpha 0 keeps background", 0xFFFFFFFF, 0xFF123456, 0, 0xFF123456, 0xFF123456},
    // Over a transparent background blending darkens (it takes the background as black)
    // while merging keeps the colour.
    {"half-transparent red over nothing", 0x80FF0000, 0x00000000, 255, 0x80800000, 0x80FF0000},
    {"master alpha out of range is clamped", 0xFFFFFFFF, 0xFF000000, 999, 0xFFFFFFFF, 0xFFFFFFFF},
};

} // namespace

TEST(TColor32Test, BlendAndMergeWithMasterAlpha)
{
    for (const TCombineCase &c : CombineCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Hex(BlendRegEx(c.Foreground, c.Background, c.MasterAlpha)), Hex(c.Blended));
        EXPECT_EQ(Hex(MergeRegEx(c.Foreground, c.Background, c.MasterAlpha)), Hex(c.Merged));
    }
}

TEST(TColor32Test, BlendIsTheRoundedMixOfEveryChannel)
{
    // Every effective alpha over a spread of channel values, against the plain formula.
    const int levels[] = {0, 1, 17, 100, 127, 128, 200, 254, 255};
    // The effective alphas 0 and 255 are covered by the table above.
    for (int a = 1; a < 255; ++a)
        for (const int f : levels)
            for (const int b : levels) {
                const TColor32 fore = Color32(f, 255 - f, b, a);
                // An alpha below 255 puts the result's alpha to the test too: for a = 127 it is
                // 127 + (200 x 128 + 127) / 255 = 227.
                const TColor32 back = Color32(b, f, 255 - b, 200);
                // Adding 127 rounds to nearest: for a = 1, 0 over 100 gives (25400 + 127) / 255 =
                // 100, where plain division would give 99.
                const auto mix = [a](int AFore, int ABack) { return (AFore * a + ABack * (255 - a) + 127) / 255; };
                const TColor32 expected = Color32(mix(f, b), mix(255 - f, f), mix(b, 255 - b),
                                                  a + (200 * (255 - a) + 127) / 255);
                ASSERT_EQ(Hex(BlendRegEx(fore, back, 255)), Hex(expected)) << a << " " << f << " " << b;
            }
}

TEST(TColor32Test, ComponentsIntensityAndInversion)
{
    const TColor32 colour = Color32(0x10, 0x20, 0x30, 0x40);
    EXPECT_EQ(colour, 0x40102030u);
    EXPECT_EQ(AlphaComponent(colour), 0x40);
    EXPECT_EQ(RedComponent(colour), 0x10);
    EXPECT_EQ(GreenComponent(colour), 0x20);
    EXPECT_EQ(BlueComponent(colour), 0x30);
    // Clamped, not cut to the low byte, which would turn 300 into 0x2C.
    EXPECT_EQ(SetAlpha(colour, 300), 0xFF102030u);
    EXPECT_EQ(SetAlpha(colour, -5), 0x00102030u);
    // (16 x 61 + 32 x 174 + 48 x 21) / 256 = 7552 / 256
    EXPECT_EQ(Intensity(colour), 29);
    // 255 x 61 / 256 = 60.76, truncated.
    EXPECT_EQ(Intensity(0xFFFF0000), 60);
    // The weights 61, 174 and 21 add up to 256, so white keeps 255.
    EXPECT_EQ(Intensity(0xFFFFFFFF), 255);
    EXPECT_EQ(Gray32(29), 0xFF1D1D1Du);
    // Only the colour channels flip, 0x10 to 0xEF; alpha stays 0x40.
    EXPECT_EQ(InvertColor32(colour), 0x40EFDFCFu);
}
