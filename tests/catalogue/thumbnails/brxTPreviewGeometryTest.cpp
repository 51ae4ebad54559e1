#include "catalogue/thumbnails/brxTPreviewGeometry.h"

#include <gtest/gtest.h>

namespace {

struct TFitCase
{
    QSize Source;
    QSize Box;
    QSize Expected;
};

class FitIntoBox : public ::testing::TestWithParam<TFitCase>
{
};

TEST_P(FitIntoBox, KeepsProportionsInsideTheBox)
{
    const TFitCase &c = GetParam();
    const QSize fitted = brxTPreviewGeometry::FitIntoBox(c.Source, c.Box);
    EXPECT_EQ(fitted, c.Expected);
    if (!c.Source.isEmpty()) {
        EXPECT_LE(fitted.width(), c.Box.width());
        EXPECT_LE(fitted.height(), c.Box.height());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FitIntoBox,
    ::testing::Values(TFitCase{{6000, 4000}, {512, 512}, {512, 341}}, // landscape in the default box
                      TFitCase{{4000, 6000}, {512, 512}, {341, 512}}, // portrait
                      TFitCase{{750, 500}, {512, 512}, {512, 341}},   // a one-eighth decode
                      TFitCase{{300, 300}, {512, 512}, {512, 512}},   // square, scaled up
                      TFitCase{{100, 50}, {512, 512}, {512, 256}},    // smaller than the box: scaled up
                      TFitCase{{6000, 4000}, {512, 256}, {384, 256}}, // wide box: height limits
                      TFitCase{{4000, 6000}, {256, 512}, {256, 384}}, // tall box: width limits
                      TFitCase{{300, 300}, {512, 256}, {256, 256}},   // square source, wide box
                      TFitCase{{300, 300}, {100, 400}, {100, 100}},   // square source, tall box
                      TFitCase{{10000, 1}, {100, 100}, {100, 1}},     // never thinner than a pixel
                      TFitCase{{0, 400}, {512, 300}, {512, 300}}));   // nothing to fit: box unchanged

// A 3 x 2 image with a distinct colour per pixel, to follow where each pixel goes.
QImage Marked()
{
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(x * 100, y * 100, 7));
    return image;
}

struct TTurnCase
{
    const char *Orientation;
    QSize Size;
    QPoint WhereTopLeftGoes;
};

class Turn : public ::testing::TestWithParam<TTurnCase>
{
};

TEST_P(Turn, MovesTheTopLeftPixel)
{
    const TTurnCase &c = GetParam();
    const QImage turned = brxTPreviewGeometry::Turn(Marked(), QString::fromLatin1(c.Orientation));
    ASSERT_EQ(turned.size(), c.Size);
    EXPECT_EQ(turned.pixel(c.WhereTopLeftGoes), qRgb(0, 0, 7));
}

INSTANTIATE_TEST_SUITE_P(Orientations, Turn,
                         ::testing::Values(TTurnCase{"Normal", {3, 2}, {0, 0}},
                                           TTurnCase{"Unknown", {3, 2}, {0, 0}},
                                           TTurnCase{"Rotate -90", {2, 3}, {1, 0}}, // clockwise
                                           TTurnCase{"Rotate +90", {2, 3}, {0, 2}}, // anticlockwise
                                           TTurnCase{"Rotate 180", {3, 2}, {2, 1}}));

} // namespace
