/*
 * Fills the colour set in one pass: seven source colours come either from the active skin or from
 * the application's palette, the remaining ones are derived from them, and seven end up converted
 * to 32-bit form. Each stage reads what the stage before it stored, so the order matters.
 */
#include "liveview/viewer/brxTImageViewerColors.h"

#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTColorProfile.h"

#include <QApplication>
#include <QPalette>

namespace {

// Alternate grid rows: the row colour with a tenth of the text colour in it.
constexpr double AlternateRowShare = 0.9;

} // namespace

void brxTImageViewerColors::UpdateColors(bool AThemeEnabled, const BRXTsSkinManager *ASkinManager)
{
    // A null manager or one without a skin in use takes the palette path, even when theming is
    // enabled.
    if (AThemeEnabled && ASkinManager && ASkinManager->IsSkinned()) {
        const brxTSkinColors &skin = ASkinManager->SkinColors();
        FColBackground = skin.ActiveEditColor();
        FColText = skin.ActiveEditFontColor();
        FColSelected = skin.HighlightColor();
        FColHistIndicator = skin.HighlightFontColor();
        FColRowTextDisabled = skin.DisabledTextColor();
    } else {
        const QPalette palette = QApplication::palette();
        FColBackground = delphi::QColorToColor(palette.color(QPalette::Base));
        FColText = delphi::QColorToColor(palette.color(QPalette::Text));
        FColSelected = delphi::QColorToColor(palette.color(QPalette::Highlight));
        FColHistIndicator = delphi::QColorToColor(palette.color(QPalette::HighlightedText));
        FColRowTextDisabled = delphi::QColorToColor(palette.color(QPalette::Disabled, QPalette::Text));
    }
    // Derived colours must follow the branch above, or they would keep values from the previous
    // call.
    FColHistSelection = FColSelected;
    FColRowText = FColText;
    FColGridRow = FColBackground;
    // With a white background and black text, each channel becomes about 0.9 * 255, a light grey
    // near 230.
    FColGridRowAlt = brxTColorProfile::BlendColors(FColBackground, FColText, AlternateRowShare);
    FColThumbnailMissing = FColRowTextDisabled;
    FColGridRowSelected = FColSelected;

    FColBackground32 = delphi::ColorToArgb(FColBackground);
    FColText32 = delphi::ColorToArgb(FColText);
    FColSelected32 = delphi::ColorToArgb(FColSelected);
    FColHistSelection32 = delphi::ColorToArgb(FColHistSelection);
    FColHistIndicator32 = delphi::ColorToArgb(FColHistIndicator);
    FColRowText32 = delphi::ColorToArgb(FColRowText);
    FColRowTextDisabled32 = delphi::ColorToArgb(FColRowTextDisabled);
}
