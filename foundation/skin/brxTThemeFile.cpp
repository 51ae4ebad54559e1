/*
 * Turns theme text into a palette and a set of section colours, or throws brxEThemeFile. Load
 * checks the file and passes its bytes to Parse, which checks and decodes the text and runs a
 * TThemeReader over it. The reader handles one line at a time, then resolves the sections and
 * checks completeness in Finish. Section colours wait until then because they may name palette
 * entries given further down.
 */
#include "foundation/skin/brxTThemeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <set>

namespace {

// Reads a theme text line by line into a brxTThemeFile's parts.
class TThemeReader
{
public:
    // The reader keeps references to the name and to the parts it fills, so these must outlive it.
    TThemeReader(const QString &AName, QString &ADescription, brxTSkinPalette &APalette,
                 QMap<QString, brxTSkinSectionColors> &ASections)
        : FName(AName), FDescription(ADescription), FPalette(APalette), FSections(ASections)
    {}

    void Read(const QString &AText)
    {
        const QStringList lines = AText.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            FLine = i + 1;
            QString line = lines.at(i);
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            ReadLine(line);
        }
        FLine = 0;
        Finish();
    }

private:
    enum class TGroup { None, Theme, Palette, Sections };

    // Does not return, so callers may use an optional's value right after a failed check has
    // called it.
    [[noreturn]] void Fail(const QString &AWhat) const
    {
        const QString where = FLine > 0 ? QStringLiteral("%1%2, line %3: ").arg(FName, QLatin1String(brxTThemeFile::Extension)).arg(FLine)
                                        : QStringLiteral("%1%2: ").arg(FName, QLatin1String(brxTThemeFile::Extension));
        throw brxEThemeFile(where + AWhat);
    }

    void ReadLine(const QString &ALine)
    {
        const QString line = ALine.trimmed();
        // A semicolon starts a comment only at the front of a line; further on it is part of the
        // value.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            return;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Blanks inside the brackets do not count: "[ Theme ]" opens Theme.
            OpenGroup(line.mid(1, line.size() - 2).trimmed());
            return;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Without an equals sign the index is -1, and with nothing before the sign it is 0; both
        // are refused, as is a value ahead of the first group. The message quotes at most 60
        // characters of the line.
        if (FGroup == TGroup::None || equals <= 0)
            Fail(QStringLiteral("expected a [group] or a name = value line, found \"%1\"").arg(line.left(60)));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        switch (FGroup) {
        case TGroup::Theme: ReadThemeValue(key, value); break;
        case TGroup::Palette: ReadPaletteValue(key, value); break;
        case TGroup::Sections: ReadSectionValue(key, value); break;
        default: break;
        }
    }

    void OpenGroup(const QString &AName)
    {
        static const struct
        {
            const char *Name;
            TGroup Group;
        } groups[] = {{"Theme", TGroup::Theme},
                      {"Palette", TGroup::Palette},
                      {"Sections", TGroup::Sections}};
        for (const auto &group : groups) {
            if (AName != QLatin1String(group.Name))
                continue;
            // The insertion reports false for a group already seen, so a group cannot be continued
            // later in the file.
            if (!FGroupsSeen.insert(group.Group).second)
                Fail(QStringLiteral("group [%1] appears twice").arg(AName));
            FGroup = group.Group;
            return;
        }
        Fail(QStringLiteral("unknown group [%1]").arg(AName));
    }

    void ReadThemeValue(const QString &AKey, const QString &AValue)
    {
        // Author is accepted but not kept. A repeated Description replaces the earlier one.
        if (AKey == QLatin1String("Description"))
            FDescription = AValue;
        else if (AKey != QLatin1String("Author"))
            Fail(QStringLiteral("unknown theme value \"%1\"").arg(AKey));
    }

    void ReadPaletteValue(const QString &AKey, const QString &AValue)
    {
        const std::optional<brxTPaletteColor> color = brxTSkinPalette::FromName(AKey);
        if (!color)
            Fail(QStringLiteral("unknown palette name \"%1\"").arg(AKey));
        if (!FPaletteSeen.insert(*color).second)
            Fail(QStringLiteral("palette name \"%1\" appears twice").arg(AKey));
        const std::optional<delphi::TColor> value = ParseHexColor(AValue);
        if (!value)
            Fail(QStringLiteral("\"%1\" is not a colour of the form #RRGGBB").arg(AValue));
        FPalette[*color] = *value;
    }

    void ReadSectionValue(const QString &AKey, const QString &AValue)
    {
        // The first character must be a letter: SCROLLSLIDERV passes, while "Form" and "2ND" do
        // not.
        static const QRegularExpression sectionName(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
        if (!sectionName.match(AKey).hasMatch())
            Fail(QStringLiteral("\"%1\" is not a section name (upper-case letters, digits and _)").arg(AKey));
        if (FSectionTexts.contains(AKey))
            Fail(QStringLiteral("section \"%1\" appears twice").arg(AKey));
        // A further comma makes a third part and is refused here. "FORM = #000000," still has two
        // parts; its empty text colour fails later in ResolveColor.
        const QStringList parts = AValue.split(QLatin1Char(','));
        if (parts.size() != 2)
            Fail(QStringLiteral("section \"%1\" needs a colour and a text colour").arg(AKey));
        // The line number is kept with the raw texts so that an error found in Finish can still
        // point to this line.
        FSectionTexts.insert(AKey, {parts.at(0).trimmed(), parts.at(1).trimmed(), FLine});
    }

    void Finish()
    {
        // Checked first, so that a file of another kind gets this message and not a list of every
        // palette name.
        if (!FGroupsSeen.count(TGroup::Palette))
            Fail(QStringLiteral("not a theme file (no [Palette] group)"));
        // Gathers all the missing names, so that one message reports them together.
        QStringList missing;
        for (brxTPaletteColor color : brxTSkinPalette::All())
            if (!FPaletteSeen.count(color))
                missing << brxTSkinPalette::Name(color);
        if (!missing.isEmpty())
            Fail(QStringLiteral("palette names missing: %1").arg(missing.join(QStringLiteral(", "))));
        for (auto it = FSectionTexts.cbegin(); it != FSectionTexts.cend(); ++it) {
            // Fail reads FLine, so it is set back to the section's own line before its colours are
            // resolved. The map runs in key order, so the first error reported need not be the
            // first in the file.
            FLine = it->Line;
            FSections.insert(it.key(), {ResolveColor(it->Color), ResolveColor(it->FontColor)});
        }
        FLine = 0;
        for (const QString &required : brxTThemeFile::RequiredSections())
            if (!FSections.contains(required))
                Fail(QStringLiteral("section \"%1\" missing").arg(required));
    }

    // Needs the complete palette: before Finish has checked it, a name could still stand for an
    // unfilled 0.
    delphi::TColor ResolveColor(const QString &AText) const
    {
        if (const std::optional<delphi::TColor> color = ParseHexColor(AText))
            return *color;
        if (const std::optional<brxTPaletteColor> named = brxTSkinPalette::FromName(AText))
            return FPalette[*named];
        Fail(QStringLiteral("\"%1\" is neither a colour of the form #RRGGBB nor a palette name").arg(AText));
    }

    static std::optional<delphi::TColor> ParseHexColor(const QString &AText)
    {
        // Exactly six digits: "#FFF" and "1E2229" do not match.
        static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!hex.match(AText).hasMatch())
            return std::nullopt;
        // "#1E2229" gives 0x1E2229. The shifts pass 0x1E, 0x1E22 and 0x1E2229 without masking, so
        // the result relies on RGB keeping only the low eight bits of each.
        const uint rgb = AText.mid(1).toUInt(nullptr, 16);
        return delphi::RGB(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
    }

    struct TSectionText
    {
        QString Color;
        QString FontColor;
        int Line = 0;
    };

    const QString &FName;
    QString &FDescription;
    brxTSkinPalette &FPalette;
    QMap<QString, brxTSkinSectionColors> &FSections;
    TGroup FGroup = TGroup::None;
    int FLine = 0;
    std::set<TGroup> FGroupsSeen;
    std::set<brxTPaletteColor> FPaletteSeen;
    QMap<QString, TSectionText> FSectionTexts;
};

} // namespace

const QStringList &brxTThemeFile::RequiredSections()
{
    static const QStringList sections = {QStringLiteral("FORM"), QStringLiteral("EDIT"), QStringLiteral("SCROLLSLIDERV")};
    return sections;
}

brxTThemeFile brxTThemeFile::Load(const QString &APath)
{
    const QFileInfo info(APath);
    QString name = info.fileName();
    // "Fluent Night.vtheme" becomes "Fluent Night". The comparison minds letter case, and a file
    // name with another ending is kept whole.
    if (name.endsWith(QLatin1String(Extension)))
        name.chop(static_cast<int>(qstrlen(Extension)));
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        throw brxEThemeFile(QStringLiteral("%1: cannot be read (%2)").arg(info.fileName(), file.errorString()));
    // Checked before reading, so that a huge file is not loaded. Exactly MaxFileSize bytes still
    // pass.
    if (file.size() > MaxFileSize)
        throw brxEThemeFile(QStringLiteral("%1: larger than %2 bytes, not a theme").arg(info.fileName()).arg(MaxFileSize));
    return Parse(name, file.readAll());
}

brxTThemeFile brxTThemeFile::Parse(const QString &AName, const QByteArray &AText)
{
    const QString origin = AName + QLatin1String(Extension);
    if (AName.trimmed().isEmpty())
        throw brxEThemeFile(QStringLiteral("a theme needs a name"));
    if (AText.size() > MaxFileSize)
        throw brxEThemeFile(QStringLiteral("%1: larger than %2 bytes, not a theme").arg(origin).arg(MaxFileSize));
    // A zero byte is valid UTF-8, so the decoder would not report it.
    if (AText.contains('\0'))
        throw brxEThemeFile(QStringLiteral("%1: not a text file").arg(origin));
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Assigning to a QString runs the decoding; hasError means something only after that.
    QString text = decoder.decode(AText);
    if (decoder.hasError())
        throw brxEThemeFile(QStringLiteral("%1: not UTF-8 text").arg(origin));
    // A byte order mark left in front would keep a first line such as "[Theme]" from being seen as
    // a group.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // Filled locally, so a theme that fails halfway never reaches the caller.
    brxTThemeFile theme;
    theme.FName = AName;
    TThemeReader(AName, theme.FDescription, theme.FPalette, theme.FSections).Read(text);
    return theme;
}
