/*
 * Checks how theme text becomes a palette and a set of section colours, and how broken text is
 * refused. Most cases start from one valid text, damage a single spot and look for the matching
 * reason in the brxEThemeFile that Parse throws. Parse works on a name and bytes alone, while Load
 * adds the file access, the size limit and the name taken from the file. The last test runs Load
 * over the themes in the program's own folder and checks that they are complete, readable and
 * different from each other.
 */
#include "foundation/skin/brxTHsvColor.h"
#include "foundation/skin/brxTThemeFile.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/ThemeFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using vtest::ThemeFolder;

QByteArray ValidText()
{
    return ThemeFolder::ThemeText(ThemeFolder::TestPalette());
}

// The test palette with one name's line changed (or removed with an empty value).
QByteArray TextWithPalette(const QString &AName, const QString &AValue)
{
    QMap<QString, QString> palette = ThemeFolder::TestPalette();
    // An empty value means removal, so this helper cannot produce a palette line with nothing
    // after the equals sign.
    if (AValue.isEmpty())
        palette.remove(AName);
    else
        palette[AName] = AValue;
    return ThemeFolder::ThemeText(palette);
}

TEST(brxTThemeFile, ReadsPaletteAndSections)
{
    // The added tail shows that a line starting with a semicolon and blank lines are skipped, also
    // at the end of the text.
    const brxTThemeFile theme = brxTThemeFile::Parse(QStringLiteral("Test"), ValidText() + "; the end\n\n");
    EXPECT_EQ(theme.Name(), QStringLiteral("Test"));
    EXPECT_EQ(theme.Description(), QStringLiteral("A test theme"));
    EXPECT_EQ(theme.Palette()[brxTPaletteColor::pcMainColor], delphi::RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(theme.Palette()[brxTPaletteColor::pcButtonText], delphi::RGB(0xD0, 0xD5, 0xE0));
    // Sections take palette names or colours.
    EXPECT_EQ(theme.Sections().value(QStringLiteral("FORM")),
              (brxTSkinSectionColors{delphi::RGB(0x10, 0x20, 0x30), delphi::RGB(0xE0, 0xD0, 0xC0)}));
    // This section is written with a literal #404040 as its colour, whereas EDIT below uses two
    // palette names, so both spellings are read from the same text.
    EXPECT_EQ(theme.Sections().value(QStringLiteral("SCROLLSLIDERV")).Color, delphi::RGB(0x40, 0x40, 0x40));
    EXPECT_EQ(theme.Sections().size(), 3);
}

TEST(brxTThemeFile, RefusesGarbledFilesWithTheReason)
{
    // The replacements search for exact pieces of this text. If ThemeText changes its spelling, a
    // replacement finds nothing, the text stays valid and the case fails as accepted.
    const QByteArray valid = ValidText();
    QByteArray noSection = valid;
    noSection.replace("SCROLLSLIDERV = #404040, pcLabelText\n", "");
    QByteArray oneColour = valid;
    oneColour.replace("EDIT = pcEditBG, pcEditText", "EDIT = pcEditBG");
    QByteArray unknownReference = valid;
    unknownReference.replace("EDIT = pcEditBG, pcEditText", "EDIT = pcEditBackground, pcEditText");
    const QByteArray noPalette("[Theme]\nDescription = nothing else\n");
    // The first text passes its length of 16 because it contains zero bytes; without it QByteArray
    // would stop after the eighth byte. Each reason is only a fragment of the message, enough to
    // tell which check refused the text.
    const struct
    {
        const char *what;
        QByteArray text;
        const char *reason;
    } cases[] = {
        {"binary bytes", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a text file"},
        {"not UTF-8", QByteArray("[Palette]\npcMainColor = #\xff\xfe\n"), "not UTF-8 text"},
        {"empty", QByteArray(), "no [Palette] group"},
        {"no palette group", noPalette, "no [Palette] group"},
        {"a value before any group", QByteArray("pcMainColor = #000000\n"), "expected a [group]"},
        {"a palette line without a value", QByteArray(valid).replace("pcBorder = #506070", "pcBorder"), "expected a [group]"},
        {"an unknown group", valid + "[Colors]\n", "unknown group [Colors]"},
        {"a group twice", valid + "[Palette]\n", "group [Palette] appears twice"},
        {"a short colour", TextWithPalette(QStringLiteral("pcBorder"), QStringLiteral("#50607")), "not a colour of the form #RRGGBB"},
        {"a colour name", TextWithPalette(QStringLiteral("pcBorder"), QStringLiteral("grey")), "not a colour of the form #RRGGBB"},
        {"a missing palette name", TextWithPalette(QStringLiteral("pcButtonText"), QString()), "palette names missing: pcButtonText"},
        {"a missing section", noSection, "section \"SCROLLSLIDERV\" missing"},
        {"a section with one colour", oneColour, "needs a colour and a text colour"},
        {"a section naming no colour", unknownReference, "neither a colour"},
        {"a style sheet, which themes do not have", valid + "[StyleSheet]\nQLabel { color: red; }\n", "unknown group [StyleSheet]"},
    };
    for (const auto &c : cases) {
        try {
            brxTThemeFile::Parse(QStringLiteral("Broken"), c.text);
            // Reached only when Parse returned normally. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const brxEThemeFile &error) {
            const QString message = QString::fromStdString(error.what());
            EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << c.what << ": " << error.what();
            // The message names the theme with its file ending although Parse was given only
            // "Broken" and no file exists.
            EXPECT_TRUE(message.startsWith(QStringLiteral("Broken.vtheme"))) << c.what << ": " << error.what();
        }
    }
}

TEST(brxTThemeFile, NamesTheLineAndRefusesRepeatedAndUnknownNames)
{
    const QByteArray text = ValidText();
    const struct
    {
        QByteArray text;
        const char *reason;
    } cases[] = {
        {QByteArray(text).replace("[Palette]\n", "[Palette]\npcMainColour = #000000\n"), "line 6: unknown palette name \"pcMainColour\""},
        {QByteArray(text).replace("[Palette]\n", "[Palette]\npcBorder = #000000\n"), "palette name \"pcBorder\" appears twice"},
        {QByteArray(text).replace("[Sections]\n", "[Sections]\nEDIT = #000000, #FFFFFF\n"), "section \"EDIT\" appears twice"},
        {QByteArray(text).replace("[Sections]\n", "[Sections]\nedit = #000000, #FFFFFF\n"), "\"edit\" is not a section name"},
        {QByteArray(text).replace("Description = ", "Colour = "), "line 3: unknown theme value \"Colour\""},
    };
    for (const auto &c : cases) {
        try {
            brxTThemeFile::Parse(QStringLiteral("T"), c.text);
            ADD_FAILURE() << c.reason << " was not found";
        } catch (const brxEThemeFile &error) {
            EXPECT_TRUE(QString::fromStdString(error.what()).contains(QLatin1String(c.reason))) << error.what();
        }
    }
}

TEST(brxTThemeFile, LoadRefusesMissingAndOversizedFiles)
{
    ThemeFolder folder;
    EXPECT_THROW(brxTThemeFile::Load(folder.ThemeFile(QStringLiteral("Missing"))), brxEThemeFile);
    // The padding is one long comment, so the size is the only thing left to refuse. It is as long
    // as MaxFileSize by itself, which puts the whole file over the limit by the length of the
    // valid text.
    const QString big = folder.Add(QStringLiteral("Big"), ValidText() + QByteArray(brxTThemeFile::MaxFileSize, ';'));
    try {
        brxTThemeFile::Load(big);
        ADD_FAILURE() << "an oversized file was read";
    } catch (const brxEThemeFile &error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(QStringLiteral("Big.vtheme: larger than"))) << error.what();
    }
    // The name comes from the file name without its ending, spaces included.
    const brxTThemeFile theme = brxTThemeFile::Load(folder.Add(QStringLiteral("Named By File"), ValidText()));
    EXPECT_EQ(theme.Name(), QStringLiteral("Named By File"));
}

TEST(brxTThemeFile, StagedThemesLoadAndDiffer)
{
    // The folder comes from a macro that the build must define as a string literal, since
    // QStringLiteral accepts nothing else.
    const QDir staged(QStringLiteral(VANTORIX_THEMES_DIR));
    const QStringList files = staged.entryList({QStringLiteral("*.vtheme")}, QDir::Files);
    ASSERT_GE(files.size(), 3) << "the program ships Fluent Night and at least two other themes";
    ASSERT_TRUE(files.contains(QStringLiteral("Fluent Night.vtheme")));
    QList<brxTSkinPalette> palettes;
    int light = 0;
    for (const QString &file : files) {
        const brxTThemeFile theme = brxTThemeFile::Load(staged.filePath(file)); // throws when broken
        for (const QString &section : brxTThemeFile::RequiredSections())
            EXPECT_TRUE(theme.Sections().contains(section)) << file.toStdString() << " lacks " << section.toStdString();
        // V is the largest of the three channels on a scale from 0 to 1. For the test palette the
        // window is 48 / 255 = 0.19 and the label text 224 / 255 = 0.88, a distance of 0.69, which
        // would pass the limit of 0.5 below.
        const brxTHsvColor window = brxTHsvColor::FromColor(theme.Palette()[brxTPaletteColor::pcMainColor]);
        const brxTHsvColor text = brxTHsvColor::FromColor(theme.Palette()[brxTPaletteColor::pcLabelText]);
        EXPECT_GT(std::abs(window.V - text.V), 0.5) << file.toStdString() << ": text must stand out from the window";
        // Above 0.8 means that the brightest channel is at least 205 of 255.
        if (window.V > 0.8)
            ++light;
        // Compared before it is appended, so a palette never meets itself, and each pair of themes
        // is compared once.
        EXPECT_FALSE(palettes.contains(theme.Palette())) << file.toStdString() << " repeats another theme";
        palettes.append(theme.Palette());
    }
    EXPECT_GE(light, 1) << "one theme is light";
}

} // namespace
