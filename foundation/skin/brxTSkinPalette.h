#pragma once

#include "foundation/delphi/DelphiColor.h"

#include <QString>

#include <array>
#include <optional>

// The named colours of a theme. Theme files give each by this name; the colour profile,
// the owner-drawn grids and the own widgets read them by it.
enum class brxTPaletteColor
{
    pcMainColor,             // window and panel background
    pcLabelText,             // label and caption text
    pcBorder,                // frames and lines
    pcEditBG,                // edit, list and grid background
    pcEditText,              // text in edits, lists and grids
    pcEditBG_EvenRow,        // background of even rows
    pcEditBG_OddRow,         // background of odd rows
    pcEditBG_Inverted,       // a mark that stands out on the edit background
    pcSelectionBG_Focused,   // selected rows and items
    pcSelectionText_Focused, // text on them
    pcButtonBG,              // buttons and slider thumbs
    pcButtonText,            // button captions
};

// One colour per palette name (all 0 until filled).
class brxTSkinPalette
{
public:
    static constexpr int Count = static_cast<int>(brxTPaletteColor::pcButtonText) + 1;

    static const std::array<brxTPaletteColor, Count> &All();
    static QString Name(brxTPaletteColor AColor);
    // The palette colour of that exact name (letter case counts), none for another name.
    static std::optional<brxTPaletteColor> FromName(const QString &AName);

    delphi::TColor operator[](brxTPaletteColor AColor) const { return FColors[Index(AColor)]; }
    delphi::TColor &operator[](brxTPaletteColor AColor) { return FColors[Index(AColor)]; }

    bool operator==(const brxTSkinPalette &) const = default;

private:
    static constexpr std::size_t Index(brxTPaletteColor AColor) { return static_cast<std::size_t>(AColor); }

    std::array<delphi::TColor, Count> FColors{};
};
