#pragma once

#include "catalogue/metadata/brxTExiv2.h"
#include "catalogue/metadata/brxTMetaDataLabels.h"

// The labelled EXIF facts of an image, in their fixed order and text forms: the byte
// order, the main section, the details (with the flash bits spelled out), the
// interoperability and the GPS sections. Numbers are written with "." as the decimal
// point whatever the locale; date-times as day numbers since 30 December 1899.
class brxTMetaDataExifFacts
{
public:
    static void Gather(const Exiv2::ExifData &AExif, Exiv2::ByteOrder AByteOrder,
                       brxTMetaDataLabels &ALabels);
};
