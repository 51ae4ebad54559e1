/*
 * Checks the text format in which translations are exchanged, working purely on bytes and strings
 * in memory. Writing goes through Encode(), while reading is split into steps: Lines() decodes the
 * bytes and cuts them up, HasKnownHeader() judges the first line, and ParseLine() takes one line
 * apart. A line is a key followed by fields, with 0x01 before each field and 0x02 at the end.
 * Since the format has no escapes, texts holding these characters or line breaks cannot be
 * written.
 */
#include "foundation/translation/brxTLanguageExchangeFile.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

using File = brxTLanguageExchangeFile;

TEST(brxTLanguageExchangeFile, EncodesTheFileByteForByte)
{
    const File::TEncoded encoded = File::Encode(
        QStringLiteral("Deutsch"), {{QStringLiteral("Close"), QStringLiteral("Schließen")},
                                    {QStringLiteral("Size"), QStringLiteral("Größe")},
                                    {QStringLiteral("Empty"), QString()}});
    // The empty translation counts as carried: its line is written with nothing between 0x01 and
    // 0x02.
    EXPECT_EQ(encoded.FLeftOut, 0);
    // The literals are split wherever a hex digit follows an escape, since "\x01Close" would read
    // the C as part of the number. "\x01Size" can stay whole because S is no hex digit.
    EXPECT_EQ(encoded.FBytes, QByteArray("DATA_VERSION\x01"
                                         "5.1\x02\r\n"
                                         "\r\n"
                                         "LANGUAGE\x01"
                                         "Deutsch\x02\r\n"
                                         "\r\n"
                                         "ITEM\x01"
                                         "Close\x01Schlie\xc3\x9f"
                                         "en\x02\r\n"
                                         "ITEM\x01Size\x01Gr\xc3\xb6\xc3\x9f"
                                         "e\x02\r\n"
                                         "ITEM\x01"
                                         "Empty\x01\x02\r\n"));
}

TEST(brxTLanguageExchangeFile, LeavesOutWhatItCannotCarry)
{
    // Each item but "Ok" holds one character that would break the format: a line feed, 0x01, 0x02
    // or a carriage return. It makes no difference whether it stands in the English text or in the
    // translation.
    const File::TEncoded encoded =
        File::Encode(QStringLiteral("Deutsch"), {{QStringLiteral("Two\nlines"), QStringLiteral("Zwei")},
                                                 {QStringLiteral("Ok"), QStringLiteral("Gut")},
                                                 {QStringLiteral("Tab"), QStringLiteral("a\x01")},
                                                 {QStringLiteral("End"), QStringLiteral("b\x02")},
                                                 {QStringLiteral("Return"), QStringLiteral("c\rd")}});
    EXPECT_EQ(encoded.FLeftOut, 4);
    // The item that is kept follows the blank line directly, so the items left out leave no empty
    // lines behind.
    EXPECT_TRUE(encoded.FBytes.endsWith("\r\n\r\nITEM\x01Ok\x01Gut\x02\r\n"));
    EXPECT_EQ(encoded.FBytes.count("ITEM"), 1);

    EXPECT_TRUE(File::Encode(QStringLiteral("Deutsch\r\n"), {}).FBytes.isEmpty())
        << "a language name that cannot be carried writes nothing";
}

TEST(brxTLanguageExchangeFile, ReadsTheLinesOfEveryEncoding)
{
    const QString text = QStringLiteral("DATA_VERSION\x01" "5.1\x02\r\n\r\nITEM\x01Size\x01Größe\x02\r\n");
    // Three lines from three line ends: the last one closes its line and does not open an empty
    // fourth. The 0x02 stays in the line for ParseLine() to deal with.
    const QStringList expected{QStringLiteral("DATA_VERSION\x01" "5.1\x02"), QString(),
                               QStringLiteral("ITEM\x01Size\x01Größe\x02")};
    // The mark at the start is what tells the two byte orders apart.
    QStringEncoder utf16le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder utf16be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    // Latin-1 can stand in for Windows-1252 because both write ö as 0xF6 and ß as 0xDF. The byte
    // 0xF6 cannot occur in UTF-8, which lets a reader notice that the file is not UTF-8.
    QStringEncoder latin1(QStringEncoder::Latin1);
    const struct
    {
        const char *FWhat;
        QByteArray FBytes;
    } cases[] = {
        {"UTF-8 without mark", text.toUtf8()},
        {"UTF-8 with mark", QByteArray("\xef\xbb\xbf") + text.toUtf8()},
        {"UTF-16 LE with mark", QByteArray(utf16le(text))},
        {"UTF-16 BE with mark", QByteArray(utf16be(text))},
        {"Windows-1252", QByteArray(latin1(text))},
        {"LF only", text.toUtf8().replace("\r\n", "\n")},
        {"CR only", text.toUtf8().replace("\r\n", "\r")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(File::Lines(c.FBytes), expected) << c.FWhat;
    // No bytes give no lines, not one empty line.
    EXPECT_TRUE(File::Lines(QByteArray()).isEmpty());
}

TEST(brxTLanguageExchangeFile, ParsesALine)
{
    const File::TLine item = File::ParseLine(QStringLiteral("  ITEM \x01 Close \x01Schließen\x02 a stray comment"));
    EXPECT_EQ(item.FKey, QStringLiteral("ITEM"));
    EXPECT_EQ(item.FFields, (QStringList{QStringLiteral(" Close "), QStringLiteral("Schließen")}))
        << "only the key loses its blanks; the text after 0x02 is ignored";
    // Two fields were read, so index 2 lies past the end; it gives an empty text instead of
    // failing.
    EXPECT_EQ(item.Field(2), QString());

    // Without a separator the whole line is the key, even with no 0x02 at its end.
    const File::TLine bare = File::ParseLine(QStringLiteral("LANGUAGE"));
    EXPECT_EQ(bare.FKey, QStringLiteral("LANGUAGE"));
    EXPECT_TRUE(bare.FFields.isEmpty());
}

TEST(brxTLanguageExchangeFile, KnowsOnlyItsOwnHeader)
{
    // Blanks around the key and text after 0x02 are accepted, but the version must match exactly:
    // a blank before "5.1" is refused. The key is case-sensitive, and only the first line counts,
    // so a correct header on the second line does not help.
    const struct
    {
        QStringList FLines;
        bool FKnown;
    } cases[] = {
        {{QStringLiteral("DATA_VERSION\x01" "5.1\x02")}, true},
        {{QStringLiteral(" DATA_VERSION \x01" "5.1\x02")}, true},
        {{QStringLiteral("DATA_VERSION\x01" "5.1\x02 written by hand")}, true},
        {{QStringLiteral("DATA_VERSION\x01" "5.2\x02")}, false},
        {{QStringLiteral("DATA_VERSION\x01 5.1\x02")}, false},
        {{QStringLiteral("data_version\x01" "5.1\x02")}, false},
        {{QStringLiteral("LANGUAGE\x01" "Deutsch\x02")}, false},
        {{QString(), QStringLiteral("DATA_VERSION\x01" "5.1\x02")}, false},
        {{}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(File::HasKnownHeader(c.FLines), c.FKnown) << c.FLines.join(QLatin1Char('|')).toStdString();
}

} // namespace
