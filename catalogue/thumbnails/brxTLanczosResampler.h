#pragma once

#include <QImage>
#include <QSize>

// Lanczos (a = 3) resampling of a 32-bit RGB image, separable: rows first, then columns.
// Written here rather than taken from Qt, whose smooth scaling is a bilinear/area filter
// and visibly softer on the high-quality preview. Alpha is ignored (the bake's bitmaps
// are opaque).
class brxTLanczosResampler
{
public:
    static constexpr int Lobes = 3;

    // The image scaled to ASize; a null image for an empty source or size.
    static QImage Resample(const QImage &ASource, QSize ASize);
};
