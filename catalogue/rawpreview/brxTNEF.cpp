#include "catalogue/rawpreview/brxTNEF.h"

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
