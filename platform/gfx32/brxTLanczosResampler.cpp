/*
 * Scales a whole image by running the inherited resampler with a Lanczos kernel and writing the
 * pixel runs it delivers straight into the result's scan lines.
 */
#include "platform/gfx32/brxTLanczosResampler.h"

#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TLanczosKernel.h"

// Stops the build if the published lobe count and the kernel's ever differ.
static_assert(brxTLanczosResampler::Lobes == TLanczosKernel::Lobes);

brxTLanczosResampler::brxTLanczosResampler() : TKernelResampler(std::make_unique<TLanczosKernel>())
{}

QImage brxTLanczosResampler::Resample(const QImage &ASource, QSize ASize)
{
    if (ASource.isNull() || ASize.isEmpty())
        return QImage();
    QImage result(ASize, QImage::Format_RGB32);
    // QImage is null when its memory can't be allocated.
    if (result.isNull())
        return result;
    TBitmap32 source;
    source.Assign(ASource.convertToFormat(QImage::Format_RGB32)); // read in place, alpha opaque
    const TRect all = Bounds(0, 0, ASize.width(), ASize.height());
    brxTLanczosResampler().Resample(
        source, source.BoundsRect(), all, all, [&result](int AX, int AY, const TColor32 *APixels, int ACount) {
            auto *line = reinterpret_cast<TColor32 *>(result.scanLine(AY)) + AX;
            // Forces the alpha byte to full: 0x00123456 is stored as 0xFF123456.
            for (int i = 0; i < ACount; ++i)
                line[i] = APixels[i] | 0xFF000000u;
        });
    return result;
}
