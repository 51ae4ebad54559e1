#include "catalogue/rawpreview/brxTRawPreviewReader.h"

bool brxTRawPreviewReader::Read(QIODevice &ASource)
{
    FStream = &ASource;
    FPreviewOffset = 0;
    FPreviewSize = 0;
    brxTTiffFile file(ASource);
    if (!file.ReadHeader() || !IsOwnKind(file))
        return false;
    const TPreviewLocation location = LocatePreview(file);
    if (location.Size == 0 || !file.Contains(location.Offset, location.Size))
        return false;
    // A JPEG begins with its start-of-image marker; what a damaged file points at instead
    // (strip data, filler) is no preview.
    if (location.Size < 2 || file.ReadBytes(location.Offset, 2) != QByteArrayLiteral("\xFF\xD8"))
        return false;
    FPreviewOffset = location.Offset;
    FPreviewSize = location.Size;
    return true;
}

bool brxTRawPreviewReader::GetJPEGPreviewImage(QByteArray &AOutput)
{
    AOutput.clear();
    if (FStream == nullptr || FPreviewSize == 0)
        return false;
    brxTTiffFile file(*FStream);
    std::optional<QByteArray> bytes = file.ReadBytes(FPreviewOffset, FPreviewSize);
    if (!bytes)
        return false;
    AOutput = std::move(*bytes);
    return true;
}

brxTRawPreviewReader::TPreviewLocation
brxTRawPreviewReader::LocationFromTags(brxTTiffFile &AFile, const brxTTiffDirectory &ADirectory,
                                       quint16 AOffsetTag, quint16 ALengthTag)
{
    const brxTTiffTag *offsetTag = brxTTiffFile::FindTag(ADirectory, AOffsetTag);
    const brxTTiffTag *lengthTag = brxTTiffFile::FindTag(ADirectory, ALengthTag);
    if (offsetTag == nullptr || lengthTag == nullptr)
        return {};
    const std::optional<quint32> offset = AFile.Value(*offsetTag);
    const std::optional<quint32> length = AFile.Value(*lengthTag);
    if (!offset || !length)
        return {};
    return {*offset, *length};
}
