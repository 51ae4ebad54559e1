/*
 * Turns one view of the scene into the bytes of a JPEG, TIFF or raw file. Each function renders
 * the view at the requested size and stamps that size into a copy of the shot's data, so the
 * metadata agrees with the pixels. Encoding and EXIF are left to the other SimRig modules.
 */
#include "simulators/rig/SimRigCapture.h"

#include "simulators/rig/SimRigExif.h"
#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigRawFile.h"
#include "simulators/rig/SimRigScene.h"

namespace SimRigCapture {
namespace {

// Takes the shot by value, so the caller's record keeps its own size.
SimRigShotInfo Sized(SimRigShotInfo AShot, int AWidth, int AHeight)
{
    AShot.FWidth = AWidth;
    AShot.FHeight = AHeight;
    return AShot;
}

} // namespace

std::vector<std::uint8_t> Jpeg(const SimRigView &AView, const SimRigShotInfo &AShot, int AWidth, int AHeight,
                               int AQuality)
{
    std::vector<std::uint8_t> jpeg =
        SimRigJpeg::Encode(SimRigScene::Instance().Render(AView, AWidth, AHeight), AQuality);
    // An empty result from the encoder is passed on as it is. If the EXIF can't be written, the
    // encoded picture is still returned without it.
    if (!jpeg.empty())
        SimRigExif::Write(jpeg, Sized(AShot, AWidth, AHeight));
    return jpeg;
}

std::vector<std::uint8_t> Tiff(const SimRigView &AView, const SimRigShotInfo &AShot, int AWidth, int AHeight)
{
    return SimRigRawFile::BuildRgbTiff(Sized(AShot, AWidth, AHeight),
                                       SimRigScene::Instance().Render(AView, AWidth, AHeight));
}

std::vector<std::uint8_t> Raw(RawKind AKind, const SimRigView &AView, const SimRigShotInfo &AShot, int AWidth,
                              int AHeight)
{
    // One rendering serves both the raw data and the preview, so the two show the same picture.
    const SimRigImage picture = SimRigScene::Instance().Render(AView, AWidth, AHeight);
    const SimRigShotInfo shot = Sized(AShot, AWidth, AHeight);
    std::vector<std::uint8_t> preview = SimRigJpeg::Encode(picture, 90);
    if (preview.empty())
        return {};
    // The preview must get its EXIF before it is handed to the builder, which receives it as
    // finished bytes.
    SimRigExif::Write(preview, shot);
    return AKind == RawKind::CR2 ? SimRigRawFile::BuildCR2(shot, picture, preview)
                                 : SimRigRawFile::BuildNEF(shot, picture, preview);
}

} // namespace SimRigCapture
