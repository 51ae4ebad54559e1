/*
 * Builds TIFF-structured test data in memory, in the byte order chosen at construction. Everything
 * goes into one growing byte array: an append returns the offset where its bytes landed, and that
 * offset then goes into a directory entry. Blocks are therefore appended before the directory that
 * points at them, unless the caller works out the offsets itself, and the first directory's offset
 * is patched into the header afterwards.
 */
#include "tests/catalogue/rawpreview/TiffBuilder.h"

#include <QtEndian>

namespace vtest {

TiffBuilder::TiffBuilder(bool ABigEndian, const QByteArray &AIdentifier) : FBigEndian(ABigEndian)
{
    FBytes = AIdentifier.isEmpty() ? QByteArray(ABigEndian ? "MM" : "II") : AIdentifier;
    FBytes += UInt16(42);
    // Holds the place of the first directory's offset; SetFirstDirectory overwrites bytes 4 to 7,
    // which fits only a two-byte identifier.
    FBytes += UInt32(0);
}

QByteArray TiffBuilder::UInt16(quint16 AValue) const
{
    QByteArray bytes(2, '\0');
    if (FBigEndian)
        qToBigEndian(AValue, bytes.data());
    else
        qToLittleEndian(AValue, bytes.data());
    return bytes;
}

QByteArray TiffBuilder::UInt32(quint32 AValue) const
{
    QByteArray bytes(4, '\0');
    if (FBigEndian)
        qToBigEndian(AValue, bytes.data());
    else
        qToLittleEndian(AValue, bytes.data());
    return bytes;
}

quint32 TiffBuilder::Append(const QByteArray &ABytes)
{
    // After 3 bytes at offset 8 the size is 11, so one zero is added and the next block starts at
    // 12.
    if (FBytes.size() % 2 != 0)
        FBytes += '\0';
    const auto offset = quint32(FBytes.size());
    FBytes += ABytes;
    return offset;
}

quint32 TiffBuilder::AppendLongs(const std::vector<quint32> &AValues)
{
    QByteArray bytes;
    for (quint32 value : AValues)
        bytes += UInt32(value);
    return Append(bytes);
}

quint32 TiffBuilder::AppendDirectory(const std::vector<TEntry> &AEntries)
{
    QByteArray bytes = UInt16(quint16(AEntries.size()));
    // Entries keep the caller's order, and each Value must be exactly four bytes to make a 12-byte
    // entry.
    for (const TEntry &entry : AEntries)
        bytes += UInt16(entry.Tag) + UInt16(entry.Type) + UInt32(entry.Count) + entry.Value;
    bytes += UInt32(0); // no next directory
    return Append(bytes);
}

TiffBuilder TiffBuilder::Cr2(bool ABigEndian)
{
    TiffBuilder tiff(ABigEndian);
    tiff.FBytes += QByteArray("CR\x02\x00", 4) + tiff.UInt32(0);
    return tiff;
}

TiffBuilder::TEntry TiffBuilder::Text(quint16 ATag, const QByteArray &AText)
{
    const QByteArray value = AText + '\0';
    return Pointer(ATag, 2, quint32(value.size()), Append(value));
}

void TiffBuilder::SetFirstDirectory(quint32 AOffset)
{
    FBytes.replace(4, 4, UInt32(AOffset));
}

TiffBuilder::TEntry TiffBuilder::Long(quint16 ATag, quint32 AValue) const
{
    return {ATag, 4, 1, UInt32(AValue)};
}

TiffBuilder::TEntry TiffBuilder::Short(quint16 ATag, quint16 AValue) const
{
    // A SHORT sits in the first two of the four value bytes.
    return {ATag, 3, 1, UInt16(AValue) + QByteArray(2, '\0')};
}

TiffBuilder::TEntry TiffBuilder::Pointer(quint16 ATag, quint16 AType, quint32 ACount, quint32 AOffset) const
{
    return {ATag, AType, ACount, UInt32(AOffset)};
}

TiffBuilder::TEntry TiffBuilder::Typed(quint16 ATag, quint16 AType, quint32 ACount, quint32 AValue) const
{
    return {ATag, AType, ACount, UInt32(AValue)};
}

QByteArray FakeJpeg(int ASize, char ASeed)
{
    // ASize must be at least 4, or the start and end markers overlap or fall outside the array.
    QByteArray bytes(ASize, '\0');
    for (int i = 0; i < ASize; ++i)
        bytes[i] = char(ASeed + i * 7);
    bytes[0] = char(0xFF);
    bytes[1] = char(0xD8);
    bytes[ASize - 2] = char(0xFF);
    bytes[ASize - 1] = char(0xD9);
    return bytes;
}

} // namespace vtest
