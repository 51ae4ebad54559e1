/*
 * Takes a snapshot of the strip's colours as plain ARGB values, so a theme change shows only after
 * FromSkin is called again.
 */
#include "catalogue/views/brxTThumbStripColors.h"

#include "foundation/delphi/DelphiColor.h"
#include "foundation/skin/BRXTsSkinManager.h"

#include <QGuiApplication>
#include <QPalette>

brxTThumbStripColors brxTThumbStripColors::FromSkin(BRXTsSkinManager &AManager)
{
    brxTThumbStripColors colors;
    brxTColorProfile &profile = *AManager.brxColorProfile();
    // Brings the profile up to date before its disabled-text colour is read below.
    profile.UpdateColors();
    // Set ahead of the branch because both the themed and the desktop path use it; FFlag keeps its
    // default on both.
    colors.FCurrent = delphi::ColorToArgb(profile.FColTextDisabled);
    if (AManager.IsSkinned()) {
        const brxTSkinColors &skin = AManager.SkinColors();
        colors.FBackground = delphi::ColorToArgb(skin.ActiveEditColor());
        colors.FText = delphi::ColorToArgb(skin.ActiveEditFontColor());
        colors.FRange = delphi::ColorToArgb(skin.Palette()[brxTPaletteColor::pcEditBG_Inverted]);
        return colors;
    }
    const QPalette desktop = QGuiApplication::palette();
    colors.FBackground = desktop.color(QPalette::Active, QPalette::Base).rgba();
    colors.FText = desktop.color(QPalette::Active, QPalette::Text).rgba();
    colors.FRange = desktop.color(QPalette::Active, QPalette::Highlight).rgba();
    return colors;
}
