/*
 * Builds photos and a movie in memory, stores them in a temporary folder and has ExifTool read
 * them, so that the formats are judged by an independent reader. Embedded previews are also
 * located by the test support code and decoded, which checks their place and their true pixel
 * size. The tests share one set of shot data, and each has its own folder, so file names cannot
 * clash.
 */
#include "simulators/rig/SimRigCapture.h"
#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigMovie.h"
#include "simulators/rig/SimRigScene.h"
#include "tests/simulators/support/ExifTool.h"
#include "tests/simulators/support/RawPreview.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Exposure and aperture are fractions, which ExifTool reports as numbers: 1/250 comes back as
// 0.004 and 80/10 as 8.
SimRigShotInfo Shot()
{
    SimRigShotInfo shot;
    shot.FMake = "Canon";
    shot.FModel = "Canon EOS 5D Mark IV";
    shot.FDateTime = "2026:12:17 10:11:12";
    shot.FExposureNumerator = 1;
    shot.FExposureDenominator = 250;
    shot.FFNumberNumerator = 80;
    shot.FFNumberDenominator = 10;
    shot.FISO = 400;
    shot.FOrientation = 1;
    return shot;
}

// Returns the path for ExifTool to open; the folder object must stay alive for as long as that
// path is used.
QString Store(const vtest::TempFolder &AFolder, const QString &AName, const std::vector<std::uint8_t> &ABytes)
{
    return AFolder.Write(AName,
                         QByteArray(reinterpret_cast<const char *>(ABytes.data()), qsizetype(ABytes.size())));
}

// The size comes from decoding the picture, not from its tags. Data that cannot be decoded gives
// an image of width 0 and fails here too.
void ExpectJpegOfSize(const std::vector<std::uint8_t> &AJpeg, int AWidth, int AHeight)
{
    const SimRigImage picture = SimRigJpeg::Decode(AJpeg.data(), AJpeg.size());
    EXPECT_EQ(picture.FWidth, AWidth);
    EXPECT_EQ(picture.FHeight, AHeight);
}

TEST(SimRigCapture, JpegCarriesTheShotsExifAsExiftoolReadsIt)
{
    const vtest::TempFolder folder;
    const std::vector<std::uint8_t> jpeg = SimRigCapture::Jpeg(SimRigView{}, Shot(), 720, 480, 90);
    ExpectJpegOfSize(jpeg, 720, 480);
    const auto tags = simtest::ExifToolTags(Store(folder, "IMG_0001.JPG", jpeg),
                                            {"Make", "Model", "ExposureTime", "FNumber", "ISO", "Orientation",
                                             "DateTimeOriginal", "ExifImageWidth"});
    const std::pair<const char *, const char *> expected[] = {
        {"Make", "Canon"},
        {"Model", "Canon EOS 5D Mark IV"},
        {"ExposureTime", "0.004"},
        {"FNumber", "8"},
        {"ISO", "400"},
        {"Orientation", "1"},
        {"DateTimeOriginal", "2026:12:17 10:11:12"},
        {"ExifImageWidth", "720"},
    };
    // A tag that ExifTool did not report comes back as an empty value, so it fails with its name
    // instead of being passed over.
    for (const auto &[tag, value] : expected)
        EXPECT_EQ(tags.value(QString::fromLatin1(tag)), QString::fromLatin1(value)) << tag;
}

TEST(SimRigCapture, CR2CarriesAFullSizePreviewWhereTheCatalogueLooks)
{
    const vtest::TempFolder folder;
    const std::vector<std::uint8_t> raw =
        SimRigCapture::Raw(SimRigCapture::RawKind::CR2, SimRigView{}, Shot(), 1200, 800);
    // Must stop the test when it fails, since the header bytes are indexed directly below.
    ASSERT_GT(raw.size(), 16u);
    EXPECT_EQ(raw[0], 'I');
    EXPECT_EQ(raw[8], 'C');
    EXPECT_EQ(raw[9], 'R');
    const std::vector<std::uint8_t> preview = simtest::CR2Preview(raw);
    ExpectJpegOfSize(preview, 1200, 800);

    const QString path = Store(folder, "IMG_0002.CR2", raw);
    const auto tags = simtest::ExifToolTags(path, {"FileType", "Make", "Model", "ExposureTime", "ISO"});
    EXPECT_EQ(tags.value("FileType"), "CR2");
    EXPECT_EQ(tags.value("Make"), "Canon");
    EXPECT_EQ(tags.value("Model"), "Canon EOS 5D Mark IV");
    EXPECT_EQ(tags.value("ExposureTime"), "0.004");
    EXPECT_EQ(tags.value("ISO"), "400");
    // ExifTool finds the preview by its own reading of the directories. Equal bytes show that it
    // and CR2Preview() arrive at the same data, with the same offset and length.
    const QByteArray found = simtest::ExifToolBinary(path, "PreviewImage");
    EXPECT_EQ(found, QByteArray(reinterpret_cast<const char *>(preview.data()), qsizetype(preview.size())));
}

TEST(SimRigCapture, NEFCarriesAFullSizePreviewInItsFirstSubDirectory)
{
    const vtest::TempFolder folder;
    // Only make and model change, so the aperture of 8 expected below still comes from the shared
    // shot.
    SimRigShotInfo shot = Shot();
    shot.FMake = "NIKON CORPORATION";
    shot.FModel = "NIKON D850";
    const std::vector<std::uint8_t> raw =
        SimRigCapture::Raw(SimRigCapture::RawKind::NEF, SimRigView{}, shot, 900, 600);
    ASSERT_GT(raw.size(), 8u);
    // M marks a big-endian TIFF, the opposite byte order to the CR2 above.
    EXPECT_EQ(raw[0], 'M');
    const std::vector<std::uint8_t> preview = simtest::NEFPreview(raw);
    ExpectJpegOfSize(preview, 900, 600);

    const QString path = Store(folder, "DSC_0001.NEF", raw);
    const auto tags = simtest::ExifToolTags(path, {"FileType", "Make", "Model", "FNumber"});
    EXPECT_EQ(tags.value("FileType"), "NEF");
    EXPECT_EQ(tags.value("Make"), "NIKON CORPORATION");
    EXPECT_EQ(tags.value("Model"), "NIKON D850");
    EXPECT_EQ(tags.value("FNumber"), "8");
    // Only the presence of this picture is checked; its size was checked through NEFPreview().
    EXPECT_FALSE(simtest::ExifToolBinary(path, "JpgFromRaw").isEmpty());
}

TEST(SimRigRawPreview, FilesThatAreNoTiffHaveNoPreview)
{
    // A TIFF opens with II or MM to give its byte order. These bytes have neither, and both
    // readers must answer with an empty result.
    const std::vector<std::uint8_t> junk = {'X', 'X', 0, 42, 8, 0, 0, 0, 0, 0};
    EXPECT_TRUE(simtest::CR2Preview(junk).empty());
    EXPECT_TRUE(simtest::NEFPreview(junk).empty());
}

TEST(SimRigMovie, QuickTimeMovieIsReadable)
{
    const vtest::TempFolder folder;
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < 5; ++i) {
        SimRigView view;
        // A different counter in each frame keeps the five pictures from being identical.
        view.FCounter = i;
        frames.push_back(SimRigJpeg::Encode(SimRigScene::Instance().Render(view, 320, 212), 80));
    }
    // Five frames at 10 a second last the 0.5 seconds expected below.
    const std::vector<std::uint8_t> movie = SimRigMovie::Build(frames, 320, 212, 10);
    const auto tags =
        simtest::ExifToolTags(Store(folder, "MVI_0001.MOV", movie),
                              {"FileType", "ImageWidth", "ImageHeight", "Duration", "CompressorID"});
    EXPECT_EQ(tags.value("FileType"), "MOV");
    EXPECT_EQ(tags.value("ImageWidth"), "320");
    EXPECT_EQ(tags.value("ImageHeight"), "212");
    EXPECT_DOUBLE_EQ(tags.value("Duration").toDouble(), 0.5);
    // The frames are stored as the JPEGs they came in, which QuickTime names by this codec.
    EXPECT_EQ(tags.value("CompressorID"), "jpeg");
}

} // namespace
