#pragma once

#include "platform/gfx32/TKernelResampler.h"

#include <QImage>
#include <QSize>

// The kernel resampler with the Lanczos kernel: what the catalogue's image views draw
// their pictures with, and what bakes the high-quality preview. Written here rather than
// taken from Qt, whose smooth scaling is a bilinear/area filter and visibly softer.
class brxTLanczosResampler : public TKernelResampler
{
public:
    static constexpr int Lobes = 3;

    brxTLanczosResampler();

    using TCustomResampler::Resample;

    // The image scaled to ASize as an opaque 32-bit RGB image (alpha is ignored); a null
    // image for an empty source or size.
    static QImage Resample(const QImage &ASource, QSize ASize);
};
