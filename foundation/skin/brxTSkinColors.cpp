#include "foundation/skin/brxTSkinColors.h"

#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTColorProfile.h"

#include <QRegularExpression>

#include <functional>

namespace {

QString HexText(delphi::TColor AColor)
{
    return delphi::ColorToQColor(AColor).name(QColor::HexRgb);
}

// AText with every match of AExpression replaced by what AReplace makes of it.
QString ReplaceMatches(const QString &AText, const QRegularExpression &AExpression,
                       const std::function<QString(const QRegularExpressionMatch &)> &AReplace)
{
    QString result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator matches = AExpression.globalMatch(AText);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += AText.mid(last, match.capturedStart() - last);
        result += AReplace(match);
        last = match.capturedEnd();
    }
    return result + AText.mid(last);
}

// The program's look in every theme: edits, lists, buttons, menus, group boxes and tool
// tips in the theme's colours. A theme's own style sheet follows it and may override it.
const char *const BaseStyleSheet = R"(
QToolTip { color: @FORM.Font; background-color: @FORM; border: 1px solid @pcBorder; }
QLineEdit, QAbstractSpinBox, QComboBox, QPlainTextEdit, QTextEdit {
    background-color: @pcEditBG; color: @pcEditText; border: 1px solid @pcBorder; padding: 2px;
    selection-background-color: @pcSelectionBG_Focused; selection-color: @pcSelectionText_Focused; }
QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus, QPlainTextEdit:focus, QTextEdit:focus {
    background-color: @EDIT; color: @EDIT.Font; border-color: @pcSelectionBG_Focused; }
QLineEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled, QPlainTextEdit:disabled, QTextEdit:disabled {
    color: @Disabled; }
QComboBox QAbstractItemView, QAbstractItemView {
    background-color: @pcEditBG; alternate-background-color: @pcEditBG_OddRow; color: @pcEditText;
    border: 1px solid @pcBorder;
    selection-background-color: @pcSelectionBG_Focused; selection-color: @pcSelectionText_Focused; }
QPushButton { background-color: @pcButtonBG; color: @pcButtonText; border: 1px solid @pcBorder; padding: 4px 12px; }
QPushButton:hover { border-color: @pcSelectionBG_Focused; }
QPushButton:pressed, QPushButton:checked { background-color: @pcSelectionBG_Focused; color: @pcSelectionText_Focused; }
QPushButton:disabled { color: @Disabled; }
QMenuBar, QMenu { background-color: @FORM; color: @FORM.Font; }
QMenuBar::item:selected, QMenu::item:selected { background-color: @pcSelectionBG_Focused; color: @pcSelectionText_Focused; }
QMenu::item:disabled { color: @Disabled; }
QGroupBox { border: 1px solid @pcBorder; margin-top: 1.1em; padding-top: 4px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }
)";

} // namespace

brxTSkinColors::brxTSkinColors(const brxTThemeFile &ATheme, const brxTThemeShift &AShift)
    : FStyleSheetTemplate(ATheme.StyleSheet()), FShift(AShift)
{
    for (brxTPaletteColor color : brxTSkinPalette::All())
        FPalette[color] = AShift.Apply(ATheme.Palette()[color]);
    for (auto it = ATheme.Sections().cbegin(); it != ATheme.Sections().cend(); ++it)
        FSections.insert(it.key(), {AShift.Apply(it->Color), AShift.Apply(it->FontColor)});
}

brxTSkinSectionColors brxTSkinColors::Section(const QString &ASection) const
{
    const auto it = FSections.constFind(ASection);
    if (it != FSections.cend())
        return *it;
    return FSections.value(QStringLiteral("FORM"));
}

delphi::TColor brxTSkinColors::DisabledTextColor() const
{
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
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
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
        palette.setColor(group, QPalette::PlaceholderText, disabled);
        palette.setColor(group, QPalette::Link, color(brxTPaletteColor::pcSelectionBG_Focused));
        palette.setColor(group, QPalette::LinkVisited, color(brxTPaletteColor::pcSelectionBG_Focused));
        palette.setColor(group, QPalette::Light, color(brxTPaletteColor::pcButtonBG).lighter(130));
        palette.setColor(group, QPalette::Midlight, color(brxTPaletteColor::pcButtonBG).lighter(115));
        palette.setColor(group, QPalette::Mid, border);
        palette.setColor(group, QPalette::Dark, border.darker(130));
        palette.setColor(group, QPalette::Shadow, border.darker(200));
    }
    return palette;
}

QString brxTSkinColors::ColorText(const QString &AName) const
{
    if (AName == QLatin1String(brxTThemeFile::DisabledColorName))
        return HexText(DisabledTextColor());
    if (const std::optional<brxTPaletteColor> color = brxTSkinPalette::FromName(AName))
        return HexText(FPalette[*color]);
    if (AName.endsWith(QLatin1String(".Font")))
        return HexText(Section(AName.left(AName.size() - 5)).FontColor);
    return HexText(Section(AName).Color);
}

QString brxTSkinColors::ToStyleSheet() const
{
    // Every section styles the widgets put into it (BRXTsSkinManager::SetSkinSection).
    QString sections;
    for (auto it = FSections.cbegin(); it != FSections.cend(); ++it)
        sections += QStringLiteral("*[%1=\"%2\"] { background-color: @%2; color: @%2.Font; }\n")
                        .arg(QLatin1String(BRXTsSkinManager::SkinSectionProperty), it.key());
    const QString sheet = QLatin1String(BaseStyleSheet) + sections + FStyleSheetTemplate;

    // Literal colours first, so the names' colours (already shifted) are not shifted twice.
    static const QRegularExpression literal(QStringLiteral("#[0-9A-Fa-f]{6}(?![0-9A-Fa-f])"));
    const QString shifted = ReplaceMatches(sheet, literal, [this](const QRegularExpressionMatch &AMatch) {
        return HexText(FShift.Apply(delphi::QColorToColor(QColor(AMatch.captured(0)))));
    });
    return ReplaceMatches(shifted, brxTThemeFile::ColorReference(),
                          [this](const QRegularExpressionMatch &AMatch) { return ColorText(AMatch.captured(1)); });
}
