/*
 * Turns the text back into single bytes and decodes those as UTF-8, returning the input itself
 * whenever a step does not fit.
 */
#include "workflows/batch/brxTUtf8Repair.h"

#include "foundation/utils/brxDecodeText.h"

#include <QStringDecoder>

#include <algorithm>

QString brxTUtf8Repair::Repair(const QString &AText)
{
    const auto bytes = EncodeSingleByteText(AText);
    if (!bytes || std::all_of(bytes->cbegin(), bytes->cend(), [](char AByte) { return uchar(AByte) < 0x80; }))
        return AText;
    // Stateless makes a sequence cut off at the end an error.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(*bytes);
    return utf8.hasError() ? AText : decoded;
}
