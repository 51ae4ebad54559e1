/*
 * Tests how values are read out of the text of an XMP sidecar. A table of small snippets goes
 * through ExtractXmpTagValue, one named test per row, and covers lists, entities and broken
 * markup. A complete sample sidecar is then read into the bake metadata to check which of two tags
 * wins, and the last test checks the exception for files that cannot be read.
 */
#include "catalogue/thumbnails/brxTXmpSidecarText.h"
#include "catalogue/thumbnails/brxTBakeMetadata.h"
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"
#include "tests/support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Name becomes the suffix of the generated test name, so it must be unique in the table and
// consist of letters and digits.
struct TExtractCase
{
    const char *Name;
    QString Text;
    QString Tag;
    QString Expected;
};

class ExtractXmpTagValue : public ::testing::TestWithParam<TExtractCase>
{
};

TEST_P(ExtractXmpTagValue, ReadsTheElement)
{
    const TExtractCase &c = GetParam();
    // Both sides are turned into std::string because gtest prints that as readable text when a
    // case fails.
    EXPECT_EQ(brxTXmpSidecarText(c.Text).ExtractXmpTagValue(c.Tag).toStdString(), c.Expected.toStdString());
}

const QString Bag =
    QStringLiteral("<dc:Keywords><rdf:Bag><rdf:li>one</rdf:li><rdf:li>two &amp; three</rdf:li>"
                   "<rdf:li>four</rdf:li></rdf:Bag></dc:Keywords>");

// A missing and an unclosed element both give an empty string. Spaces around a plain value are
// kept, but a list item of spaces alone is dropped. List items are joined with semicolons, and
// text that only looks like an entity stays as written.
INSTANTIATE_TEST_SUITE_P(
    Sidecars, ExtractXmpTagValue,
    ::testing::Values(
        TExtractCase{"Simple", "<a><photoshop:City>Berlin</photoshop:City></a>", "photoshop:City", "Berlin"},
        TExtractCase{"FirstOfTwo", "<x>1</x><x>2</x>", "x", "1"},
        TExtractCase{"Missing", "<a>nothing here</a>", "photoshop:City", ""},
        TExtractCase{"Unclosed", "<photoshop:City>Berlin", "photoshop:City", ""},
        TExtractCase{"NotTrimmed", "<photoshop:City> Berlin </photoshop:City>", "photoshop:City", " Berlin "},
        TExtractCase{"EveryKeywordKept", Bag, "dc:Keywords", "one;two & three;four"},
        TExtractCase{"EmptyItemsSkipped", "<k><rdf:Bag><rdf:li>a</rdf:li><rdf:li> </rdf:li></rdf:Bag></k>",
                     "k", "a"},
        TExtractCase{"LanguageAlternative",
                     "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Dusk</rdf:li></rdf:Alt></dc:title>",
                     "dc:title", "Dusk"},
        TExtractCase{"NamedEntities", "<t>&lt;a&gt; &quot;b&quot; &apos;c&apos; &amp;</t>", "t",
                     "<a> \"b\" 'c' &"},
        TExtractCase{"NumericEntities", "<t>M&#252;nchen &#x2764;</t>", "t", QString::fromUtf8("München ❤")},
        TExtractCase{"NotAnEntity", "<t>R&D; a & b &#xZZ;</t>", "t", "R&D; a & b &#xZZ;"}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST(BakeMetadataSidecar, PrimaryTagFirstThenTheFallback)
{
    // An empty primary element counts as absent, so the city comes from photoshop:City. Both
    // headline tags are filled and the primary one wins. No country tag is given, so that field
    // reads as empty.
    const brxTXmpSidecarText sidecar(QString::fromUtf8(vtest::SampleSidecar({
        {"Iptc4xmpCore:City", ""},
        {"photoshop:City", "Berlin"},
        {"Iptc4xmpCore:Headline", "Primary"},
        {"photoshop:Headline", "Fallback"},
        {"Iptc4xmpCore:Location", "Old Town"},
        {"dc:Keywords", "<rdf:Bag><rdf:li>red</rdf:li><rdf:li>blue</rdf:li></rdf:Bag>"},
    })));
    brxTBakeMetadata meta;
    meta.ReadSidecar(sidecar);
    EXPECT_EQ(meta.Text("AIPTC_CITY"), "Berlin");
    EXPECT_EQ(meta.Text("AIPTC_HEADLINE"), "Primary");
    EXPECT_EQ(meta.Text("AIPTC_SUBLOCATION"), "Old Town");
    EXPECT_EQ(meta.Text("AIPTC_KEYWORDS"), "red;blue");
    EXPECT_EQ(meta.Text("AIPTC_COUNTRY"), "");
}

TEST(XmpSidecarFile, AnUnreadableSidecarThrowsNamingIt)
{
    vtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("IMG_0001.xmp"));
    // A folder at the sidecar's path exists but cannot be read as a file, which is a different
    // failure from the missing file tested at the end.
    ASSERT_TRUE(QDir().mkpath(path));
    try {
        brxTXmpSidecarText::FromFile(path);
        FAIL() << "a folder was read as a sidecar";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromLocal8Bit(e.what()).contains(path)) << e.what();
    }
    EXPECT_THROW(brxTXmpSidecarText::FromFile(folder.File(QStringLiteral("missing.xmp"))),
                 std::runtime_error);
}

} // namespace
