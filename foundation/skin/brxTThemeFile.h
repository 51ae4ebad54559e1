#pragma once

#include "foundation/skin/brxTSkinPalette.h"

#include <QByteArray>
#include <QMap>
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
//
// The palette becomes the application's palette; a section colours the widgets put into
// it. A missing or repeated palette name, a malformed colour or line, an unknown group or
// a file that is not text refuses the whole file.
//
// There is deliberately no style sheet: an application style sheet in Qt 6.4 stops fonts
// from reaching the children of frames (a window's font never arrives in its tab pages or
// panels), so the look is made of palettes only.
class brxTThemeFile
{
public:
    static constexpr const char *Extension = ".vtheme";
    static constexpr qint64 MaxFileSize = 256 * 1024;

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

private:
    QString FName;
    QString FDescription;
    brxTSkinPalette FPalette;
    QMap<QString, brxTSkinSectionColors> FSections;
};
