#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of a file written by this program or by another one, on this system or on
// Windows: UTF-8 or UTF-16 (either byte order) when a byte-order mark says so, which is
// dropped; without a mark UTF-8 when the bytes are valid UTF-8, else Windows-1252, which
// decodes every byte.
QString DecodeText(const QByteArray &ABytes);

// The bytes of a text each of whose characters stands for one byte, as Windows-1252 or
// Latin-1 read it (the two differ only in 0x80..0x9F, and either reading maps back to the
// same byte); nothing when a character stands for no single byte.
std::optional<QByteArray> EncodeSingleByteText(const QString &AText);
