/*
 * Drives an image view of 200 x 100 through placement, drawing and layers. A test sets the scale
 * mode, fills the bitmap the view holds and calls BitmapChanged, then checks the rectangle from
 * GetBitmapRect or probes pixels of a grabbed picture of the widget. The layer test builds on the
 * same rectangle: a scaled layer's location is in bitmap coordinates and has to follow the bitmap
 * when the view is resized.
 */
#include "platform/gfx32/TImgView32.h"
#include "platform/gfx32/TPositionedLayer.h"
#include "platform/gfx32/brxTLanczosResampler.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

namespace {

// Has to match the background that SetUp gives the view, 0x80 = 128 in each channel, since the
// tests use it to recognise places the picture doesn't cover.
const QColor Grey(128, 128, 128);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// Red on the left half, blue on the right half.
void Halves(TBitmap32 &ABitmap, int AWidth, int AHeight)
{
    ABitmap.SetSize(AWidth, AHeight);
    ABitmap.FillRectS(Rect(0, 0, AWidth / 2, AHeight), 0xFFFF0000);
    ABitmap.FillRectS(Rect(AWidth / 2, 0, AWidth, AHeight), 0xFF0000FF);
}

struct TBitmapViewTest : ::testing::Test
{
    void SetUp() override
    {
        // The expected coordinates in the tests are worked out from this size.
        FView.resize(200, 100);
        FView.SetColor(0xFF808080);
    }

    TImgView32 FView;
};

struct TPlacementCase
{
    const char *FWhat;
    TScaleMode FMode;
    bool FCentered;
    // In bitmap pixels, while FExpected is in view pixels.
    QSize FBitmap;
    TRect FExpected;
};

TEST_F(TBitmapViewTest, ScaleModesPlaceTheBitmap)
{
    // Centring halves the space left over: (200 - 40) / 2 = 80. Resize takes the smaller of the
    // two ratios: 40 x 40 gets min(5, 2.5) = 2.5 and becomes 100 x 100, while 800 x 100 gets 0.25
    // and becomes 200 x 25, its top at 37.5 cut to 37. Optimal does the same but never enlarges:
    // 600 x 400 gets 0.25 and becomes 150 x 100.
    const TPlacementCase cases[] = {
        {"normal, centred", TScaleMode::smNormal, true, {40, 20}, Rect(80, 40, 120, 60)},
        {"normal, at the corner", TScaleMode::smNormal, false, {40, 20}, Rect(0, 0, 40, 20)},
        {"stretched over everything", TScaleMode::smStretch, true, {40, 20}, Rect(0, 0, 200, 100)},
        {"at the scale (1.5)", TScaleMode::smScale, true, {40, 20}, Rect(70, 35, 130, 65)},
        {"resize enlarges a small one, height limits", TScaleMode::smResize, true, {40, 40}, Rect(50, 0, 150, 100)},
        {"resize shrinks a wide one, width limits", TScaleMode::smResize, true, {800, 100}, Rect(0, 37, 200, 62)},
        {"resize, not centred", TScaleMode::smResize, false, {40, 40}, Rect(0, 0, 100, 100)},
        {"optimal keeps a small one", TScaleMode::smOptimal, true, {40, 40}, Rect(80, 30, 120, 70)},
        {"optimal shrinks a large one", TScaleMode::smOptimal, true, {600, 400}, Rect(25, 0, 175, 100)},
    };
    // Set once for all rows, yet only the smScale row may show it: 40 x 20 becomes 60 x 30. The
    // other modes have to ignore it.
    FView.SetScale(1.5);
    for (const TPlacementCase &c : cases) {
        FView.SetScaleMode(c.FMode);
        FView.SetCentered(c.FCentered);
        FView.Bitmap().SetSize(c.FBitmap.width(), c.FBitmap.height());
        FView.BitmapChanged();
        EXPECT_EQ(FView.GetBitmapRect(), c.FExpected) << c.FWhat;
        const TRect r = c.FExpected;
        // The bitmap's corners have to land on the corners of the whole-pixel rectangle, so in the
        // 800 x 100 row the bottom maps to 62, not 62.5.
        EXPECT_EQ(FView.BitmapToControl(QPointF(0, 0)), QPointF(r.Left, r.Top)) << c.FWhat;
        EXPECT_EQ(FView.BitmapToControl(QPointF(c.FBitmap.width(), c.FBitmap.height())), QPointF(r.Right, r.Bottom))
            << c.FWhat;
        EXPECT_EQ(FView.ControlToBitmap(QPointF(r.Right, r.Bottom)), QPointF(c.FBitmap.width(), c.FBitmap.height()))
            << c.FWhat;
    }
    FView.Bitmap().SetSize(0, 0);
    FView.BitmapChanged();
    EXPECT_TRUE(FView.GetBitmapRect().IsEmpty()) << "no bitmap, nowhere";
}

TEST_F(TBitmapViewTest, ACentredFitIsDrawnWithTheBitmapsResamplerOverTheBackground)
{
    FView.SetScaleMode(TScaleMode::smResize);
    // The factor is min(0.2, 0.1) = 0.1, so the picture covers x from 50 to 150 and the halves
    // meet at 100.
    Halves(FView.Bitmap(), 1000, 1000);
    FView.Bitmap().SetResampler(std::make_unique<brxTLanczosResampler>());
    FView.BitmapChanged();
    QImage shot = vtest::GrabWidget(&FView);
    EXPECT_TRUE(vtest::PixelIs(shot, {30, 50}, Grey)) << "left of the picture";
    EXPECT_TRUE(vtest::PixelIs(shot, {60, 50}, Red));
    EXPECT_TRUE(vtest::PixelIs(shot, {140, 50}, Blue));
    EXPECT_TRUE(vtest::PixelIs(shot, {170, 50}, Grey)) << "right of the picture";
    // The kernel blends the two halves where they meet; nearest neighbour would not.
    for (const int x : {99, 100}) {
        // The pixels on both sides of the seam need a share of each colour.
        const QColor seam = shot.pixelColor(x, 50);
        EXPECT_GT(seam.red(), 10) << x;
        EXPECT_GT(seam.blue(), 10) << x;
    }

    // New pixels show after BitmapChanged, also at the same size (the scaled copy is
    // made again).
    FView.Bitmap().Clear(0xFF00FF00);
    FView.BitmapChanged();
    shot = vtest::GrabWidget(&FView);
    EXPECT_TRUE(vtest::PixelIs(shot, {60, 50}, QColor(0, 255, 0)));

    // A resize refits.
    FView.resize(100, 100);
    shot = vtest::GrabWidget(&FView);
    // No BitmapChanged this time: the new view size alone moves the picture from x = 50 to 0, so x
    // = 5 is now inside it.
    EXPECT_EQ(FView.GetBitmapRect(), Rect(0, 0, 100, 100));
    EXPECT_TRUE(vtest::PixelIs(shot, {5, 50}, QColor(0, 255, 0)));
}

TEST_F(TBitmapViewTest, AHugeZoomIsDrawnWithoutACopyOfItsWholeSize)
{
    // At 100 times, the shown bitmap would be 4000 x 4000: only the visible part is drawn.
    FView.SetScaleMode(TScaleMode::smScale);
    FView.SetScale(100);
    Halves(FView.Bitmap(), 40, 40);
    FView.BitmapChanged();
    const QImage shot = vtest::GrabWidget(&FView);
    // 40 x 100 = 4000, and centring gives (200 - 4000) / 2 = -1900 and (100 - 4000) / 2 = -1950.
    // The halves meet at -1900 + 20 x 100 = 100, between the two probed pixels.
    EXPECT_EQ(FView.GetBitmapRect(), Rect(-1900, -1950, 2100, 2050));
    EXPECT_TRUE(vtest::PixelIs(shot, {50, 50}, Red));
    EXPECT_TRUE(vtest::PixelIs(shot, {150, 50}, Blue));
}

// Fills its adjusted location.
class TFill : public TPositionedLayer
{
public:
    using TPositionedLayer::TPositionedLayer;

    void Paint(TBitmap32 &ABuffer) override { ABuffer.FillRectS(UpdateArea(), 0xFF00FF00); }
};

TEST_F(TBitmapViewTest, ScaledLayersMoveAndScaleWithThePicture)
{
    FView.SetScaleMode(TScaleMode::smResize);
    FView.Bitmap().SetSize(50, 50); // shown at 100 x 100 from x = 50
    FView.BitmapChanged();
    // The layer joins the view's collection through its constructor argument; the test keeps a
    // plain pointer and doesn't delete it.
    auto *scaled = new TFill(&FView.Layers());
    scaled->SetScaled(true);
    scaled->SetLocation({10, 10, 20, 20});
    auto *plain = new TFill(&FView.Layers());
    plain->SetLocation({10, 10, 20, 20});
    // Scale 2 and offset (50, 0): 10 x 2 + 50 = 70 and 20 x 2 + 50 = 90 across, 20 to 40 down. The
    // unscaled layer keeps its numbers as view coordinates.
    EXPECT_EQ(scaled->GetAdjustedLocation(), FloatRect(70, 20, 90, 40));
    EXPECT_EQ(plain->GetAdjustedLocation(), FloatRect(10, 10, 20, 20));
    EXPECT_TRUE(scaled->HitTest(80, 30));
    // Inside the location as it was set but outside the adjusted one, so hit testing has to use
    // the latter.
    EXPECT_FALSE(scaled->HitTest(15, 15));
    QImage shot = vtest::GrabWidget(&FView);
    EXPECT_TRUE(vtest::PixelIs(shot, {80, 30}, QColor(0, 255, 0)));

    FView.resize(100, 50); // shown at 50 x 50 from x = 25
    shot = vtest::GrabWidget(&FView);
    // Scale 1 and offset 25 now: 10 + 25 = 35. The location wasn't set again, so the adjusted one
    // has to come from the current placement.
    EXPECT_EQ(scaled->GetAdjustedLocation(), FloatRect(35, 10, 45, 20));
    EXPECT_TRUE(vtest::PixelIs(shot, {40, 15}, QColor(0, 255, 0)));

    // The inverse at scale 1: taking off the offset turns 25 to 75 into 0 to 50, the whole bitmap.
    scaled->SetAdjustedLocation({25, 0, 75, 50});
    EXPECT_EQ(scaled->Location(), FloatRect(0, 0, 50, 50)) << "view coordinates go back to bitmap coordinates";
}

} // namespace
