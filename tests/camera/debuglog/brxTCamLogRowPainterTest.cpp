/*
 * Paints single log rows into an image and reads the pixels back, so layout and colours are
 * checked without a window. PaintRow supplies the image, exact pixel probes check the status
 * square, and InkIn tells whether a band holds text or is empty. The pixel positions hold for the
 * base row height of 18.
 */
#include "camera/debuglog/brxTCamLogRowPainter.h"

#include "tests/support/PixelProbe.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

brxTCamLogItem Command(const char *AWord, brxTCommandStatus AStatus, bool ASuccess = true)
{
    brxTCamLogItem item;
    item.FContext = brxCommand;
    item.FCommandID = 42;
    item.FCommandDesc = QLatin1String(AWord);
    item.FCommandStatus = AStatus;
    item.FCommandSuccess = ASuccess;
    return item;
}

const QColor RowColour(0x20, 0x30, 0x40);
const QColor TextColour(0xF0, 0xF0, 0x80);

// One row painted alone on a 400 x 18 image.
QImage PaintRow(const brxTCamLogItem &AItem, bool AInBatch)
{
    QImage image(400, brxTCamLogRowPainter::BaseRowHeight, QImage::Format_RGB32);
    // Magenta is neither the row nor the text colour, so a spot the painter leaves unpainted
    // counts as ink and fails the checks for empty bands.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    brxTCamLogRowPainter::Paint(painter, image.rect(), AItem, AInBatch, {RowColour, TextColour});
    return image;
}

// Pixels of a column band that are not the row's background: the text drawn there.
int InkIn(const QImage &AImage, int ALeft, int ARight)
{
    // ALeft is included and ARight is not: 52 to 68 covers columns 52 to 67, which is 16 x 18 =
    // 288 pixels.
    const QRect band(ALeft, 0, ARight - ALeft, AImage.height());
    return band.width() * band.height() - vtest::CountPixels(AImage, band, RowColour);
}

// The height scales from 18 at 96 dpi, so 144 dpi gives 18 * 1.5 = 27. At 72 dpi the same sum
// would give 13.5, but the height does not drop below 18.
TEST(brxTCamLogRowPainter, RowHeightFollowsThePixelDensity)
{
    EXPECT_EQ(brxTCamLogRowPainter::RowHeight(96), 18);
    EXPECT_EQ(brxTCamLogRowPainter::RowHeight(72), 18);
    EXPECT_EQ(brxTCamLogRowPainter::RowHeight(144), 27);
    EXPECT_EQ(brxTCamLogRowPainter::RowHeight(192), 36);
}

TEST(brxTCamLogRowPainter, TheStatusSquareShowsHowTheCommandFared)
{
    brxTCamLogItem event;
    event.FContext = brxEvent;
    event.FEventDesc = QStringLiteral("ISO_CHANGE");
    // Complete and successful would be green for a command; the expected black shows that the
    // context is weighed before the status.
    event.FCommandStatus = brxComplete;
    event.FCommandSuccess = true;
    const struct
    {
        const char *FWhat;
        brxTCamLogItem FItem;
        QColor FInside;
    } cases[] = {
        {"started", Command("SHOOTNOAF", brxStarted), Qt::white},
        {"done", Command("SHOOTNOAF", brxComplete), QColor(0, 255, 0)},
        {"failed", Command("SHOOTNOAF", brxComplete, false), QColor(255, 0, 0)},
        {"event", event, Qt::black},
    };
    for (const auto &c : cases) {
        const QImage row = PaintRow(c.FItem, false);
        EXPECT_TRUE(vtest::PixelIs(row, QPoint(60, 9), c.FInside)) << c.FWhat;
        EXPECT_TRUE(vtest::PixelIs(row, QPoint(56, 3), c.FInside)) << c.FWhat;
        EXPECT_TRUE(vtest::PixelIs(row, QPoint(63, 14), c.FInside)) << c.FWhat;
        // The black frame, one pixel wide, two pixels in from the row's top and bottom.
        EXPECT_TRUE(vtest::PixelIs(row, QPoint(55, 9), Qt::black)) << c.FWhat;
        EXPECT_TRUE(vtest::PixelIs(row, QPoint(64, 9), Qt::black)) << c.FWhat;
        EXPECT_TRUE(vtest::PixelIs(row, QPoint(60, 2), Qt::black)) << c.FWhat;
        EXPECT_TRUE(vtest::PixelIs(row, QPoint(60, 15), Qt::black)) << c.FWhat;
        EXPECT_TRUE(vtest::PixelIs(row, QPoint(60, 1), RowColour)) << c.FWhat;
        EXPECT_TRUE(vtest::PixelIs(row, QPoint(65, 9), RowColour)) << c.FWhat;
    }
    const QImage waiting = PaintRow(Command("SHOOTNOAF", brxAdded), false);
    EXPECT_EQ(InkIn(waiting, 52, 68), 0) << "a waiting command has no square";
}

TEST(brxTCamLogRowPainter, RowsInsideABatchAreIndented)
{
    // Both rows are still waiting, so no status square adds ink near the bands measured here.
    const QImage plain = PaintRow(Command("SHOOTNOAF", brxAdded), false);
    const QImage inBatch = PaintRow(Command("SHOOTNOAF", brxAdded), true);
    EXPECT_GT(InkIn(plain, 70, 88), 0);
    EXPECT_EQ(InkIn(inBatch, 66, 89), 0);
    EXPECT_GT(InkIn(inBatch, 90, 108), 0);
    EXPECT_GT(InkIn(plain, 4, 30), 0) << "the id at the row's start";
}

} // namespace
