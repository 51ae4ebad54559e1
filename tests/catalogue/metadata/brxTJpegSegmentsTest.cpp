/*
 * Small JPEG streams are put together from hand-made marker segments, and the parser must split
 * them, refuse broken ones and return the Photoshop data held in APP13 segments. Writing is
 * checked byte for byte against an expected stream or by parsing the result again.
 */
#include "catalogue/metadata/brxTJpegSegments.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QByteArray Segment(unsigned char AMarker, const QByteArray &APayload)
{
    // The length field counts its own two bytes but not the marker, high byte first: a payload of
    // 4 bytes gives 00 06. Payloads above 65533 bytes would not fit it.
    const qsizetype length = APayload.size() + 2;
    return QByteArray("\xFF", 1) + char(AMarker) + char(length >> 8) + char(length & 0xFF) + APayload;
}

const QByteArray Soi("\xFF\xD8", 2);
// In the scan bytes FF 00 is a stuffed FF and not a marker; only the FF D9 after them ends the
// image.
const QByteArray ScanAndEnd =
    QByteArray("\xFF\xDA\x00\x02", 4) + QByteArray("\x12\x34\xFF\x00\x56", 5) + QByteArray("\xFF\xD9", 2);
// The explicit size of 14 keeps the closing zero, which is part of the identifier.
const QByteArray PhotoshopId("Photoshop 3.0\0", 14);

TEST(brxTJpegSegments, RefusesWhatIsNoJpegOrIsCutShort)
{
    const QByteArray app0 = Segment(0xE0, "JFIF");
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("GIF89a....", 10),
        Soi + app0.left(app0.size() - 2),        // segment runs past the end
        Soi + QByteArray("\x00\x00\x00\x00", 4), // no marker where one is due
        Soi + QByteArray("\xFF\xE0\x00\x01", 4), // impossible length
    };
    for (const QByteArray &bytes : cases)
        EXPECT_THROW(brxTJpegSegments{bytes}, std::runtime_error) << bytes.toHex().toStdString();
}

TEST(brxTJpegSegments, PhotoshopDataIsInsertedAfterTheApplicationSegments)
{
    const QByteArray app0 = Segment(0xE0, "JFIF\0");
    const QByteArray app1 = Segment(0xE1, QByteArray("Exif\0\0MM-camera-bytes", 21));
    const QByteArray dqt = Segment(0xDB, QByteArray(5, '\x01'));
    const QByteArray jpeg = Soi + app0 + app1 + dqt + ScanAndEnd;

    const brxTJpegSegments segments(jpeg);
    // APP0, APP1 and DQT count as segments; the scan and the end marker do not.
    ASSERT_EQ(segments.Segments().size(), 3u);
    EXPECT_TRUE(segments.PhotoshopData().isEmpty());
    EXPECT_EQ(segments.FirstBytes(brxTJpegSegments::MarkerAPP1), app1);

    const QByteArray written = segments.WithPhotoshopData("8BIM-data");
    EXPECT_EQ(written, Soi + app0 + app1 + Segment(0xED, PhotoshopId + "8BIM-data") + dqt + ScanAndEnd);
    EXPECT_EQ(brxTJpegSegments(written).PhotoshopData(), QByteArray("8BIM-data"));
}

TEST(brxTJpegSegments, PhotoshopSegmentsAreReplacedInPlaceAndOthersKept)
{
    const QByteArray app1 = Segment(0xE1, "Exif\0\0");
    const QByteArray foreignApp13 = Segment(0xED, "Other 1.0");
    const QByteArray oldFirst = Segment(0xED, PhotoshopId + "old-1");
    const QByteArray oldSecond = Segment(0xED, PhotoshopId + "old-2");
    const QByteArray dqt = Segment(0xDB, "q");
    const QByteArray jpeg = Soi + app1 + oldFirst + foreignApp13 + oldSecond + dqt + ScanAndEnd;

    const brxTJpegSegments segments(jpeg);
    EXPECT_EQ(segments.PhotoshopData(), QByteArray("old-1old-2"));
    // The new segment takes the place of the first old one, the second old one goes, and the APP13
    // with another identifier stays.
    EXPECT_EQ(segments.WithPhotoshopData("new"),
              Soi + app1 + Segment(0xED, PhotoshopId + "new") + foreignApp13 + dqt + ScanAndEnd);
    // Empty data removes the Photoshop segments instead of writing an empty one.
    EXPECT_EQ(segments.WithPhotoshopData(QByteArray()), Soi + app1 + foreignApp13 + dqt + ScanAndEnd);
}

TEST(brxTJpegSegments, LargePhotoshopDataIsSplitOverSegments)
{
    const QByteArray jpeg = Soi + Segment(0xDB, "q") + ScanAndEnd;
    // One segment holds at most 65535 - 2 - 14 = 65519 data bytes, so 150000 bytes need three: two
    // full ones and 18962 bytes in the last.
    QByteArray data(150000, 'x');
    // The running alphabet makes lost or swapped pieces visible, which a single repeated letter
    // would hide.
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char('a' + i % 26);
    const brxTJpegSegments written(brxTJpegSegments(jpeg).WithPhotoshopData(data));
    EXPECT_EQ(written.Segments().size(), 4u); // three APP13 and the DQT
    EXPECT_EQ(written.PhotoshopData(), data);
}

} // namespace
