/*
 * Checks how the profile mixes two colours, picks grid row colours by draw state and row index,
 * turns Qt style state into its own draw state and refills its fields. The tests fall into three
 * settings for UpdateColors. Without a manager, hand-set fields must come through untouched. With
 * a manager but no theme, the fields follow the desktop palette, and with a loaded theme they
 * follow that theme's shifted palette. A manager takes effect just by existing, so the tests that
 * need none first assert that DefaultManager is null.
 */
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTColorProfile.h"

#include "tests/support/ThemeFolder.h"

#include <QGuiApplication>

#include <cstring>

#include <gtest/gtest.h>

namespace {

using delphi::RGB;
using delphi::TColor;

// The expected bytes follow from a weight a = f * 255 with the fraction dropped. C1 counts a
// times, C2 255 - a times, and the sum of each byte is divided by 256, again rounding down. The
// lowest byte at 0.4 is (102 * 48 + 153 * 208) / 256 = 143, which is 0x8F. Because the weights add
// up to 255 and not 256, no blend reaches either colour exactly unless the byte is 0.
TEST(brxTColorProfile, BlendColorsToTheByte)
{
    const struct
    {
        TColor c1, c2;
        double f;
        TColor expected;
    } cases[] = {
        {0x00FFFFFF, 0x00000000, 1.0, 0x00FEFEFE}, // 255/256 of C1, rounded down
        {0x00000000, 0x00FFFFFF, 1.0, 0x00000000}, // nothing of C2
        {0x00FFFFFF, 0x00000000, 0.0, 0x00000000}, // nothing of C1
        {0x00000000, 0x00FFFFFF, 0.0, 0x00FEFEFE}, // 255/256 of C2
        {0x00102030, 0x00F0E0D0, 0.4, 0x0095928F}, // a = 102, per byte
        {0x00808080, 0x00808080, 0.4, 0x007F7F7F}, // even equal colours lose a little
        {0x12102030, 0x34F0E0D0, 0.4, 0x1295928F}, // the high byte is C1's
        {0x00FF0000, 0x000000FF, 0.5, 0x007E007F}, // a = 127: blue 126.5 and red 127.5, both cut
    };
    for (const auto &c : cases)
        EXPECT_EQ(brxTColorProfile::BlendColors(c.c1, c.c2, c.f), c.expected)
            << std::hex << c.c1 << " with " << c.c2 << " at " << std::dec << c.f;
}

// Fields set by hand: without a skin manager UpdateColors leaves them alone, so the
// grid colours come from these values alone.
brxTColorProfile HandMadeProfile()
{
    // The values all differ, so a grid colour taken from the wrong field cannot match by accident.
    // Keep them distinct when adding fields.
    brxTColorProfile profile;
    profile.FColSelectionBG = RGB(0x20, 0x60, 0xC0);
    profile.FColSelectionText = RGB(0xFA, 0xFA, 0xFA);
    profile.FColEditBG = RGB(0x0A, 0x0B, 0x0C);
    profile.FColRowBGEven = RGB(0x11, 0x12, 0x13);
    profile.FColRowBGOdd = RGB(0x21, 0x22, 0x23);
    profile.FColRowTextEven = RGB(0xE1, 0xE2, 0xE3);
    profile.FColRowTextOdd = RGB(0xF1, 0xF2, 0xF3);
    profile.FColMain = RGB(0x10, 0x20, 0x30);
    return profile;
}

TEST(brxTColorProfile, CalcGridListColorsByStateAndRow)
{
    ASSERT_EQ(BRXTsSkinManager::DefaultManager(), nullptr);
    brxTColorProfile profile = HandMadeProfile();
    const auto blend = &brxTColorProfile::BlendColors;
    const TColor edit = profile.FColEditBG;
    // Two blends nested: the main colour goes over the edit background first, then a fifth of the
    // selection colour goes over that. The rounding happens at each stage, so the order matters to
    // the byte.
    const TColor disabledSelectedRow = blend(profile.FColSelectionBG, blend(profile.FColMain, edit, 0.7), 0.2);
    const TColor disabledOddRow = blend(profile.FColMain, edit, 0.7);
    const TColor disabledEvenRow = blend(profile.FColMain, edit, 0.6);
    // Disabled rows blend their text from the row colour just computed, and always with
    // FColRowTextOdd, even in row 2. FColRowTextEven shows up only in an enabled, unselected even
    // row. Selection beats parity, as row 4 shows. Row -1 is there because -1 % 2 is -1 in C++, so
    // a parity test written as "== 1" would call it even.
    const struct
    {
        const char *what;
        int index;
        TBRXDrawState state;
        TColor row, text;
    } cases[] = {
        {"disabled and selected", 3, dsDisabled | dsSelected, disabledSelectedRow, blend(disabledSelectedRow, profile.FColRowTextOdd, 0.4)},
        {"disabled, odd", 1, dsDisabled, disabledOddRow, blend(disabledOddRow, profile.FColRowTextOdd, 0.7)},
        {"disabled, even", 2, dsDisabled, disabledEvenRow, blend(disabledEvenRow, profile.FColRowTextOdd, 0.6)},
        {"selected", 4, dsSelected, profile.FColSelectionBG, profile.FColSelectionText},
        {"odd", 5, {}, profile.FColRowBGOdd, profile.FColRowTextOdd},
        {"even", 0, {}, profile.FColRowBGEven, profile.FColRowTextEven},
        {"negative odd", -1, {}, profile.FColRowBGOdd, profile.FColRowTextOdd},
    };
    for (const auto &c : cases) {
        const brxTGridListColors colors = profile.CalcGridListColors(c.index, c.state);
        EXPECT_EQ(colors.EditBG, edit) << c.what;
        EXPECT_EQ(colors.Row, c.row) << c.what;
        EXPECT_EQ(colors.Text, c.text) << c.what;
    }
    // Two values worked by hand, so the table above is not only the code restated.
    EXPECT_EQ(disabledOddRow, RGB(0x0E, 0x19, 0x24));
    // At 0.7 the weight is 178, leaving 77. The row's red is (178 * 16 + 77 * 10) / 256 = 14, or
    // 0x0E, and the text's red is (178 * 14 + 77 * 241) / 256 = 82, or 0x52.
    EXPECT_EQ(profile.CalcGridListColors(1, dsDisabled).Text, RGB(0x52, 0x5A, 0x62));
}

TEST(brxTColorProfile, DrawStateFromAnItemState)
{
    // Disabled is the absence of State_Enabled, not a flag of its own. That is why State_None
    // gives dsDisabled and a bare State_Selected gives both flags.
    EXPECT_EQ(brxTColorProfile::DrawStateFromOwnerDrawState(QStyle::State_Enabled), TBRXDrawState());
    EXPECT_EQ(brxTColorProfile::DrawStateFromOwnerDrawState(QStyle::State_Enabled | QStyle::State_Selected),
              TBRXDrawState(dsSelected));
    EXPECT_EQ(brxTColorProfile::DrawStateFromOwnerDrawState(QStyle::State_Selected), dsSelected | dsDisabled);
    EXPECT_EQ(brxTColorProfile::DrawStateFromOwnerDrawState(QStyle::State_None), TBRXDrawState(dsDisabled));
}

TEST(brxTColorProfile, UpdateColorsWithoutAManagerChangesNothing)
{
    ASSERT_EQ(BRXTsSkinManager::DefaultManager(), nullptr);
    brxTColorProfile profile = HandMadeProfile();
    const brxTColorProfile before = profile;
    profile.UpdateColors();
    // Comparing the bytes covers every field, including ones added later. It needs the profile to
    // stay made of plain values without padding, since a copy need not carry padding bytes over.
    EXPECT_EQ(std::memcmp(&profile, &before, sizeof profile), 0);
}

TEST(brxTColorProfile, UpdateColorsWithoutSkinTakesTheDesktopColours)
{
    BRXTsSkinManager manager; // exists, no theme active
    brxTColorProfile profile;
    // These two have no desktop counterpart, so they get marker values beforehand to show that the
    // update leaves them alone.
    profile.FColMain = RGB(1, 2, 3);
    profile.FColEditBGInverted = RGB(4, 5, 6);
    profile.UpdateColors();
    const QPalette desktop = QGuiApplication::palette();
    // Expected colours are read from the running application's palette, so the test holds on any
    // desktop. The group matters as well as the role: grey text is the Text role of the Disabled
    // group.
    const auto color = [&desktop](QPalette::ColorGroup AGroup, QPalette::ColorRole ARole) {
        return delphi::QColorToColor(desktop.color(AGroup, ARole));
    };
    const struct
    {
        const char *field;
        TColor actual, expected;
    } cases[] = {
        {"FColSelectionBG (highlight)", profile.FColSelectionBG, color(QPalette::Active, QPalette::Highlight)},
        {"FColSelectionText (highlight text)", profile.FColSelectionText, color(QPalette::Active, QPalette::HighlightedText)},
        {"FColEditBG (window)", profile.FColEditBG, color(QPalette::Active, QPalette::Base)},
        {"FColRowBGEven (window)", profile.FColRowBGEven, color(QPalette::Active, QPalette::Base)},
        {"FColRowBGOdd (window)", profile.FColRowBGOdd, color(QPalette::Active, QPalette::Base)},
        {"FColRowTextEven (window text)", profile.FColRowTextEven, color(QPalette::Active, QPalette::Text)},
        {"FColRowTextOdd (window text)", profile.FColRowTextOdd, color(QPalette::Active, QPalette::Text)},
        {"FColMain (unchanged)", profile.FColMain, RGB(1, 2, 3)},
        {"FColTextEnabled (window text)", profile.FColTextEnabled, color(QPalette::Active, QPalette::Text)},
        {"FColTextDisabled (grey text)", profile.FColTextDisabled, color(QPalette::Disabled, QPalette::Text)},
        {"FColBorder (window text)", profile.FColBorder, color(QPalette::Active, QPalette::Text)},
        {"FColEditBGInverted (unchanged)", profile.FColEditBGInverted, RGB(4, 5, 6)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.field;
    EXPECT_EQ(profile.CalcLabelColors(nullptr, true), profile.FColTextEnabled);
    EXPECT_EQ(profile.CalcLabelColors(nullptr, false), profile.FColTextDisabled);
}

TEST(brxTColorProfile, UpdateColorsTakesTheShiftedPalette)
{
    vtest::ThemeFolder folder;
    folder.Add(QStringLiteral("Test"), vtest::ThemeFolder::ThemeText(vtest::ThemeFolder::TestPalette()));
    BRXTsSkinManager manager;
    manager.LoadTheme(folder.Path(), QStringLiteral("Test"), QStringLiteral("Fluent Night"), 0, 0, -50);
    ASSERT_TRUE(manager.IsSkinned()) << manager.LastError().toStdString();
    // Must repeat the last three arguments of LoadTheme above, because the expected colours are
    // computed with it.
    const brxTThemeShift shift{0, 0, -50};
    // No UpdateColors call is needed here: loading the theme has already filled the manager's own
    // profile. The reference is good only while the manager lives.
    const brxTColorProfile &profile = *manager.brxColorProfile();
    // The raw values are those of the test palette before the shift. The -50 darkens each of them,
    // so a field filled from the unshifted palette fails. Both row text fields expect the same
    // colour, unlike in the hand-made profile.
    const struct
    {
        const char *field;
        TColor actual;
        TColor raw;
    } cases[] = {
        {"FColSelectionBG", profile.FColSelectionBG, RGB(0x20, 0x60, 0xC0)},
        {"FColSelectionText", profile.FColSelectionText, RGB(0xFA, 0xFA, 0xFA)},
        {"FColEditBG", profile.FColEditBG, RGB(0x0A, 0x0B, 0x0C)},
        {"FColRowBGEven", profile.FColRowBGEven, RGB(0x11, 0x12, 0x13)},
        {"FColRowBGOdd", profile.FColRowBGOdd, RGB(0x21, 0x22, 0x23)},
        {"FColRowTextEven", profile.FColRowTextEven, RGB(0xF0, 0xF1, 0xF2)},
        {"FColRowTextOdd", profile.FColRowTextOdd, RGB(0xF0, 0xF1, 0xF2)},
        {"FColMain", profile.FColMain, RGB(0x10, 0x20, 0x30)},
        {"FColTextEnabled", profile.FColTextEnabled, RGB(0xE0, 0xD0, 0xC0)},
        {"FColBorder", profile.FColBorder, RGB(0x50, 0x60, 0x70)},
        {"FColEditBGInverted", profile.FColEditBGInverted, RGB(0xFF, 0xB0, 0x00)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual, shift.Apply(c.raw)) << c.field;
    // Disabled text is the label text at 0.4 over the main colour, blended after both were
    // shifted. Shifting the finished blend instead could round to other bytes.
    const TColor disabled = brxTColorProfile::BlendColors(shift.Apply(RGB(0xE0, 0xD0, 0xC0)), shift.Apply(RGB(0x10, 0x20, 0x30)), 0.4);
    EXPECT_EQ(profile.FColTextDisabled, disabled);
    EXPECT_EQ(profile.CalcLabelColors(nullptr, true), profile.FColTextEnabled);
    EXPECT_EQ(profile.CalcLabelColors(nullptr, false), disabled);
}

} // namespace
