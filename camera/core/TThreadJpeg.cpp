/*
 * Decodes JPEG data into a 32-bit bitmap and encodes that bitmap again, both through TurboJPEG. A
 * decode takes the current bitmap out, then picks its target in order: that bitmap's memory, the
 * spare's, or a new allocation. Neither method takes the mutex, so the caller must hold the lock
 * around the call.
 */
#include "camera/core/TThreadJpeg.h"

#include <turbojpeg.h>

#include <memory>
#include <utility>

namespace {

struct TjDeleter
{
    void operator()(void *AHandle) const { tjDestroy(AHandle); }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

struct TjBufferDeleter
{
    void operator()(unsigned char *ABuffer) const { tjFree(ABuffer); }
};

// ACandidate's memory, taken, when it is a bitmap of ASize that nothing else holds; else
// a null image, with ACandidate left as it was.
QImage Reusable(QImage &ACandidate, const QSize &ASize)
{
    // A shared image is refused because writing through bits() would first make a deep copy, which
    // costs the allocation that reuse is meant to spare.
    if (ACandidate.isNull() || !ACandidate.isDetached() || ACandidate.size() != ASize ||
        ACandidate.format() != QImage::Format_RGB32)
        return QImage();
    return std::exchange(ACandidate, QImage());
}

} // namespace

bool TThreadJpeg::LoadFromData(const QByteArray &AData, int AScaleDenominator)
{
    // Moving the bitmap out drops this object's own reference, so the detached test in Reusable
    // sees only outside holders. It also leaves the bitmap empty on each early return below.
    QImage previous = std::exchange(FBitmap, QImage());
    if (AScaleDenominator != 1 && AScaleDenominator != 2 && AScaleDenominator != 4 && AScaleDenominator != 8)
        return false;
    const TjHandle tj(tjInitDecompress());
    if (!tj || AData.isEmpty())
        return false;
    const auto *src = reinterpret_cast<const unsigned char *>(AData.constData());
    const auto size = static_cast<unsigned long>(AData.size());
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.get(), src, size, &width, &height, &subsamp, &colorspace) != 0)
        return false;
    // TJSCALED rounds up, so a width of 1001 at a denominator of 8 gives 126. The decoder is given
    // these same sizes and the bitmap must match them.
    const int scaledW = TJSCALED(width, (tjscalingfactor{1, AScaleDenominator}));
    const int scaledH = TJSCALED(height, (tjscalingfactor{1, AScaleDenominator}));
    const QSize scaled(scaledW, scaledH);
    QImage image = Reusable(previous, scaled);
    if (image.isNull())
        image = Reusable(FSpare, scaled);
    if (image.isNull())
        image = QImage(scaled, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    // The bitmap just replaced is usually still shown; by the next frame it is free.
    if (!previous.isNull())
        FSpare = std::move(previous);
    // BGRX in memory is what QImage's RGB32 holds on a little-endian machine.
    if (tjDecompress2(tj.get(), src, size, image.bits(), scaledW, static_cast<int>(image.bytesPerLine()),
                      scaledH, TJPF_BGRX, 0) != 0 &&
        tjGetErrorCode(tj.get()) == TJERR_FATAL)
        return false;
    // Only a fatal error returns early above; an image decoded with a mere warning is kept.
    FBitmap = std::move(image);
    return true;
}

QByteArray TThreadJpeg::SaveToData(int AQuality) const
{
    if (FBitmap.isNull())
        return {};
    // SetBitmap accepts any format, but the encoder is told BGRX, so the pixels must be in RGB32
    // here.
    const QImage rgb = FBitmap.convertToFormat(QImage::Format_RGB32);
    const TjHandle tj(tjInitCompress());
    if (!tj)
        return {};
    // A null pointer makes tjCompress2 allocate the output itself, which is why it has to be
    // released with tjFree.
    unsigned char *raw = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj.get(), rgb.constBits(), rgb.width(), static_cast<int>(rgb.bytesPerLine()),
                               rgb.height(), TJPF_BGRX, &raw, &size, TJSAMP_420, qBound(1, AQuality, 100), 0);
    // Ownership is taken before the result is checked, so the buffer is freed on failure as well.
    const std::unique_ptr<unsigned char, TjBufferDeleter> buffer(raw);
    if (rc != 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(buffer.get()), static_cast<qsizetype>(size));
}
