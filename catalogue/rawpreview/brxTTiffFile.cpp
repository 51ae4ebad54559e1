#include "catalogue/rawpreview/brxTTiffFile.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr qint64 HeaderSize = 8;
constexpr qint64 EntrySize = 12;
constexpr qint64 EntryCountSize = 2;

} // namespace

brxTTiffFile::brxTTiffFile(QIODevice &ADevice) : FDevice(ADevice), FSize(ADevice.size())
{}

quint16 brxTTiffFile::ToUInt16(const char *ABytes) const
{
    return FBigEndian ? qFromBigEndian<quint16>(ABytes) : qFromLittleEndian<quint16>(ABytes);
}

quint32 brxTTiffFile::ToUInt32(const char *ABytes) const
{
    return FBigEndian ? qFromBigEndian<quint32>(ABytes) : qFromLittleEndian<quint32>(ABytes);
}

bool brxTTiffFile::Contains(quint64 AOffset, quint64 ALength) const
{
    const auto size = quint64(FSize);
    return AOffset <= size && ALength <= size - AOffset;
}

std::optional<QByteArray> brxTTiffFile::ReadBytes(quint64 AOffset, quint64 ALength)
{
    if (!Contains(AOffset, ALength) || !FDevice.seek(qint64(AOffset)))
        return std::nullopt;
    QByteArray bytes = FDevice.read(qint64(ALength));
    if (quint64(bytes.size()) != ALength)
        return std::nullopt;
    return bytes;
}

bool brxTTiffFile::ReadHeader()
{
    const std::optional<QByteArray> header = ReadBytes(0, HeaderSize);
    if (!header)
        return false;
    if (header->startsWith("MM"))
        FBigEndian = true;
    else if (header->startsWith("II"))
        FBigEndian = false;
    else
        return false;
    // The version word (42) is not checked: readers of these files never relied on it.
    FIFDOffset = ToUInt32(header->constData() + 4);
    return true;
}

std::optional<brxTTiffDirectory> brxTTiffFile::ReadDirectory(quint32 AOffset)
{
    const std::optional<QByteArray> countBytes = ReadBytes(AOffset, EntryCountSize);
    if (!countBytes)
        return std::nullopt;
    const quint16 count = ToUInt16(countBytes->constData());
    const std::optional<QByteArray> entries =
        ReadBytes(quint64(AOffset) + EntryCountSize, quint64(count) * EntrySize);
    if (!entries)
        return std::nullopt;

    brxTTiffDirectory directory(count);
    for (quint16 i = 0; i < count; ++i) {
        const char *entry = entries->constData() + qsizetype(i) * EntrySize;
        brxTTiffTag &tag = directory[i];
        tag.TagId = ToUInt16(entry);
        tag.DataType = ToUInt16(entry + 2);
        tag.DataCount = ToUInt32(entry + 4);
        std::memcpy(tag.ValueBytes.data(), entry + 8, tag.ValueBytes.size());
    }
    return directory;
}

const brxTTiffTag *brxTTiffFile::FindTag(const brxTTiffDirectory &ADirectory, quint16 ATagId)
{
    for (auto it = ADirectory.rbegin(); it != ADirectory.rend(); ++it)
        if (it->TagId == ATagId)
            return &*it;
    return nullptr;
}

std::optional<quint32> brxTTiffFile::Value(const brxTTiffTag &ATag, quint32 AIndex)
{
    // Raw writers do not agree on the type of these tags (LONG, IFD, SLONG, even UNDEFINED);
    // readers of these files have always taken any type but SHORT as 32-bit numbers.
    const quint32 elementSize = ATag.DataType == TypeShort ? 2 : 4;
    if (AIndex >= ATag.DataCount)
        return std::nullopt;

    const quint64 totalSize = quint64(ATag.DataCount) * elementSize;
    const char *element = nullptr;
    std::optional<QByteArray> stored;
    if (totalSize <= ATag.ValueBytes.size()) {
        element = ATag.ValueBytes.data() + AIndex * elementSize;
    } else {
        const quint64 arrayOffset = ToUInt32(ATag.ValueBytes.data());
        stored = ReadBytes(arrayOffset + quint64(AIndex) * elementSize, elementSize);
        if (!stored)
            return std::nullopt;
        element = stored->constData();
    }
    return elementSize == 2 ? quint32(ToUInt16(element)) : ToUInt32(element);
}

std::optional<QByteArray> brxTTiffFile::Text(const brxTTiffTag &ATag, quint32 AMaxLength)
{
    if (ATag.DataCount > AMaxLength)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    if (ATag.DataCount <= ATag.ValueBytes.size())
        bytes = QByteArray(ATag.ValueBytes.data(), qsizetype(ATag.DataCount));
    else
        bytes = ReadBytes(ToUInt32(ATag.ValueBytes.data()), ATag.DataCount);
    if (bytes) {
        const qsizetype end = bytes->indexOf('\0');
        if (end >= 0)
            bytes->truncate(end);
    }
    return bytes;
}
