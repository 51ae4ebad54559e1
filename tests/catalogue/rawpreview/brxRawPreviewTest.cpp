/*
 * Tests the NEF and CR2 preview readers on small files laid out by hand, both well-formed and
 * damaged. Layout structs describe how a file departs from the normal one, and the builders turn
 * them into bytes together with the preview expected from them. The tests then check the returned
 * flag and the output bytes, which must be empty when there is no preview. Further tests cover
 * content that is not a JPEG, a large preview, the number of bytes read and reading by path.
 */
#include "catalogue/rawpreview/brxRawPreview.h"
#include "tests/catalogue/rawpreview/TiffBuilder.h"
#include "tests/support/TempFolder.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using vtest::FakeJpeg;
using vtest::TiffBuilder;

constexpr quint16 TypeShort = 3;
constexpr quint16 TypeLong = 4;
constexpr quint16 TypeIfd = 13;

struct TBuilt
{
    QByteArray File;
    QByteArray Preview; // empty: the reader must report no preview
};

// How a NEF-like file is laid out; every field is one way real or damaged files differ.
struct TNefLayout
{
    bool BigEndian = false;
    // Only 1 is told apart, and puts the sub-directory's offset inside the entry; any other value
    // builds an array of two offsets.
    quint32 SubIfdCount = 2;
    quint16 SubIfdType = TypeLong;
    // Cuts offset and length to 16 bits, which the default 108 and 3000 survive. In big-endian
    // order the SHORT 3000 is stored as 0B B8 00 00, so reading all four bytes as one number would
    // give a far larger value.
    bool ShortPreviewTags = false;
    bool OtherTagsAfterSubIfds = false;
    std::optional<quint32> PreviewOffset; // instead of the true one
    std::optional<quint32> PreviewLength;
    // Setting this makes BuildNef expect no preview, whatever the offset points at.
    std::optional<quint32> SubIfdOffset;
    int PreviewSize = 3000;
    std::optional<QByteArray> Make = QByteArray("NIKON CORPORATION"); // none: no maker's name
    std::optional<QByteArray> PreviewBytes;                           // instead of a JPEG
};

// Builds from the leaves up, since every directory needs the offsets of what it names. With the
// default layout the preview lies at 108, the raw directory at 3108, the preview directory at
// 3138, the offset array at 3192, the maker's name at 3200 and directory 0 at 3218, and the file
// ends at 3284. The expected preview comes from offsets and lengths alone: it ignores Make and
// PreviewBytes, so cases that set those to something unacceptable must use only File.
TBuilt BuildNef(const TNefLayout &ALayout)
{
    TiffBuilder tiff(ALayout.BigEndian);
    const QByteArray preview = ALayout.PreviewBytes.value_or(FakeJpeg(ALayout.PreviewSize, 'n'));
    tiff.Append(QByteArray(100, 'r')); // raw data before the preview
    // The argument of value_or is evaluated in any case, so the preview is appended even when a
    // false offset replaces the true one, and the rest of the layout stays the same.
    const quint32 previewOffset = ALayout.PreviewOffset.value_or(tiff.Append(preview));
    const quint32 previewLength = ALayout.PreviewLength.value_or(quint32(preview.size()));
    const auto entry = [&](quint16 ATag, quint32 AValue) {
        return ALayout.ShortPreviewTags ? tiff.Short(ATag, quint16(AValue)) : tiff.Long(ATag, AValue);
    };
    // The second sub-directory names the raw data, as in real files; it must not be taken.
    const quint32 rawIfd = tiff.AppendDirectory({tiff.Long(513, 8), tiff.Long(514, 100)});
    // Tag 530 stands between offset and length, so the two cannot be read as neighbouring entries.
    // The directory is appended even when SubIfdOffset overrides its place.
    const quint32 previewIfd = ALayout.SubIfdOffset.value_or(tiff.AppendDirectory(
        {tiff.Long(254, 1), entry(513, previewOffset), tiff.Long(530, 0), entry(514, previewLength)}));
    // A single offset fits in the entry's four value bytes, while two need eight and are stored
    // apart with a pointer to them.
    TiffBuilder::TEntry subIfds =
        ALayout.SubIfdCount == 1
            ? tiff.Typed(330, ALayout.SubIfdType, 1, previewIfd)
            : tiff.Pointer(330, ALayout.SubIfdType, 2, tiff.AppendLongs({previewIfd, rawIfd}));
    std::vector<TiffBuilder::TEntry> ifd0{tiff.Long(254, 1), tiff.Long(256, 160), tiff.Long(257, 120)};
    if (ALayout.Make)
        ifd0.push_back(tiff.Text(271, *ALayout.Make));
    // Puts tag 330 ahead of the lower-numbered tags, and the 306 added below follows it too, so
    // the directory is no longer in ascending order.
    if (ALayout.OtherTagsAfterSubIfds)
        ifd0.insert(ifd0.begin(), subIfds);
    else
        ifd0.push_back(subIfds);
    if (ALayout.OtherTagsAfterSubIfds)
        ifd0.push_back(tiff.Long(306, 0));
    tiff.SetFirstDirectory(tiff.AppendDirectory(ifd0));
    // The sum is taken in 64 bits. With offset 108 and length 0xFFFFFFFF a 32-bit sum would wrap
    // to 107 and look as if it were inside the file.
    const bool inside = quint64(previewOffset) + previewLength <= quint64(tiff.Bytes().size());
    return {tiff.Bytes(),
            inside && !ALayout.SubIfdOffset ? tiff.Bytes().mid(previewOffset, previewLength) : QByteArray()};
}

struct TCr2Layout
{
    bool BigEndian = false;
    // The default length 5000 still fits in 16 bits; a larger one would be cut.
    bool ShortLength = false;
    bool WithOffsetTag = true;
    // Changes only the type code written in the entry; the value keeps its four bytes.
    quint16 OffsetType = TypeLong;
    std::optional<quint32> Length;
    std::optional<quint32> Offset;
    bool Cr2Mark = true;                  // the "CR" after the TIFF header
    std::optional<QByteArray> StripBytes; // instead of a JPEG
    std::optional<QByteArray> Make;
};

// By default the strip lies at 16, right after the longer CR2 header, followed by filler from 5016
// and directory 0 at 9016, and the file ends at 9082. A length of 20000 thus runs past the end.
// The expected preview does not take Cr2Mark, StripBytes or Make into account, so cases that
// depend on those must use only File.
TBuilt BuildCr2(const TCr2Layout &ALayout)
{
    TiffBuilder tiff = ALayout.Cr2Mark ? TiffBuilder::Cr2(ALayout.BigEndian) : TiffBuilder(ALayout.BigEndian);
    const QByteArray preview = ALayout.StripBytes.value_or(FakeJpeg(5000, 'c'));
    const quint32 offset = ALayout.Offset.value_or(tiff.Append(preview));
    // Filler behind the strip means that a length read too large picks up foreign bytes instead of
    // stopping at the end of the file.
    tiff.Append(QByteArray(4000, 'r'));
    const quint32 length = ALayout.Length.value_or(quint32(preview.size()));
    std::vector<TiffBuilder::TEntry> ifd0{tiff.Long(256, 160), tiff.Long(257, 120), tiff.Short(259, 6)};
    if (ALayout.Make)
        ifd0.push_back(tiff.Text(271, *ALayout.Make));
    if (ALayout.WithOffsetTag)
        ifd0.push_back(tiff.Typed(273, ALayout.OffsetType, 1, offset));
    ifd0.push_back(ALayout.ShortLength ? tiff.Short(279, quint16(length)) : tiff.Long(279, length));
    tiff.SetFirstDirectory(tiff.AppendDirectory(ifd0));
    const bool found =
        ALayout.WithOffsetTag && length > 0 && quint64(offset) + length <= quint64(tiff.Bytes().size());
    return {tiff.Bytes(), found ? tiff.Bytes().mid(offset, length) : QByteArray()};
}

TBuilt WithoutPreview(QByteArray AFile)
{
    return {std::move(AFile), QByteArray()};
}

enum class TKind
{
    NEF,
    CR2
};

struct TCase
{
    const char *Name;
    TKind Kind;
    // Called inside the test loop, so each file is built only when its case runs.
    std::function<TBuilt()> Build;
};

std::vector<TCase> Cases()
{
    // The inner lambda must capture the layout by value: it is called after the parameter is gone.
    const auto nef = [](TNefLayout ALayout) { return [ALayout] { return BuildNef(ALayout); }; };
    const auto cr2 = [](TCr2Layout ALayout) { return [ALayout] { return BuildCr2(ALayout); }; };
    // The shortened files follow from the builders' offsets. Chopping 10 bytes from the default
    // NEF leaves 3274, which removes the next-directory field and the last six bytes of the
    // sub-directory entry at 3268. Keeping 6 bytes cuts the header's offset field in half. Keeping
    // 3000 bytes of the CR2 loses directory 0 at 9016 while the header still points there.
    return {
        {"NEF little-endian, two sub-directories", TKind::NEF, nef({})},
        {"NEF big-endian, two sub-directories", TKind::NEF, nef({.BigEndian = true})},
        {"NEF little-endian, one sub-directory inline", TKind::NEF, nef({.SubIfdCount = 1})},
        {"NEF big-endian, one sub-directory inline", TKind::NEF, nef({.BigEndian = true, .SubIfdCount = 1})},
        {"NEF sub-directory typed IFD", TKind::NEF,
         nef({.BigEndian = true, .SubIfdCount = 1, .SubIfdType = TypeIfd})},
        {"NEF SHORT preview tags, big-endian", TKind::NEF,
         nef({.BigEndian = true, .ShortPreviewTags = true})},
        {"NEF SHORT preview tags, little-endian", TKind::NEF, nef({.ShortPreviewTags = true})},
        {"NEF sub-directory tag before other tags", TKind::NEF, nef({.OtherTagsAfterSubIfds = true})},
        {"NEF preview offset past the end", TKind::NEF, nef({.PreviewOffset = 900000})},
        {"NEF preview length past the end", TKind::NEF, nef({.PreviewLength = 0x7FFFFFF0})},
        {"NEF preview length wraps the offset", TKind::NEF, nef({.PreviewLength = 0xFFFFFFFF})},
        {"NEF sub-directory past the end", TKind::NEF, nef({.SubIfdOffset = 0x01000000})},
        {"NEF sub-directory cut by the end of the file", TKind::NEF,
         [] {
             TiffBuilder tiff(false);
             tiff.SetFirstDirectory(tiff.AppendDirectory({tiff.Typed(330, TypeLong, 1, 2000)}));
             QByteArray file = tiff.Bytes();
             file.resize(2000, '\0');
             file += QByteArray("\x05\x00", 2) + QByteArray(12, '\x01'); // five entries promised, one present
             return WithoutPreview(file);
         }},
        {"NEF without preview length", TKind::NEF, nef({.PreviewLength = 0})},
        {"NEF without sub-directories", TKind::NEF,
         [] {
             TiffBuilder tiff(false);
             tiff.Append(FakeJpeg(400, 'x'));
             tiff.SetFirstDirectory(tiff.AppendDirectory({tiff.Long(513, 8), tiff.Long(514, 400)}));
             return WithoutPreview(tiff.Bytes());
         }},
        {"NEF truncated before the preview ends", TKind::NEF,
         [] {
             // Directories first, preview last, then cut in the middle of the preview.
             TiffBuilder tiff(true);
             const quint32 previewIfd = tiff.AppendDirectory({tiff.Long(513, 200), tiff.Long(514, 4000)});
             tiff.SetFirstDirectory(tiff.AppendDirectory({tiff.Typed(330, TypeLong, 1, previewIfd)}));
             QByteArray file = tiff.Bytes();
             file.resize(200);
             file += FakeJpeg(4000, 't').left(1000);
             return WithoutPreview(file);
         }},
        {"NEF truncated in directory 0", TKind::NEF,
         [] { return WithoutPreview(BuildNef({}).File.chopped(10)); }},
        {"NEF truncated in the header", TKind::NEF, [] { return WithoutPreview(BuildNef({}).File.left(6)); }},
        {"NEF without magic", TKind::NEF,
         [] {
             QByteArray file = BuildNef({}).File;
             // Only the byte-order mark is spoilt; the rest of the file stays as a readable NEF
             // has it.
             file.replace(0, 2, "XX");
             return WithoutPreview(file);
         }},
        {"NEF empty file", TKind::NEF, [] { return WithoutPreview(QByteArray()); }},
        {"NEF directory count larger than the file", TKind::NEF,
         [] {
             TiffBuilder tiff(false);
             tiff.SetFirstDirectory(tiff.Append(QByteArray("\xFF\xFF", 2) + QByteArray(30, '\0')));
             return WithoutPreview(tiff.Bytes());
         }},
        {"CR2 little-endian strip", TKind::CR2, cr2({})},
        {"CR2 big-endian strip", TKind::CR2, cr2({.BigEndian = true})},
        {"CR2 SHORT strip byte count", TKind::CR2, cr2({.ShortLength = true})},
        {"CR2 SHORT strip byte count, big-endian", TKind::CR2, cr2({.BigEndian = true, .ShortLength = true})},
        // Writers differ in the type they give these tags; the value is read as a 32-bit number.
        {"CR2 strip offset typed SLONG", TKind::CR2, cr2({.OffsetType = 9})},
        {"CR2 strip offset typed UNDEFINED, big-endian", TKind::CR2,
         cr2({.BigEndian = true, .OffsetType = 7})},
        {"CR2 without strip offsets", TKind::CR2, cr2({.WithOffsetTag = false})},
        {"CR2 zero strip byte count", TKind::CR2, cr2({.Length = 0})},
        {"CR2 strip offset past the end", TKind::CR2, cr2({.Offset = 0x00FFFFFF})},
        {"CR2 strip past the end", TKind::CR2, cr2({.Length = 20000})},
        {"CR2 truncated", TKind::CR2, [] { return WithoutPreview(BuildCr2({}).File.left(3000)); }},
        {"CR2 not a TIFF", TKind::CR2, [] { return WithoutPreview(FakeJpeg(3000, 'j')); }},
        {"CR2 directory offset past the end", TKind::CR2,
         [] {
             TiffBuilder tiff(true);
             tiff.SetFirstDirectory(0xFFFFFFF0);
             return WithoutPreview(tiff.Bytes());
         }},
    };
}

bool Extract(TKind AKind, QIODevice &ASource, QByteArray &AOutput)
{
    return AKind == TKind::NEF ? ExtractNEFJPEGPreview(ASource, AOutput)
                               : ExtractCR2JPEGPreview(ASource, AOutput);
}

TEST(brxRawPreviewTest, HandBuiltFilesGiveThePreviewOrNone)
{
    for (const TCase &c : Cases()) {
        SCOPED_TRACE(c.Name);
        const TBuilt built = c.Build();
        QBuffer source;
        source.setData(built.File);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        // Starts with old content, so a reader that reports no preview but leaves its output
        // untouched fails the checks below.
        QByteArray output("left over from an earlier file");
        EXPECT_EQ(Extract(c.Kind, source, output), !built.Preview.isEmpty());
        // Sizes are compared on their own because a mismatch prints two short numbers, while the
        // content check below prints no bytes.
        EXPECT_EQ(output.size(), built.Preview.size());
        EXPECT_TRUE(output == built.Preview);
    }
}

// What a damaged file points at instead of a JPEG (sensor data, 0xFF filler), and a file
// of another kind (a NEF given to the CR2 reader, a plain TIFF, another maker's file),
// gives no preview, as a raw file without one does.
TEST(brxRawPreviewTest, NotAJpegPreviewIsNoPreview)
{
    // The builder's expected preview is dropped, because it would name the stored bytes even where
    // the reader must refuse them.
    const auto nef = [](TNefLayout ALayout) { return BuildNef(ALayout).File; };
    const auto cr2 = [](TCr2Layout ALayout) { return BuildCr2(ALayout).File; };
    // A NEF as cameras write it: a small RGB strip in directory 0, the JPEG in a sub-directory.
    const auto nefWithStrip = [] {
        // Used twice: the CR2 reader must refuse this file although directory 0 has strip tags,
        // and the NEF reader must accept it.
        TiffBuilder tiff(true);
        const quint32 strip = tiff.Append(QByteArray(4800, 'r'));
        const quint32 preview = tiff.Append(FakeJpeg(3000, 'n'));
        const quint32 subIfd = tiff.AppendDirectory({tiff.Long(513, preview), tiff.Long(514, 3000)});
        tiff.SetFirstDirectory(
            tiff.AppendDirectory({tiff.NikonMake(), tiff.Long(273, strip), tiff.Long(279, 4800),
                                  tiff.Typed(330, TypeLong, 1, subIfd)}));
        return tiff.Bytes();
    };
    // Each wrong-kind file is kept plausible otherwise. The TIFF without the mark still holds a
    // JPEG strip, and the CR2 given to the NEF reader carries the Nikon name, so the name alone
    // cannot be the reason to refuse it. The one-byte strip holds just 0xFF, too short for a start
    // marker.
    const struct
    {
        const char *FName;
        TKind FReader;
        QByteArray FFile;
    } cases[] = {
        {"CR2 strip of sensor data", TKind::CR2, cr2({.StripBytes = QByteArray(5000, 'r')})},
        {"CR2 strip of 0xFF filler", TKind::CR2, cr2({.StripBytes = QByteArray(5000, '\xFF')})},
        {"CR2 strip of one byte", TKind::CR2, cr2({.Length = 1})},
        {"NEF preview of 0xFF filler", TKind::NEF, nef({.PreviewBytes = QByteArray(3000, '\xFF')})},
        {"NEF preview of sensor data", TKind::NEF,
         nef({.BigEndian = true, .PreviewBytes = QByteArray(3000, 'r')})},
        {"a NEF through the CR2 reader", TKind::CR2, nefWithStrip()},
        {"a TIFF with a JPEG strip but no CR2 mark", TKind::CR2, cr2({.Cr2Mark = false})},
        {"a CR2 through the NEF reader", TKind::NEF, cr2({.Make = QByteArray("NIKON CORPORATION")})},
        {"a NEF-like file of another maker", TKind::NEF, nef({.Make = QByteArray("Canon")})},
        {"a NEF-like file without a maker", TKind::NEF, nef({.Make = std::nullopt})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FName);
        QBuffer source;
        source.setData(c.FFile);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray output("left over from an earlier file");
        EXPECT_FALSE(Extract(c.FReader, source, output));
        EXPECT_TRUE(output.isEmpty());
    }
    // The readers still take their own kind.
    for (const auto &[kind, file] : {std::pair{TKind::NEF, nefWithStrip()}, std::pair{TKind::CR2, cr2({})}}) {
        QBuffer source;
        source.setData(file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray output;
        EXPECT_TRUE(Extract(kind, source, output));
        // The strip in directory 0 is all 'r', so this also shows that the NEF reader took the
        // JPEG from the sub-directory.
        EXPECT_TRUE(output.startsWith("\xFF\xD8"));
    }
}

TEST(brxRawPreviewTest, LargeBigEndianPreviewAtAFixedOffset)
{
    // Directories first, then the preview at 65536 with 2 MiB.
    TiffBuilder tiff(true);
    // The offset is promised before the preview exists; the resize below makes it true. 65536 is
    // also the first offset that no longer fits in a SHORT.
    const quint32 subIfd = tiff.AppendDirectory({tiff.Long(513, 65536), tiff.Long(514, 2097152)});
    // Both elements name the same sub-directory, so it makes no difference which one the reader
    // follows.
    const quint32 array = tiff.AppendLongs({subIfd, subIfd});
    tiff.SetFirstDirectory(
        tiff.AppendDirectory({tiff.Long(256, 4), tiff.NikonMake(), tiff.Pointer(330, TypeLong, 2, array)}));
    QByteArray file = tiff.Bytes();
    // The directories end at byte 106, so this only pads and cuts nothing off.
    file.resize(65536, 'p');
    const QByteArray preview = FakeJpeg(2097152, 'q');
    // The trailing bytes must not show up in the output, which shows that the length is respected.
    file += preview + QByteArray(1000, 'z');

    QBuffer source(&file);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray output;
    ASSERT_TRUE(ExtractNEFJPEGPreview(source, output));
    EXPECT_TRUE(output == preview);
}

// Counts the bytes taken from a buffer, to show the reader skips what it does not need.
class TCountingBuffer : public QBuffer
{
public:
    qint64 FBytesRead = 0;

protected:
    qint64 readData(char *AData, qint64 AMaxSize) override
    {
        const qint64 n = QBuffer::readData(AData, AMaxSize);
        // A negative result means an error and must not lower the count.
        FBytesRead += std::max<qint64>(n, 0);
        return n;
    }
};

TEST(brxRawPreviewTest, ReadsOnlyTheStructureAndThePreview)
{
    for (const TKind kind : {TKind::NEF, TKind::CR2}) {
        SCOPED_TRACE(kind == TKind::NEF ? "NEF" : "CR2");
        TiffBuilder tiff = kind == TKind::CR2 ? TiffBuilder::Cr2(false) : TiffBuilder(false);
        // The reader has to seek over these 8 MiB; reading through them would exceed the limit
        // below many times over.
        tiff.Append(QByteArray(8 * 1024 * 1024, 'r'));
        const QByteArray preview = FakeJpeg(64 * 1024, 'p');
        const quint32 offset = tiff.Append(preview);
        if (kind == TKind::NEF) {
            const quint32 subIfd = tiff.AppendDirectory({tiff.Long(513, offset), tiff.Long(514, 65536)});
            tiff.SetFirstDirectory(
                tiff.AppendDirectory({tiff.NikonMake(), tiff.Typed(330, TypeLong, 1, subIfd)}));
        } else {
            tiff.SetFirstDirectory(tiff.AppendDirectory({tiff.Long(273, offset), tiff.Long(279, 65536)}));
        }
        TCountingBuffer source;
        source.setData(tiff.Bytes());
        // Without Unbuffered, QIODevice reads ahead into its own buffer, and the count would
        // include bytes the reader never asked for.
        ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QByteArray output;
        ASSERT_TRUE(Extract(kind, source, output));
        EXPECT_TRUE(output == preview);
        // The structure is tiny: 86 bytes for the NEF with header, two directories and maker's
        // name, and 46 for the CR2. The 1024 spare bytes allow some rereading, but not a second
        // pass over the preview.
        EXPECT_LT(source.FBytesRead, 65536 + 1024);
    }
}

TEST(brxRawPreviewTest, ExtractsFromAFileByPath)
{
    const vtest::TempFolder folder;
    const TBuilt nef = BuildNef({.BigEndian = true, .SubIfdCount = 1});
    const TBuilt cr2 = BuildCr2({});
    QByteArray output;
    EXPECT_TRUE(ExtractNEFJPEGPreview(folder.Write("a.nef", nef.File), output));
    EXPECT_TRUE(output == nef.Preview);
    EXPECT_TRUE(ExtractCR2JPEGPreview(folder.Write("b.cr2", cr2.File), output));
    EXPECT_TRUE(output == cr2.Preview);
    // The output still holds the CR2 preview from the call before, so the next check shows that a
    // file that cannot be opened clears it.
    EXPECT_FALSE(ExtractCR2JPEGPreview(folder.File("missing.cr2"), output));
    EXPECT_TRUE(output.isEmpty());
}

} // namespace
