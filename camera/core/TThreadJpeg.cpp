#include "camera/core/TThreadJpeg.h"

#include <turbojpeg.h>

#include <memory>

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

} // namespace

bool TThreadJpeg::LoadFromData(const QByteArray &AData, int AScaleDenominator)
{
    FBitmap = QImage();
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
    const int scaledW = TJSCALED(width, (tjscalingfactor{1, AScaleDenominator}));
    const int scaledH = TJSCALED(height, (tjscalingfactor{1, AScaleDenominator}));
    QImage image(scaledW, scaledH, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    // BGRX in memory is what QImage's RGB32 holds on a little-endian machine.
    if (tjDecompress2(tj.get(), src, size, image.bits(), scaledW, static_cast<int>(image.bytesPerLine()),
                      scaledH, TJPF_BGRX, 0) != 0 &&
        tjGetErrorCode(tj.get()) == TJERR_FATAL)
        return false;
    FBitmap = std::move(image);
    return true;
}

QByteArray TThreadJpeg::SaveToData(int AQuality) const
{
    if (FBitmap.isNull())
        return {};
    const QImage rgb = FBitmap.convertToFormat(QImage::Format_RGB32);
    const TjHandle tj(tjInitCompress());
    if (!tj)
        return {};
    unsigned char *raw = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj.get(), rgb.constBits(), rgb.width(), static_cast<int>(rgb.bytesPerLine()),
                               rgb.height(), TJPF_BGRX, &raw, &size, TJSAMP_420, qBound(1, AQuality, 100), 0);
    const std::unique_ptr<unsigned char, TjBufferDeleter> buffer(raw);
    if (rc != 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(buffer.get()), static_cast<qsizetype>(size));
}
