#include "foundation/skin/brxTHsvColor.h"

#include <gtest/gtest.h>

namespace {

using delphi::TColor;

TEST(brxTHsvColor, TurnsHueAroundTheCircle)
{
    const struct
    {
        TColor color;
        double degrees;
        TColor expected;
    } cases[] = {
        {0x005353FF, 0, 0x005353FF},    // light red stays
        {0x005353FF, 360, 0x005353FF},  // a full turn too
        {0x005353FF, 120, 0x0053FF53},  // light green
        {0x005353FF, 240, 0x00FF5353},  // light blue
        {0x005353FF, -120, 0x00FF5353}, // backwards
        {0x005353FF, 60, 0x0053FFFF},   // yellow
        {0x005353FF, 480, 0x0053FF53},  // more than a turn
        {0x00808080, 90, 0x00808080},   // a grey has no hue to turn
        {0x1F5353FF, 120, 0x1F53FF53},  // the marker byte stays
        {0x000080FF, 180, 0x00FF7F00},  // orange to azure (128 of 255 lands on 127)
    };
    for (const auto &c : cases)
        EXPECT_EQ(brxTHsvColor::TurnHue(c.color, c.degrees), c.expected)
            << std::hex << c.color << " turned by " << std::dec << c.degrees;
}

TEST(brxTHsvColor, ConvertsBothWaysAndGivesWholeHues)
{
    const struct
    {
        int r, g, b;
        int hue;
    } cases[] = {
        {255, 0, 0, 0},    {0, 255, 0, 120}, {0, 0, 255, 240},  {128, 128, 128, 0},
        {255, 128, 0, 30}, {31, 35, 42, 218},
        {255, 0, 1, 0}, // 359.76 rounds up to 360, which wraps to 0
    };
    for (const auto &c : cases) {
        const brxTHsvColor hsv = brxTHsvColor::FromRgb(c.r, c.g, c.b);
        EXPECT_EQ(hsv.WholeHue(), c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(hsv.ToArgb(), qRgb(c.r, c.g, c.b)) << "round trip of " << c.r << "," << c.g << "," << c.b;
    }
}

TEST(brxTHsvColor, TurnsAnImageButNotItsTransparentPixels)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFFFF5353);
    image.setPixel(1, 0, brxTHsvColor::TransparentArgb);
    image.setPixel(2, 0, 0xFF808080);
    brxTHsvColor::TurnImageHue(image, 120);
    EXPECT_EQ(image.pixel(0, 0), 0xFF53FF53u);
    EXPECT_EQ(image.pixel(1, 0), brxTHsvColor::TransparentArgb);
    EXPECT_EQ(image.pixel(2, 0), 0xFF808080u);
}

} // namespace
