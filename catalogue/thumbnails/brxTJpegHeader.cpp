/*
 * Lets TurboJPEG parse the header alone and turns every failure into an empty size, so callers
 * need only test the result.
 */
#include "catalogue/thumbnails/brxTJpegHeader.h"

#include <turbojpeg.h>

#include <memory>

namespace {
struct TjDeleter
{
    void operator()(void *AHandle) const { tjDestroy(AHandle); }
};
} // namespace

QSize brxTJpegHeader::Size(const QByteArray &AJpeg)
{
    if (AJpeg.isEmpty())
        return QSize();
    // The deleter frees the decompressor on each way out, including the return after a failed
    // header.
    const std::unique_ptr<void, TjDeleter> tj(tjInitDecompress());
    if (!tj)
        return QSize();
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.get(), reinterpret_cast<const unsigned char *>(AJpeg.constData()),
                            static_cast<unsigned long>(AJpeg.size()), &width, &height, &subsamp,
                            &colorspace) != 0)
        return QSize();
    return QSize(width, height);
}
