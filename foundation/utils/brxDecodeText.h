#pragma once

#include <QByteArray>
#include <QString>

// The text of a file written by this program or by another one, on this system or on
// Windows: UTF-8 or UTF-16 (either byte order) when a byte-order mark says so, which is
// dropped; without a mark UTF-8 when the bytes are valid UTF-8, else Windows-1252, which
// decodes every byte.
QString DecodeText(const QByteArray &ABytes);
