#pragma once

#include "catalogue/rawpreview/brxTRawPreviewReader.h"

// Nikon NEF: directory 0 names the maker ("NIKON ..."); the preview is the JPEG that the
// first sub-directory of directory 0 names with JPEGInterchangeFormat and its length.
class brxTNEF : public brxTRawPreviewReader
{
public:
    static constexpr quint16 TagMake = 271;
    static constexpr quint16 TagSubIFDs = 330;
    static constexpr quint16 TagJPEGInterchangeFormat = 513;
    static constexpr quint16 TagJPEGInterchangeFormatLength = 514;

protected:
    bool IsOwnKind(brxTTiffFile &AFile) override;
    TPreviewLocation LocatePreview(brxTTiffFile &AFile) override;
};
