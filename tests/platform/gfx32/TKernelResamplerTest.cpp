/*
 * Checks Lanczos resampling at three levels: the kernel's values, the general resampler that hands
 * out rows of pixels, and the class that works on whole QImages or serves as a bitmap's own
 * resampler. Noise and Resampled support the middle level by building repeatable input and
 * gathering the rows in an image. Exact comparisons are used where the result must be identical,
 * as for clipping, equal sizes and flat colour, and tolerances where averaging rounds.
 */
#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TKernelResampler.h"
#include "platform/gfx32/TLanczosKernel.h"
#include "platform/gfx32/brxTLanczosResampler.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>

namespace {

// A bitmap of random pixels, alpha included.
void Noise(TBitmap32 &ABitmap, int AWidth, int AHeight, quint32 ASeed)
{
    // A fixed seed gives the same pixels on each run, so a failure can be repeated.
    QRandomGenerator random(ASeed);
    ABitmap.SetSize(AWidth, AHeight);
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x)
            ABitmap.ScanLine(y)[x] = random.generate();
}

// Resamples ASrcRect of ASource over ADstRect and collects the rows inside AClip into an
// image reaching to ADstRect's far corner (pixels outside the clip stay 0).
QImage Resampled(const TCustomResampler &AResampler, const TBitmap32 &ASource, const TRect &ASrcRect,
                 const TRect &ADstRect, const TRect &AClip)
{
    // Sized by the far corner, not by width and height, so destination coordinates index it
    // directly. Rect(5, 7, 60, 47) gives a 60 x 47 image whose first 5 columns and 7 rows stay 0.
    QImage result(ADstRect.Right, ADstRect.Bottom, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the clip test relies on 0 wherever no row was
    // delivered.
    result.fill(0u);
    AResampler.Resample(ASource, ASrcRect, ADstRect, AClip, [&](int AX, int AY, const TColor32 *APixels, int ACount) {
        for (int i = 0; i < ACount; ++i)
            result.setPixel(AX + i, AY, APixels[i]);
    });
    return result;
}

TEST(TLanczosKernel, IsTheThreeLobedWindowedSinc)
{
    const TLanczosKernel kernel;
    EXPECT_EQ(kernel.GetWidth(), 3);
    const struct
    {
        double FX;
        // The values follow sinc(x) * sinc(x / 3). At 0.5 that is 0.63662 * 0.95493 = 0.607927,
        // and at 1.5 it is -0.212207 * 0.63662 = -0.135095. Zero needs its own case, as the
        // formula would divide by zero there.
        double FValue;
    } cases[] = {{0, 1}, {1, 0}, {-2, 0}, {3, 0}, {3.5, 0}, {-7, 0}, {0.5, 0.607927}, {-0.5, 0.607927}, {1.5, -0.135095}};
    for (const auto &c : cases)
        EXPECT_NEAR(kernel.Filter(c.FX), c.FValue, 1e-5) << "x = " << c.FX;
}

TEST(TKernelResampler, AClippedPartIsExactlyThatPartOfTheWhole)
{
    TBitmap32 source;
    Noise(source, 97, 61, 7);
    const TKernelResampler resampler;
    const struct
    {
        const char *FWhat;
        TRect FSrc;
        TRect FDst;
    } cases[] = {
        {"shrinking", source.BoundsRect(), Rect(0, 0, 31, 20)},
        {"enlarging a part", Rect(20, 10, 40, 30), Rect(0, 0, 100, 90)},
        {"placed off the origin", source.BoundsRect(), Rect(5, 7, 60, 47)},
        {"a part reaching past the bitmap", Rect(80, 50, 110, 70), Rect(0, 0, 45, 30)},
    };
    for (const auto &c : cases) {
        const QImage whole = Resampled(resampler, source, c.FSrc, c.FDst, c.FDst);
        // Each side is inset by a different amount, so mixed-up sides would show. For the 31 x 20
        // case the clip is (3, 4) to (22, 18).
        const TRect clip = Rect(c.FDst.Left + 3, c.FDst.Top + 4, c.FDst.Right - 9, c.FDst.Bottom - 2);
        const QImage part = Resampled(resampler, source, c.FSrc, c.FDst, clip);
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                ASSERT_EQ(part.pixel(x, y), clip.Contains(x, y) ? whole.pixel(x, y) : 0u)
                    << c.FWhat << " at " << x << "," << y;
    }
}

TEST(TKernelResampler, OneToOneCopiesAndFlatAreasStayFlatInEveryChannel)
{
    TBitmap32 source;
    Noise(source, 40, 30, 11);
    const TKernelResampler resampler;
    // Source and destination are both 20 x 20, so each pixel must be the source pixel shifted by
    // (10, 5), with no filtering at all.
    const QImage copy = Resampled(resampler, source, Rect(10, 5, 30, 25), Rect(0, 0, 20, 20), Rect(0, 0, 20, 20));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(copy.pixel(x, y), source.Pixel(x + 10, y + 5)) << x << "," << y;

    TBitmap32 flat(50, 40);
    // Four different channel values also reveal swapped channels.
    flat.Clear(0x80336699u); // half transparent
    // One size shrinks and one enlarges. The corners matter most: the kernel reaches past the
    // bitmap there, and the colour holds only if the weights still add up to one.
    for (const TRect dst : {Rect(0, 0, 13, 7), Rect(0, 0, 170, 130)}) {
        const QImage result = Resampled(resampler, flat, flat.BoundsRect(), dst, dst);
        for (const QPoint p : {QPoint(0, 0), QPoint(dst.Right / 2, dst.Bottom / 2), QPoint(dst.Right - 1, dst.Bottom - 1)})
            EXPECT_EQ(result.pixel(p), 0x80336699u) << dst.Right << " wide, at " << p.x() << "," << p.y();
    }
}

TEST(TKernelResampler, EnlargingAnEdgeRisesSmoothlyWithinTheByteRange)
{
    // Black then white, four pixels each, enlarged eight times: the ends keep their
    // colour, the overshoot of the kernel is clamped, and the middle is grey.
    TBitmap32 source(8, 1);
    for (int x = 0; x < 8; ++x)
        source.ScanLine(0)[x] = x < 4 ? clBlack32 : clWhite32;
    const QImage result = Resampled(TKernelResampler(), source, source.BoundsRect(), Rect(0, 0, 64, 1), Rect(0, 0, 64, 1));
    EXPECT_EQ(result.pixel(0, 0), clBlack32);
    EXPECT_EQ(result.pixel(63, 0), clWhite32);
    // Pixel 31 maps to source position 31.5 / 8 - 0.5 = 3.4375, between the last black pixel at 3
    // and the first white one at 4, hence a value somewhat below the middle and a wide tolerance.
    EXPECT_NEAR(RedComponent(result.pixel(31, 0)), 128, 40);
    EXPECT_LT(RedComponent(result.pixel(24, 0)), RedComponent(result.pixel(31, 0)));
    EXPECT_LT(RedComponent(result.pixel(31, 0)), RedComponent(result.pixel(38, 0)));
}

TEST(TKernelResampler, ABitmapDrawsWithItThroughItsResampler)
{
    // Nearest neighbour would give black or white for each pixel; the kernel averages.
    TBitmap32 stripes(400, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 400; ++x)
            stripes.ScanLine(y)[x] = x % 2 ? clWhite32 : clBlack32;
    // The resampler belongs to the bitmap being drawn from, not to the target.
    stripes.SetResampler(std::make_unique<brxTLanczosResampler>());
    TBitmap32 target(40, 10);
    stripes.DrawTo(target, target.BoundsRect());
    // Ten source columns, five black and five white, fall on each target pixel, so the mean is
    // about 127.5.
    EXPECT_NEAR(RedComponent(target.Pixel(20, 5)), 128, 8);
}

TEST(LanczosResampler, SameSizeGivesTheSameImage)
{
    QImage source(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            source.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5) % 256, (y * 13) % 256));
    EXPECT_EQ(brxTLanczosResampler::Resample(source, source.size()), source);
}

TEST(LanczosResampler, FlatAreasStayFlatAndSizeIsTheAskedOne)
{
    QImage source(600, 400, QImage::Format_RGB32);
    source.fill(qRgb(90, 140, 200));
    const QImage result = brxTLanczosResampler::Resample(source, QSize(77, 51));
    // Stops here on a wrong size, since the probes below would otherwise read outside the image.
    ASSERT_EQ(result.size(), QSize(77, 51));
    for (const QPoint p : {QPoint(0, 0), QPoint(38, 25), QPoint(76, 50)})
        EXPECT_EQ(result.pixel(p), qRgb(90, 140, 200));
}

TEST(LanczosResampler, ShrinkingAveragesFineDetail)
{
    // One-pixel stripes of black and white shrink to grey, not to one of the two (which
    // is what nearest-neighbour would give).
    QImage source(400, 10, QImage::Format_RGB32);
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 10; ++y)
            source.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage result = brxTLanczosResampler::Resample(source, QSize(40, 10));
    const int grey = qRed(result.pixel(20, 5));
    EXPECT_NEAR(grey, 128, 8);
}

TEST(LanczosResampler, EmptyInputGivesNoImage)
{
    EXPECT_TRUE(brxTLanczosResampler::Resample(QImage(), QSize(10, 10)).isNull());
    // One empty dimension is enough to get a null image.
    EXPECT_TRUE(brxTLanczosResampler::Resample(QImage(4, 4, QImage::Format_RGB32), QSize(0, 10)).isNull());
}

} // namespace
