/*
 * Pulls single element values out of XMP text by plain string search. FromFile loads and decodes
 * the text, ExtractXmpTagValue cuts out what stands between the tags, ListItems splits it when it
 * holds rdf:li items, and DecodeEntities turns the entities of each piece into characters. Markup
 * is cut before entities are decoded, so an escaped "&lt;" in a value cannot be taken for a tag.
 */
#include "catalogue/thumbnails/brxTXmpSidecarText.h"

#include "foundation/utils/brxDecodeText.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

namespace {

const QString ItemOpen = QStringLiteral("<rdf:li");
const QString ItemClose = QStringLiteral("</rdf:li>");

// The items of a list value; empty when the value is no list.
QStringList ListItems(const QString &AValue)
{
    QStringList items;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = AValue.indexOf(ItemOpen, from);
        if (open < 0)
            break;
        // "<rdf:li>" or "<rdf:li xml:lang=...>", never "<rdf:list...".
        const qsizetype after = open + ItemOpen.size();
        if (after < AValue.size() && AValue[after] != QLatin1Char('>') && !AValue[after].isSpace()) {
            from = after;
            continue;
        }
        const qsizetype start = AValue.indexOf(QLatin1Char('>'), after);
        const qsizetype close = start < 0 ? -1 : AValue.indexOf(ItemClose, start);
        // An item without its closing tag ends the search; the items found before it are kept.
        if (close < 0)
            break;
        items << AValue.mid(start + 1, close - start - 1);
        from = close + ItemClose.size();
    }
    return items;
}

} // namespace

brxTXmpSidecarText brxTXmpSidecarText::FromFile(const QString &APath)
{
    const auto fail = [&APath](const QString &AReason) {
        throw std::runtime_error(
            QStringLiteral("Unable to read the sidecar \"%1\": %2").arg(APath, AReason).toStdString());
    };
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll gives back whatever it got before an error, so only the error state tells a partial
    // text from a whole one.
    if (file.error() != QFileDevice::NoError)
        fail(file.errorString());
    return brxTXmpSidecarText(DecodeText(bytes));
}

QString brxTXmpSidecarText::ExtractXmpTagValue(const QString &ATag) const
{
    // The ">" is part of the match: "dc:title" does not hit "<dc:titles>", and an element written
    // with attributes is not found.
    const QString open = QLatin1Char('<') + ATag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + ATag + QLatin1Char('>');
    const qsizetype start = FText.indexOf(open);
    if (start < 0)
        return QString();
    const qsizetype valueStart = start + open.size();
    const qsizetype end = FText.indexOf(close, valueStart);
    if (end < 0)
        return QString();
    const QString value = FText.mid(valueStart, end - valueStart);
    const QStringList items = ListItems(value);
    if (items.isEmpty())
        return DecodeEntities(value);
    QStringList decoded;
    // Blank items are left out so that the joined text has no empty places: "a", " " and "b" give
    // "a;b".
    for (const QString &item : items)
        if (const QString text = DecodeEntities(item); !text.trimmed().isEmpty())
            decoded << text;
    return decoded.join(QLatin1Char(';'));
}

// Walks the text once and does not look at its own output again, so "&amp;lt;" becomes "&lt;" and
// not "<".
QString brxTXmpSidecarText::DecodeEntities(const QString &AText)
{
    static const std::pair<QLatin1String, QChar> Named[] = {
        {QLatin1String("amp"), QLatin1Char('&')},   {QLatin1String("lt"), QLatin1Char('<')},
        {QLatin1String("gt"), QLatin1Char('>')},    {QLatin1String("quot"), QLatin1Char('"')},
        {QLatin1String("apos"), QLatin1Char('\'')},
    };
    QString result;
    result.reserve(AText.size());
    qsizetype i = 0;
    while (i < AText.size()) {
        const qsizetype semicolon = AText[i] == QLatin1Char('&') ? AText.indexOf(QLatin1Char(';'), i) : -1;
        // The semicolon may lie at most 10 characters after the ampersand; "&#x10FFFF;" has it at
        // 9. A lone "&" in running text is copied as it is.
        if (semicolon < 0 || semicolon - i > 10) {
            result += AText[i++];
            continue;
        }
        const QString name = AText.mid(i + 1, semicolon - i - 1);
        QString replacement;
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                                  ? name.mid(2).toUInt(&ok, 16)
                                  : name.mid(1).toUInt(&ok, 10);
            // Zero, surrogates and codes above 0x10FFFF stand for no character, so such an entity
            // stays as written.
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t c = code;
                replacement = QString::fromUcs4(&c, 1);
            }
        } else {
            for (const auto &[entity, character] : Named)
                if (name == entity)
                    replacement = character;
        }
        if (replacement.isEmpty()) { // not an entity: keep the text as written
            result += AText[i++];
            continue;
        }
        result += replacement;
        i = semicolon + 1;
    }
    return result;
}
