/*
 * Copies the staged theme files into a temporary folder and builds theme texts for tests. A
 * typical test passes TestPalette, or an altered copy of it, through ThemeText and hands the
 * result to Add, which puts it beside the copies under the name ThemeFile resolves.
 */
#include "tests/support/ThemeFolder.h"

#include <QDir>
#include <QFile>

namespace vtest {

ThemeFolder::ThemeFolder()
{
    const QDir staged(QStringLiteral(VANTORIX_THEMES_DIR));
    // Files that fail to copy are left out of the count, so a test can compare it with the number
    // it expects.
    for (const QString &name : staged.entryList({QStringLiteral("*.vtheme")}, QDir::Files))
        if (QFile::copy(staged.filePath(name), FFolder.File(name)))
            ++FStagedCount;
}

QString ThemeFolder::ThemeFile(const QString &AName) const
{
    return FFolder.File(AName + QStringLiteral(".vtheme"));
}

QString ThemeFolder::Add(const QString &AName, const QByteArray &AText) const
{
    return FFolder.Write(AName + QStringLiteral(".vtheme"), AText);
}

// QMap iterates in key order, so equal palettes give identical text. The entry pcBorder with
// #506070 becomes the line "pcBorder = #506070".
QByteArray ThemeFolder::ThemeText(const QMap<QString, QString> &APalette)
{
    QByteArray text = "; test theme\n[Theme]\nDescription = A test theme\n\n[Palette]\n";
    for (auto it = APalette.cbegin(); it != APalette.cend(); ++it)
        text += (it.key() + QStringLiteral(" = ") + it.value() + QLatin1Char('\n')).toUtf8();
    // These sections name four palette entries, pcMainColor, pcLabelText, pcEditBG and pcEditText,
    // so a palette passed in needs them for the names to resolve. SCROLLSLIDERV mixes a literal
    // colour with a name.
    text += "\n[Sections]\nFORM = pcMainColor, pcLabelText\nEDIT = pcEditBG, pcEditText\n"
            "SCROLLSLIDERV = #404040, pcLabelText\n";
    return text;
}

// With no colour shared, a test can tell from a colour which entry it came from.
QMap<QString, QString> ThemeFolder::TestPalette()
{
    return {
        {QStringLiteral("pcMainColor"), QStringLiteral("#102030")},
        {QStringLiteral("pcLabelText"), QStringLiteral("#E0D0C0")},
        {QStringLiteral("pcBorder"), QStringLiteral("#506070")},
        {QStringLiteral("pcEditBG"), QStringLiteral("#0A0B0C")},
        {QStringLiteral("pcEditText"), QStringLiteral("#F0F1F2")},
        {QStringLiteral("pcEditBG_EvenRow"), QStringLiteral("#111213")},
        {QStringLiteral("pcEditBG_OddRow"), QStringLiteral("#212223")},
        {QStringLiteral("pcEditBG_Inverted"), QStringLiteral("#FFB000")},
        {QStringLiteral("pcSelectionBG_Focused"), QStringLiteral("#2060C0")},
        {QStringLiteral("pcSelectionText_Focused"), QStringLiteral("#FAFAFA")},
        {QStringLiteral("pcButtonBG"), QStringLiteral("#303540")},
        {QStringLiteral("pcButtonText"), QStringLiteral("#D0D5E0")},
    };
}

} // namespace vtest
