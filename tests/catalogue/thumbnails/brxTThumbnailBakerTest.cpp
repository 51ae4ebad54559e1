/*
 * Bakes files through one baker per test and compares the stored row, the step texts and the
 * timing lines with what the file should give. A test writes its input into the temporary folder,
 * calls Bake, then reads the row back through the base fixture; a failed bake must leave no row
 * and report its reason in the item. Parameterised groups cover sizes, damaged input, and time
 * zones with sidecars and deep folders. Expected histograms and the turned preview are computed
 * here from the same JPEG bytes with TThreadJpeg, so the decode scale matters.
 */
#include "catalogue/thumbnails/brxTThumbnailBaker.h"
#include "camera/core/TThreadJpeg.h"
#include "catalogue/histogram/brxTHistogram.h"
#include "catalogue/rawpreview/brxRawPreview.h"
#include "foundation/utils/brxUtils.h"
#include "tests/catalogue/thumbnails/ThumbnailDbFixture.h"
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"
#include "tests/support/ScopedTimeZone.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTransform>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>

namespace {

using vtest::TSampleShot;

// Computes the expected histogram from the JPEG itself at the given decode scale. Comparing with
// scale 8 or 1 therefore tells which decode the bake used: the one-eighth or the full one.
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
    // Images of unlike size get a distance no real pair can reach (at most 255), so a wrong size
    // fails the comparison instead of reading outside an image.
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

// The baker works on a connection from the fixture's database and reports its steps to FSteps
// through the callback.
class ThumbnailBaker : public vtest::ThumbnailDbFixture
{
protected:
    ThumbnailBaker()
        : FBaker(
              FDb.Connection(), [this](const QString &AText) { FSteps << AText; }, QString())
    {}

    QString Write(const QString &AName, const QByteArray &ABytes) { return FFiles.Write(AName, ABytes); }

    // Returns a copy of the finished item, so a test can check the results at once. Overwriting is
    // the default, so a bake is not skipped for an unchanged file unless a test asks for that.
    brxTThumbnailProcessItem Bake(const QString &APath, int AQuality = 0, bool AOverwrite = true)
    {
        auto item = brxTThumbnailProcessItem::ForPath(APath);
        item->FQuality = AQuality;
        item->FOverwrite = AOverwrite;
        FBaker.Bake(*item);
        return *item;
    }

    // Declared before FBaker so that it is constructed before, and destroyed after, the baker
    // whose callback appends to it.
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
    // From this size on, a bake at normal quality decodes at one eighth; a smaller file would be
    // decoded in full and the checks below would not test the reduced path.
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
    // 6004 x 4002 scaled to a width of 512 gives a height of 341.3, stored as 341; at width 100 it
    // gives 66.7, stored as 66. The fraction is dropped, not rounded.
    EXPECT_EQ(DecodeBlob((*row)["PREVIEW"]).size(), QSize(512, 341));
    EXPECT_EQ(DecodeBlob((*row)["THUMB"]).size(), QSize(100, 66));
    // No .lvbmp image lies beside the file, so there is no live view.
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
        // Each timing line ends in a colon, a space and digits. The digits vary from run to run,
        // so just the label before them is compared, which fixes the order of the steps.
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

// ThumbnailBaker already derives from the gtest Test class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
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

// Full decodes on different grounds: small pictures at quality 0, and larger ones at qualities 1
// and 2. The small ones also show enlarging: for 240 x 160 the preview height is 160 * 512 / 240 =
// 341.
INSTANTIATE_TEST_SUITE_P(Jpegs, ThumbnailBakerSizes,
                         ::testing::Values(TSizeCase{"SmallFileAtNormalQuality", {240, 160}, 0, {512, 341}},
                                           TSizeCase{"SmallPortrait", {160, 240}, 0, {341, 512}},
                                           TSizeCase{"LargeAtHighQuality", {1800, 1200}, 1, {512, 341}},
                                           TSizeCase{"OtherQualityDecodesFull", {1500, 1000}, 2, {512, 341}}),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(ThumbnailBaker, NefTurnedClockwiseKeepsItsOrientationText)
{
    TSampleShot shot;
    // EXIF orientation 6 asks for a quarter turn clockwise, stored under the text "Rotate -90".
    // Width and height keep the unturned 1200 x 800, while preview and thumbnail are stored
    // upright, 341 x 512 and 66 x 100.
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
    // The expected picture is built from the JPEG embedded in the raw file, decoded at one eighth
    // and brought to the preview size before turning.
    ASSERT_TRUE(ExtractNEFJPEGPreview(file, embedded));
    TThreadJpeg jpeg;
    ASSERT_TRUE(jpeg.LoadFromData(embedded, 8));
    const QImage upright = jpeg.Bitmap().scaled(512, 341, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // rotate(90) turns clockwise on Qt's downward y axis, and 270 gives the opposite quarter turn.
    // Both results are 341 x 512, so size alone could not tell a wrong turn.
    const QImage clockwise =
        upright.transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_RGB32);
    const QImage anticlockwise =
        upright.transformed(QTransform().rotate(270)).convertToFormat(QImage::Format_RGB32);
    const QImage stored = preview.convertToFormat(QImage::Format_RGB32);
    // Scaling and JPEG coding keep the match from being exact, so the right turn must merely be
    // less than half as far away as the wrong one.
    EXPECT_LT(Difference(stored, clockwise), Difference(stored, anticlockwise) / 2);
}

TEST_F(ThumbnailBaker, RawIptcComesFromTheSidecarOnly)
{
    TSampleShot withIptc;
    withIptc.FCity = "Paris";
    withIptc.FKeywords = QStringList{"a"};
    // A JPEG with a city and a keyword goes through the same baker first; values left over from it
    // would show up in the raw file's row below.
    ASSERT_TRUE(
        Bake(Write("first.jpg", vtest::SampleJpeg(vtest::SamplePicture({300, 200}), withIptc))).FBakeSuccess);

    TSampleShot canon;
    canon.FMake = "Canon";
    canon.FModel = "Canon EOS 5D Mark IV";
    // No sidecar lies beside this one, so city and keywords stay empty though camera data is read
    // from the raw file.
    const QString bare = Write("IMG_0001.cr2", vtest::SampleRaw(false, QSize(900, 600), canon));
    ASSERT_TRUE(Bake(bare).FBakeSuccess);
    auto row = Row(bare);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["EXIF_CAMERA_MODEL"].toString(), "Canon EOS 5D Mark IV");
    EXPECT_EQ((*row)["IPTC_CITY"].toString(), "");
    EXPECT_EQ((*row)["IPTC_KEYWORDS"].toString(), "");
    EXPECT_EQ((*row)["EXIF_WIDTH"].toInt(), 900);

    const QString withSidecar = Write("IMG_0002.cr2", vtest::SampleRaw(false, QSize(900, 600), canon));
    // Lies beside the raw file under the same base name. An empty city element must give way to
    // the one that has text, the escaped ampersand must be decoded, and the list items are joined
    // with semicolons.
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
    // Each keyword has 15 characters, so 150 of them with 149 semicolons make 2399, beyond the
    // 2000 kept.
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
    // Two UTF-8 bytes per letter: 2000 kept characters are 4000 bytes, so a cut by bytes would
    // fail the check.
    const QString description = QString(5000, QChar(0x00E9));
    Write("long.xmp", vtest::SampleSidecar({{"Iptc4xmpCore:Description", description},
                                            {"Iptc4xmpCore:City", QString(400, QLatin1Char('c'))}}));
    const brxTThumbnailProcessItem rawItem = Bake(raw);
    ASSERT_TRUE(rawItem.FBakeSuccess) << rawItem.FLastDebugMsg.toStdString();
    row = Row(raw);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["IPTC_DESCRIPTION"].toString(), description.left(2000));
    // The cut follows each column: 256 here, 255 for the camera model above.
    EXPECT_EQ((*row)["IPTC_CITY"].toString(), QString(256, QLatin1Char('c')));
}

TEST_F(ThumbnailBaker, AnUnchangedFileIsSkippedUnlessOverwritten)
{
    const QString path = Write("a.jpg", vtest::SampleJpeg(vtest::SamplePicture({300, 200}), TSampleShot()));
    // Result 1 is an inserted row, 2 an updated one, and -1 means nothing was written.
    ASSERT_EQ(Bake(path).FDBResultType, 1);
    const QVariant firstStamp = (*Row(path))["REC_LAST_MODIFIED"];

    FSteps.clear();
    const brxTThumbnailProcessItem skipped = Bake(path, 0, false);
    // Skipping counts as success; the -1 tells that the row was left alone.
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
    // The format is named because Qt would otherwise choose it from the suffix, and .lvbmp is not
    // one it knows.
    ASSERT_TRUE(side.save(FFiles.File("b.lvbmp"), "BMP"));
    ASSERT_TRUE(Bake(still).FBakeSuccess);
    // The live view keeps the side image's size; as the preview of a movie the same image is
    // enlarged to 512 x 384.
    EXPECT_EQ(DecodeBlob((*Row(still))["LIVEVIEW"]).size(), QSize(320, 240));

    // The movie's own bytes are not decoded: the side image supplies preview and width. It is then
    // not stored a second time as a live view, and there is no histogram.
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
    // An empty function means that the path is formed but no file is written.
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
        // The failure text is also the last step reported, so the callback and the item agree.
        EXPECT_EQ(FSteps.last(), item.FLastDebugMsg);
    }
}

// Built on first use and kept, since two cases cut pieces from it. The cases hold functions rather
// than bytes, so the encoding waits until a test runs instead of happening while the suites are
// registered.
QByteArray LargeJpeg()
{
    static const QByteArray jpeg = vtest::SampleJpeg(vtest::SamplePicture({2400, 1600}), TSampleShot());
    return jpeg;
}

// Half of a JPEG still yields a row, but its first 600 bytes do not. Literals with zero bytes
// inside are given their length, as QByteArray would otherwise stop at the first zero.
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

// --- what a shoot brings: skipped clock hours, Windows sidecars, odd sidecars, deep folders ---

// A folder below ABase whose stored form ("/" at the end) has ALength characters, named
// with letters of two UTF-8 bytes, as the catalogue counts characters; no name in it is
// longer than a file system allows.
QString FolderOfLength(const QString &ABase, int ALength)
{
    QString folder = ABase + QLatin1Char('/');
    const QString name = QStringLiteral("K\u00F6ln-");
    // Each round adds a name of at most 200 characters and its slash. With 202 left, a name of 200
    // would leave 1, room for a slash but no name; taking 199 leaves 2, which one letter and a
    // slash fill exactly.
    for (qsizetype left = ALength - folder.size(); left > 0; left = ALength - folder.size()) {
        qsizetype segment = std::min<qsizetype>(200, left - 1);
        if (left - segment - 1 == 1) // a last segment of no characters cannot be
            --segment;
        QString part;
        // The five characters repeat in turn and take six bytes, so 200 characters make 240 bytes,
        // within the usual limit of 255 bytes for a name.
        while (part.size() < segment)
            part += name.at(part.size() % name.size());
        folder += part + QLatin1Char('/');
    }
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
}

// What lies at the sidecar's path beside the file: nothing, the same text in one of several
// encodings, or a folder.
enum class TSidecar
{
    None,
    Utf8,
    Utf8WithMark,
    Utf16LE,
    Utf16BE,
    Windows1252,
    Folder, // a folder by the sidecar's name: there, but unreadable (tests run as root)
};

// One file as a shoot brings it: zone, date, sidecar and folder depth go in, and either the stored
// values or a failure text come out.
struct TShootCase
{
    const char *Name;
    const char *Zone; // the local zone while baking; nullptr: the machine's
    const char *File;
    const char *DateTime; // the camera's EXIF date
    TSidecar Sidecar;
    int FolderLength;     // characters of the stored folder, "/" included; 0: the test's folder
    const char *Captured; // the stored capture time; nullptr: no row
    const char *City;
    const char *Failure; // with no row: the failure text starts with this
};

class ThumbnailBakerShoot : public ThumbnailBaker, public ::testing::WithParamInterface<TShootCase>
{
protected:
    static QByteArray SidecarBytes(TSidecar AKind)
    {
        const QString text =
            QString::fromUtf8(vtest::SampleSidecar({{"photoshop:City", QStringLiteral("K\u00F6ln")}}));
        // Encodes the same text each time, with a byte order mark if asked. Both UTF-16 kinds
        // carry the mark, which tells their byte order.
        const auto encoded = [&text](QStringConverter::Encoding AEncoding, bool AMark) {
            QStringEncoder encoder(AEncoding, AMark ? QStringConverter::Flag::WriteBom
                                                    : QStringConverter::Flag::Default);
            return QByteArray(encoder.encode(text));
        };
        switch (AKind) {
        case TSidecar::Utf8:
            return encoded(QStringConverter::Utf8, false);
        case TSidecar::Utf8WithMark:
            return encoded(QStringConverter::Utf8, true);
        case TSidecar::Utf16LE:
            return encoded(QStringConverter::Utf16LE, true);
        case TSidecar::Utf16BE:
            return encoded(QStringConverter::Utf16BE, true);
        case TSidecar::Windows1252:
            return text.toLatin1(); // "ö" is 0xF6 in both
        case TSidecar::None:
        case TSidecar::Folder:
            break;
        }
        return QByteArray();
    }

    // The stored capture time as the database writes it, free of any zone.
    QString Captured(const QString &APath)
    {
        const QFileInfo file(APath);
        // Cast to text by the database, since a QDateTime in a local zone cannot hold an hour that
        // zone skips. The first 19 characters are date and time to the second, without the
        // fraction.
        return FDb.Connection()
            .Scalar(QStringLiteral("SELECT CAST(EXIF_CAPTURED AS VARCHAR(24)) FROM IMAGE "
                                   "WHERE SRC_PATH = ? AND SRC_FILE_NAME = ?"),
                    {file.path() + QLatin1Char('/'), file.fileName()})
            .toString()
            .left(19);
    }
};

TEST_P(ThumbnailBakerShoot, StoresWhatTheFilesSayOrFailsClearly)
{
    const TShootCase &c = GetParam();
    // Left empty, the machine's zone stays in force; otherwise the zone object lives until the
    // test ends and so covers the bake and the reading back.
    std::optional<vtest::ScopedTimeZone> zone;
    if (c.Zone != nullptr)
        zone.emplace(c.Zone);
    const QString folder =
        c.FolderLength > 0 ? FolderOfLength(FFiles.Path(), c.FolderLength) : FFiles.Path() + QLatin1Char('/');
    if (c.FolderLength > 0) {
        ASSERT_EQ(folder.size(), c.FolderLength);
    }
    const QString file = folder + QLatin1String(c.File);
    TSampleShot shot;
    shot.FDateTime = QLatin1String(c.DateTime);
    const bool raw = file.endsWith(QLatin1String(".nef"));
    // Write takes a name relative to the temporary folder, so that folder and one slash are cut
    // off; the comparison makes sure that the file lies where Bake will look.
    ASSERT_TRUE(FFiles.Write(file.mid(FFiles.Path().size() + 1),
                             raw ? vtest::SampleRaw(true, QSize(600, 400), shot)
                                 : vtest::SampleJpeg(vtest::SamplePicture({300, 200}), shot)) == file);
    const QString sidecar = MakeSiblingFileName(file, QStringLiteral(".xmp"));
    if (c.Sidecar == TSidecar::Folder)
        ASSERT_TRUE(QDir().mkpath(sidecar));
    else if (c.Sidecar != TSidecar::None)
        FFiles.Write(sidecar.mid(FFiles.Path().size() + 1), SidecarBytes(c.Sidecar));

    const brxTThumbnailProcessItem item = Bake(file);
    // A case without a capture time expects failure: no row may exist, neither for this file nor
    // for another.
    if (c.Captured == nullptr) {
        EXPECT_FALSE(item.FBakeSuccess);
        EXPECT_EQ(item.FDBResultType, -1);
        EXPECT_TRUE(item.FLastDebugMsg.startsWith(QLatin1String(c.Failure)))
            << item.FLastDebugMsg.toStdString();
        EXPECT_EQ(FSteps.last(), item.FLastDebugMsg);
        EXPECT_FALSE(Row(file).has_value());
        EXPECT_EQ(RowCount(), 0);
        return;
    }
    ASSERT_TRUE(item.FBakeSuccess) << item.FLastDebugMsg.toStdString();
    const auto row = Row(file);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["SRC_PATH"].toString(), folder);
    EXPECT_EQ(Captured(file), QLatin1String(c.Captured));
    EXPECT_EQ((*row)["IPTC_CITY"].toString(), QString::fromUtf8(c.City));
}

// The sidecar cases use raw files because their IPTC texts come from the sidecar. They differ in
// encoding and must give the same city, except for the folder in the sidecar's place, which fails
// the bake.
INSTANTIATE_TEST_SUITE_P(
    Files, ThumbnailBakerShoot,
    ::testing::Values(
        // The hour skipped when daylight saving starts: at 02:00 in Berlin, at midnight in
        // Sao Paulo (whose day then has no 00:30 at all).
        TShootCase{"SkippedHourInBerlin", "Europe/Berlin", "DSC_0001.jpg", "2024:03:31 02:30:00",
                   TSidecar::None, 0, "2024-03-31 02:30:00", "", nullptr},
        TShootCase{"SkippedHourInSaoPaulo", "America/Sao_Paulo", "DSC_0002.jpg", "2018:11:04 00:30:00",
                   TSidecar::None, 0, "2018-11-04 00:30:00", "", nullptr},
        TShootCase{"SkippedHourOfARawFile", "America/Sao_Paulo", "DSC_0003.nef", "2018:11:04 00:45:10",
                   TSidecar::None, 0, "2018-11-04 00:45:10", "", nullptr},
        TShootCase{"BerlinsHourInSaoPaulo", "America/Sao_Paulo", "DSC_0004.jpg", "2024:03:31 02:30:00",
                   TSidecar::None, 0, "2024-03-31 02:30:00", "", nullptr},
        // Sidecars as the tools of either system write them.
        TShootCase{"SidecarWindows1252", nullptr, "DSC_0010.nef", "2024:05:17 14:30:12",
                   TSidecar::Windows1252, 0, "2024-05-17 14:30:12", "Köln", nullptr},
        TShootCase{"SidecarUtf8", nullptr, "DSC_0011.nef", "2024:05:17 14:30:12", TSidecar::Utf8, 0,
                   "2024-05-17 14:30:12", "Köln", nullptr},
        TShootCase{"SidecarUtf8WithMark", nullptr, "DSC_0012.nef", "2024:05:17 14:30:12",
                   TSidecar::Utf8WithMark, 0, "2024-05-17 14:30:12", "Köln", nullptr},
        TShootCase{"SidecarUtf16LE", nullptr, "DSC_0013.nef", "2024:05:17 14:30:12", TSidecar::Utf16LE, 0,
                   "2024-05-17 14:30:12", "Köln", nullptr},
        TShootCase{"SidecarUtf16BE", nullptr, "DSC_0014.nef", "2024:05:17 14:30:12", TSidecar::Utf16BE, 0,
                   "2024-05-17 14:30:12", "Köln", nullptr},
        TShootCase{"UnreadableSidecar", nullptr, "DSC_0015.nef", "2024:05:17 14:30:12", TSidecar::Folder, 0,
                   nullptr, "", "Bake.Metadata.Except3."},
        // Deep folders: up to the width of the folder column, and one character beyond.
        TShootCase{"FolderOf600Characters", nullptr, "DSC_0020.nef", "2024:05:17 14:30:12", TSidecar::Utf16LE,
                   600, "2024-05-17 14:30:12", "Köln", nullptr},
        TShootCase{"FolderAtTheLimit", nullptr, "DSC_0021.jpg", "2024:05:17 14:30:12", TSidecar::None, 766,
                   "2024-05-17 14:30:12", "", nullptr},
        TShootCase{
            "FolderPastTheLimit", nullptr, "DSC_0022.jpg", "2024:05:17 14:30:12", TSidecar::None, 767,
            nullptr, "",
            "Bake.SQLStoredProcExists.ExecProc.Except.The folder is 767 characters long; the catalogue "
            "holds folders of at most 766 characters."}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// The limit comes from the catalogue's own procedure, not from a constant: with its folder
// parameter narrowed to 500, the baker must refuse what the usual catalogue accepts.
TEST_F(ThumbnailBaker, ACatalogueWithNarrowerFoldersHoldsFilesToItsOwnWidth)
{
    // The status procedure of a catalogue made when folders held 500 characters.
    ASSERT_TRUE(FDb.Connection().Execute(QStringLiteral(
        "CREATE OR ALTER PROCEDURE PR_GET_IMAGE_STATUS (ASRC_PATH VARCHAR(500), ASRC_FILE_NAME VARCHAR(255), "
        "ASRC_SIZE INTEGER, ASRC_LAST_MODIFIED TIMESTAMP) RETURNS (RESULT INTEGER) AS BEGIN RESULT = 1; "
        "END")))
        << FDb.Connection().LastError().toStdString();
    const QByteArray jpeg = vtest::SampleJpeg(vtest::SamplePicture({300, 200}), TSampleShot());
    // 500 characters with the slash fit exactly; the subfolder c/ adds two, giving the 502 in the
    // failure text.
    const QString folder = FolderOfLength(FFiles.Path(), 500);
    ASSERT_EQ(folder.size(), 500);
    const QString fits =
        FFiles.Write(folder.mid(FFiles.Path().size() + 1) + QStringLiteral("fits.jpg"), jpeg);
    const QString deeper =
        FFiles.Write(folder.mid(FFiles.Path().size() + 1) + QStringLiteral("c/deep.jpg"), jpeg);

    const brxTThumbnailProcessItem baked = Bake(fits);
    EXPECT_TRUE(baked.FBakeSuccess) << baked.FLastDebugMsg.toStdString();
    EXPECT_TRUE(Row(fits).has_value());
    const brxTThumbnailProcessItem refused = Bake(deeper);
    EXPECT_FALSE(refused.FBakeSuccess);
    EXPECT_EQ(refused.FLastDebugMsg.toStdString(),
              "Bake.SQLStoredProcExists.ExecProc.Except.The folder is 502 characters long; "
              "the catalogue holds folders of at most 500 characters.");
    EXPECT_EQ(RowCount(), 1);
}

} // namespace
