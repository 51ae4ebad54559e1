#include "catalogue/thumbnails/brxTThumbnailBaker.h"
#include "camera/core/TThreadJpeg.h"
#include "catalogue/histogram/brxTHistogram.h"
#include "catalogue/rawpreview/brxRawPreview.h"
#include "tests/catalogue/thumbnails/ThumbnailDbFixture.h"
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"

#include <QFile>
#include <QRegularExpression>
#include <QTransform>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using vtest::TSampleShot;

QByteArray HistogramOf(const QByteArray &AJpeg, int AScale)
{
    TThreadJpeg jpeg;
    const std::lock_guard lock(jpeg);
    EXPECT_TRUE(jpeg.LoadFromData(AJpeg, AScale));
    brxTHistogram histogram;
    histogram.Calc(jpeg.Bitmap());
    return histogram.RawText();
}

// Mean absolute difference of two images of one size, over all channels.
double Difference(const QImage &A, const QImage &B)
{
    if (A.size() != B.size())
        return 1e9;
    double total = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const QRgb a = A.pixel(x, y), b = B.pixel(x, y);
            total +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    return total / (3.0 * A.width() * A.height());
}

class ThumbnailBaker : public vtest::ThumbnailDbFixture
{
protected:
    ThumbnailBaker()
        : FBaker(
              FDb.Connection(), [this](const QString &AText) { FSteps << AText; }, QString())
    {}

    QString Write(const QString &AName, const QByteArray &ABytes) { return FFiles.Write(AName, ABytes); }

    brxTThumbnailProcessItem Bake(const QString &APath, int AQuality = 0, bool AOverwrite = true)
    {
        auto item = brxTThumbnailProcessItem::ForPath(APath);
        item->FQuality = AQuality;
        item->FOverwrite = AOverwrite;
        FBaker.Bake(*item);
        return *item;
    }

    QStringList FSteps;
    brxTThumbnailBaker FBaker;
};

TEST_F(ThumbnailBaker, LargeJpegAtNormalQualityStoresTheFilesOwnSize)
{
    TSampleShot shot;
    shot.FCity = QStringLiteral("Köln");
    shot.FKeywords = QStringList{"dusk", "river", "bridge"};
    // Not a multiple of eight: eight times the one-eighth decode would be 6008 x 4008.
    const QByteArray jpeg = vtest::SampleJpeg(vtest::SamplePicture(QSize(6004, 4002)), shot);
    ASSERT_GE(jpeg.size(), brxTThumbnailBaker::SmallJpegBytes);
    const QString path = Write("shoot/DSC_0001.jpg", jpeg);

    const brxTThumbnailProcessItem item = Bake(path);
    ASSERT_TRUE(item.FBakeSuccess) << item.FLastDebugMsg.toStdString();
    EXPECT_EQ(item.FDBResultType, 1);
    const auto row = Row(path);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["ID"].toInt(), item.FDBID);
    EXPECT_EQ((*row)["EXIF_WIDTH"].toInt(), 6004);
    EXPECT_EQ((*row)["EXIF_HEIGHT"].toInt(), 4002);
    EXPECT_EQ((*row)["EXIF_DIMENSIONS"].toString(), "6004 x 4002");
    EXPECT_EQ(DecodeBlob((*row)["PREVIEW"]).size(), QSize(512, 341));
    EXPECT_EQ(DecodeBlob((*row)["THUMB"]).size(), QSize(100, 66));
    EXPECT_TRUE((*row)["LIVEVIEW"].toByteArray().isEmpty());
    // The histogram is that of the one-eighth decode the bake used.
    EXPECT_EQ((*row)["HISTOGRAM"].toByteArray(), HistogramOf(jpeg, 8));
    EXPECT_EQ((*row)["QUALITY"].toInt(), 0);
    EXPECT_EQ((*row)["SRC_FILE_NAME_EXT"].toString(), "jpg");
    EXPECT_EQ((*row)["EXIF_CAMERA_MODEL"].toString(), "NIKON D850");
    EXPECT_EQ((*row)["EXIF_ORIENTATION"].toString(), "Normal");
    EXPECT_EQ((*row)["EXIF_CAPTURED"].toDateTime().toString("yyyy-MM-dd hh:mm:ss"), "2024-05-17 14:30:12");
    EXPECT_EQ((*row)["IPTC_CITY"].toString(), QStringLiteral("Köln"));
    EXPECT_EQ((*row)["IPTC_KEYWORDS"].toString(), "dusk;river;bridge");
    EXPECT_EQ((*row)["SRC_SIZE"].toInt(), jpeg.size());
    EXPECT_EQ(FSteps.first(), "Bake." + path);
    QStringList steps;
    for (const QString &line : item.FPerfProfiler) {
        EXPECT_TRUE(line.contains(QRegularExpression(": \\d+$"))) << line.toStdString();
        steps << line.section(QStringLiteral(": "), 0, 0);
    }
    EXPECT_EQ(steps, QStringList({"jpg", "After GetFileAttributesEx", "After PR_GET_IMAGE_STATUS",
                                  "After Init Vars", "After IImageStream.LoadFromFile", "After ConvertTo_JPG",
                                  "After Calc Hist", "After Get Meta", "After Create Preview",
                                  "After Create Thumb", "After Create LiveView", "After Save to DB"}));
}

struct TSizeCase
{
    const char *Name;
    QSize Size;
    int Quality;
    QSize Preview;
};

class ThumbnailBakerSizes : public ThumbnailBaker, public ::testing::WithParamInterface<TSizeCase>
{
};

TEST_P(ThumbnailBakerSizes, FullDecodesKeepTheImageSizeAndItsHistogram)
{
    const TSizeCase &c = GetParam();
    const QByteArray jpeg = vtest::SampleJpeg(vtest::SamplePicture(c.Size), TSampleShot());
    const QString path = Write(QStringLiteral("%1.jpg").arg(c.Name), jpeg);
    const brxTThumbnailProcessItem item = Bake(path, c.Quality);
    ASSERT_TRUE(item.FBakeSuccess) << item.FLastDebugMsg.toStdString();
    const auto row = Row(path);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["EXIF_WIDTH"].toInt(), c.Size.width());
    EXPECT_EQ((*row)["EXIF_HEIGHT"].toInt(), c.Size.height());
    EXPECT_EQ((*row)["QUALITY"].toInt(), c.Quality);
    EXPECT_EQ(DecodeBlob((*row)["PREVIEW"]).size(), c.Preview);
    EXPECT_EQ((*row)["HISTOGRAM"].toByteArray(), HistogramOf(jpeg, 1));
}

INSTANTIATE_TEST_SUITE_P(Jpegs, ThumbnailBakerSizes,
                         ::testing::Values(TSizeCase{"SmallFileAtNormalQuality", {240, 160}, 0, {512, 341}},
                                           TSizeCase{"SmallPortrait", {160, 240}, 0, {341, 512}},
                                           TSizeCase{"LargeAtHighQuality", {1800, 1200}, 1, {512, 341}},
                                           TSizeCase{"OtherQualityDecodesFull", {1500, 1000}, 2, {512, 341}}),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(ThumbnailBaker, NefTurnedClockwiseKeepsItsOrientationText)
{
    TSampleShot shot;
    shot.FOrientation = 6;
    const QByteArray nef = vtest::SampleRaw(true, QSize(1200, 800), shot);
    const QString path = Write("DSC_0002.nef", nef);
    const brxTThumbnailProcessItem item = Bake(path);
    ASSERT_TRUE(item.FBakeSuccess) << item.FLastDebugMsg.toStdString();
    const auto row = Row(path);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["EXIF_ORIENTATION"].toString(), "Rotate -90");
    EXPECT_EQ((*row)["EXIF_WIDTH"].toInt(), 1200);
    EXPECT_EQ((*row)["EXIF_HEIGHT"].toInt(), 800);
    const QImage preview = DecodeBlob((*row)["PREVIEW"]);
    ASSERT_EQ(preview.size(), QSize(341, 512));
    EXPECT_EQ(DecodeBlob((*row)["THUMB"]).size(), QSize(66, 100));

    QByteArray embedded;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ExtractNEFJPEGPreview(file, embedded));
    TThreadJpeg jpeg;
    ASSERT_TRUE(jpeg.LoadFromData(embedded, 8));
    const QImage upright = jpeg.Bitmap().scaled(512, 341, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage clockwise =
        upright.transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_RGB32);
    const QImage anticlockwise =
        upright.transformed(QTransform().rotate(270)).convertToFormat(QImage::Format_RGB32);
    const QImage stored = preview.convertToFormat(QImage::Format_RGB32);
    EXPECT_LT(Difference(stored, clockwise), Difference(stored, anticlockwise) / 2);
}

TEST_F(ThumbnailBaker, RawIptcComesFromTheSidecarOnly)
{
    TSampleShot withIptc;
    withIptc.FCity = "Paris";
    withIptc.FKeywords = QStringList{"a"};
    ASSERT_TRUE(
        Bake(Write("first.jpg", vtest::SampleJpeg(vtest::SamplePicture({300, 200}), withIptc))).FBakeSuccess);

    TSampleShot canon;
    canon.FMake = "Canon";
    canon.FModel = "Canon EOS 5D Mark IV";
    const QString bare = Write("IMG_0001.cr2", vtest::SampleRaw(false, QSize(900, 600), canon));
    ASSERT_TRUE(Bake(bare).FBakeSuccess);
    auto row = Row(bare);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["EXIF_CAMERA_MODEL"].toString(), "Canon EOS 5D Mark IV");
    EXPECT_EQ((*row)["IPTC_CITY"].toString(), "");
    EXPECT_EQ((*row)["IPTC_KEYWORDS"].toString(), "");
    EXPECT_EQ((*row)["EXIF_WIDTH"].toInt(), 900);

    const QString withSidecar = Write("IMG_0002.cr2", vtest::SampleRaw(false, QSize(900, 600), canon));
    Write("IMG_0002.xmp",
          vtest::SampleSidecar({{"Iptc4xmpCore:City", ""},
                                {"photoshop:City", "Berlin"},
                                {"photoshop:Headline", "Tom &amp; Jerry"},
                                {"dc:Keywords", "<rdf:Bag><rdf:li>one</rdf:li><rdf:li>two</rdf:li>"
                                                "<rdf:li>three</rdf:li></rdf:Bag>"}}));
    ASSERT_TRUE(Bake(withSidecar).FBakeSuccess);
    row = Row(withSidecar);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["IPTC_CITY"].toString(), "Berlin");
    EXPECT_EQ((*row)["IPTC_HEADLINE"].toString(), "Tom & Jerry");
    EXPECT_EQ((*row)["IPTC_KEYWORDS"].toString(), "one;two;three");
}

TEST_F(ThumbnailBaker, LongMetadataTextsAreCutToTheirColumnsAndTheRowIsWritten)
{
    // Keywords have no limit in number and a sidecar's values none in length; the row must
    // still be written, with the texts cut at what their columns hold.
    TSampleShot shot;
    shot.FModel = QString(300, QLatin1Char('M'));
    for (int i = 0; i < 150; ++i)
        shot.FKeywords << QStringLiteral("keyword-%1-ÄÖÜ").arg(i, 3, 10, QLatin1Char('0'));
    const QString jpeg = Write("long.jpg", vtest::SampleJpeg(vtest::SamplePicture({300, 200}), shot));
    const brxTThumbnailProcessItem item = Bake(jpeg);
    ASSERT_TRUE(item.FBakeSuccess) << item.FLastDebugMsg.toStdString();
    auto row = Row(jpeg);
    ASSERT_TRUE(row);
    const QString keywords = shot.FKeywords.join(QLatin1Char(';'));
    EXPECT_EQ((*row)["IPTC_KEYWORDS"].toString(), keywords.left(2000));
    EXPECT_EQ((*row)["EXIF_CAMERA_MODEL"].toString(), shot.FModel.left(255));

    const QString raw = Write("long.nef", vtest::SampleRaw(true, QSize(600, 400), TSampleShot()));
    const QString description = QString(5000, QChar(0x00E9));
    Write("long.xmp", vtest::SampleSidecar({{"Iptc4xmpCore:Description", description},
                                            {"Iptc4xmpCore:City", QString(400, QLatin1Char('c'))}}));
    const brxTThumbnailProcessItem rawItem = Bake(raw);
    ASSERT_TRUE(rawItem.FBakeSuccess) << rawItem.FLastDebugMsg.toStdString();
    row = Row(raw);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["IPTC_DESCRIPTION"].toString(), description.left(2000));
    EXPECT_EQ((*row)["IPTC_CITY"].toString(), QString(256, QLatin1Char('c')));
}

TEST_F(ThumbnailBaker, AnUnchangedFileIsSkippedUnlessOverwritten)
{
    const QString path = Write("a.jpg", vtest::SampleJpeg(vtest::SamplePicture({300, 200}), TSampleShot()));
    ASSERT_EQ(Bake(path).FDBResultType, 1);
    const QVariant firstStamp = (*Row(path))["REC_LAST_MODIFIED"];

    FSteps.clear();
    const brxTThumbnailProcessItem skipped = Bake(path, 0, false);
    EXPECT_TRUE(skipped.FBakeSuccess);
    EXPECT_EQ(skipped.FDBResultType, -1);
    EXPECT_EQ(FSteps.last(), "Bake.SourceFileToBitmap.ExistsAndUnChanged");
    // The clean-up time of the previous bake opens the next item's timings.
    EXPECT_TRUE(skipped.FPerfProfiler.first().startsWith("CarryOver:"));

    const brxTThumbnailProcessItem again = Bake(path, 0, true);
    EXPECT_EQ(again.FDBResultType, 2);
    EXPECT_EQ(RowCount(), 1);
    EXPECT_GT((*Row(path))["REC_LAST_MODIFIED"].toDateTime(), firstStamp.toDateTime());
}

TEST_F(ThumbnailBaker, SideImagesGiveTheLiveViewAndTheMoviePreview)
{
    QImage side(320, 240, QImage::Format_RGB32);
    side.fill(qRgb(30, 160, 90));
    const QString still = Write("b.jpg", vtest::SampleJpeg(vtest::SamplePicture({600, 400}), TSampleShot()));
    ASSERT_TRUE(side.save(FFiles.File("b.lvbmp"), "BMP"));
    ASSERT_TRUE(Bake(still).FBakeSuccess);
    EXPECT_EQ(DecodeBlob((*Row(still))["LIVEVIEW"]).size(), QSize(320, 240));

    const QString movie = Write("clip.mov", QByteArray("not decoded"));
    ASSERT_TRUE(side.save(FFiles.File("clip.lvbmp"), "BMP"));
    ASSERT_TRUE(Bake(movie).FBakeSuccess);
    const auto row = Row(movie);
    ASSERT_TRUE(row);
    EXPECT_EQ(DecodeBlob((*row)["PREVIEW"]).size(), QSize(512, 384));
    EXPECT_TRUE((*row)["HISTOGRAM"].toByteArray().isEmpty());
    EXPECT_TRUE((*row)["LIVEVIEW"].toByteArray().isEmpty());
    EXPECT_EQ((*row)["EXIF_ORIENTATION"].toString(), "");
    EXPECT_EQ((*row)["MAKER_SHUTTER_COUNT"].toInt(), 0);
    EXPECT_EQ((*row)["EXIF_WIDTH"].toInt(), 320);
}

struct TBadCase
{
    const char *Name;
    const char *File;
    std::function<QByteArray()> Bytes; // nullptr: no file at all
    bool RowWritten;
    const char *Failure; // the answer's failure text starts with this when no row is written
};

class ThumbnailBakerBadInput : public ThumbnailBaker, public ::testing::WithParamInterface<TBadCase>
{
};

TEST_P(ThumbnailBakerBadInput, GivesARowOrAFailureText)
{
    const TBadCase &c = GetParam();
    const QString path = c.Bytes ? Write(c.File, c.Bytes()) : FFiles.File(c.File);
    const brxTThumbnailProcessItem item = Bake(path);
    EXPECT_EQ(Row(path).has_value(), c.RowWritten);
    if (c.RowWritten) {
        EXPECT_TRUE(item.FBakeSuccess);
        EXPECT_GE(item.FDBResultType, 0);
    } else {
        EXPECT_FALSE(item.FBakeSuccess);
        EXPECT_EQ(item.FDBResultType, -1);
        EXPECT_TRUE(item.FLastDebugMsg.startsWith(QLatin1String(c.Failure)))
            << item.FLastDebugMsg.toStdString();
        EXPECT_EQ(FSteps.last(), item.FLastDebugMsg);
    }
}

QByteArray LargeJpeg()
{
    static const QByteArray jpeg = vtest::SampleJpeg(vtest::SamplePicture({2400, 1600}), TSampleShot());
    return jpeg;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ThumbnailBakerBadInput,
    ::testing::Values(
        TBadCase{"ZeroBytes", "empty.jpg", [] { return QByteArray(); }, false,
                 "Bake.ConvertToBMP.FromJPG.Except."},
        TBadCase{"Garbage", "noise.jpg", [] { return QByteArray(5000, 'x'); }, false,
                 "Bake.ConvertToBMP.FromJPG.Except."},
        // A cut-off JPEG decodes what it has: a row, with the missing part grey.
        TBadCase{"TruncatedJpeg", "cut.jpg", [] { return LargeJpeg().left(LargeJpeg().size() / 2); }, true,
                 ""},
        TBadCase{"HeaderOnlyJpeg", "head.jpg", [] { return LargeJpeg().left(600); }, false,
                 "Bake.ConvertToBMP.FromJPG.Except."},
        TBadCase{"CorruptNef", "bad.nef", [] { return QByteArray("MM\0*\0\0\0\x08garbage", 16); }, false,
                 "Bake.ConvertToBMP.FromNEF.Except."},
        TBadCase{"ZeroByteCr2", "empty.cr2", [] { return QByteArray(); }, false,
                 "Bake.ConvertToBMP.FromCR2.Except."},
        TBadCase{"TruncatedCr2", "cut.cr2",
                 [] { return vtest::SampleRaw(false, QSize(600, 400), TSampleShot()).left(3000); }, false,
                 "Bake.ConvertToBMP.FromCR2.Except."},
        TBadCase{"MissingFile", "gone.jpg", nullptr, false,
                 "Bake.FileSizeAndModifiedCheck.GetFileAttributesEx.Fail"},
        TBadCase{"MovieWithoutSideImage", "clip.mov", [] { return QByteArray("mov"); }, false,
                 "Bake.ConvertToBMP.FromLVBMP.NoExist"},
        TBadCase{"UnknownType", "scan.tif", [] { return QByteArray("II*\0", 4); }, false,
                 "Bake.ConvertToBMP.Unsupported.tif"}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

} // namespace
