/*
 * Checks what the capture metadata writer leaves on disk: IPTC inside a JPEG, an XMP sidecar
 * beside a raw file, or nothing. Tests put a sample into the fixture's folder, call Write with the
 * file, its extension, a base path for the sidecar and the values, then read the result back. Most
 * reading goes through exiftool, an implementation independent of the writer; exiv2 or the raw
 * bytes serve where exiftool's conversion would hide a difference. The tests on kept data first
 * plant metadata of another program and look for it after the write.
 */
#include "catalogue/metadata/brxTCaptureMetadataWriter.h"
#include "catalogue/metadata/brxTExiv2.h"
#include "catalogue/metadata/brxTJpegSegments.h"

#include "tests/catalogue/metadata/CaptureSamples.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// with content that is not empty or search for a text.
QByteArray ReadFile(const QString &APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Exiftool's warnings about the file as one text. With -a repeated warnings are listed too, so
// comparing the text before and after a write also shows an additional one of the same kind.
std::string Validation(const QString &AFile)
{
    return vtest::Exiftool(
               {QStringLiteral("-validate"), QStringLiteral("-warning"), QStringLiteral("-a"), AFile})
        .toStdString();
}

// Lists are joined with '|' and keep their empty items, so the items "", "b" and "" read "|b|".
// Numbers become text as well, which lets expectations be plain strings whether exiftool prints a
// value quoted or not.
QString Text(const QJsonValue &AValue)
{
    if (AValue.isArray()) {
        QStringList items;
        for (const QJsonValue &item : AValue.toArray())
            items << Text(item);
        return items.join(QLatin1Char('|'));
    }
    return AValue.toVariant().toString();
}

// A value for each dataset that the IPTC test expects, some with characters outside ASCII so that
// a wrong encoding shows. The reference "007" would lose its zeros if a step on the way took it
// for a number.
brxTCaptureMetadata FullValues()
{
    brxTCaptureMetadata m;
    m.FAppTitle = QStringLiteral("VantorixCanon");
    m.FAppVersion = QStringLiteral("5.6");
    m.FDateCreated = QDate(2023, 2, 12);
    m.FAuthor = QStringLiteral("Ana Núñez");
    m.FCity = QStringLiteral("Zürich");
    m.FCopyright = QStringLiteral("© 2023 Studio North");
    m.FCountry = QStringLiteral("Switzerland");
    m.FCredit = QStringLiteral("Studio North");
    m.FDescription = QStringLiteral("Product shot, batch A7");
    m.FDocTitle = QStringLiteral("Chair 12");
    m.FHeadline = QStringLiteral("Spring catalogue");
    m.FISOCountryCode = QStringLiteral("CHE");
    m.FKeywords = {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")};
    m.FSource = QStringLiteral("Studio camera 2");
    m.FStateProvince = QStringLiteral("ZH");
    m.FSublocation = QStringLiteral("Hall 3");
    m.FTransRef = QStringLiteral("007");
    return m;
}

// "group:tag=value" lines, which read well when a comparison fails.
using TTags = std::vector<std::string>;

TTags Flatten(const QList<QPair<QString, QJsonValue>> &ATags)
{
    TTags tags;
    for (const auto &tag : ATags)
        tags.push_back((tag.first + QLatin1Char('=') + Text(tag.second)).toStdString());
    return tags;
}

// GoogleTest makes a new fixture for each test, so neither the folder nor the camera bytes carry
// over from one test to the next.
class CaptureMetadataWriter : public ::testing::Test
{
protected:
    // Keeps the bytes in FCamera as well as on disk, so that a test can compare the original with
    // the file after Write has changed it.
    QString WriteJpeg(const QString &AName)
    {
        FCamera = vtest::CameraJpeg();
        return FFolder.Write(AName, FCamera);
    }

    vtest::TempFolder FFolder;
    QByteArray FCamera;
};

TEST_F(CaptureMetadataWriter, TargetFollowsTheExtension)
{
    using T = brxTCaptureMetadataWriter::TTarget;
    // Matching is case-sensitive, so "JPG" gets no target although "jpg" gets IPTC. A new caller
    // has to lower the case first.
    const std::pair<const char *, T> cases[] = {
        {"jpg", T::Iptc},  {"nef", T::Sidecar}, {"cr2", T::Sidecar},
        {"tiff", T::None}, {"mov", T::None},    {"JPG", T::None}, // callers pass lower case
    };
    for (const auto &[extension, target] : cases)
        EXPECT_EQ(brxTCaptureMetadataWriter::TargetOf(QString::fromLatin1(extension)), target) << extension;
}

TEST_F(CaptureMetadataWriter, IptcIsReadBackByExiftoolWithTheSameValuesAndOrder)
{
    // The name does not end in ".jpg"; Write gets the extension as an argument of its own. The
    // base path is empty because a JPEG gets no sidecar.
    const QString file = WriteJpeg(QStringLiteral("IMG_0001.jpgvzntmp"));
    brxTCaptureMetadataWriter::Write(file, QStringLiteral("jpg"), QString(), FullValues());

    // The comparison covers the order too, and that is not ascending by dataset number:
    // DateCreated (2:55) stands behind OriginatingProgram (2:65). The three keywords are repeated
    // datasets that exiftool gathers into one list. The first three lines come from the writer
    // itself and not from FullValues.
    const TTags expected = {
        "IPTC:EnvelopeRecordVersion=4",
        "IPTC:CodedCharacterSet=UTF8",
        "IPTC:ApplicationRecordVersion=4",
        "IPTC:OriginatingProgram=VantorixCanon",
        "IPTC:ProgramVersion=5.6",
        "IPTC:DateCreated=2023:02:12",
        "IPTC:By-line=Ana Núñez",
        "IPTC:City=Zürich",
        "IPTC:CopyrightNotice=© 2023 Studio North",
        "IPTC:Country-PrimaryLocationName=Switzerland",
        "IPTC:Credit=Studio North",
        "IPTC:Caption-Abstract=Product shot, batch A7",
        "IPTC:ObjectName=Chair 12",
        "IPTC:Headline=Spring catalogue",
        "IPTC:Country-PrimaryLocationCode=CHE",
        "IPTC:Keywords=red|green|blue",
        "IPTC:Source=Studio camera 2",
        "IPTC:Province-State=ZH",
        "IPTC:Sub-location=Hall 3",
        "IPTC:OriginalTransmissionReference=007",
    };
    EXPECT_EQ(Flatten(vtest::ExiftoolTags(file, {QStringLiteral("IPTC")})), expected);
}

TEST_F(CaptureMetadataWriter, CameraExifAndMakerNoteStayByteIdentical)
{
    const QString file = WriteJpeg(QStringLiteral("IMG_0002.jpgvzntmp"));
    const QStringList cameraTags = {QStringLiteral("-EXIF:all"), QStringLiteral("-MakerNotes:all")};
    const QByteArray before = vtest::Exiftool(QStringList{QStringLiteral("-j"), QStringLiteral("-G1")} +
                                              cameraTags + QStringList{file});
    // Without this guard two outputs that both lack the maker note would be equal, and the test
    // would prove nothing.
    ASSERT_TRUE(before.contains("Studio North")) << "the sample carries no Canon maker note";
    // Taken before the write, because the sample may draw warnings of its own; only a difference
    // counts.
    const std::string validationBefore = Validation(file);

    brxTCaptureMetadataWriter::Write(file, QStringLiteral("jpg"), QString(), FullValues());

    const QByteArray written = ReadFile(file);
    const brxTJpegSegments oldJpeg(FCamera);
    const brxTJpegSegments newJpeg(written);
    // APP1 holds the EXIF block with the maker note, whose offsets depend on its layout. Equal
    // bytes show that the block was carried over and not rebuilt.
    const QByteArray app1 = oldJpeg.FirstBytes(brxTJpegSegments::MarkerAPP1);
    ASSERT_FALSE(app1.isEmpty());
    EXPECT_EQ(newJpeg.FirstBytes(brxTJpegSegments::MarkerAPP1), app1);
    // The compressed picture after the headers is untouched too.
    const auto &last = oldJpeg.Segments().back();
    EXPECT_TRUE(written.endsWith(FCamera.mid(last.FOffset + last.FSize)));

    const QByteArray after = vtest::Exiftool(QStringList{QStringLiteral("-j"), QStringLiteral("-G1")} +
                                             cameraTags + QStringList{file});
    // Both outputs name the same path as their source file, so they can be compared as whole
    // texts.
    EXPECT_EQ(after, before);
    // The writing adds no complaint of its own to what exiftool finds in the camera's file.
    EXPECT_EQ(Validation(file), validationBefore);
}

TEST_F(CaptureMetadataWriter, EmptyValuesRemoveTheirDatasetsAndForeignDatasetsStay)
{
    const QString file = WriteJpeg(QStringLiteral("IMG_0003.jpgvzntmp"));
    // Something another program wrote: special instructions (2:40).
    brxTIptcWriter::Write(file, {{40, {QStringLiteral("Handle with care")}}});
    // The full write comes first so that the next one has datasets to remove; on a fresh file
    // their absence would show nothing.
    brxTCaptureMetadataWriter::Write(file, QStringLiteral("jpg"), QString(), FullValues());

    // Title, version and date stay set, the other fields are empty. The expected list therefore
    // has the new date once, in place of the old one, and no city, keywords or other texts from
    // the full write.
    brxTCaptureMetadata empty;
    empty.FAppTitle = QStringLiteral("VantorixCanon");
    empty.FAppVersion = QStringLiteral("5.6");
    empty.FDateCreated = QDate(2024, 1, 31);
    brxTCaptureMetadataWriter::Write(file, QStringLiteral("jpg"), QString(), empty);

    const TTags expected = {
        "IPTC:EnvelopeRecordVersion=4",          "IPTC:CodedCharacterSet=UTF8",
        "IPTC:ApplicationRecordVersion=4",       "IPTC:SpecialInstructions=Handle with care",
        "IPTC:OriginatingProgram=VantorixCanon", "IPTC:ProgramVersion=5.6",
        "IPTC:DateCreated=2024:01:31",
    };
    EXPECT_EQ(Flatten(vtest::ExiftoolTags(file, {QStringLiteral("IPTC")})), expected);
}

TEST_F(CaptureMetadataWriter, KeywordsKeepEmptyItemsThatTheCallerGives)
{
    const QString file = WriteJpeg(QStringLiteral("IMG_0004.jpgvzntmp"));
    brxTCaptureMetadata values = FullValues();
    // An empty keyword has to survive as a dataset of length zero. Dropping it would leave the
    // single item "b" and shift the positions of those behind it.
    values.FKeywords = {QString(), QStringLiteral("b")};
    brxTCaptureMetadataWriter::Write(file, QStringLiteral("jpg"), QString(), values);
    // Read through exiv2, which gives each keyword as a datum of its own in stored order, with no
    // list formatting in between.
    brxTExiv2::TImage image = brxTExiv2::Open(file);
    image->readMetadata();
    QStringList keywords;
    for (const Exiv2::Iptcdatum &datum : image->iptcData())
        if (datum.key() == "Iptc.Application2.Keywords")
            keywords << QString::fromStdString(datum.toString());
    EXPECT_EQ(keywords, (QStringList{QString(), QStringLiteral("b")}));
}

// A JPEG whose IPTC another program wrote byte for byte, with or without the UTF-8 marker.
QByteArray WithOldIptc(bool AUtf8Marker,
                       const std::vector<std::tuple<uint16_t, uint16_t, QByteArray>> &ADatasets)
{
    return vtest::WithMetadata(vtest::CameraJpeg(), [&](Exiv2::Image &AImage) {
        Exiv2::IptcData iptc;
        if (AUtf8Marker)
            iptc["Iptc.Envelope.CharacterSet"] = "\x1b%G";
        for (const auto &[record, number, bytes] : ADatasets) {
            Exiv2::StringValue value(bytes.toStdString());
            iptc.add(Exiv2::IptcKey(number, record), &value);
        }
        AImage.setIptcData(iptc);
    });
}

TEST_F(CaptureMetadataWriter, LatinIptcOfAnotherProgramStaysReadableUnderTheUtf8Marker)
{
    struct TKept
    {
        uint16_t FNumber;
        QByteArray FBytes;
        const char *FTag;
        const char *FRead;
    };
    // Bytes before the write and the text expected after it. The literals are split because a hex
    // escape takes in all hex digits that follow: "\xDFe" would be one escape and not the byte DF
    // followed by an e.
    const TKept kept[] = {
        {40,
         "Gr\xF6\xDF"
         "e",
         "IPTC:SpecialInstructions", "Größe"},
        {122, "Jos\xE9", "IPTC:Writer-Editor", "José"},
        {118, "Preis 5 \x80", "IPTC:Contact", "Preis 5 €"}, // 0x80 is the euro in Windows-1252
        {27,
         "Z\xC3\xBC"
         "rich",
         "IPTC:ContentLocationName", "Zürich"}, // valid UTF-8 already
    };
    // The city (2:90) is also in FullValues, so this old value must give way. The numbers in kept
    // are not, so those datasets must stay.
    std::vector<std::tuple<uint16_t, uint16_t, QByteArray>> datasets{{2, 90, "K\xF6ln"}};
    for (const TKept &k : kept)
        datasets.emplace_back(2, k.FNumber, k.FBytes);
    const QString file = FFolder.Write(QStringLiteral("IMG_0010.jpgvzntmp"), WithOldIptc(false, datasets));
    // Runs exiftool on each call and so sees the file as it is at that moment, before or after the
    // write. A missing tag gives a text that no expectation contains.
    const auto read = [&file](const char *ATag) {
        for (const auto &tag : vtest::ExiftoolTags(file, {QStringLiteral("IPTC")}))
            if (tag.first == QLatin1String(ATag))
                return Text(tag.second);
        return QStringLiteral("<missing>");
    };
    ASSERT_EQ(read("IPTC:SpecialInstructions"), QStringLiteral("Größe")); // how readers take it today

    brxTCaptureMetadataWriter::Write(file, QStringLiteral("jpg"), QString(), FullValues());

    // From here on readers decode the whole application record as UTF-8. A kept byte such as F6
    // alone is not valid there, so the old texts have to be converted when the marker is set.
    EXPECT_EQ(read("IPTC:CodedCharacterSet"), QStringLiteral("UTF8"));
    EXPECT_EQ(read("IPTC:City"), QStringLiteral("Zürich")); // the new value replaced "Köln"
    for (const TKept &k : kept)
        EXPECT_EQ(read(k.FTag), QString::fromUtf8(k.FRead)) << k.FTag;
}

TEST_F(CaptureMetadataWriter, KeptIptcIsReencodedOnlyWhereItIsTextWithoutTheMarker)
{
    struct TCase
    {
        const char *FWhat;
        bool FMarker;
        uint16_t FRecord;
        uint16_t FNumber;
        QByteArray FBytes;
        QByteArray FKept;
    };
    // One case for each branch of the decision. Unmarked text in the application or envelope
    // record is converted, F6 becoming C3 B6 and DF becoming C3 9F. Bytes that are valid UTF-8
    // already would be encoded twice if converted. A dataset of unknown meaning may be binary, and
    // text under an existing marker is taken at its word even where its bytes do not fit.
    const TCase cases[] = {
        {"Latin-1 text", false, 2, 40,
         "Gr\xF6\xDF"
         "e",
         "Gr\xC3\xB6\xC3\x9F"
         "e"},
        {"envelope text", false, 1, 5,
         "M\xFC"
         "nchen",
         "M\xC3\xBC"
         "nchen"},
        {"valid UTF-8", false, 2, 40, "\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},
        {"unknown dataset", false, 2, 240, "\xF6\xE9\x01", "\xF6\xE9\x01"},
        {"text already marked UTF-8", true, 2, 40,
         "Gr\xF6\xDF"
         "e",
         "Gr\xF6\xDF"
         "e"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.FWhat);
        const QString file = FFolder.Write(QStringLiteral("IMG_0011.jpgvzntmp"),
                                           WithOldIptc(c.FMarker, {{c.FRecord, c.FNumber, c.FBytes}}));
        brxTCaptureMetadataWriter::Write(file, QStringLiteral("jpg"), QString(), FullValues());
        brxTExiv2::TImage image = brxTExiv2::Open(file);
        image->readMetadata();
        // The lookup takes the number before the record. The stored bytes are compared directly,
        // since exiftool would decode them and could show the same text for different bytes.
        const auto datum = image->iptcData().findId(c.FNumber, c.FRecord);
        ASSERT_NE(datum, image->iptcData().end());
        EXPECT_EQ(QByteArray::fromStdString(datum->toString()), c.FKept);
    }
}

TEST_F(CaptureMetadataWriter, DamagedJpegIsRefusedAndLeftAsItWas)
{
    // Forty bytes keep the start of the JPEG and lose the picture. The write must throw before it
    // changes the file, which the comparison with the cut bytes confirms.
    const QByteArray cut = vtest::CameraJpeg().left(40);
    const QString file = FFolder.Write(QStringLiteral("IMG_0005.jpgvzntmp"), cut);
    EXPECT_THROW(brxTCaptureMetadataWriter::Write(file, QStringLiteral("jpg"), QString(), FullValues()),
                 std::exception);
    EXPECT_EQ(ReadFile(file), cut);
}

TEST_F(CaptureMetadataWriter, SidecarBesideCr2IsReadBackByExiftoolWithEveryValue)
{
    const QString raw = FFolder.Write(QStringLiteral("IMG_0007.cr2vzntmp"), vtest::CanonRaw());
    const QString base = FFolder.File(QStringLiteral("IMG_0007"));
    brxTCaptureMetadataWriter::Write(raw, QStringLiteral("cr2"), base, FullValues());

    // The sidecar is first written under this temporary name; after a successful write only the
    // .xmp may remain.
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".brxtmp")));
    const QString sidecar = base + QStringLiteral(".xmp");
    // Application title, version and date have no line here, unlike in the IPTC list. The credit
    // appears as Creator, while the author has the property Author.
    const TTags expected = {
        "XMP-photoshop:Author=Ana Núñez",
        "XMP-photoshop:City=Zürich",
        "XMP-photoshop:CopyrightNotice=© 2023 Studio North",
        "XMP-photoshop:Country=Switzerland",
        "XMP-photoshop:Creator=Studio North",
        "XMP-photoshop:Description=Product shot, batch A7",
        "XMP-photoshop:Title=Chair 12",
        "XMP-photoshop:Headline=Spring catalogue",
        "XMP-iptcCore:CountryCode=CHE",
        "XMP-photoshop:Source=Studio camera 2",
        "XMP-photoshop:Province-State=ZH",
        "XMP-iptcCore:Location=Hall 3",
        "XMP-photoshop:JobID=007",
        "XMP-dc:Keywords=red|green|blue",
    };
    TTags read = Flatten(vtest::ExiftoolTags(sidecar, {QStringLiteral("XMP")}));
    // The toolkit line names the XMP library and its version, which is no value of the capture.
    // Sorting both lists leaves the order of the properties open.
    std::erase_if(read, [](const std::string &ATag) { return ATag.starts_with("XMP-x:XMPToolkit="); });
    std::sort(read.begin(), read.end());
    TTags sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(read, sortedExpected);

    // The catalogue finds each value as the text of an element, and the keywords in a bag.
    const QByteArray text = ReadFile(sidecar);
    EXPECT_TRUE(text.contains("<photoshop:City>Zürich</photoshop:City>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<Iptc4xmpCore:Location>Hall 3</Iptc4xmpCore:Location>"));
    EXPECT_TRUE(text.contains("<photoshop:JobID>007</photoshop:JobID>"));
    const qsizetype keywords = text.indexOf("<dc:Keywords>");
    // A missing element gives -1, which would pass the less-than check that follows.
    ASSERT_GE(keywords, 0);
    EXPECT_LT(keywords, text.indexOf("<rdf:Bag>"));
    EXPECT_LT(text.indexOf("<rdf:li>red</rdf:li>"), text.indexOf("<rdf:li>green</rdf:li>"));
}

// A sidecar of the name exists: it belongs to another capture and stays whole; the write
// fails and leaves no temporary file.
TEST_F(CaptureMetadataWriter, SidecarOfAnotherCaptureIsNeverReplaced)
{
    const QString raw = FFolder.Write(QStringLiteral("IMG_0008.nefvzntmp"), vtest::CanonRaw());
    const QString base = FFolder.File(QStringLiteral("IMG_0008"));
    brxTCaptureMetadataWriter::Write(raw, QStringLiteral("nef"), base, FullValues());
    const QByteArray first = ReadFile(base + QStringLiteral(".xmp"));
    ASSERT_TRUE(first.contains("Studio North")) << first.toStdString();

    brxTCaptureMetadata next;
    next.FCity = QStringLiteral("Basel  ");
    // The base path alone decides the sidecar's name, so the same base with other values meets the
    // existing file. Write has to throw and not merge or overwrite.
    EXPECT_THROW(brxTCaptureMetadataWriter::Write(raw, QStringLiteral("nef"), base, next), std::exception);

    EXPECT_EQ(ReadFile(base + QStringLiteral(".xmp")), first);
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".brxtmp")));

    // A leftover temporary sidecar is not emptied either.
    const QString leftover = FFolder.Write(QStringLiteral("IMG_0009.brxtmp"), "left by a killed run");
    EXPECT_THROW(brxTCaptureMetadataWriter::Write(raw, QStringLiteral("nef"),
                                                  FFolder.File(QStringLiteral("IMG_0009")), next),
                 std::exception);
    EXPECT_EQ(ReadFile(leftover), QByteArray("left by a killed run"));
}

TEST_F(CaptureMetadataWriter, SidecarKeywordsReplaceThoseOfTheRawFileAndKeepEmptyItems)
{
    // WithMetadata takes the CR2 bytes as well as a JPEG. Each read call adds one item to the bag,
    // so the raw file starts with two keywords and a rating.
    const QByteArray rawWithXmp = vtest::WithMetadata(vtest::CanonRaw(), [](Exiv2::Image &AImage) {
        AImage.xmpData()["Xmp.xmp.Rating"] = "3";
        Exiv2::XmpArrayValue bag(Exiv2::xmpBag);
        bag.read("old one");
        bag.read("old two");
        AImage.xmpData().add(Exiv2::XmpKey("Xmp.dc.Keywords"), &bag);
    });
    const QString raw = FFolder.Write(QStringLiteral("IMG_0013.cr2vzntmp"), rawWithXmp);
    const QString base = FFolder.File(QStringLiteral("IMG_0013"));
    brxTCaptureMetadata values;
    values.FKeywords = {QString(), QStringLiteral("b"), QString()};
    brxTCaptureMetadataWriter::Write(raw, QStringLiteral("cr2"), base, values);

    // The rating is carried over from the raw file, while the two old keywords give way to the
    // three new items: empty, "b", empty.
    const TTags expected = {"XMP-dc:Keywords=|b|", "XMP-xmp:Rating=3"};
    EXPECT_EQ(Flatten(vtest::ExiftoolTags(base + QStringLiteral(".xmp"),
                                          {QStringLiteral("XMP-dc"), QStringLiteral("XMP-xmp")})),
              expected);
}

TEST_F(CaptureMetadataWriter, SidecarWithoutAnyValueIsAnEmptyPacketReadersAccept)
{
    const QString raw = FFolder.Write(QStringLiteral("IMG_0012.nefvzntmp"), vtest::CanonRaw());
    const QString base = FFolder.File(QStringLiteral("IMG_0012"));
    // With no value set the sidecar is still created. It must hold a well-formed packet, since
    // exiv2 has to read it without throwing and find no properties.
    brxTCaptureMetadataWriter::Write(raw, QStringLiteral("nef"), base, brxTCaptureMetadata());

    const QString sidecar = base + QStringLiteral(".xmp");
    EXPECT_TRUE(ReadFile(sidecar).contains("<x:xmpmeta"));
    brxTExiv2::TImage image = brxTExiv2::Open(sidecar);
    image->readMetadata();
    EXPECT_TRUE(image->xmpData().empty());
    EXPECT_TRUE(
        vtest::ExiftoolTags(sidecar, {QStringLiteral("XMP-photoshop"), QStringLiteral("XMP-dc")}).isEmpty());
}

TEST_F(CaptureMetadataWriter, TiffGetsNothing)
{
    const QString file = FFolder.Write(QStringLiteral("IMG_0009.tiffvzntmp"), vtest::CanonRaw());
    const QString base = FFolder.File(QStringLiteral("IMG_0009"));
    brxTCaptureMetadataWriter::Write(file, QStringLiteral("tiff"), base, FullValues());
    // CanonRaw gives the same bytes on each call, so a fresh copy serves as the original. A base
    // path is passed here on purpose: the extension alone must keep the sidecar from being
    // written.
    EXPECT_EQ(ReadFile(file), vtest::CanonRaw());
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".xmp")));
}

} // namespace
