/*
 * Wraps TurboJPEG calls so that handles and library-allocated buffers are released on each return
 * path. Failures come back as empty results or false, and Decode relies on ReadSize to learn how
 * large a picture to allocate.
 */
#include "simulators/rig/SimRigJpeg.h"

#include <turbojpeg.h>

#include <memory>

namespace SimRigJpeg {
namespace {

struct HandleCloser
{
    void operator()(void *AHandle) const { tjDestroy(AHandle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

struct BufferFree
{
    void operator()(unsigned char *ABuffer) const { tjFree(ABuffer); }
};

} // namespace

std::vector<std::uint8_t> Encode(const SimRigImage &AImage, int AQuality)
{
    Handle handle(tjInitCompress());
    if (!handle || AImage.FWidth <= 0 || AImage.FHeight <= 0)
        return {};
    unsigned char *raw = nullptr;
    unsigned long size = 0;
    // A null buffer of size 0 makes the library allocate the output. The 0 after the width is the
    // pitch: rows are packed at width * 3 bytes.
    const int rc = tjCompress2(handle.get(), AImage.FPixels.data(), AImage.FWidth, 0, AImage.FHeight,
                               TJPF_RGB, &raw, &size, TJSAMP_420, AQuality, TJFLAG_FASTDCT);
    // Owned before the result code is checked, so a buffer left by a failed call is freed too.
    std::unique_ptr<unsigned char, BufferFree> buffer(raw);
    if (rc != 0 || !buffer)
        return {};
    return std::vector<std::uint8_t>(buffer.get(), buffer.get() + size);
}

bool ReadSize(const std::uint8_t *AData, std::size_t ASize, int &AWidth, int &AHeight)
{
    Handle handle(tjInitDecompress());
    int subsampling = 0, colourspace = 0;
    // Only a true result makes the two sizes usable.
    return handle && AData && ASize > 0 &&
           tjDecompressHeader3(handle.get(), AData, static_cast<unsigned long>(ASize), &AWidth, &AHeight,
                               &subsampling, &colourspace) == 0;
}

SimRigImage Decode(const std::uint8_t *AData, std::size_t ASize)
{
    int width = 0, height = 0;
    if (!ReadSize(AData, ASize, width, height))
        return {};
    Handle handle(tjInitDecompress());
    SimRigImage image(width, height);
    if (!handle || tjDecompress2(handle.get(), AData, static_cast<unsigned long>(ASize), image.FPixels.data(),
                                 width, 0, height, TJPF_RGB, TJFLAG_FASTDCT) != 0)
        return {};
    return image;
}

} // namespace SimRigJpeg
