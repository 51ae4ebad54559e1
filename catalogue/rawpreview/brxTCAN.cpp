#include "catalogue/rawpreview/brxTCAN.h"

bool brxTCAN::IsOwnKind(brxTTiffFile &AFile)
{
    return AFile.ReadBytes(8, 2) == QByteArrayLiteral("CR");
}

brxTRawPreviewReader::TPreviewLocation brxTCAN::LocatePreview(brxTTiffFile &AFile)
{
    const std::optional<brxTTiffDirectory> ifd0 = AFile.ReadDirectory(AFile.FirstDirectoryOffset());
    if (!ifd0)
        return {};
    return LocationFromTags(AFile, *ifd0, TagStripOffsets, TagStripByteCounts);
}
