/*
 * Checks how a hue offset, a saturation change and a brightness change, given in that order, turn
 * one theme colour into another, and when such a shift counts as no change at all.
 */
#include "foundation/skin/brxTThemeShift.h"

#include <gtest/gtest.h>

namespace {

using delphi::RGB;
using delphi::TColor;

TEST(brxTThemeShift, ShiftsEveryColourTheSameWay)
{
    // Saturation 100 on 0xBF, 0x80, 0x80 keeps the largest channel at 191 and doubles the distance
    // of the others from 63 to 126, giving 65 or 0x41. Negative brightness scales the value: 42 *
    // 0.7 = 29.4 gives 29 for the window colour. Positive brightness moves towards white, so black
    // at 50 lands on 127.5 and rounds up to 128.
    const struct
    {
        const char *what;
        brxTThemeShift shift;
        TColor color;
        TColor expected;
    } cases[] = {
        {"no shift keeps the colour", {0, 0, 0}, RGB(0x2F, 0x6F, 0xBF), RGB(0x2F, 0x6F, 0xBF)},
        {"saturation -100 leaves the grey of the colour's value", {0, -100, 0}, RGB(0x2F, 0x6F, 0xBF), RGB(0xBF, 0xBF, 0xBF)},
        {"saturation -100 whatever the hue offset", {200, -100, 0}, RGB(0xC8, 0x73, 0x1E), RGB(0xC8, 0xC8, 0xC8)},
        {"hue offset 120 turns red to green", {120, 0, 0}, RGB(255, 0, 0), RGB(0, 255, 0)},
        {"hue offset -120 turns red to blue", {-120, 0, 0}, RGB(255, 0, 0), RGB(0, 0, 255)},
        {"a grey takes no hue", {90, 0, 0}, RGB(0x80, 0x80, 0x80), RGB(0x80, 0x80, 0x80)},
        {"saturation 100 doubles it", {0, 100, 0}, RGB(0xBF, 0x80, 0x80), RGB(0xBF, 0x41, 0x41)},
        {"saturation 100 leaves greys grey", {0, 100, 0}, RGB(0x60, 0x60, 0x60), RGB(0x60, 0x60, 0x60)},
        {"brightness -30 darkens to 70 %", {0, 0, -30}, RGB(255, 255, 255), RGB(179, 179, 179)},
        {"brightness -30 on a grey", {0, 0, -30}, RGB(128, 128, 128), RGB(90, 90, 90)},
        {"the default shift on Fluent Night's window colour", {0, -100, -30}, RGB(0x1F, 0x23, 0x2A), RGB(29, 29, 29)},
        {"brightness -100 is black", {0, 0, -100}, RGB(0x2F, 0x6F, 0xBF), RGB(0, 0, 0)},
        {"brightness 100 is white", {0, 0, 100}, RGB(0x2F, 0x6F, 0xBF), RGB(255, 255, 255)},
        {"brightness 50 lightens half way", {0, 0, 50}, RGB(0, 0, 0), RGB(128, 128, 128)},
        {"values past the limits take the limit", {0, -150, -130}, RGB(0x2F, 0x6F, 0xBF), RGB(0, 0, 0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.shift.Apply(c.color), c.expected) << c.what;
}

TEST(brxTThemeShift, IdentityOnlyWithoutAnyChange)
{
    // A full turn of 360 degrees changes no colour and so counts as identity too, while a single
    // step in any one of the three fields does not.
    EXPECT_TRUE((brxTThemeShift{0, 0, 0}.IsIdentity()));
    EXPECT_TRUE((brxTThemeShift{360, 0, 0}.IsIdentity()));
    EXPECT_FALSE((brxTThemeShift{1, 0, 0}.IsIdentity()));
    EXPECT_FALSE((brxTThemeShift{0, -1, 0}.IsIdentity()));
    EXPECT_FALSE((brxTThemeShift{0, 0, 1}.IsIdentity()));
}

} // namespace
