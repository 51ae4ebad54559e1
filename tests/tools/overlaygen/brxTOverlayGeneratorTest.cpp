// The overlay pictures in data/overlays/ are the generator's: drawing them again gives the
// same pixels, so the shipped files never drift from the code that makes them.
#include "tools/overlaygen/brxTOverlayGenerator.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdlib>

namespace {

// The macro has to expand to a string literal, because it is joined with the path at compile time.
QString Shipped(const QString &AName)
{
    return QStringLiteral(VANTORIX_SOURCE_DIR "/data/overlays/") + AName;
}

// The largest difference of any channel between two pictures of one size.
int LargestDifference(const QImage &A, const QImage &B)
{
    // Scan lines are read as 32-bit QRgb and B is walked with A's bounds, so both pictures must be
    // 32-bit and of equal size. An alpha difference counts as much as a colour one.
    int largest = 0;
    for (int y = 0; y < A.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(A.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(B.constScanLine(y));
        for (int x = 0; x < A.width(); ++x)
            largest = std::max({largest, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
    }
    return largest;
}

} // namespace

TEST(brxTOverlayGeneratorTest, TheShippedPicturesAreTheGeneratorsOwn)
{
    const auto &overlays = brxTOverlayGenerator::Overlays();
    QStringList names;
    for (const auto &overlay : overlays)
        names << overlay.FileName;
    // Both lists are sorted, since the directory and the overlay table need not share an order.
    // Comparing whole lists then catches a missing file as well as an extra one.
    QStringList shipped = QDir(QStringLiteral(VANTORIX_SOURCE_DIR "/data/overlays")).entryList(QDir::Files);
    names.sort();
    shipped.sort();
    EXPECT_EQ(shipped, names) << "every shipped file is drawn by the generator, and only those";

    for (const auto &overlay : overlays) {
        SCOPED_TRACE(overlay.FileName.toStdString());
        const QImage drawn = brxTOverlayGenerator::Draw(overlay);
        // Converted so that LargestDifference can read the pixels as QRgb whatever format the
        // loader chose. A file that cannot be loaded stays null through the conversion and stops
        // at the next check.
        const QImage file = QImage(Shipped(overlay.FileName)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(file.isNull());
        ASSERT_EQ(file.size(), drawn.size());
        const bool jpeg = overlay.FileName.endsWith(QLatin1String(".jpg"));
        // JPEG loses detail, so the file cannot be held to the drawn pixels exactly. It may differ
        // by 2 per channel from a fresh encoding and by 40 from the drawing; the other pictures
        // must match to the last bit.
        if (jpeg) {
            // What the generator writes, read back: the same compression of the same pixels.
            const vtest::TempFolder folder;
            QString error;
            ASSERT_TRUE(brxTOverlayGenerator::WriteAll(folder.Path(), error)) << error.toStdString();
            const QImage written = QImage(folder.File(overlay.FileName)).convertToFormat(QImage::Format_ARGB32);
            EXPECT_LE(LargestDifference(file, written), 2);
            EXPECT_LE(LargestDifference(file, drawn), 40) << "and close to the drawn picture";
        } else {
            EXPECT_EQ(LargestDifference(file, drawn), 0);
        }
        // Loaded again without conversion, because an ARGB32 image reports an alpha channel
        // whatever the file held.
        EXPECT_EQ(QImage(Shipped(overlay.FileName)).hasAlphaChannel(), !jpeg);
    }
}

TEST(brxTOverlayGeneratorTest, GuidesAreTransparentWhereTheyDrawNothing)
{
    const auto &overlays = brxTOverlayGenerator::Overlays();
    const auto thirds = std::find_if(overlays.begin(), overlays.end(),
                                     [](const auto &O) { return O.FileName == QLatin1String("Thirds.png"); });
    // Stops here if the name is gone, as the iterator is dereferenced next.
    ASSERT_NE(thirds, overlays.end());
    const QImage drawn = brxTOverlayGenerator::Draw(*thirds);
    EXPECT_EQ(qAlpha(drawn.pixel(100, 100)), 0) << "nothing between the lines";
    // The vertical line at a third of 1500: light in its middle, over a darker edge.
    const QRgb middle = drawn.pixel(500, 100);
    EXPECT_GT(qAlpha(middle), 150);
    EXPECT_GT(qRed(middle), 200) << "merged onto transparency the light line stays light";
    // Two pixels right of the line's middle the picture must still be painted, but darker than the
    // middle.
    EXPECT_GT(qAlpha(drawn.pixel(502, 100)), 0) << "the shadow beside it";
    EXPECT_LT(qRed(drawn.pixel(502, 100)), qRed(middle));
}

TEST(brxTOverlayGeneratorTest, WritesEveryPictureOrSaysWhichItCouldNot)
{
    const vtest::TempFolder folder;
    QString error;
    ASSERT_TRUE(brxTOverlayGenerator::WriteAll(folder.Path(), error)) << error.toStdString();
    for (const auto &overlay : brxTOverlayGenerator::Overlays())
        EXPECT_TRUE(QFile::exists(folder.File(overlay.FileName))) << overlay.FileName.toStdString();

    // The parent folder does not exist, so writing fails at a picture whose full path the error
    // has to contain.
    EXPECT_FALSE(brxTOverlayGenerator::WriteAll(folder.File(QStringLiteral("missing/folder")), error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing/folder/Thirds.png"))) << error.toStdString();
}
