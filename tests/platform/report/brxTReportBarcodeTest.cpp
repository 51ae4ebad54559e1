/*
 * Checks barcodes by painting them into an image and reading them back with a decoder. A symbology
 * is looked up by name, Encode turns a text into a barcode object, and Paint draws it into a
 * rectangle. Encode does not fail outright on unsuitable text but returns an object that is not
 * valid and carries a message, which Paint then draws instead of a symbol.
 */
#include "platform/report/brxTReportBarcode.h"

#include "tests/support/report/PdfTools.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A white margin of 20 pixels stays on every side, since decoders need a clear zone around a
// symbol. An image of 600 x 200 leaves 560 x 160 for the barcode.
QImage Painted(const brxTReportBarcode &ABarcode, const QSize &ASize)
{
    QImage image(ASize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ABarcode.Paint(painter, QRectF(QPointF(20, 20), QSizeF(ASize) - QSizeF(40, 40)), Qt::black);
    return image;
}

TEST(brxTReportBarcode, KnowsTheSymbologiesByName)
{
    EXPECT_TRUE(brxTReportBarcode::SymbologyByName(QStringLiteral("code128")));
    // Upper and lower case make no difference in the name.
    EXPECT_EQ(brxTReportBarcode::SymbologyByName(QStringLiteral("QR")), brxTReportBarcode::SymbologyByName(QStringLiteral("qr")));
    EXPECT_FALSE(brxTReportBarcode::SymbologyByName(QStringLiteral("morse")));
    EXPECT_EQ(brxTReportBarcode::SymbologyNames().size(), 10);
}

TEST(brxTReportBarcode, PaintedSymbolsDecodeToTheirText)
{
    struct TCase
    {
        const char *FSymbology;
        QString FText;
        bool FKeepsAspect;
        QSize FSize;
    };
    // The EAN text already ends in its check digit: the weighted sum of the first 12 digits is 89,
    // and 1 brings it to 90. The QR text has characters outside ASCII.
    const std::vector<TCase> cases = {
        {"code128", QStringLiteral("VX-0042"), false, {600, 200}},
        {"code39", QStringLiteral("BATCH7"), false, {700, 200}},
        {"ean13", QStringLiteral("4006381333931"), false, {600, 250}},
        {"qr", QStringLiteral("Zürich №7"), true, {300, 300}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.FSymbology);
        const brxTReportBarcode barcode = brxTReportBarcode::Encode(
            *brxTReportBarcode::SymbologyByName(QLatin1String(c.FSymbology)), c.FText, true);
        ASSERT_TRUE(barcode.IsValid()) << barcode.ErrorText().toStdString();
        EXPECT_EQ(barcode.KeepsAspect(), c.FKeepsAspect);
        EXPECT_FALSE(barcode.NaturalSize().isEmpty());
        // Exactly one symbol with exactly this text must be found.
        EXPECT_EQ(vtest::DecodeBarcodes(Painted(barcode, c.FSize)), QStringList{c.FText});
    }
}

TEST(brxTReportBarcode, DataTheSymbologyCannotCarryPrintsTheEncodersMessage)
{
    const brxTReportBarcode barcode =
        brxTReportBarcode::Encode(*brxTReportBarcode::SymbologyByName(QStringLiteral("ean13")), QStringLiteral("ABC"), true);
    EXPECT_FALSE(barcode.IsValid());
    EXPECT_FALSE(barcode.ErrorText().isEmpty());
    const QImage image = Painted(barcode, {400, 100});
    // White has too much green and black too little red, so neither the background nor normal bars
    // are counted.
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80;
    }
    EXPECT_GT(red, 0) << "the message is painted in red";

    // An empty text is refused too, even by a symbology that takes letters and digits.
    EXPECT_FALSE(brxTReportBarcode::Encode(*brxTReportBarcode::SymbologyByName(QStringLiteral("code128")), QString(), true)
                     .IsValid());
}

} // namespace
