/*
 * Turns the bytes of a file into text by looking for a byte-order mark, then trying UTF-8, then
 * reading one byte per character, and turns such text back into bytes. Both single-byte directions
 * use the same table, indexed by the byte minus 0x80, so a change to it affects reading and
 * writing alike.
 */
#include "foundation/utils/brxDecodeText.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes keep
// their Latin-1 control code.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString DecodeWindows1252(const QByteArray &ABytes)
{
    QString text;
    text.reserve(ABytes.size());
    for (const char c : ABytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Byte 0x80 takes entry 0, U+20AC, while 0xE9 lies outside the table and becomes U+00E9
        // directly.
        text.append(byte >= 0x80 && byte <= 0x9F ? QChar(Cp1252High[byte - 0x80]) : QChar(byte));
    }
    return text;
}

QString Decode(const QByteArray &ABytes, QStringConverter::Encoding AEncoding, qsizetype ASkip)
{
    QStringDecoder decoder(AEncoding);
    return decoder.decode(QByteArrayView(ABytes).sliced(ASkip));
}

} // namespace

QString DecodeText(const QByteArray &ABytes)
{
    if (ABytes.startsWith("\xEF\xBB\xBF"))
        return Decode(ABytes, QStringConverter::Utf8, 3);
    if (ABytes.startsWith("\xFF\xFE"))
        return Decode(ABytes, QStringConverter::Utf16LE, 2);
    if (ABytes.startsWith("\xFE\xFF"))
        return Decode(ABytes, QStringConverter::Utf16BE, 2);
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(ABytes);
    // hasError tells something only after decode has run. One invalid sequence, such as 0xE9
    // before an ASCII letter, makes the whole text be read again as Windows-1252.
    return utf8.hasError() ? DecodeWindows1252(ABytes) : text;
}

std::optional<QByteArray> EncodeSingleByteText(const QString &AText)
{
    QByteArray bytes;
    bytes.reserve(AText.size());
    for (const QChar c : AText) {
        // Control codes U+0080..U+009F pass here as well, so U+0080 and U+20AC both give byte
        // 0x80.
        if (c.unicode() <= 0xFF) {
            bytes.append(char(c.unicode()));
            continue;
        }
        const auto *high = std::find(Cp1252High.cbegin(), Cp1252High.cend(), c.unicode());
        if (high == Cp1252High.cend())
            return std::nullopt;
        // The position gives the byte back: U+0178 is entry 31, so 0x80 + 31 = 0x9F.
        bytes.append(char(0x80 + (high - Cp1252High.cbegin())));
    }
    return bytes;
}
