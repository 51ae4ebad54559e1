/*
 * Checks that DecodeText settles on one encoding for the whole input: a byte order mark decides
 * first, then valid UTF-8, and Windows-1252 takes the rest. One text goes through several
 * encodings and must come back the same, so a wrong choice shows as changed characters.
 */
#include "foundation/utils/brxDecodeText.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

QByteArray WithMark(QStringConverter::Encoding AEncoding, const QString &AText)
{
    // Without WriteBom the encoder leaves the mark out, and the UTF-16 cases would not announce
    // their byte order.
    QStringEncoder encoder(AEncoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(AText);
}

TEST(DecodeText, ByteOrderMarkThenUtf8ThenWindows1252)
{
    const QString koeln = QStringLiteral("K\u00F6ln \u20AC");
    const struct
    {
        const char *what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"empty", QByteArray(), QString()},
        {"plain ascii", "Berlin\r\n", QStringLiteral("Berlin\r\n")},
        {"utf-8", koeln.toUtf8(), koeln},
        {"utf-8 with mark", WithMark(QStringConverter::Utf8, koeln), koeln},
        {"utf-16le with mark", WithMark(QStringConverter::Utf16LE, koeln), koeln},
        {"utf-16be with mark", WithMark(QStringConverter::Utf16BE, koeln), koeln},
        {"mark only", QByteArray("\xFF\xFE", 2), QString()},
        {"windows-1252", QByteArray("K\xF6ln \x80"), koeln},
        // One byte that is no UTF-8 makes the whole text Windows-1252, the valid UTF-8 pair
        // included: a file has one encoding.
        {"mixed", QByteArray("\xC3\xB6 \xF6"), QStringLiteral("\u00C3\u00B6 \u00F6")},
        {"windows-1252 specials", QByteArray("\x8A\x9F\x85\x81"), QStringLiteral("\u0160\u0178\u2026\u0081")},
        {"overlong utf-8 is no utf-8", QByteArray("\xC0\xAF"), QStringLiteral("\u00C0\u00AF")},
    };
    // DecodeText gets only the bytes, so the encoding has to be found from them alone.
    for (const auto &c : cases)
        EXPECT_EQ(DecodeText(c.bytes), c.text) << c.what;
}

} // namespace
