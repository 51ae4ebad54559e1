/*
 * Opens a JPEG held in memory with exiv2, gives it a newly built set of EXIF tags and copies the
 * rewritten file back over the caller's bytes. That copy is the last step, so every earlier
 * failure leaves the caller's vector as it was.
 */
#include "simulators/rig/SimRigExif.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include <algorithm>
#include <memory>

namespace SimRigExif {

bool Write(std::vector<std::uint8_t> &AJpeg, const SimRigShotInfo &AShot)
{
    // The initialiser of a static local runs once, on the first call, and is thread-safe; it
    // silences exiv2's log for the whole process, not just for this function.
    static const bool muted = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return true;
    }();
    (void)muted;
    try {
        std::unique_ptr<Exiv2::Image> image(
            Exiv2::ImageFactory::open(AJpeg.data(), long(AJpeg.size())).release());
        if (!image)
            return false;
        // Starting from an empty set, rather than the image's own data, is what makes this a
        // replacement: tags the JPEG already had are not merged in.
        Exiv2::ExifData exif;
        exif["Exif.Image.Make"] = AShot.FMake;
        exif["Exif.Image.Model"] = AShot.FModel;
        if (!AShot.FSoftware.empty())
            exif["Exif.Image.Software"] = AShot.FSoftware;
        // The C++ type assigned here decides the EXIF type stored, so the casts matter:
        // std::uint16_t gives a short, std::uint32_t a long.
        exif["Exif.Image.Orientation"] = std::uint16_t(AShot.FOrientation);
        exif["Exif.Image.XResolution"] = Exiv2::URational(72, 1);
        exif["Exif.Image.YResolution"] = Exiv2::URational(72, 1);
        exif["Exif.Image.ResolutionUnit"] = std::uint16_t(2);
        exif["Exif.Image.DateTime"] = AShot.FDateTime;
        exif["Exif.Photo.ExposureTime"] =
            Exiv2::URational(AShot.FExposureNumerator, AShot.FExposureDenominator);
        exif["Exif.Photo.FNumber"] = Exiv2::URational(AShot.FFNumberNumerator, AShot.FFNumberDenominator);
        exif["Exif.Photo.ExposureProgram"] = AShot.FExposureProgram;
        // The tag is written as 16 bits, so larger values are capped. ISO 102400 is stored as
        // 65535, where a plain cast would wrap it to 36864.
        exif["Exif.Photo.ISOSpeedRatings"] = std::uint16_t(std::min<std::uint32_t>(AShot.FISO, 65535));
        exif["Exif.Photo.DateTimeOriginal"] = AShot.FDateTime;
        exif["Exif.Photo.DateTimeDigitized"] = AShot.FDateTime;
        exif["Exif.Photo.ExposureBiasValue"] = Exiv2::Rational(AShot.FBiasNumerator, AShot.FBiasDenominator);
        exif["Exif.Photo.MeteringMode"] = std::uint16_t(5);
        exif["Exif.Photo.FocalLength"] = Exiv2::URational(AShot.FFocalLength, 1);
        exif["Exif.Photo.ColorSpace"] = std::uint16_t(1);
        exif["Exif.Photo.PixelXDimension"] = std::uint32_t(AShot.FWidth);
        exif["Exif.Photo.PixelYDimension"] = std::uint32_t(AShot.FHeight);
        exif["Exif.Photo.WhiteBalance"] = AShot.FWhiteBalance;
        image->setExifData(exif);
        // This rewrites the image behind image->io(), so the bytes have to be read back from there
        // afterwards.
        image->writeMetadata();
        Exiv2::BasicIo &io = image->io();
        if (io.open() != 0)
            return false;
        const long size = long(io.size());
        Exiv2::DataBuf buffer = io.read(size);
        io.close();
        // A short read counts as a failure, so a truncated file never replaces the caller's JPEG.
        if (buffer.size_ != size)
            return false;
        AJpeg.assign(buffer.pData_, buffer.pData_ + buffer.size_);
        return true;
    } catch (const Exiv2::AnyError &) {
        return false;
    }
}

} // namespace SimRigExif
