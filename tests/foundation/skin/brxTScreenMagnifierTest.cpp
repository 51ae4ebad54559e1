// The UI magnifier: where it shows, what area it reads around the pointer and that it
// paints that area enlarged.

#include "foundation/skin/brxTScreenMagnifier.h"
#include "tests/support/PixelProbe.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// A screen of two halves: red left of x = 500, blue from there on.
QPixmap TwoHalves(const QRect &AArea, QList<QRect> &AAsked)
{
    AAsked.append(AArea);
    QImage image(AArea.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::blue);
    painter.fillRect(QRect(0, 0, 500 - AArea.x(), AArea.height()), Qt::red);
    painter.end();
    return QPixmap::fromImage(image);
}

TEST(brxTScreenMagnifier, ReadsTheAreaAroundThePointerAndShowsItEnlarged)
{
    QList<QRect> asked;
    brxTScreenMagnifier magnifier(nullptr, [&asked](const QRect &AArea) { return TwoHalves(AArea, asked); });
    const int size = brxTScreenMagnifier::DefaultSize;
    const int half = size / brxTScreenMagnifier::Zoom / 2;
    EXPECT_EQ(magnifier.AreaAround(QPoint(500, 400)), QRect(500 - half, 400 - half, 2 * half, 2 * half));

    magnifier.Follow(QPoint(500, 400));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last(), magnifier.AreaAround(QPoint(500, 400)));
    const QImage shown = vtest::GrabWidget(&magnifier);
    // The pointer's column sits in the middle: the red half fills the left, the blue the right.
    EXPECT_TRUE(vtest::PixelIs(shown, QPoint(10, size / 2), Qt::red));
    EXPECT_TRUE(vtest::PixelIs(shown, QPoint(size / 2 - 2, size / 2), Qt::red));
    EXPECT_TRUE(vtest::PixelIs(shown, QPoint(size / 2 + 1, size / 2), Qt::blue));
    EXPECT_TRUE(vtest::PixelIs(shown, QPoint(size - 10, size / 2), Qt::blue));

    // A pointer 30 pixels further left moves the edge 60 pixels right.
    magnifier.Follow(QPoint(470, 400));
    const QImage moved = vtest::GrabWidget(&magnifier);
    EXPECT_TRUE(vtest::PixelIs(moved, QPoint(size / 2 + 58, size / 2), Qt::red));
    EXPECT_TRUE(vtest::PixelIs(moved, QPoint(size / 2 + 61, size / 2), Qt::blue));
}

TEST(brxTScreenMagnifier, NothingReadableLeavesItsBackground)
{
    brxTScreenMagnifier magnifier(nullptr, [](const QRect &) { return QPixmap(); });
    magnifier.Follow(QPoint(10, 10));
    const QImage shown = vtest::GrabWidget(&magnifier);
    const QColor background = magnifier.palette().window().color();
    EXPECT_TRUE(vtest::PixelIs(shown, QPoint(brxTScreenMagnifier::DefaultSize / 2, brxTScreenMagnifier::DefaultSize / 2),
                               background));
}

TEST(brxTScreenMagnifier, TheMenuItemShowsItTopRightOfTheWorkAreaAndHidesItAgain)
{
    QList<QRect> asked;
    brxTScreenMagnifier magnifier(nullptr, [&asked](const QRect &AArea) { return TwoHalves(AArea, asked); });
    EXPECT_FALSE(magnifier.isVisible());
    magnifier.Toggle();
    EXPECT_TRUE(magnifier.isVisible());
    EXPECT_FALSE(asked.isEmpty()) << "it shows the pointer's area at once";
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(magnifier.pos(), QPoint(work.right() + 1 - brxTScreenMagnifier::DefaultSize - brxTScreenMagnifier::DefaultMargin,
                                      work.top() + brxTScreenMagnifier::DefaultMargin));
    magnifier.Toggle();
    EXPECT_FALSE(magnifier.isVisible());
}

} // namespace
