/*
 * Checks the conversions between TColor, which keeps red in the lowest byte, and Qt's ARGB, which
 * keeps blue there. Each table row goes through the channel readers and both directions of
 * conversion.
 */
#include "foundation/delphi/DelphiColor.h"

#include <gtest/gtest.h>

namespace {

using namespace delphi;

TEST(DelphiColor, ChannelsSitRedLowBlueHigh)
{
    const struct
    {
        TColor color;
        int r, g, b;
        QRgb argb;
    } cases[] = {
        {0x005353FF, 0xFF, 0x53, 0x53, 0xFFFF5353}, // light red
        {0x000080FF, 0xFF, 0x80, 0x00, 0xFFFF8000}, // orange
        {0x00FF0000, 0x00, 0x00, 0xFF, 0xFF0000FF}, // blue
        {0x00000000, 0, 0, 0, 0xFF000000},
        {0x1FFFFFFF, 0xFF, 0xFF, 0xFF, 0xFFFFFFFF}, // marker byte dropped
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetRValue(c.color), c.r);
        EXPECT_EQ(GetGValue(c.color), c.g);
        EXPECT_EQ(GetBValue(c.color), c.b);
        EXPECT_EQ(ColorToArgb(c.color), c.argb);
        // TColor has no alpha, so the way back compares only the low three bytes.
        EXPECT_EQ(ArgbToColor(c.argb), c.color & 0x00FFFFFF);
        EXPECT_EQ(RGB(c.r, c.g, c.b), c.color & 0x00FFFFFF);
        EXPECT_EQ(ColorToQColor(c.color).rgba(), c.argb);
        EXPECT_EQ(QColorToColor(ColorToQColor(c.color)), c.color & 0x00FFFFFF);
    }
    EXPECT_EQ(ColorToArgb(0x000080FF, 0x40), 0x40FF8000u);
    // Alpha 0x12 is dropped and 34, 56, 78 are reversed to 78, 56, 34.
    EXPECT_EQ(ArgbToColor(0x12345678), 0x00785634);
}

} // namespace
