/*
 * Ties each palette colour to its spelled name through one table. The theme reader turns the names
 * in a file into colours with FromName, and walks All and Name to report those that are missing.
 */
#include "foundation/skin/brxTSkinPalette.h"

namespace {

struct TPaletteName
{
    brxTPaletteColor Color;
    const char *Name;
};

// Declaration order of brxTPaletteColor.
constexpr TPaletteName PaletteNames[brxTSkinPalette::Count] = {
    {brxTPaletteColor::pcMainColor, "pcMainColor"},
    {brxTPaletteColor::pcLabelText, "pcLabelText"},
    {brxTPaletteColor::pcBorder, "pcBorder"},
    {brxTPaletteColor::pcEditBG, "pcEditBG"},
    {brxTPaletteColor::pcEditText, "pcEditText"},
    {brxTPaletteColor::pcEditBG_EvenRow, "pcEditBG_EvenRow"},
    {brxTPaletteColor::pcEditBG_OddRow, "pcEditBG_OddRow"},
    {brxTPaletteColor::pcEditBG_Inverted, "pcEditBG_Inverted"},
    {brxTPaletteColor::pcSelectionBG_Focused, "pcSelectionBG_Focused"},
    {brxTPaletteColor::pcSelectionText_Focused, "pcSelectionText_Focused"},
    {brxTPaletteColor::pcButtonBG, "pcButtonBG"},
    {brxTPaletteColor::pcButtonText, "pcButtonText"},
};

} // namespace

const std::array<brxTPaletteColor, brxTSkinPalette::Count> &brxTSkinPalette::All()
{
    // Built on the first call and shared by later ones.
    static const std::array<brxTPaletteColor, Count> all = [] {
        std::array<brxTPaletteColor, Count> colors{};
        for (int i = 0; i < Count; ++i)
            colors[i] = PaletteNames[i].Color;
        return colors;
    }();
    return all;
}

QString brxTSkinPalette::Name(brxTPaletteColor AColor)
{
    // The enum value is the row number: pcEditBG is 3, so PaletteNames[3] must be its row. A row
    // out of order would give a wrong name here, while FromName would still work.
    return QString::fromLatin1(PaletteNames[Index(AColor)].Name);
}

std::optional<brxTPaletteColor> brxTSkinPalette::FromName(const QString &AName)
{
    for (const TPaletteName &entry : PaletteNames)
        if (AName == QLatin1String(entry.Name))
            return entry.Color;
    return std::nullopt;
}
