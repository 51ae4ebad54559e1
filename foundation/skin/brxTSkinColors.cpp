/*
 * Holds a theme's colours with the shift already applied and turns them into Qt palettes. The
 * constructor shifts each palette and section colour once, and the other functions read only those
 * results, so none of them may apply the shift again. ToPalette fills a whole palette from the
 * theme, while ApplySection replaces just the window colours of a given one.
 */
#include "foundation/skin/brxTSkinColors.h"

#include "foundation/skin/brxTColorProfile.h"

brxTSkinColors::brxTSkinColors(const brxTThemeFile &ATheme, const brxTThemeShift &AShift)
{
    for (brxTPaletteColor color : brxTSkinPalette::All())
        FPalette[color] = AShift.Apply(ATheme.Palette()[color]);
    // Section names are kept as they are, so lookups use the same keys as the theme file.
    for (auto it = ATheme.Sections().cbegin(); it != ATheme.Sections().cend(); ++it)
        FSections.insert(it.key(), {AShift.Apply(it->Color), AShift.Apply(it->FontColor)});
}

brxTSkinSectionColors brxTSkinColors::Section(const QString &ASection) const
{
    const auto it = FSections.constFind(ASection);
    if (it != FSections.cend())
        return *it;
    // An unknown section takes the form's colours; if the theme has no FORM either, value()
    // returns a default-constructed entry.
    return FSections.value(QStringLiteral("FORM"));
}

delphi::TColor brxTSkinColors::DisabledTextColor() const
{
    // The label colour keeps a 40 % share. brxTColorProfile fades disabled labels with the same
    // factor, so both have to change together to keep matching.
    return brxTColorProfile::BlendColors(FPalette[brxTPaletteColor::pcLabelText],
                                         FPalette[brxTPaletteColor::pcMainColor], 0.4);
}

QPalette brxTSkinColors::ToPalette() const
{
    const auto color = [this](brxTPaletteColor AName) { return delphi::ColorToQColor(FPalette[AName]); };
    const QColor window = delphi::ColorToQColor(GlobalColor());
    const QColor border = color(brxTPaletteColor::pcBorder);
    const QColor disabled = delphi::ColorToQColor(DisabledTextColor());

    QPalette palette;
    // Each group is set explicitly, because a role left out would keep the default palette's
    // colour in that group.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only the text roles differ when disabled; backgrounds, highlight and bevels are the same
        // in the three groups.
        const bool off = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, off ? disabled : color(brxTPaletteColor::pcLabelText));
        palette.setColor(group, QPalette::Base, color(brxTPaletteColor::pcEditBG));
        palette.setColor(group, QPalette::AlternateBase, color(brxTPaletteColor::pcEditBG_OddRow));
        palette.setColor(group, QPalette::Text, off ? disabled : color(brxTPaletteColor::pcEditText));
        palette.setColor(group, QPalette::Button, color(brxTPaletteColor::pcButtonBG));
        palette.setColor(group, QPalette::ButtonText, off ? disabled : color(brxTPaletteColor::pcButtonText));
        palette.setColor(group, QPalette::BrightText, color(brxTPaletteColor::pcEditBG_Inverted));
        palette.setColor(group, QPalette::Highlight, color(brxTPaletteColor::pcSelectionBG_Focused));
        palette.setColor(group, QPalette::HighlightedText, color(brxTPaletteColor::pcSelectionText_Focused));
        palette.setColor(group, QPalette::ToolTipBase, window);
        palette.setColor(group, QPalette::ToolTipText, delphi::ColorToQColor(GlobalFontColor()));
        // Placeholder text is faded in enabled controls too, which sets it apart from typed text.
        palette.setColor(group, QPalette::PlaceholderText, disabled);
        palette.setColor(group, QPalette::Link, color(brxTPaletteColor::pcSelectionBG_Focused));
        palette.setColor(group, QPalette::LinkVisited, color(brxTPaletteColor::pcSelectionBG_Focused));
        // The bevel tones are derived from the button and border colours. The factor is a
        // percentage that scales the HSV value: darker(200) turns a value of 200 into 100. Black
        // stays black under both lighter and darker, so such a theme shows no bevel steps.
        palette.setColor(group, QPalette::Light, color(brxTPaletteColor::pcButtonBG).lighter(130));
        palette.setColor(group, QPalette::Midlight, color(brxTPaletteColor::pcButtonBG).lighter(115));
        palette.setColor(group, QPalette::Mid, border);
        palette.setColor(group, QPalette::Dark, border.darker(130));
        palette.setColor(group, QPalette::Shadow, border.darker(200));
    }
    return palette;
}

void brxTSkinColors::ApplySection(const QString &ASection, QPalette &APalette) const
{
    const brxTSkinSectionColors colors = Section(ASection);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only these two roles are replaced; the rest stays as the caller passed it, so APalette
        // should already be filled, for example by ToPalette. The section's font colour goes into
        // the disabled group as well.
        APalette.setColor(group, QPalette::Window, delphi::ColorToQColor(colors.Color));
        APalette.setColor(group, QPalette::WindowText, delphi::ColorToQColor(colors.FontColor));
    }
}
