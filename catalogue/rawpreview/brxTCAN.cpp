#include "catalogue/rawpreview/brxTCAN.h"

brxTRawPreviewReader::TPreviewLocation brxTCAN::LocatePreview(brxTTiffFile &AFile)
{
    const std::optional<brxTTiffDirectory> ifd0 = AFile.ReadDirectory(AFile.FirstDirectoryOffset());
    if (!ifd0)
        return {};
    return LocationFromTags(AFile, *ifd0, TagStripOffsets, TagStripByteCounts);
}
