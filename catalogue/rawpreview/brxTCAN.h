#pragma once

#include "catalogue/rawpreview/brxTRawPreviewReader.h"

// Canon CR2: the header carries "CR" after the TIFF header; the preview is the strip of
// directory 0.
class brxTCAN : public brxTRawPreviewReader
{
public:
    static constexpr quint16 TagStripOffsets = 273;
    static constexpr quint16 TagStripByteCounts = 279;

protected:
    bool IsOwnKind(brxTTiffFile &AFile) override;
    TPreviewLocation LocatePreview(brxTTiffFile &AFile) override;
};
