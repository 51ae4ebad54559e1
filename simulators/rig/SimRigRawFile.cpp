/*
 * Assembles TIFF-structured files by appending data blocks first and the directories that point at
 * them afterwards. Since a directory stores the offsets of its data, sub-directories and
 * successor, each builder works backwards and writes directory 0 last, then registers it with
 * SetFirstIfd. SensorPlane and AddSensorTags supply the mosaic for both raw layouts, while
 * ExifIfdOf and AddMainTags supply the shot details for all three. The raw builders take the
 * stated picture size from the shot info, so the JPEG passed in must have that size.
 */
#include "simulators/rig/SimRigRawFile.h"

#include "simulators/rig/SimRigImageOps.h"
#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigTiffWriter.h"

namespace SimRigRawFile {
namespace {

enum Tag : std::uint16_t
{
    NewSubfileType = 254,
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    Photometric = 262,
    Make = 271,
    Model = 272,
    StripOffsets = 273,
    Orientation = 274,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    XResolution = 282,
    PlanarConfiguration = 284,
    YResolution = 283,
    ResolutionUnit = 296,
    Software = 305,
    DateTime = 306,
    SubIFDs = 330,
    JpegOffset = 513,
    JpegLength = 514,
    CfaRepeatPatternDim = 33421,
    CfaPattern = 33422,
    ExposureTime = 33434,
    FNumber = 33437,
    ExifIfd = 34665,
    ExposureProgram = 34850,
    IsoSpeed = 34855,
    ExifVersion = 36864,
    DateTimeOriginal = 36867,
    DateTimeDigitized = 36868,
    ExposureBias = 37380,
    MeteringMode = 37383,
    FocalLength = 37386,
    ColorSpace = 40961,
    PixelXDimension = 40962,
    PixelYDimension = 40963,
    WhiteBalance = 41987,
};

constexpr std::uint16_t JpegCompression = 6;
constexpr std::uint16_t NoCompression = 1;
constexpr std::uint16_t CfaPhotometric = 32803;
constexpr std::uint16_t RgbPhotometric = 2;

// Half-size RGGB mosaic with 14-bit samples in 16-bit words, in the file's byte order.
std::vector<std::uint8_t> SensorPlane(const SimRigImage &APicture, bool ABigEndian, int &AWidth, int &AHeight)
{
    // Rounded down to an even number so that the 2x2 colour pattern is never cut: a width of 4006
    // gives 2003, then 2002. The minimum of 2 keeps one full pattern for tiny pictures.
    AWidth = std::max(2, APicture.FWidth / 2) & ~1;
    AHeight = std::max(2, APicture.FHeight / 2) & ~1;
    std::vector<std::uint8_t> bytes(std::size_t(AWidth) * std::size_t(AHeight) * 2);
    std::size_t i = 0;
    for (int y = 0; y < AHeight; ++y) {
        // The clamp matters only for pictures one or two pixels high, where y * 2 would pass the
        // last row; the column clamp below does the same for width.
        const std::uint8_t *row = APicture.Row(std::min(APicture.FHeight - 1, y * 2));
        for (int x = 0; x < AWidth; ++x) {
            const int channel = (y & 1) + (x & 1); // R G / G B
            // Shifting by 6 spreads 8 bits over the 14-bit range: 255 becomes 16320, or 0x3FC0.
            const std::uint16_t sample =
                std::uint16_t(row[std::size_t(std::min(APicture.FWidth - 1, x * 2)) * 3 + channel] << 6);
            // That sample is stored as 3F C0 in big-endian order and C0 3F in little-endian order.
            // It must match the order the TIFF writer was created with, because the plane is
            // appended as plain bytes.
            bytes[i++] = std::uint8_t(ABigEndian ? sample >> 8 : sample);
            bytes[i++] = std::uint8_t(ABigEndian ? sample : sample >> 8);
        }
    }
    return bytes;
}

// ASize must be AWidth * AHeight * 2, as SensorPlane produces it, since the whole mosaic is one
// strip.
void AddSensorTags(SimRigTiffIfd &AIfd, std::uint32_t AOffset, std::uint32_t ASize, int AWidth, int AHeight)
{
    // Zero marks the main image; the NEF preview carries 1, for a reduced one.
    AIfd.AddLong(NewSubfileType, 0);
    AIfd.AddLong(ImageWidth, std::uint32_t(AWidth));
    AIfd.AddLong(ImageLength, std::uint32_t(AHeight));
    AIfd.AddShort(BitsPerSample, 16);
    AIfd.AddShort(Compression, NoCompression);
    AIfd.AddShort(Photometric, CfaPhotometric);
    AIfd.AddLong(StripOffsets, AOffset);
    AIfd.AddShort(SamplesPerPixel, 1);
    AIfd.AddLong(RowsPerStrip, std::uint32_t(AHeight));
    AIfd.AddLong(StripByteCounts, ASize);
    AIfd.AddShorts(CfaRepeatPatternDim, {2, 2});
    // Red, green, green, blue by row, the same order in which SensorPlane picks channels. Change
    // one and the other must follow, or colours come out swapped.
    AIfd.AddBytes(CfaPattern, SimRigTiffIfd::Byte, {0, 1, 1, 2});
}

SimRigTiffIfd ExifIfdOf(const SimRigShotInfo &AShot)
{
    SimRigTiffIfd exif;
    exif.AddRational(ExposureTime, AShot.FExposureNumerator, AShot.FExposureDenominator);
    exif.AddRational(FNumber, AShot.FFNumberNumerator, AShot.FFNumberDenominator);
    exif.AddShort(ExposureProgram, AShot.FExposureProgram);
    // The tag is 16 bits wide, so ISO 102400 is written as 65535 and does not wrap around to
    // 36864.
    exif.AddShort(IsoSpeed, std::uint16_t(std::min<std::uint32_t>(AShot.FISO, 65535)));
    // Version 2.3 as four characters without a terminating zero, hence not an ASCII field.
    exif.AddBytes(ExifVersion, SimRigTiffIfd::Undefined, {'0', '2', '3', '0'});
    exif.AddAscii(DateTimeOriginal, AShot.FDateTime);
    exif.AddAscii(DateTimeDigitized, AShot.FDateTime);
    exif.AddSRational(ExposureBias, AShot.FBiasNumerator, AShot.FBiasDenominator);
    exif.AddShort(MeteringMode, 5);
    exif.AddRational(FocalLength, AShot.FFocalLength, 1);
    exif.AddShort(ColorSpace, 1);
    // The size of the full picture, not of the half-size mosaic.
    exif.AddLong(PixelXDimension, std::uint32_t(AShot.FWidth));
    exif.AddLong(PixelYDimension, std::uint32_t(AShot.FHeight));
    exif.AddShort(WhiteBalance, AShot.FWhiteBalance);
    return exif;
}

// The EXIF directory must already be appended, because its offset is stored here.
void AddMainTags(SimRigTiffIfd &AIfd, const SimRigShotInfo &AShot, std::uint32_t AExifOffset)
{
    AIfd.AddAscii(Make, AShot.FMake);
    AIfd.AddAscii(Model, AShot.FModel);
    AIfd.AddShort(Orientation, AShot.FOrientation);
    AIfd.AddRational(XResolution, 72, 1);
    AIfd.AddRational(YResolution, 72, 1);
    AIfd.AddShort(ResolutionUnit, 2);
    if (!AShot.FSoftware.empty())
        AIfd.AddAscii(Software, AShot.FSoftware);
    AIfd.AddAscii(DateTime, AShot.FDateTime);
    AIfd.AddLong(ExifIfd, AExifOffset);
}

} // namespace

std::vector<std::uint8_t> BuildCR2(const SimRigShotInfo &AShot, const SimRigImage &APicture,
                                   const std::vector<std::uint8_t> &AFullJpeg)
{
    // The usual 8-byte TIFF header, the 4-byte CR2 mark at offset 8, and the offset of the raw
    // directory at 12.
    constexpr std::size_t HeaderSize = 16;
    SimRigTiffWriter tiff(false, HeaderSize);
    // The length is passed explicitly because the mark ends in a zero byte.
    tiff.PutBytes(8, "CR\x02\x00", 4);

    const std::uint32_t jpegOffset = tiff.AppendData(AFullJpeg);
    // 160 pixels wide with the height in proportion, rounded down: 6000x4000 gives 160x106.
    const std::vector<std::uint8_t> thumb = SimRigJpeg::Encode(
        SimRigImageOps::Downscale(APicture, 160, 160 * APicture.FHeight / std::max(1, APicture.FWidth)), 85);
    const std::uint32_t thumbOffset = tiff.AppendData(thumb);
    int sensorWidth = 0, sensorHeight = 0;
    const std::vector<std::uint8_t> sensor = SensorPlane(APicture, false, sensorWidth, sensorHeight);
    const std::uint32_t sensorOffset = tiff.AppendData(sensor);

    SimRigTiffIfd rawIfd;
    AddSensorTags(rawIfd, sensorOffset, std::uint32_t(sensor.size()), sensorWidth, sensorHeight);
    const std::uint32_t rawIfdOffset = tiff.AppendIfd(rawIfd);
    // Lets a reader reach the mosaic straight from the header, without walking the directory
    // chain.
    tiff.Put32(12, rawIfdOffset);

    SimRigTiffIfd thumbIfd;
    thumbIfd.AddShort(Compression, JpegCompression);
    thumbIfd.AddLong(JpegOffset, thumbOffset);
    thumbIfd.AddLong(JpegLength, std::uint32_t(thumb.size()));
    // The second argument names the directory that follows. Together with the one given for
    // directory 0, it makes the chain 0, 1, 2.
    const std::uint32_t thumbIfdOffset = tiff.AppendIfd(thumbIfd, rawIfdOffset);

    const std::uint32_t exifOffset = tiff.AppendIfd(ExifIfdOf(AShot));

    SimRigTiffIfd ifd0;
    ifd0.AddLong(ImageWidth, std::uint32_t(AShot.FWidth));
    ifd0.AddLong(ImageLength, std::uint32_t(AShot.FHeight));
    ifd0.AddShorts(BitsPerSample, {8, 8, 8});
    ifd0.AddShort(Compression, JpegCompression);
    // The JPEG is referenced as a strip here, while the thumbnail uses the JPEG offset and length
    // tags.
    ifd0.AddLong(StripOffsets, jpegOffset);
    ifd0.AddLong(StripByteCounts, std::uint32_t(AFullJpeg.size()));
    AddMainTags(ifd0, AShot, exifOffset);
    tiff.SetFirstIfd(tiff.AppendIfd(ifd0, thumbIfdOffset));
    return tiff.Take();
}

std::vector<std::uint8_t> BuildNEF(const SimRigShotInfo &AShot, const SimRigImage &APicture,
                                   const std::vector<std::uint8_t> &AFullJpeg)
{
    // Big-endian, so SensorPlane below is asked for big-endian samples as well.
    SimRigTiffWriter tiff(true);
    const std::uint32_t jpegOffset = tiff.AppendData(AFullJpeg);
    int sensorWidth = 0, sensorHeight = 0;
    const std::vector<std::uint8_t> sensor = SensorPlane(APicture, true, sensorWidth, sensorHeight);
    const std::uint32_t sensorOffset = tiff.AppendData(sensor);

    SimRigTiffIfd previewIfd;
    previewIfd.AddLong(NewSubfileType, 1);
    previewIfd.AddLong(ImageWidth, std::uint32_t(AShot.FWidth));
    previewIfd.AddLong(ImageLength, std::uint32_t(AShot.FHeight));
    previewIfd.AddShort(Compression, JpegCompression);
    previewIfd.AddLong(JpegOffset, jpegOffset);
    previewIfd.AddLong(JpegLength, std::uint32_t(AFullJpeg.size()));
    const std::uint32_t previewIfdOffset = tiff.AppendIfd(previewIfd);

    SimRigTiffIfd rawIfd;
    AddSensorTags(rawIfd, sensorOffset, std::uint32_t(sensor.size()), sensorWidth, sensorHeight);
    const std::uint32_t rawIfdOffset = tiff.AppendIfd(rawIfd);

    const std::uint32_t exifOffset = tiff.AppendIfd(ExifIfdOf(AShot));

    SimRigTiffIfd ifd0;
    ifd0.AddLong(NewSubfileType, 1);
    AddMainTags(ifd0, AShot, exifOffset);
    // The order counts: preview first, mosaic second. These two are reachable only through this
    // tag, as neither is linked as a following directory.
    ifd0.AddLongs(SubIFDs, {previewIfdOffset, rawIfdOffset});
    tiff.SetFirstIfd(tiff.AppendIfd(ifd0));
    return tiff.Take();
}

// Needs no JPEG: the picture's own pixels are the strip. Size tags therefore come from APicture,
// while the EXIF size still comes from the shot.
std::vector<std::uint8_t> BuildRgbTiff(const SimRigShotInfo &AShot, const SimRigImage &APicture)
{
    SimRigTiffWriter tiff(true);
    const std::uint32_t pixelsOffset = tiff.AppendData(APicture.FPixels);
    const std::uint32_t exifOffset = tiff.AppendIfd(ExifIfdOf(AShot));

    SimRigTiffIfd ifd0;
    ifd0.AddLong(NewSubfileType, 0);
    ifd0.AddLong(ImageWidth, std::uint32_t(APicture.FWidth));
    ifd0.AddLong(ImageLength, std::uint32_t(APicture.FHeight));
    ifd0.AddShorts(BitsPerSample, {8, 8, 8});
    ifd0.AddShort(Compression, NoCompression);
    ifd0.AddShort(Photometric, RgbPhotometric);
    ifd0.AddLong(StripOffsets, pixelsOffset);
    ifd0.AddShort(SamplesPerPixel, 3);
    ifd0.AddLong(RowsPerStrip, std::uint32_t(APicture.FHeight));
    ifd0.AddLong(StripByteCounts, std::uint32_t(APicture.FPixels.size()));
    // Channels are interleaved as RGB triples, as they lie in the picture.
    ifd0.AddShort(PlanarConfiguration, 1);
    AddMainTags(ifd0, AShot, exifOffset);
    tiff.SetFirstIfd(tiff.AppendIfd(ifd0));
    return tiff.Take();
}

} // namespace SimRigRawFile
