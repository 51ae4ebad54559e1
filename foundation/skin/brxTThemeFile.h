#pragma once

#include "foundation/skin/brxTSkinPalette.h"

#include <QByteArray>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A theme file that cannot be used; the message names the file and, where it can, the line.
class brxEThemeFile : public std::runtime_error
{
public:
    explicit brxEThemeFile(const QString &AMessage) : std::runtime_error(AMessage.toStdString()) {}
};

// Colour and text colour of one skin section (a kind of surface: the window, edits, the
// slider grip of a splitter, ...).
struct brxTSkinSectionColors
{
    delphi::TColor Color = 0;
    delphi::TColor FontColor = 0;

    bool operator==(const brxTSkinSectionColors &) const = default;
};

// One theme as its file gives it, before any hue, saturation or brightness shift.
//
// A theme file is UTF-8 text named after the theme ("Fluent Night.vtheme"):
//
//   ; a comment
//   [Theme]
//   Description = Dark grey with a blue accent
//   [Palette]
//   pcMainColor = #1E2229          every palette name, each once, as #RRGGBB
//   ...
//   [Sections]
//   FORM = pcMainColor, pcLabelText  colour and text colour, each #RRGGBB or a palette name
//   EDIT = #15181D, #E8ECF1          FORM, EDIT and SCROLLSLIDERV must be there
//   [StyleSheet]
//   QLineEdit { background-color: @pcEditBG; }
//
// The optional style sheet adds to the program's own (which styles edits, lists, buttons,
// menus and every section in the theme's colours). It runs to the end of the file and
// names colours as @<palette name>,
// @<section> (its colour), @<section>.Font (its text colour) or @Disabled (the label
// colour faded into the main colour, as disabled captions show). Any other @name, a
// missing or repeated palette name, a malformed colour or line, an unknown group or a file
// that is not text refuses the whole file.
class brxTThemeFile
{
public:
    static constexpr const char *Extension = ".vtheme";
    static constexpr qint64 MaxFileSize = 256 * 1024;
    static constexpr const char *DisabledColorName = "Disabled";

    // A colour name in the style sheet: "@" and the name, captured without the "@".
    static const QRegularExpression &ColorReference();
    // The sections every theme must give.
    static const QStringList &RequiredSections();

    // Reads the file; the theme's name is the file name without its extension. Throws
    // brxEThemeFile when the file cannot be read or is not a valid theme.
    static brxTThemeFile Load(const QString &APath);
    // Reads a theme from its text. Throws brxEThemeFile.
    static brxTThemeFile Parse(const QString &AName, const QByteArray &AText);

    const QString &Name() const { return FName; }
    const QString &Description() const { return FDescription; }
    const brxTSkinPalette &Palette() const { return FPalette; }
    const QMap<QString, brxTSkinSectionColors> &Sections() const { return FSections; }
    // The style sheet with its @names still in it.
    const QString &StyleSheet() const { return FStyleSheet; }

private:
    QString FName;
    QString FDescription;
    brxTSkinPalette FPalette;
    QMap<QString, brxTSkinSectionColors> FSections;
    QString FStyleSheet;
};
