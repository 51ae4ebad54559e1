#pragma once

#include <QByteArray>
#include <QIODevice>

#include <array>
#include <optional>
#include <vector>

// One entry of a TIFF directory, numbers already in host byte order except the four
// value bytes, which are kept as stored so that the value can be read by its type.
struct brxTTiffTag
{
    quint16 TagId = 0;
    quint16 DataType = 0;
    quint32 DataCount = 0;
    std::array<char, 4> ValueBytes{};
};

using brxTTiffDirectory = std::vector<brxTTiffTag>;

// Reads the few parts of a TIFF-structured file that a preview lookup needs: the header,
// directories and single tag values. Reads only those bytes, through seeks on a random
// access device, and checks every offset and length against the device's size, so a
// damaged or hostile file yields "not found", never a read outside the file.
class brxTTiffFile
{
public:
    static constexpr quint16 TypeShort = 3;

    explicit brxTTiffFile(QIODevice &ADevice);

    // Reads the 8-byte header; false when the device is too short or the identifier is
    // neither "II" nor "MM".
    bool ReadHeader();
    bool IsBigEndian() const { return FBigEndian; }
    quint32 FirstDirectoryOffset() const { return FIFDOffset; }
    qint64 Size() const { return FSize; }

    // The entries of the directory at the offset; nothing when it does not fit the file.
    std::optional<brxTTiffDirectory> ReadDirectory(quint32 AOffset);

    // The last entry with the tag; a repeated tag is taken from its last occurrence.
    static const brxTTiffTag *FindTag(const brxTTiffDirectory &ADirectory, quint16 ATagId);

    // Element AIndex of a value: 16 bits for a SHORT, 32 bits for any other type; read inline
    // when the values fit in four bytes and from the pointed-to array otherwise. Nothing for
    // an index past the count or an array outside the file.
    std::optional<quint32> Value(const brxTTiffTag &ATag, quint32 AIndex = 0);

    // The bytes of a text (ASCII) value, without its terminating zero; nothing when they
    // lie outside the file or are longer than AMaxLength.
    std::optional<QByteArray> Text(const brxTTiffTag &ATag, quint32 AMaxLength);

    // True when [AOffset, AOffset + ALength) lies inside the file.
    bool Contains(quint64 AOffset, quint64 ALength) const;

    // Exactly ALength bytes from AOffset, or nothing when they are not all in the file.
    std::optional<QByteArray> ReadBytes(quint64 AOffset, quint64 ALength);

private:
    quint16 ToUInt16(const char *ABytes) const;
    quint32 ToUInt32(const char *ABytes) const;

    QIODevice &FDevice;
    qint64 FSize = 0;
    bool FBigEndian = false;
    quint32 FIFDOffset = 0;
};
