#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The language exchange file (".vzt") that carries one language's translations between
// installations:
//   DATA_VERSION 0x01 5.1 0x02
//   (empty line)
//   LANGUAGE 0x01 <name> 0x02
//   (empty line)
//   ITEM 0x01 <English text> 0x01 <translation> 0x02      one line per translation
// every line ended by CR LF. Texts are not escaped, so a text holding 0x01, 0x02 or a
// line break cannot be carried: the writer leaves such items out and counts them.
class brxTLanguageExchangeFile
{
public:
    static constexpr const char *DataVersionKey = "DATA_VERSION";
    static constexpr const char *LanguageKey = "LANGUAGE";
    static constexpr const char *ItemKey = "ITEM";
    static constexpr const char *DataVersion = "5.1";
    static constexpr const char *Extension = ".vzt";

    struct TItem
    {
        QString FNative;
        QString FTranslated;
    };

    // One line as read: its key (stripped of surrounding blanks) and the fields after it.
    struct TLine
    {
        QString FKey;
        QStringList FFields;
        QString Field(int AIndex) const { return AIndex < FFields.size() ? FFields.at(AIndex) : QString(); }
    };

    // The file's bytes, UTF-8 without byte-order mark.
    struct TEncoded
    {
        QByteArray FBytes;
        int FLeftOut = 0; // items that cannot be carried
    };

    // Whether a text survives the trip: no 0x01, 0x02, CR or LF.
    static bool CanCarry(const QString &AText);
    // A language name that cannot be carried gives no bytes at all.
    static TEncoded Encode(const QString &ALanguage, const std::vector<TItem> &AItems);

    // The lines of a file's bytes: a UTF-8 or UTF-16 byte-order mark is honoured, else
    // UTF-8 when valid, else Windows-1252. Lines break at CR LF, CR or LF.
    static QStringList Lines(const QByteArray &ABytes);
    // Everything after a line's first 0x02 is ignored; the rest splits at 0x01.
    static TLine ParseLine(const QString &ALine);
    static bool IsBlank(const QString &ALine) { return ALine.trimmed().isEmpty(); }
    // Whether the lines begin with the header this program reads: a non-empty first line
    // with the key DATA_VERSION and exactly the version 5.1.
    static bool HasKnownHeader(const QStringList &ALines);
};
