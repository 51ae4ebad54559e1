#include "catalogue/rawpreview/brxTNEF.h"

bool brxTNEF::IsOwnKind(brxTTiffFile &AFile)
{
    const std::optional<brxTTiffDirectory> ifd0 = AFile.ReadDirectory(AFile.FirstDirectoryOffset());
    const brxTTiffTag *make = ifd0 ? brxTTiffFile::FindTag(*ifd0, TagMake) : nullptr;
    if (make == nullptr)
        return false;
    // Longer than any maker's name: no read of a large value for it.
    constexpr quint32 MaxMakeLength = 64;
    const std::optional<QByteArray> text = AFile.Text(*make, MaxMakeLength);
    return text && text->toUpper().startsWith("NIKON");
}

brxTRawPreviewReader::TPreviewLocation brxTNEF::LocatePreview(brxTTiffFile &AFile)
{
    const std::optional<brxTTiffDirectory> ifd0 = AFile.ReadDirectory(AFile.FirstDirectoryOffset());
    if (!ifd0)
        return {};
    const brxTTiffTag *subIfds = brxTTiffFile::FindTag(*ifd0, TagSubIFDs);
    if (subIfds == nullptr)
        return {};
    // One sub-directory keeps its offset in the entry itself; several keep an array of them.
    const std::optional<quint32> firstOffset = AFile.Value(*subIfds, 0);
    if (!firstOffset)
        return {};
    const std::optional<brxTTiffDirectory> subIfd1 = AFile.ReadDirectory(*firstOffset);
    if (!subIfd1)
        return {};
    return LocationFromTags(AFile, *subIfd1, TagJPEGInterchangeFormat, TagJPEGInterchangeFormatLength);
}
