/*
 * Checks the preview readers against CR2 and NEF files made by the camera simulator rather than by
 * hand. One test hands the simulator a known JPEG and expects the same bytes back; the other takes
 * a complete simulated capture and checks that the extracted preview decodes at the requested
 * size. Both run over one table that pairs each raw kind with its maker's name and reader.
 */
#include "catalogue/rawpreview/brxRawPreview.h"
#include "simulators/rig/SimRigCapture.h"
#include "simulators/rig/SimRigRawFile.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QByteArray ToBytes(const std::vector<std::uint8_t> &AData)
{
    return QByteArray(reinterpret_cast<const char *>(AData.data()), qsizetype(AData.size()));
}

struct TSimulatedCase
{
    const char *Name;
    SimRigCapture::RawKind Kind;
    const char *Make;
    // The readers are overloaded for paths and devices; this pointer type selects the device
    // overload.
    bool (*Extract)(QIODevice &, QByteArray &);
};

const TSimulatedCase SimulatedCases[] = {
    {"CR2", SimRigCapture::RawKind::CR2, "Canon", &ExtractCR2JPEGPreview},
    {"NEF", SimRigCapture::RawKind::NEF, "NIKON CORPORATION", &ExtractNEFJPEGPreview},
};

SimRigShotInfo Shot(const char *AMake)
{
    SimRigShotInfo shot;
    shot.FMake = AMake;
    shot.FModel = "Simulated";
    shot.FDateTime = "2024:05:17 14:30:12";
    return shot;
}

TEST(brxRawPreviewSimulatedTest, PreviewIsTheCameraJpegByteForByte)
{
    for (const TSimulatedCase &c : SimulatedCases) {
        SCOPED_TRACE(c.Name);
        const SimRigShotInfo shot = Shot(c.Make);
        const std::vector<std::uint8_t> jpeg = SimRigCapture::Jpeg(SimRigView(), shot, 320, 240, 90);
        SimRigImage picture(320, 240);
        const std::vector<std::uint8_t> raw = c.Kind == SimRigCapture::RawKind::CR2
                                                  ? SimRigRawFile::BuildCR2(shot, picture, jpeg)
                                                  : SimRigRawFile::BuildNEF(shot, picture, jpeg);
        QByteArray file = ToBytes(raw);
        // QBuffer keeps a pointer to the array, so file must be declared first and outlive source.
        QBuffer source(&file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray preview;
        ASSERT_TRUE(c.Extract(source, preview));
        EXPECT_TRUE(preview == ToBytes(jpeg));
    }
}

TEST(brxRawPreviewSimulatedTest, PreviewOfACaptureDecodesAtSensorSize)
{
    for (const TSimulatedCase &c : SimulatedCases) {
        SCOPED_TRACE(c.Name);
        QByteArray file = ToBytes(SimRigCapture::Raw(c.Kind, SimRigView(), Shot(c.Make), 640, 426));
        QBuffer source(&file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray preview;
        ASSERT_TRUE(c.Extract(source, preview));
        const QImage decoded = QImage::fromData(preview, "JPEG");
        // The JPEG's bytes are not known here, so the decoded size stands in for a comparison; a
        // failed decode gives an empty size.
        EXPECT_EQ(decoded.size(), QSize(640, 426));
    }
}

} // namespace
