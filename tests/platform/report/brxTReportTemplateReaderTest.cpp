/*
 * Checks how JSON report templates become template objects, and how faulty ones are refused. The
 * accepting tests read fixture files through ReadFile or bytes built in memory through Read, then
 * inspect the parsed bands, items, page and margins. The refusing tests expect a result that tests
 * false and a message in the error string passed by pointer. TemplateWith joins a data band and
 * optional further keys into one document, so a case spells out just the part it is about.
 */
#include "platform/report/brxTReportTemplateReader.h"

#include "tests/support/TempFolder.h"
#include "tests/support/report/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

// A valid template with one replaceable part, so each bad case changes one thing.
QByteArray TemplateWith(const QString &AData, const QString &AExtra = QString())
{
    // AExtra goes in front of "data" and must bring its own trailing comma, as in "titel": "x",
    // while an empty one still leaves valid JSON. Both texts go into one arg call, which fills the
    // two places in a single pass, so a percent sign followed by a digit inside AExtra is not
    // taken for a place to fill.
    return QStringLiteral(R"({"format": "vantorix-report", "version": 1, %1 "data": %2})")
        .arg(AExtra, AData)
        .toUtf8();
}

// Gives the source and height that the reader demands and no page, so page cases can add theirs
// through AExtra without touching the band.
const QString GoodData = QStringLiteral(R"({"source": "rows", "height": 20, "items": []})");

// The fixtures differ on purpose: one is a portrait list with header and footer, the other a
// landscape sheet with two columns and two rows per page. A change to either fixture file has to
// be matched by the values here.
TEST(brxTReportTemplateReader, ReadsTheFixtureTemplates)
{
    QString error;
    const auto rows = brxTReportTemplateReader::ReadFile(vtest::FixtureTemplate(QStringLiteral("Rows - Detail.fr3")), &error);
    // ASSERT leaves the test when reading failed, so the lines below never dereference an empty
    // result, and the reader's message is printed.
    ASSERT_TRUE(rows) << error.toStdString();
    EXPECT_EQ(rows->FTitle, QStringLiteral("Fixture rows"));
    EXPECT_TRUE(rows->FPageHeader.FPresent);
    EXPECT_EQ(rows->FPageHeader.FItems.size(), 3u);
    EXPECT_TRUE(rows->FPageFooter.FPresent);
    EXPECT_EQ(rows->FData.FSource, QStringLiteral("frxDBDataset1"));
    EXPECT_DOUBLE_EQ(rows->FData.FHeight, 25);
    EXPECT_EQ(rows->FOrientation, QPageLayout::Portrait);
    EXPECT_EQ(rows->FieldNames(), (QStringList{"NO", "NAME", "PHOTO", "CODE"}));
    // std::get throws on the wrong alternative, so the kind of item is settled before its colours
    // are read.
    ASSERT_TRUE(std::holds_alternative<brxTReportRectItem>(rows->FPageHeader.FItems[1].FContent));
    EXPECT_EQ(std::get<brxTReportRectItem>(rows->FPageHeader.FItems[1].FContent).FFill, QColor(0x20, 0x50, 0xC0));
    EXPECT_FALSE(std::get<brxTReportRectItem>(rows->FPageHeader.FItems[1].FContent).FBorder.isValid());

    const auto labels =
        brxTReportTemplateReader::ReadFile(vtest::FixtureTemplate(QStringLiteral("Labels - Landscape.fr3")), &error);
    ASSERT_TRUE(labels) << error.toStdString();
    EXPECT_EQ(labels->FOrientation, QPageLayout::Landscape);
    EXPECT_EQ(labels->FData.FColumns, 2);
    EXPECT_EQ(labels->FData.FRowsPerPage, 2);
    EXPECT_FALSE(labels->FPageHeader.FPresent);
    // The content is the turned page less its margins, in millimetres: 297 - 16 = 281 wide and 210
    // - 16 = 194 high.
    const QSizeF content = labels->ContentSize();
    EXPECT_NEAR(content.width(), 297 - 16, 0.01);
    EXPECT_NEAR(content.height(), 210 - 16, 0.01);
}

// Three documents with the same data band: one without a page, one with a size in millimetres, and
// one with a named size. The first pins the defaults that a template may rely on when it leaves
// the page out.
TEST(brxTReportTemplateReader, ReadsPageSizesAndDefaults)
{
    QString error;
    auto plain = brxTReportTemplateReader::Read(TemplateWith(GoodData), QStringLiteral("t"), &error);
    ASSERT_TRUE(plain) << error.toStdString();
    EXPECT_EQ(plain->FPageSize.id(), QPageSize::A4);
    EXPECT_EQ(plain->FMargins, QMarginsF(10, 10, 10, 10));
    EXPECT_FALSE(plain->FData.FDownFirst);

    // "size" takes either a pair of numbers or, as further down, the name of a paper.
    auto custom = brxTReportTemplateReader::Read(
        TemplateWith(GoodData, QStringLiteral(R"("page": {"size": [100, 150], "margins": [1, 2, 3, 4]},)")),
        QStringLiteral("t"), &error);
    ASSERT_TRUE(custom) << error.toStdString();
    EXPECT_NEAR(custom->FPageSize.size(QPageSize::Millimeter).width(), 100, 0.01);
    // Shows the order of the four margins: left, top, right, bottom. Top 2 and bottom 4 take 6 mm
    // from 150, leaving 144; with the top given first, 1 and 3 would leave 146.
    EXPECT_NEAR(custom->ContentSize().height(), 150 - 6, 0.01);

    auto letter = brxTReportTemplateReader::Read(TemplateWith(GoodData, QStringLiteral(R"("page": {"size": "letter"},)")),
                                                 QStringLiteral("t"), &error);
    ASSERT_TRUE(letter) << error.toStdString();
    EXPECT_EQ(letter->FPageSize.id(), QPageSize::Letter);
}

// One refused document. FWhat names the row in a failure, and FBytes is raw because some rows are
// not JSON at all.
struct TBadTemplate
{
    const char *FWhat;
    QByteArray FBytes;
    const char *FMessage; // part of the error text
};

// Pins the wording that leads a user to the faulty place: a line number for broken JSON, otherwise
// the path of the key, such as data.items[0].font.bold. Items count from 0 in that path, while the
// position of an unclosed bracket counts from 1.
TEST(brxTReportTemplateReader, RefusesMalformedTemplatesWithAClearMessage)
{
    // The first six rows are written out whole because their fault lies outside what TemplateWith
    // can vary. The rows for format and version carry an empty data object, which lacks a source
    // too, yet expect the message about the header. The heights are measured against the default
    // A4 page with 10 mm margins, which leaves 297 - 20 = 277 mm: a band of 300 is too tall, and
    // so are a header and footer of 150 each.
    const std::vector<TBadTemplate> cases = {
        {"not JSON", "{\"format\": \"vantorix-report\",\n  \"version\": 1,\n  oops}", "malformed at line 3"},
        {"XML", "<?xml version=\"1.0\"?><TfrxReport/>", "is an XML file"},
        {"not an object", "[1, 2]", "must be an object"},
        {"other format", R"({"format": "other", "version": 1, "data": {}})", "format: must be \"vantorix-report\""},
        {"newer version", R"({"format": "vantorix-report", "version": 2, "data": {}})", "version: 2 is newer"},
        {"no data band", R"({"format": "vantorix-report", "version": 1})", "data: is missing"},
        {"unknown key", TemplateWith(GoodData, QStringLiteral(R"("titel": "x",)")), "unknown key \"titel\""},
        {"no source", TemplateWith(QStringLiteral(R"({"height": 20})")), "data.source: is missing"},
        {"no height", TemplateWith(QStringLiteral(R"({"source": "rows"})")), "data.height: is missing"},
        {"height and rows per page",
         TemplateWith(QStringLiteral(R"({"source": "rows", "height": 20, "rowsPerPage": 2})")),
         "data.height: cannot be given with rowsPerPage"},
        {"four columns", TemplateWith(QStringLiteral(R"({"source": "rows", "height": 20, "columns": 4})")),
         "data.columns: must lie between 1 and 3"},
        {"half a column", TemplateWith(QStringLiteral(R"({"source": "rows", "height": 20, "columns": 1.5})")),
         "data.columns: must be a whole number"},
        {"band taller than the page", TemplateWith(QStringLiteral(R"({"source": "rows", "height": 300})")),
         "data.height: 300 mm is taller"},
        {"header and footer fill the page",
         TemplateWith(GoodData, QStringLiteral(R"("pageHeader": {"height": 150}, "pageFooter": {"height": 150},)")),
         "leave no room for data"},
        {"unknown paper", TemplateWith(GoodData, QStringLiteral(R"("page": {"size": "A9"},)")), "page.size"},
        {"unknown orientation", TemplateWith(GoodData, QStringLiteral(R"("page": {"orientation": "upright"},)")),
         "\"upright\" is not one of portrait, landscape"},
        {"item without type",
         TemplateWith(QStringLiteral(R"({"source": "r", "height": 20, "items": [{"x":0,"y":0,"width":1,"height":1}]})")),
         "data.items[0].type: is missing"},
        {"unknown item type",
         TemplateWith(QStringLiteral(
             R"({"source": "r", "height": 20, "items": [{"type":"chart","x":0,"y":0,"width":1,"height":1}]})")),
         "\"chart\" is not one of text, image, barcode, rect, line"},
        {"item without box",
         TemplateWith(QStringLiteral(R"({"source": "r", "height": 20, "items": [{"type":"text","text":"a"}]})")),
         "data.items[0].x: is missing"},
        {"unclosed field",
         TemplateWith(QStringLiteral(
             R"({"source": "r", "height": 20, "items": [{"type":"text","x":0,"y":0,"width":1,"height":1,"text":"[NAME"}]})")),
         "data.items[0].text: \"[\" at position 1 is not closed"},
        {"bad colour",
         TemplateWith(QStringLiteral(
             R"({"source": "r", "height": 20, "items": [{"type":"rect","x":0,"y":0,"width":1,"height":1,"fill":"blue"}]})")),
         "fill: must be a colour"},
        {"unknown symbology",
         TemplateWith(QStringLiteral(
             R"({"source": "r", "height": 20, "items": [{"type":"barcode","x":0,"y":0,"width":1,"height":1,"text":"1","symbology":"morse"}]})")),
         "\"morse\" is not one of code128"},
        {"image without field",
         TemplateWith(QStringLiteral(R"({"source": "r", "height": 20, "items": [{"type":"image","x":0,"y":0,"width":1,"height":1}]})")),
         "data.items[0].field: is missing"},
        {"wrong type in font",
         TemplateWith(QStringLiteral(
             R"({"source": "r", "height": 20, "items": [{"type":"text","x":0,"y":0,"width":1,"height":1,"text":"a","font":{"bold":"yes"}}]})")),
         "data.items[0].font.bold: must be true or false"},
    };
    for (const TBadTemplate &bad : cases) {
        SCOPED_TRACE(bad.FWhat);
        // Declared inside the loop, so that a message left by the row before cannot satisfy this
        // one.
        QString error;
        EXPECT_FALSE(brxTReportTemplateReader::Read(bad.FBytes, QStringLiteral("Bad.fr3"), &error));
        // Compares a part of the text, which leaves the rest of the sentence free to change.
        EXPECT_TRUE(error.contains(QLatin1String(bad.FMessage))) << error.toStdString();
        // The name comes from the second argument of Read, since the bytes do not know which file
        // they came from.
        EXPECT_TRUE(error.startsWith(QStringLiteral("The report template \"Bad.fr3\""))) << error.toStdString();
    }
}

// A path with no file behind it gets a message of its own instead of a complaint about malformed
// content.
TEST(brxTReportTemplateReader, NamesAMissingFile)
{
    vtest::TempFolder folder;
    QString error;
    // Nothing is written to the new folder, so the path is valid but the file is absent.
    const QString path = folder.File(QStringLiteral("Images - Detail.fr3"));
    EXPECT_FALSE(brxTReportTemplateReader::ReadFile(path, &error));
    // ReadFile names the full path here, and the whole sentence is compared.
    EXPECT_EQ(error, QStringLiteral("The report template \"%1\" does not exist.").arg(path));
}

} // namespace
