/*
 * Turns a language's items into the bytes of an exchange file and splits such bytes back into
 * lines, keys and fields. Writing is one call to Encode; reading goes through Lines, then
 * HasKnownHeader on the result, then ParseLine for each line. Interpreting the keys after the
 * header is left to the caller.
 */
#include "foundation/translation/brxTLanguageExchangeFile.h"

#include "foundation/utils/brxDecodeText.h"

#include <QRegularExpression>

namespace {

const QChar FieldSeparator(0x01);
const QChar LineEnd(0x02);

QString Line(const QString &AKey, const QStringList &AFields)
{
    return AKey + FieldSeparator + AFields.join(FieldSeparator) + LineEnd + QStringLiteral("\r\n");
}

} // namespace

bool brxTLanguageExchangeFile::CanCarry(const QString &AText)
{
    for (const QChar c : AText) {
        if (c == FieldSeparator || c == LineEnd || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return false;
    }
    return true;
}

brxTLanguageExchangeFile::TEncoded brxTLanguageExchangeFile::Encode(const QString &ALanguage,
                                                                   const std::vector<TItem> &AItems)
{
    TEncoded result;
    // The header lines are written even for an empty item list, so empty bytes always mean that
    // the language name was refused.
    if (!CanCarry(ALanguage))
        return result;
    QString text = Line(QLatin1String(DataVersionKey), {QLatin1String(DataVersion)}) + QStringLiteral("\r\n") +
                   Line(QLatin1String(LanguageKey), {ALanguage}) + QStringLiteral("\r\n");
    for (const TItem &item : AItems) {
        if (!CanCarry(item.FNative) || !CanCarry(item.FTranslated)) {
            ++result.FLeftOut;
            continue;
        }
        text += Line(QLatin1String(ItemKey), {item.FNative, item.FTranslated});
    }
    result.FBytes = text.toUtf8();
    return result;
}

QStringList brxTLanguageExchangeFile::Lines(const QByteArray &ABytes)
{
    // CR LF stands first in the pattern so that the pair counts as one break; otherwise each
    // Windows line would be followed by an empty one.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = DecodeText(ABytes).split(breaks);
    // The break that ends the last line starts no line of its own.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

brxTLanguageExchangeFile::TLine brxTLanguageExchangeFile::ParseLine(const QString &ALine)
{
    const qsizetype end = ALine.indexOf(LineEnd);
    QStringList fields = (end < 0 ? ALine : ALine.left(end)).split(FieldSeparator);
    TLine line;
    // split() returns at least one element, so there is a first field even for an empty line. Only
    // the key is trimmed; blanks around the texts are kept.
    line.FKey = fields.takeFirst().trimmed();
    line.FFields = std::move(fields);
    return line;
}

bool brxTLanguageExchangeFile::HasKnownHeader(const QStringList &ALines)
{
    if (ALines.isEmpty() || ALines.constFirst().isEmpty())
        return false;
    const TLine header = ParseLine(ALines.constFirst());
    // A missing version reads as an empty field and fails the comparison, as does "5.1" with a
    // blank beside it.
    return header.FKey == QLatin1String(DataVersionKey) && header.Field(0) == QLatin1String(DataVersion);
}
