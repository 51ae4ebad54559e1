/*
 * Checks the rendered scene by measuring pictures rather than comparing them with stored ones.
 * Mean level stands for brightness, neighbour differences for sharpness and mean difference for
 * likeness, and each test varies a view setting and expects the measure to move the right way by a
 * margin. The JPEG coder and the downscaler are then tried on the same renderings.
 */
#include "simulators/rig/SimRigScene.h"
#include "simulators/rig/SimRigImageOps.h"
#include "simulators/rig/SimRigJpeg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int Width = 480;
constexpr int Height = 320;

// Averages all channel bytes together, on a scale of 0 to 255. An image without pixels gives NaN,
// which fails any comparison.
double MeanLevel(const SimRigImage &AImage)
{
    double sum = 0;
    for (const std::uint8_t v : AImage.FPixels)
        sum += v;
    return sum / double(AImage.FPixels.size());
}

// Energy of horizontal neighbour differences: high for a sharp picture, low for a soft one.
double Detail(const SimRigImage &AImage)
{
    // The sum is not divided by the picture's size, so only pictures of equal size can be
    // compared.
    double sum = 0;
    for (int y = 0; y < AImage.FHeight; ++y)
        for (int x = 3; x < AImage.FWidth * 3; ++x) {
            // Three bytes back is the same channel of the pixel to the left, which is why x starts
            // at 3.
            const int d = int(AImage.Row(y)[x]) - int(AImage.Row(y)[x - 3]);
            sum += double(d) * d;
        }
    return sum;
}

// The rectangle is given in pixels and must lie inside both pictures, which may differ in size.
// The result is the mean per channel byte, so 0 means identical.
double MeanDifference(const SimRigImage &AA, const SimRigImage &AB, int AX, int AY, int AW, int AH)
{
    double sum = 0;
    for (int y = AY; y < AY + AH; ++y)
        for (int x = AX * 3; x < (AX + AW) * 3; ++x)
            sum += std::abs(int(AA.Row(y)[x]) - int(AB.Row(y)[x]));
    return sum / (double(AW) * AH * 3);
}

SimRigImage Render(const SimRigView &AView, int AWidth = Width, int AHeight = Height)
{
    return SimRigScene::Instance().Render(AView, AWidth, AHeight);
}

TEST(SimRigScene, BrightnessFollowsExposure)
{
    const double stops[] = {-3.0, -1.0, 0.0, 1.0, 2.0};
    // Starting at -1 asks the darkest picture for a mean above 4; each later one must be more than
    // 5 levels brighter than the one before.
    double previous = -1.0;
    for (const double s : stops) {
        SimRigView view;
        view.FExposureStops = s;
        const double level = MeanLevel(Render(view));
        EXPECT_GT(level, previous + 5.0) << "stops " << s;
        previous = level;
    }
}

TEST(SimRigScene, DefocusSoftensThePicture)
{
    const double blurs[] = {0.0, 0.002, 0.006, 0.015};
    // The huge start lets the first picture pass; after it each blur must remove more than a tenth
    // of the detail left by the one before.
    double previous = 1e300;
    for (const double b : blurs) {
        SimRigView view;
        view.FBlur = b;
        const double detail = Detail(Render(view));
        EXPECT_LT(detail, previous * 0.9) << "blur " << b;
        previous = detail;
    }
}

TEST(SimRigScene, ViewCropsTheScene)
{
    // The top-left quarter rendered on its own matches the top-left quarter of the
    // whole view at twice the size.
    SimRigView quarter;
    // Half the scene on 480 x 320 has the same scale as the whole scene on 960 x 640, so the
    // pixels line up one to one.
    quarter.FWidth = quarter.FHeight = 0.5;
    const SimRigImage whole = Render(SimRigView{}, Width * 2, Height * 2);
    const SimRigImage part = Render(quarter);
    // A small tolerance is left because the two pictures are sampled in separate renderings.
    EXPECT_LT(MeanDifference(whole, part, 0, 0, Width, Height), 3.0);

    // ...and differs from the bottom-right quarter.
    SimRigView other = quarter;
    other.FLeft = other.FTop = 0.5;
    EXPECT_GT(MeanDifference(part, Render(other), 0, 0, Width, Height), 20.0);
}

TEST(SimRigScene, MagnifiedViewsKeepTheirDetail)
{
    // Views finer than the cache are computed per pixel instead of enlarged.
    SimRigView zoomed;
    zoomed.FLeft = 0.55;
    zoomed.FTop = 0.50;
    zoomed.FWidth = zoomed.FHeight = 0.1;
    SimRigView half = zoomed;
    // The slightly blurred copy is the yardstick: a magnified view that was merely enlarged would
    // have little more detail than this one.
    half.FBlur = 0.0004;
    EXPECT_GT(Detail(Render(zoomed, 1024, 680)), Detail(Render(half, 1024, 680)) * 1.2);
}

TEST(SimRigScene, FrameCounterIsDrawnInTheCorner)
{
    SimRigView first, second, none;
    first.FCounter = 1;
    second.FCounter = 2;
    const SimRigImage a = Render(first), b = Render(second), plain = Render(none);
    // The corner is 120 x 53 pixels, as 320 / 6 is cut to 53, and so starts at x 360, y 267.
    const int cornerW = Width / 4, cornerH = Height / 6;
    EXPECT_GT(MeanDifference(a, b, Width - cornerW, Height - cornerH, cornerW, cornerH), 1.0);
    // Above the corner's band the pictures must match exactly, which also shows that rendering the
    // same view twice gives the same pixels.
    EXPECT_DOUBLE_EQ(MeanDifference(a, b, 0, 0, Width, Height - cornerH), 0.0);
    EXPECT_GT(MeanDifference(a, plain, Width - cornerW, Height - cornerH, cornerW, cornerH), 5.0);
}

TEST(SimRigScene, WhiteBalanceTintsTheChannels)
{
    SimRigView warm;
    warm.FGainRed = 1.3;
    warm.FGainBlue = 0.7;
    const SimRigImage neutral = Render(SimRigView{}), tinted = Render(warm);
    double redShift = 0, blueShift = 0;
    for (std::size_t i = 0; i + 2 < neutral.FPixels.size(); i += 3) {
        // Converting to int keeps the differences signed, so the sum tells the direction of the
        // shift. Red is the first byte of a pixel and blue the third.
        redShift += int(tinted.FPixels[i]) - int(neutral.FPixels[i]);
        blueShift += int(tinted.FPixels[i + 2]) - int(neutral.FPixels[i + 2]);
    }
    EXPECT_GT(redShift, 0.0);
    EXPECT_LT(blueShift, 0.0);
}

TEST(SimRigJpeg, EncodesAndDecodesAtTheRenderedSize)
{
    const SimRigImage picture = Render(SimRigView{}, 960, 640);
    const std::vector<std::uint8_t> jpeg = SimRigJpeg::Encode(picture, 85);
    ASSERT_GT(jpeg.size(), 1000u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    int w = 0, h = 0;
    ASSERT_TRUE(SimRigJpeg::ReadSize(jpeg.data(), jpeg.size(), w, h));
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 640);
    const SimRigImage decoded = SimRigJpeg::Decode(jpeg.data(), jpeg.size());
    ASSERT_EQ(decoded.FWidth, 960);
    // JPEG loses some detail, so the mean may differ by up to 4 levels but not the size.
    EXPECT_LT(MeanDifference(picture, decoded, 0, 0, 960, 640), 4.0);

    const std::vector<std::uint8_t> junk(100, 0x42);
    EXPECT_FALSE(SimRigJpeg::ReadSize(junk.data(), junk.size(), w, h));
    // Unreadable data is reported by an image of width 0, not by an exception.
    EXPECT_EQ(SimRigJpeg::Decode(junk.data(), junk.size()).FWidth, 0);
}

TEST(SimRigImageOps, DownscaleKeepsContent)
{
    const SimRigImage picture = Render(SimRigView{}, 960, 640);
    const SimRigImage small = SimRigImageOps::Downscale(picture, 480, 320);
    ASSERT_EQ(small.FWidth, 480);
    ASSERT_EQ(small.FHeight, 320);
    // Shrinking and rendering directly at the small size smooth edges differently, so this allows
    // more difference than the crop test does.
    EXPECT_LT(MeanDifference(small, Render(SimRigView{}), 0, 0, 480, 320), 8.0);
}

} // namespace
