/*
 * Collects the colours for the program's own drawing from the default skin manager or the
 * application palette, and derives row and label colours from them. The fields are a cache that
 * UpdateColors refills. CalcGridListColors refreshes it on each call; CalcLabelColors is const and
 * cannot, so without a theme it depends on an earlier UpdateColors. Faded colours come from
 * BlendColors, whose factor is the share of its first colour.
 */
#include "foundation/skin/brxTColorProfile.h"

#include "foundation/delphi/DelphiMath.h"
#include "foundation/skin/BRXTsSkinManager.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

void brxTColorProfile::UpdateColors()
{
    const BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager();
    if (!manager)
        return;
    if (manager->IsSkinned()) {
        const brxTSkinPalette &palette = manager->SkinColors().Palette();
        FColSelectionBG = palette[brxTPaletteColor::pcSelectionBG_Focused];
        FColSelectionText = palette[brxTPaletteColor::pcSelectionText_Focused];
        FColEditBG = palette[brxTPaletteColor::pcEditBG];
        FColRowBGEven = palette[brxTPaletteColor::pcEditBG_EvenRow];
        FColRowBGOdd = palette[brxTPaletteColor::pcEditBG_OddRow];
        FColRowTextEven = palette[brxTPaletteColor::pcEditText];
        FColRowTextOdd = palette[brxTPaletteColor::pcEditText];
        FColMain = palette[brxTPaletteColor::pcMainColor];
        FColTextEnabled = palette[brxTPaletteColor::pcLabelText];
        // FColMain must already hold this theme's value here, so its assignment has to stay above
        // this line.
        FColTextDisabled = BlendColors(palette[brxTPaletteColor::pcLabelText], FColMain, 0.4);
        FColBorder = palette[brxTPaletteColor::pcBorder];
        FColEditBGInverted = palette[brxTPaletteColor::pcEditBG_Inverted];
        return;
    }
    // The desktop's own colours: the application palette while no theme is applied.
    const QPalette system = QGuiApplication::palette();
    const auto color = [&system](QPalette::ColorGroup AGroup, QPalette::ColorRole ARole) {
        return delphi::QColorToColor(system.color(AGroup, ARole));
    };
    FColSelectionBG = color(QPalette::Active, QPalette::Highlight);
    FColSelectionText = color(QPalette::Active, QPalette::HighlightedText);
    FColEditBG = color(QPalette::Active, QPalette::Base);
    // Without a theme even and odd rows look alike while enabled; disabled rows still differ
    // through their blend factors.
    FColRowBGEven = FColEditBG;
    FColRowBGOdd = FColEditBG;
    FColRowTextEven = color(QPalette::Active, QPalette::Text);
    FColRowTextOdd = FColRowTextEven;
    FColTextEnabled = FColRowTextEven;
    FColTextDisabled = color(QPalette::Disabled, QPalette::Text);
    FColBorder = FColRowTextEven;
}

brxTGridListColors brxTColorProfile::CalcGridListColors(int AIndex, TBRXDrawState AState)
{
    UpdateColors();
    brxTGridListColors colors;
    colors.EditBG = FColEditBG;
    // The comparison is with 0 because a negative odd index gives -1, which still counts as odd.
    const bool odd = AIndex % 2 != 0;
    // Disabled is tested first, so a row that is both disabled and selected gets faded colours and
    // not the full highlight.
    if (AState.testFlag(dsDisabled)) {
        if (AState.testFlag(dsSelected)) {
            // The inner blend equals the background of a disabled odd row; 20 % of the selection
            // colour is laid over it, so the selection remains visible as a tint.
            colors.Row = BlendColors(FColSelectionBG, BlendColors(FColMain, colors.EditBG, 0.7), 0.2);
            colors.Text = BlendColors(colors.Row, FColRowTextOdd, 0.4);
        } else if (odd) {
            colors.Row = BlendColors(FColMain, colors.EditBG, 0.7);
            // The text is mixed from the row colour just computed, so Row has to be set first. A
            // factor of 0.7 leaves 30 % of the text colour.
            colors.Text = BlendColors(colors.Row, FColRowTextOdd, 0.7);
        } else {
            colors.Row = BlendColors(FColMain, colors.EditBG, 0.6);
            colors.Text = BlendColors(colors.Row, FColRowTextOdd, 0.6);
        }
    } else if (AState.testFlag(dsSelected)) {
        colors.Row = FColSelectionBG;
        colors.Text = FColSelectionText;
    } else if (odd) {
        colors.Row = FColRowBGOdd;
        colors.Text = FColRowTextOdd;
    } else {
        colors.Row = FColRowBGEven;
        colors.Text = FColRowTextEven;
    }
    return colors;
}

delphi::TColor brxTColorProfile::CalcLabelColors(const QWidget *, bool AEnabled) const
{
    const BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager();
    // The unthemed branch reads the cached fields, which are 0 until UpdateColors has run; the
    // themed branch reads the palette and needs no refresh.
    if (!manager || !manager->IsSkinned())
        return AEnabled ? FColTextEnabled : FColTextDisabled;
    const brxTSkinPalette &palette = manager->SkinColors().Palette();
    if (AEnabled)
        return palette[brxTPaletteColor::pcLabelText];
    return BlendColors(palette[brxTPaletteColor::pcLabelText], palette[brxTPaletteColor::pcMainColor], 0.4);
}

delphi::TColor brxTColorProfile::BlendColors(delphi::TColor C1, delphi::TColor C2, double F)
{
    // F lies in 0 .. 1; a value outside is taken as the nearest end.
    const int a = std::clamp(static_cast<int>(delphi::Trunc(std::clamp(F, 0.0, 1.0) * 255)), 0, 255);
    // With F = 0.4, a is 102, and channels 200 and 100 give (20400 + 15300) / 256 = 139. The
    // weights add up to 255 but the divisor is 256, so blending a colour with itself lowers each
    // nonzero channel by one. The sum stays below 256 x 255, so a result cannot exceed a byte.
    const auto mix = [a](int AByte1, int AByte2) { return (AByte1 * a + AByte2 * (255 - a)) / 256; };
    const delphi::TColor high = C1 & static_cast<delphi::TColor>(0xFF000000);
    return high | delphi::RGB(mix(delphi::GetRValue(C1), delphi::GetRValue(C2)),
                              mix(delphi::GetGValue(C1), delphi::GetGValue(C2)),
                              mix(delphi::GetBValue(C1), delphi::GetBValue(C2)));
}

TBRXDrawState brxTColorProfile::DrawStateFromOwnerDrawState(QStyle::State AState)
{
    TBRXDrawState state;
    if (AState.testFlag(QStyle::State_Selected))
        state |= dsSelected;
    // Qt reports only the enabled state, so a missing flag means disabled; an empty style state
    // therefore yields dsDisabled.
    if (!AState.testFlag(QStyle::State_Enabled))
        state |= dsDisabled;
    return state;
}
