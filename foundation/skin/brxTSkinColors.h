#pragma once

#include "foundation/skin/brxTSkinPalette.h"
#include "foundation/skin/brxTThemeFile.h"
#include "foundation/skin/brxTThemeShift.h"

#include <QMap>
#include <QPalette>
#include <QString>

// The colours of one theme after the user's shift, and the application palette they make.
// Empty (all black, no sections) when made without a theme.
class brxTSkinColors
{
public:
    brxTSkinColors() = default;
    brxTSkinColors(const brxTThemeFile &ATheme, const brxTThemeShift &AShift);

    const brxTSkinPalette &Palette() const { return FPalette; }
    // A section's colours; a section the theme does not give has FORM's.
    brxTSkinSectionColors Section(const QString &ASection) const;

    // Window background and its text (section FORM).
    delphi::TColor GlobalColor() const { return Section(QStringLiteral("FORM")).Color; }
    delphi::TColor GlobalFontColor() const { return Section(QStringLiteral("FORM")).FontColor; }
    // Edits while they are in use (section EDIT).
    delphi::TColor ActiveEditColor() const { return Section(QStringLiteral("EDIT")).Color; }
    delphi::TColor ActiveEditFontColor() const { return Section(QStringLiteral("EDIT")).FontColor; }
    // Selected items and their text.
    delphi::TColor HighlightColor() const { return FPalette[brxTPaletteColor::pcSelectionBG_Focused]; }
    delphi::TColor HighlightFontColor() const { return FPalette[brxTPaletteColor::pcSelectionText_Focused]; }
    // Captions of disabled controls: the label colour faded 60 % into the main colour.
    delphi::TColor DisabledTextColor() const;

    // The application palette of this look (active, inactive and disabled groups).
    QPalette ToPalette() const;
    // A section's background and text colour in a widget's palette.
    void ApplySection(const QString &ASection, QPalette &APalette) const;

private:
    brxTSkinPalette FPalette;
    QMap<QString, brxTSkinSectionColors> FSections;
};
