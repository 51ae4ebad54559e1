/*
 * Checks how text for image metadata is expanded and where it ends up. The first tests call the
 * token expansion directly on strings. The later ones write image files into a temporary folder,
 * run WriteMetadata on them and read the tags back with exiftool. The shared fixture holds the
 * state left after a capture has been named, so the batch counter already stands one past the
 * number in that name. A fixed clock makes the dates predictable.
 */
#include "catalogue/storage/brxTImageStorage.h"

#include "tests/catalogue/metadata/CaptureSamples.h"
#include "tests/catalogue/storage/StorageClock.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <iterator>
#include <map>

namespace {

using vtest::At;

class ImageStorageMetadata : public ::testing::Test
{
protected:
    ImageStorageMetadata() : FClock(At(2023, 2, 12, 10, 15, 0))
    {
        FStorage.SetClock([this] { return FClock(); });
        // This is a minimum width, not a number of zeros to add: with 3, counter 7 reads "007".
        FStorage.FBatchIDCounterLeadingZeroes = 3;
        FStorage.FBatchID = QStringLiteral("A7");
        FStorage.FJob = QStringLiteral("Spring");
        FStorage.FBatchDesc[0] = QStringLiteral("Chairs");
        FStorage.FCounterBatch = 8; // the capture's name has used 7
        FStorage.FAsk[0] = QStringLiteral("a/b");
    }

    // Returns the first tag of that name in the group. A list is joined with '|', so three
    // keywords compare as "red|green|blue". An absent tag gives "<missing>", which keeps it apart
    // from a tag that is present but empty.
    QString Tag(const QString &AFile, const QString &AGroup, const QString &ATag)
    {
        for (const auto &tag : vtest::ExiftoolTags(AFile, {AGroup}))
            if (tag.first == ATag)
                return tag.second.isArray() ? tag.second.toVariant().toStringList().join(QLatin1Char('|'))
                                            : tag.second.toVariant().toString();
        return QStringLiteral("<missing>");
    }

    // The clock is declared before the storage so that it is destroyed after it: the storage's
    // callback reads FClock through this.
    vtest::StorageClock FClock;
    vtest::TempFolder FFolder;
    brxTImageStorage FStorage;
};

// "@BID" is a prefix of "@BIDCTR", so replacing it too early would turn "@BIDCTR" into "A7CTR".
// The second case guards that order.
TEST_F(ImageStorageMetadata, MetadataValuesExpandBatchTokensInPasses)
{
    struct Case
    {
        const char *value;
        const char *expected;
    };
    const Case cases[] = {
        {"@BIDCTR", "007"},
        {"@BID @BIDCTR", "A7 007"}, // "@BID" waits for the counter token
        {"@JOB/@BD1", "Spring/Chairs"},
        {"@JOB @job", "Spring Spring"}, // present in upper case: any case goes
        {"@job", "@job"},
        {"@D1 @MCT @DT1 @EXT", "@D1 @MCT @DT1 @EXT"}, // not metadata tokens
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FStorage.ExpandMetadataTokens(QString::fromUtf8(c.value)), QString::fromUtf8(c.expected))
            << c.value;

    // A value may itself name a token: "@JOB" becomes "@BD1", and a further pass turns that into
    // "Chairs".
    FStorage.FJob = QStringLiteral("@BD1");
    EXPECT_EQ(FStorage.ExpandMetadataTokens(QStringLiteral("@JOB")), QStringLiteral("Chairs"));
}

// Naming a single file uses 8 and moves the counter to 9, so metadata has to step back by one. The
// JPEG of a pair leaves the counter at 8 for its raw file, so there metadata takes 8 as it stands.
// After the raw file the counter is 9 and the step back applies again.
TEST_F(ImageStorageMetadata, BatchCounterInMetadataIsTheOneInTheCapturesName)
{
    struct Case
    {
        const char *what;
        bool pair;
        bool jpegFirst;
        const char *name;
        const char *metadata;
    };
    const Case cases[] = {
        {"single file", false, false, "shot_A7-008", "008"},
        {"JPEG of a RAW+JPEG pair", true, true, "shot_A7-008", "008"},
        {"raw file after its JPEG", true, false, "shot_A7-008", "008"},
    };
    for (const Case &c : cases) {
        FStorage.FExpectingRAWandJPG = c.pair;
        FStorage.FFirstOfRawJPGSeries = c.jpegFirst;
        // The raw row continues from the counter its JPEG row left behind, so those two rows must
        // stay next to each other and in this order.
        if (!c.pair || c.jpegFirst)
            FStorage.FCounterBatch = 8;
        EXPECT_EQ(FStorage.CalcFileName(QStringLiteral("shot-@BIDCTR")), QString::fromLatin1(c.name))
            << c.what;
        EXPECT_EQ(FStorage.ExpandMetadataTokens(QStringLiteral("@BIDCTR")), QString::fromLatin1(c.metadata))
            << c.what;
    }
}

// A value that contains its own token never runs out of tokens, so the passes need a limit.
// "x@JOB" gains one x per replacement. "@BD2@BD2" doubles instead: from 4 characters, eight
// doublings give 1024 and a ninth would reach the 2048 bound.
TEST_F(ImageStorageMetadata, ValuesNamingTheirOwnTokenStopGrowing)
{
    FStorage.FJob = QStringLiteral("x@JOB");
    FStorage.FBatchDesc[1] = QStringLiteral("@BD2@BD2");
    const QString job = FStorage.ExpandMetadataTokens(QStringLiteral("@JOB"));
    EXPECT_TRUE(job.startsWith(QStringLiteral("xx")));
    EXPECT_LT(job.size(), 64);
    EXPECT_LT(FStorage.ExpandMetadataTokens(QStringLiteral("@BD2")).size(), 2048);
}

// The flag selects sanitising: file names need "a_b", while metadata keeps the slash. Unlike
// "@job", a lower-case "@ask1" is replaced even when no upper-case form is present.
TEST_F(ImageStorageMetadata, AskValuesGoIntoMetadataAsTyped)
{
    EXPECT_EQ(FStorage.ReplaceAskTokens(QStringLiteral("@ask1"), false), QStringLiteral("a/b"));
    EXPECT_EQ(FStorage.ReplaceAskTokens(QStringLiteral("@ASK1"), true), QStringLiteral("a_b"));
}

TEST_F(ImageStorageMetadata, JpegGetsExpandedValuesAndTodaysDate)
{
    // The file still carries its temporary suffix, so the real extension is passed to
    // WriteMetadata separately.
    const QString file = FFolder.Write(QStringLiteral("IMG_0007.jpgvzntmp"), vtest::CameraJpeg());
    FStorage.FAppTitle = QStringLiteral("VantorixNikon");
    FStorage.FAppVersion = QStringLiteral("@JOB"); // written unchanged
    FStorage.FMetaIPTCCity = QStringLiteral("@ASK1");
    FStorage.FMetaIPTCTransRef = QStringLiteral("@BIDCTR");
    FStorage.FMetaIPTCHeadline = QStringLiteral("@BID @BIDCTR");
    // Items are trimmed and the trailing comma adds no fourth, empty keyword.
    FStorage.FMetaIPTCKeywords = QStringLiteral("red, green ,blue,");
    ASSERT_TRUE(FStorage.WriteMetadata(file, QStringLiteral("jpg"))) << FStorage.LastError().toStdString();

    const QString iptc = QStringLiteral("IPTC");
    EXPECT_EQ(Tag(file, iptc, QStringLiteral("IPTC:City")), QStringLiteral("a/b"));
    EXPECT_EQ(Tag(file, iptc, QStringLiteral("IPTC:OriginalTransmissionReference")), QStringLiteral("007"));
    EXPECT_EQ(Tag(file, iptc, QStringLiteral("IPTC:Headline")), QStringLiteral("A7 007"));
    EXPECT_EQ(Tag(file, iptc, QStringLiteral("IPTC:Keywords")), QStringLiteral("red|green|blue"));
    EXPECT_EQ(Tag(file, iptc, QStringLiteral("IPTC:ProgramVersion")), QStringLiteral("@JOB"));
    EXPECT_EQ(Tag(file, iptc, QStringLiteral("IPTC:DateCreated")), QStringLiteral("2023:02:12"));
    // No source text was set, and an unset field must not produce a tag.
    EXPECT_EQ(Tag(file, iptc, QStringLiteral("IPTC:Source")), QStringLiteral("<missing>"));
    EXPECT_FALSE(QFile::exists(FFolder.File(QStringLiteral("IMG_0007.xmp")))); // a JPEG keeps it inside
}

TEST_F(ImageStorageMetadata, RawCaptureGetsASidecarNamedAfterItsFinalName)
{
    const QString raw = FFolder.Write(QStringLiteral("IMG_0007.nefvzntmp"), vtest::CanonRaw());
    FStorage.FMetaIPTCCity = QStringLiteral("Berlin");
    ASSERT_TRUE(FStorage.WriteMetadata(raw, QStringLiteral("nef"))) << FStorage.LastError().toStdString();
    // The sidecar takes the base name and drops the whole "nefvzntmp" ending, so it already
    // matches the capture once that has its final name.
    const QString sidecar = FFolder.File(QStringLiteral("IMG_0007.xmp"));
    ASSERT_TRUE(QFile::exists(sidecar));
    EXPECT_EQ(Tag(sidecar, QStringLiteral("XMP"), QStringLiteral("XMP-photoshop:City")),
              QStringLiteral("Berlin"));
}

// Both writers must split alike: cut at commas, trim the items, then drop one empty item at the
// end. "a,b,," splits into "a", "b", "", "" and keeps the first three. An empty string splits into
// one empty item, which is dropped, leaving no keywords.
TEST_F(ImageStorageMetadata, KeywordsAreTheSameListInTheJpegAndInTheSidecar)
{
    struct Case
    {
        const char *keywords;
        QStringList items;
    };
    const Case cases[] = {
        {",red, green ,blue,", {"", "red", "green", "blue"}}, // leading comma: an empty first item
        {"a,,b", {"a", "", "b"}},
        {"a, ,b", {"a", "", "b"}},
        {"a,b,,", {"a", "b", ""}}, // only the last trailing comma adds nothing
        {" , a", {"", "a"}},
        {"solo", {"solo"}},
        {"", {}},
    };
    QStringList files;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString base = QStringLiteral("IMG_%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString jpeg = FFolder.Write(base + QStringLiteral(".jpgvzntmp"), vtest::CameraJpeg());
        const QString raw = FFolder.Write(base + QStringLiteral(".nefvzntmp"), vtest::CanonRaw());
        FStorage.FMetaIPTCKeywords = QString::fromUtf8(cases[i].keywords);
        ASSERT_TRUE(FStorage.WriteMetadata(jpeg, QStringLiteral("jpg")))
            << FStorage.LastError().toStdString();
        ASSERT_TRUE(FStorage.WriteMetadata(raw, QStringLiteral("nef"))) << FStorage.LastError().toStdString();
        // The order matters below: case i has its JPEG at index 2 * i and its sidecar at 2 * i +
        // 1.
        files << jpeg << FFolder.File(base + QStringLiteral(".xmp"));
    }

    // One exiftool run for every file; a list of one item comes back as a plain value.
    const QJsonArray read =
        QJsonDocument::fromJson(vtest::Exiftool(QStringList{QStringLiteral("-j"), QStringLiteral("-G1"),
                                                            QStringLiteral("-IPTC:Keywords"),
                                                            QStringLiteral("-XMP-dc:Keywords")} +
                                                files))
            .array();
    ASSERT_EQ(read.size(), files.size());
    // Keyed by the path exiftool reports. A file without keywords gets no entry, and the lookup
    // with [] then yields an empty list, which is what the last case expects.
    std::map<QString, QStringList> keywords;
    for (const QJsonValue &file : read) {
        const QJsonObject tags = file.toObject();
        for (const char *tag : {"IPTC:Keywords", "XMP-dc:Keywords"})
            if (tags.contains(QLatin1String(tag)))
                keywords[tags.value(QStringLiteral("SourceFile")).toString()] =
                    tags.value(QLatin1String(tag)).toVariant().toStringList();
    }
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].keywords);
        EXPECT_EQ(keywords[files[2 * i]], cases[i].items) << "JPEG";
        EXPECT_EQ(keywords[files[2 * i + 1]], cases[i].items) << "sidecar";
    }
}

// WriteMetadata signals trouble through its return value and LastError, so a caller needs no
// exception handling.
TEST_F(ImageStorageMetadata, FailureIsReportedNotThrown)
{
    const QString damaged =
        FFolder.Write(QStringLiteral("IMG_0008.jpgvzntmp"), QByteArray("\xFF\xD8\xFF", 3));
    EXPECT_FALSE(FStorage.WriteMetadata(damaged, QStringLiteral("jpg")));
    EXPECT_FALSE(FStorage.LastError().isEmpty());
    // A raw file that does not exist must not leave a sidecar behind.
    const QString missing = FFolder.File(QStringLiteral("IMG_0009.cr2vzntmp"));
    EXPECT_FALSE(FStorage.WriteMetadata(missing, QStringLiteral("cr2")));
    EXPECT_FALSE(QFile::exists(FFolder.File(QStringLiteral("IMG_0009.xmp"))));

    // The explicit length keeps the zero byte, which a plain C string would lose. The TIFF call
    // succeeds and also has to clear the error text left by the failures above.
    const QString tiff = FFolder.Write(QStringLiteral("IMG_0010.tiffvzntmp"), QByteArray("II*\0", 4));
    EXPECT_TRUE(FStorage.WriteMetadata(tiff, QStringLiteral("tiff")));
    EXPECT_TRUE(FStorage.LastError().isEmpty());
}

} // namespace
