/*
 * Takes pictures and movies with the simulated camera and examines the files that reach the host.
 * A test sets properties, fires the shutter by command or through the rig's line, and polls; the
 * session then holds each received file with its event, name, group, block results and bytes.
 * Contents are checked twice over, by decoding the JPEG data and by having ExifTool read a stored
 * copy. The library must load and the session connect before any of this, which the fixture sees
 * to.
 */
#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigTrigger.h"
#include "tests/simulators/edsdk/EdsdkStage.h"
#include "tests/simulators/support/ExifTool.h"
#include "tests/simulators/support/RawPreview.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using simtest::EdsdkSession;
using simtest::EdsdkStage;

constexpr EdsUInt32 JpegSmall3 = 0x1013FF0F; // 720 x 480
constexpr EdsUInt32 JpegSmall2 = 0x0F13FF0F; // 2400 x 1600
constexpr EdsUInt32 RawSmall = 0x0264FF0F;   // 3360 x 2240
constexpr EdsUInt32 RawSmallJpegSmall3 = 0x02641013;

void ExpectJpeg(const std::vector<std::uint8_t> &ABytes, int AWidth, int AHeight)
{
    int w = 0, h = 0;
    // The size in the header is checked first, then the data is really decoded, so a file with a
    // good header and broken picture data does not pass. The assertion leaves only this helper;
    // the calling test runs on.
    ASSERT_TRUE(SimRigJpeg::ReadSize(ABytes.data(), ABytes.size(), w, h));
    EXPECT_EQ(w, AWidth);
    EXPECT_EQ(h, AHeight);
    EXPECT_EQ(SimRigJpeg::Decode(ABytes.data(), ABytes.size()).FWidth, AWidth) << "the whole file decodes";
}

QString Store(const EdsdkStage &AStage, const EdsdkSession::File &AFile)
{
    // The copy goes into the stage's folder under the name the camera gave, so a second file of
    // the same name replaces the first. If the file cannot be opened the path comes back empty.
    QFile out(AStage.Folder() + QLatin1Char('/') + QString::fromStdString(AFile.FName));
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(reinterpret_cast<const char *>(AFile.FBytes.data()), qint64(AFile.FBytes.size()));
    return out.fileName();
}

class EdsdkCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so tests may rely on a
        // loaded library and an open session.
        ASSERT_TRUE(FStage.Loaded()) << FStage.Error().toStdString();
        ASSERT_EQ(FSession.Connect(), EDS_ERR_OK);
        FSession.Poll();
    }

    void UseQuality(EdsUInt32 AQuality)
    {
        // The assertion ends this helper but not the test that called it.
        ASSERT_EQ(FSession.Set(kEdsPropID_ImageQuality, AQuality), EDS_ERR_OK);
        FSession.Poll();
    }

    // Must stay above FSession, whose initialiser takes the API from it. Members are destroyed in
    // reverse order, so the session goes while the library's stage still exists.
    EdsdkStage FStage;
    EdsdkSession FSession{FStage.Api()};
};

TEST_F(EdsdkCaptureTest, JpegShotArrivesAsATransferWithRealExif)
{
    UseQuality(JpegSmall3);
    ASSERT_EQ(FSession.Set(kEdsPropID_Tv, 0x78), EDS_ERR_OK); // 1/250
    ASSERT_EQ(FSession.Set(kEdsPropID_ISOSpeed, 0x50), EDS_ERR_OK);
    ASSERT_EQ(FSession.Shoot(), EDS_ERR_OK);
    ASSERT_EQ(FSession.FFiles.size(), 1u);
    const EdsdkSession::File &file = FSession.FFiles[0];
    EXPECT_EQ(file.FEvent, EdsObjectEvent(kEdsObjectEvent_DirItemRequestTransfer));
    EXPECT_EQ(file.FName, "IMG_0001.JPG");
    EXPECT_EQ(file.FGroup, 0u);
    ASSERT_EQ(file.FCompletion, EDS_ERR_OK);
    ExpectJpeg(file.FBytes, 720, 480);

    // ExifTool is expected to answer in plain numbers: 1/250 s reads as 0.004, and exposure
    // program 1 stands for manual. The aperture of 5.6 was not set here, so it is the camera's
    // starting value.
    const auto tags =
        simtest::ExifToolTags(Store(FStage, file), {"Make", "Model", "ExposureTime", "FNumber", "ISO",
                                                    "ExposureProgram", "DateTimeOriginal"});
    EXPECT_EQ(tags.value("Make"), "Canon");
    EXPECT_EQ(tags.value("Model"), "Canon EOS 5D Mark IV");
    EXPECT_EQ(tags.value("ExposureTime"), "0.004");
    EXPECT_EQ(tags.value("FNumber"), "5.6");
    EXPECT_EQ(tags.value("ISO"), "200");
    EXPECT_EQ(tags.value("ExposureProgram"), "1");
    EXPECT_FALSE(tags.value("DateTimeOriginal").isEmpty());

    // The next shot gets the next number.
    ASSERT_EQ(FSession.Shoot(), EDS_ERR_OK);
    ASSERT_EQ(FSession.FFiles.size(), 2u);
    EXPECT_EQ(FSession.FFiles[1].FName, "IMG_0002.JPG");
}

TEST_F(EdsdkCaptureTest, RawShotIsACR2WhosePreviewDecodes)
{
    UseQuality(RawSmall);
    ASSERT_EQ(FSession.Shoot(), EDS_ERR_OK);
    ASSERT_EQ(FSession.FFiles.size(), 1u);
    const EdsdkSession::File &file = FSession.FFiles[0];
    EXPECT_EQ(file.FName, "IMG_0001.CR2");
    ASSERT_EQ(file.FCompletion, EDS_ERR_OK);
    // The raw file is not decoded itself; the JPEG preview embedded in it is taken out and must
    // have the full size of this raw quality.
    ExpectJpeg(simtest::CR2Preview(file.FBytes), 3360, 2240);

    const QString path = Store(FStage, file);
    const auto tags = simtest::ExifToolTags(path, {"FileType", "Model", "ExposureTime"});
    EXPECT_EQ(tags.value("FileType"), "CR2");
    EXPECT_EQ(tags.value("Model"), "Canon EOS 5D Mark IV");
    // No shutter speed was set, so this is the starting one, 1/125 s = 0.008.
    EXPECT_EQ(tags.value("ExposureTime"), "0.008");
    EXPECT_FALSE(simtest::ExifToolBinary(path, "PreviewImage").isEmpty());
}

TEST_F(EdsdkCaptureTest, RawPlusJpegGivesTwoFilesOfOneGroup)
{
    UseQuality(RawSmallJpegSmall3);
    ASSERT_EQ(FSession.Shoot(), EDS_ERR_OK);
    ASSERT_EQ(FSession.FFiles.size(), 2u);
    const EdsdkSession::File &raw = FSession.FFiles[0], &jpeg = FSession.FFiles[1];
    EXPECT_EQ(raw.FName, "IMG_0001.CR2");
    EXPECT_EQ(jpeg.FName, "IMG_0001.JPG");
    // Group 0 marks a file that stands alone, as in the single JPEG test, so a pair needs a shared
    // number other than 0.
    EXPECT_NE(raw.FGroup, 0u);
    EXPECT_EQ(raw.FGroup, jpeg.FGroup);
    ExpectJpeg(simtest::CR2Preview(raw.FBytes), 3360, 2240);
    ExpectJpeg(jpeg.FBytes, 720, 480);

    // The next shot grows the file list, which leaves the references above dangling.
    const EdsUInt32 firstGroup = raw.FGroup;
    ASSERT_EQ(FSession.Shoot(), EDS_ERR_OK);
    ASSERT_EQ(FSession.FFiles.size(), 4u);
    EXPECT_NE(FSession.FFiles[2].FGroup, firstGroup) << "each shot is its own group";
}

TEST_F(EdsdkCaptureTest, ImageQualityDecidesPictureSize)
{
    struct Case
    {
        EdsUInt32 quality;
        int width, height;
    };
    const Case cases[] = {{JpegSmall3, 720, 480}, {JpegSmall2, 2400, 1600}, {0x0E12FF0F, 3360, 2240}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quality);
        // One session serves all three cases. Without clearing, the second pass would find two
        // files, and index 0 would still be the picture of the first.
        FSession.FFiles.clear();
        UseQuality(c.quality);
        ASSERT_EQ(FSession.Shoot(), EDS_ERR_OK);
        ASSERT_EQ(FSession.FFiles.size(), 1u);
        ExpectJpeg(FSession.FFiles[0].FBytes, c.width, c.height);
    }
}

TEST_F(EdsdkCaptureTest, LargeFilesArriveInFourMebibyteBlocks)
{
    UseQuality(RawSmall);
    ASSERT_EQ(FSession.Shoot(), EDS_ERR_OK);
    ASSERT_EQ(FSession.FFiles.size(), 1u);
    const EdsdkSession::File &file = FSession.FFiles[0];
    // The size must exceed one full block by more than 512 bytes, otherwise the split into three
    // parts checked below would not come about.
    ASSERT_GT(file.FSize, simtest::BlockSize + 512);
    ASSERT_EQ(file.FProgress.size(), 2u);
    EXPECT_EQ(file.FBlockResults.size(), 3u);
    for (const EdsError rc : file.FBlockResults)
        EXPECT_EQ(rc, EDS_ERR_OK);
    // The file comes as one full block, then the rest down to a multiple of 512, then the last odd
    // bytes. With 4 MiB blocks, a file of 5,000,000 bytes would split into 4,194,304, 805,376 and
    // 320. Progress would read 83 after the first and 99 after the second, since the division
    // drops the fraction; the last part adds no progress value.
    EXPECT_EQ(file.FProgress.front(), int(simtest::BlockSize * 100 / file.FSize));
    EXPECT_EQ(file.FProgress.back(), int((file.FSize - file.FSize % 512) * 100 / file.FSize));
    EXPECT_EQ(file.FBytes.size(), file.FSize);
    EXPECT_EQ(FStage.Api().EdsGetEvent(), EDS_ERR_OK);
}

TEST_F(EdsdkCaptureTest, CardOnlyCapturesStayOnTheCard)
{
    UseQuality(JpegSmall3);
    ASSERT_EQ(FSession.Set(kEdsPropID_SaveTo, kEdsSaveTo_Camera), EDS_ERR_OK);
    ASSERT_EQ(FSession.Shoot(), EDS_ERR_OK);
    ASSERT_EQ(FSession.FFiles.size(), 1u);
    // With the card as target the camera announces a new item instead of requesting a transfer,
    // which is the event a host capture gives.
    EXPECT_EQ(FSession.FFiles[0].FEvent, EdsObjectEvent(kEdsObjectEvent_DirItemCreated));
}

TEST_F(EdsdkCaptureTest, HostCapturesNeedTheAnnouncedCapacity)
{
    // Zero free clusters of 512 bytes: the host claims to have no space, so the camera must refuse
    // the shot at the press.
    const EdsCapacity none{0, 512, 1};
    ASSERT_EQ(FStage.Api().EdsSetCapacity(FSession.Camera(), none), EDS_ERR_OK);
    EXPECT_EQ(FSession.Press(kEdsCameraCommand_ShutterButton_Completely_NonAF), EDS_ERR_DEVICE_MEMORY_FULL);
    // The button is let go even though the press was refused. Neither the release nor the poll
    // after it may produce a file.
    FSession.Press(kEdsCameraCommand_ShutterButton_OFF);
    FSession.Poll();
    EXPECT_TRUE(FSession.FFiles.empty());
}

double ExposureOf(const EdsdkStage &AStage, const EdsdkSession::File &AFile)
{
    // A missing or unreadable tag turns into 0, which fails the lower bounds and the exact value
    // that callers test for.
    return simtest::ExifToolTags(Store(AStage, AFile), {"ExposureTime"}).value("ExposureTime").toDouble();
}

TEST_F(EdsdkCaptureTest, BulbExposureLastsAsLongAsItIsHeld)
{
    UseQuality(JpegSmall3);
    ASSERT_EQ(FSession.Set(kEdsPropID_AEModeSelect, kEdsAEMode_Bulb), EDS_ERR_OK);
    // Choosing the bulb mode also changes the shutter speed that is read back, without a separate
    // Set.
    EXPECT_EQ(FSession.Get(kEdsPropID_Tv), EdsUInt32(kEdsTv_Bulb));

    // Bulb commands, as the driver sends them. The camera holds the shutter open from
    // within the one call to within the other; it prints that time rounded to a
    // nominal value, at most half as long again.
    const auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(FStage.Api().EdsSendCommand(FSession.Camera(), kEdsCameraCommand_BulbStart, 0), EDS_ERR_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ASSERT_EQ(FStage.Api().EdsSendCommand(FSession.Camera(), kEdsCameraCommand_BulbEnd, 0), EDS_ERR_OK);
    const double outer = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    FSession.Poll();
    ASSERT_EQ(FSession.FFiles.size(), 1u);
    const double held = ExposureOf(FStage, FSession.FFiles[0]);
    // The lower bound lies under the 250 ms slept, because the printed time is a rounded one. For
    // the upper bound, an outer time of 0.26 s allows 0.26 * 1.5 + 0.05 = 0.44 s.
    EXPECT_GE(held, 0.2);
    EXPECT_LE(held, outer * 1.5 + 0.05);

    // The release cable's shutter line through the rig.
    ASSERT_EQ(SimRig_ShutterLine(1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    ASSERT_EQ(SimRig_ShutterLine(0), 1);
    FSession.Poll();
    ASSERT_EQ(FSession.FFiles.size(), 2u);
    EXPECT_GE(ExposureOf(FStage, FSession.FFiles[1]), 0.1);

    // Both exposures have ended by now, so an end without a start is an error and not quietly
    // accepted.
    EXPECT_EQ(FStage.Api().EdsSendCommand(FSession.Camera(), kEdsCameraCommand_BulbEnd, 0),
              EDS_ERR_INVALID_PARAMETER)
        << "no bulb exposure open";
}

TEST_F(EdsdkCaptureTest, ShutterLineFiresTheOpenCameraAndNothingAfterItCloses)
{
    UseQuality(JpegSmall3);
    ASSERT_EQ(SimRig_ShutterLine(1), 1);
    ASSERT_EQ(SimRig_ShutterLine(0), 1);
    FSession.Poll();
    ASSERT_EQ(FSession.FFiles.size(), 1u);
    // Outside bulb the line only triggers: the exposure is the set 1/125 s, however long the line
    // was closed. Comparing exactly works because the tag's text "0.008" converts to the same
    // double as the literal.
    EXPECT_EQ(ExposureOf(FStage, FSession.FFiles[0]), 0.008);

    FSession.Disconnect();
    EXPECT_EQ(SimRig_ShutterLine(1), 0);
    // Opens the line again, so that the rig is not left with a closed one when the test ends.
    SimRig_ShutterLine(0);
}

TEST_F(EdsdkCaptureTest, BulbStartOutsideBulbIsRefused)
{
    EXPECT_EQ(FStage.Api().EdsSendCommand(FSession.Camera(), kEdsCameraCommand_BulbStart, 0),
              EDS_ERR_INVALID_PARAMETER);
    // A known command at the wrong moment and an unknown command give different errors, so a
    // caller can tell them apart.
    EXPECT_EQ(FStage.Api().EdsSendCommand(FSession.Camera(), 0x7777, 0), EDS_ERR_NOT_SUPPORTED);
}

TEST_F(EdsdkCaptureTest, RecordedMovieAppearsOnTheCardAsQuickTime)
{
    ASSERT_EQ(FSession.Set(kEdsPropID_SaveTo, kEdsSaveTo_Camera), EDS_ERR_OK);
    ASSERT_EQ(FSession.Set(kEdsPropID_Record, kEdsRecord_Begin), EDS_ERR_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_EQ(FSession.Set(kEdsPropID_Record, kEdsRecord_Stop), EDS_ERR_OK);
    FSession.Poll();
    ASSERT_EQ(FSession.FFiles.size(), 1u);
    const EdsdkSession::File &movie = FSession.FFiles[0];
    // A movie is announced as a new item on the card, not as a transfer request, and its name has
    // its own prefix.
    EXPECT_EQ(movie.FEvent, EdsObjectEvent(kEdsObjectEvent_DirItemCreated));
    EXPECT_EQ(movie.FName, "MVI_0001.MOV");
    const auto tags = simtest::ExifToolTags(Store(FStage, movie), {"FileType", "ImageWidth", "CompressorID"});
    EXPECT_EQ(tags.value("FileType"), "MOV");
    EXPECT_EQ(tags.value("ImageWidth"), "640");
    EXPECT_EQ(tags.value("CompressorID"), "jpeg");
}

} // namespace
