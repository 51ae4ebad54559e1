/*
 * Checks each drawing layer by its pixels: guides, zebras, peaking, focus box, the mean of five
 * frames, tone changes, overlay and extra image, and hiding them together. A test shows a
 * synthetic frame, switches on one layer or a few, and probes a screenshot at points where the
 * expected colour can be worked out by hand. Guide settings need a call of CreateGuides before
 * they show, while the other settings take effect with the next drawn frame. Later steps in a test
 * often rely on settings made earlier in it.
 */
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/gl/brxTGLLVSceneViewer.h"
#include "tests/liveview/gl/GLDisplayRig.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using vtest::PixelIs;

QColor Grey(int ALevel)
{
    return QColor(ALevel, ALevel, ALevel);
}

// Most layer checks look at a 120 x 80 frame shown one to one, so a frame pixel is a
// viewer pixel (rows counted from the top).
constexpr int W = 120;
constexpr int H = 80;

TEST(brxTGLLVDisplayLayers, CropMaskGreysTheSideStripsOnceTheGuidesAreRebuilt)
{
    vtest::TGLDisplayRig rig(QSize(300, 200));
    brxTGLLVDisplay &display = rig.Display();
    rig.Show(vtest::UniformFrame(1200, 800, 0xFF000000u));
    display.SetGuidesCrop(1);
    display.SetGuidesContrast(0.5f);
    // Guide settings are taken by CreateGuides, which the settings panel calls.
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(20, 100), Grey(0), 1));
    display.CreateGuides();
    // Contrast 0.5 lifts the black frame to about half of 255. The probes at x 20 and 280 lie in
    // the two strips, and the one at (150, 2) shows that the upper edge stays unmasked.
    const QImage shot = rig.Shot();
    // 1200 x 800 at a quarter: the square spans x 50..250.
    EXPECT_TRUE(PixelIs(shot, QPoint(20, 100), Grey(127), 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(280, 100), Grey(127), 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(150, 100), Grey(0), 1));
    EXPECT_TRUE(PixelIs(shot, QPoint(150, 2), Grey(0), 1));
}

TEST(brxTGLLVDisplayLayers, GridLinesAre2tPlus1WideAndInvertAtContrastOne)
{
    vtest::TGLDisplayRig rig(QSize(W, H));
    brxTGLLVDisplay &display = rig.Display();
    // The inverted colour is 255 minus each channel: 55, 205 and 155.
    const QColor plain(200, 50, 100), inverted(55, 205, 155);
    rig.Show(vtest::UniformFrame(W, H, Color32(200, 50, 100)));
    display.SetGuidesGrid(true);
    display.SetGuidesGridDivs(3);
    display.SetGuidesThickness(2);
    display.SetGuidesContrast(1);
    display.CreateGuides();
    const QImage shot = rig.Shot();
    // vertical lines at x = 40 and 80, horizontal ones at y = 26 and 52
    EXPECT_TRUE(PixelIs(shot, QPoint(37, 10), plain, 2));
    // Thickness 2 gives 2 x 2 + 1 = 5 columns around x = 40, that is 38 to 42. The probes at 37
    // and 43 pin the width from outside.
    for (int x = 38; x <= 42; ++x)
        EXPECT_TRUE(PixelIs(shot, QPoint(x, 10), inverted, 2)) << "x " << x;
    EXPECT_TRUE(PixelIs(shot, QPoint(43, 10), plain, 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(80, 10), inverted, 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(10, 23), plain, 2));
    // 80 / 3 is cut to 26, so the line covers rows 24 to 28.
    for (int y = 24; y <= 28; ++y)
        EXPECT_TRUE(PixelIs(shot, QPoint(10, y), inverted, 2)) << "y " << y;
    EXPECT_TRUE(PixelIs(shot, QPoint(10, 29), plain, 2));

    // The grid stays switched on, so this shows that contrast 0 alone makes its lines vanish.
    display.SetGuidesContrast(0);
    display.CreateGuides();
    const QImage dark = rig.Shot();
    EXPECT_EQ(vtest::CountPixels(dark, dark.rect(), plain, 2), W * H);
}

// Uses a grey ramp so that a brightness limit becomes a column where the marking starts or ends.
// The fake timer stands in for the passing of time, which makes the blinking exact.
TEST(brxTGLLVDisplayLayers, ZebrasMarkTheirBandsAndBlinkWithTheCycle)
{
    vtest::TGLDisplayRig rig(QSize(W, H));
    brxTGLLVDisplay &display = rig.Display();
    rig.Show(vtest::RampFrame(W, H));
    const auto ramp = [](int AX) { return Grey(vtest::RampLevel(AX, W)); };
    const QColor red(255, 0, 0), blue(0, 0, 255);

    // Inner [0.9, 1] on luminance: columns 108.. (level 231 and up); 107 has 229.
    display.SetExposureInnerShow(true);
    // Full opacity makes marked pixels the pure zebra colour, so they can be told from the ramp
    // without any mixing.
    display.SetExposureInnerOpacity(1);
    display.SetExposureInnerColor(delphi::RGB(255, 0, 0));
    display.SetExposureInnerVal1(0.9);
    display.SetExposureInnerVal2(1.0);
    QImage shot = rig.Shot();
    EXPECT_TRUE(PixelIs(shot, QPoint(113, 40), red, 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(108, 40), red, 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(106, 40), ramp(106), 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(60, 40), ramp(60), 2));

    // The cycle blinks the inner zebra: shown, hidden, shown.
    display.SetExposureInnerCycle(true);
    ASSERT_TRUE(rig.CycleTimer->Active());
    EXPECT_EQ(rig.CycleTimer->FInterval, 1000);
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(113, 40), red, 2));
    // Firing the timer stands for one interval gone by. It flips the state and leaves the timer
    // active for the next flip.
    rig.CycleTimer->Elapse();
    EXPECT_FALSE(display.ExposureCycleState());
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(113, 40), ramp(113), 2));
    EXPECT_TRUE(rig.CycleTimer->Active());
    rig.CycleTimer->Elapse();
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(113, 40), red, 2));
    display.SetExposureCycleMS(400); // a new interval; the timer keeps running
    EXPECT_TRUE(rig.CycleTimer->Active());
    EXPECT_EQ(rig.CycleTimer->FInterval, 400);
    display.SetExposureInnerCycle(false);
    EXPECT_FALSE(rig.CycleTimer->Active());
    display.SetExposureCycleMS(300); // ...and keeps standing still
    EXPECT_FALSE(rig.CycleTimer->Active());
    // The inner zebra is switched off so that its red cannot cover the bright end, which the outer
    // zebra has to mark as well.
    display.SetExposureInnerShow(false);

    // Outer [0.1, 0.9]: the complement, both ends.
    display.SetExposureOuterShow(true);
    display.SetExposureOuterOpacity(1);
    display.SetExposureOuterColor(delphi::RGB(0, 0, 255));
    display.SetExposureOuterVal1(0.1);
    display.SetExposureOuterVal2(0.9);
    // The lower limit is 0.1 x 255 = 25.5. Column 11 has level 24 and is marked, column 12 has
    // level 26 and is not. Column 113 has level 242, above 0.9 x 255 = 229.5.
    shot = rig.Shot();
    EXPECT_TRUE(PixelIs(shot, QPoint(5, 40), blue, 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(11, 40), blue, 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(12, 40), ramp(12), 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(60, 40), ramp(60), 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(113, 40), blue, 2));
    display.SetExposureOuterShow(false);

    // With the negative on, the zebra tests the inverted colours before gamma and
    // grayscale: the dark end (inverted 231 and up) is marked, whatever the gamma.
    display.SetExposureInnerShow(true);
    display.SetImageNegtoPos(true);
    display.SetImageGamma(2.2f);
    display.SetImageGrayscale(true);
    // Column 11 inverts to 255 - 24 = 231 and is marked, column 12 to 229 and is not. Had gamma
    // 2.2 come first, 229 would have risen to about 243 and column 12 would be red. The limits and
    // the colour are still those set for the inner zebra above.
    shot = rig.Shot();
    EXPECT_TRUE(PixelIs(shot, QPoint(5, 40), red, 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(11, 40), red, 2));
    EXPECT_FALSE(PixelIs(shot, QPoint(12, 40), red, 2));
    EXPECT_FALSE(PixelIs(shot, QPoint(113, 40), red, 2));
}

TEST(brxTGLLVDisplayLayers, FocusPeakingMarksTheEdgeOnly)
{
    vtest::TGLDisplayRig rig(QSize(W, H));
    brxTGLLVDisplay &display = rig.Display();
    rig.Show(vtest::EdgeFrame(W, H));
    display.SetFocusPeakingShow(true);
    display.SetFocusPeakingSensitivity(0.5);
    display.SetFocusPeakingColor(delphi::RGB(255, 0, 0));
    display.SetFocusPeakingLevel(1);
    const QImage shot = rig.Shot();
    const QColor red(255, 0, 0);
    EXPECT_TRUE(PixelIs(shot, QPoint(59, 40), red, 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(60, 40), red, 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(57, 40), Grey(0), 1));
    EXPECT_TRUE(PixelIs(shot, QPoint(62, 40), Grey(255), 1));
    // The edge lies between columns 59 and 60, and the dark and the bright neighbour are both
    // marked, giving 2 x 80 = 160 pixels. The exact count also rules out marks along the border of
    // the picture.
    EXPECT_EQ(vtest::CountPixels(shot, shot.rect(), red, 2), 2 * H);

    // Emboss: a flat area faces the light at level 0 from (1, 0, 1): n . L = 0.7071.
    display.SetFocusPeakingMethod(1);
    // With white as the colour, the shading can be read straight from the grey: 0.7071 x 255 =
    // 180.3. At the edge the surface is tilted, so another level must appear there.
    display.SetFocusPeakingColor(delphi::RGB(255, 255, 255));
    display.SetFocusPeakingLevel(0);
    display.SetFocusPeakingSensitivity(1);
    const QImage emboss = rig.Shot();
    EXPECT_TRUE(PixelIs(emboss, QPoint(20, 40), Grey(180), 2));
    EXPECT_TRUE(PixelIs(emboss, QPoint(100, 40), Grey(180), 2));
    EXPECT_FALSE(PixelIs(emboss, QPoint(60, 40), Grey(180), 2));
}

// Probes both sides of each edge of the box. The centre at 40 of 80 rows makes the box the same
// counted from above or below, so screen rows can be compared with the upward bounds directly.
TEST(brxTGLLVDisplayLayers, FocusBoxIsTheBandBetweenItsBounds)
{
    vtest::TGLDisplayRig rig(QSize(W, H));
    brxTGLLVDisplay &display = rig.Display();
    display.SetFocusBox(true);
    display.SetFocusFrameOpacity(1);
    display.SetFocusFrameBorderSize(2);
    const QImage frame = vtest::UniformFrame(W, H, Color32(128, 128, 128));
    TImageInfo info = vtest::FrameInfo(frame);
    info.FAFFrameColor = delphi::RGB(0, 0, 255);
    info.FAFFrameCenterCoordsX = 60;
    info.FAFFrameCenterCoordsY = 40; // from the bottom
    info.FAFFrameSizeX = 40;
    info.FAFFrameSizeY = 20;
    display.AssignImage(frame, info);
    const QImage shot = rig.Shot();
    const QColor blue(0, 0, 255), grey = Grey(128);
    // outer x 38..82, inner 40..80; outer y (upward) 28..52, inner 30..50
    const std::vector<std::pair<QPoint, bool>> points{
        {{37, 40}, false}, {{38, 40}, true},  {{39, 40}, true},  {{40, 40}, false}, {{79, 40}, false},
        {{80, 40}, true},  {{81, 40}, true},  {{82, 40}, false}, {{60, 27}, false}, {{60, 28}, true},
        {{60, 29}, true},  {{60, 30}, false}, {{60, 49}, false}, {{60, 50}, true},  {{60, 51}, true},
        {{60, 52}, false}, {{60, 40}, false},
    };
    for (const auto &[point, band] : points)
        EXPECT_TRUE(PixelIs(shot, point, band ? blue : grey, 2));

    // The new border must widen the box without another AssignImage: the outer edge moves from 38
    // to 60 - 20 - 4 = 36.
    display.SetFocusFrameBorderSize(4);
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(36, 40), blue, 2));

    // The live-view frame hides the box with a centre of -1000.
    info.FAFFrameCenterCoordsX = -1000;
    info.FAFFrameCenterCoordsY = -1000;
    display.AssignImage(frame, info);
    // The wide tolerance of 60 would catch even a faint trace of the box, while the grey of 128 is
    // 127 away from blue in each channel and is not counted.
    const QImage hidden = rig.Shot();
    EXPECT_EQ(vtest::CountPixels(hidden, hidden.rect(), blue, 60), 0);
}

TEST(brxTGLLVDisplayLayers, TheMeanOfFiveFramesAfterAResetAndPlainFramesBefore)
{
    vtest::TGLDisplayRig rig(QSize(W, H));
    brxTGLLVDisplay &display = rig.Display();
    display.SetImageReduceJitter(true);
    // The fifth frame gives (20 + 40 + 60 + 80 + 100) / 5 = 60. The sixth takes the place of the
    // 20, so the mean is (40 + 60 + 80 + 100 + 200) / 5 = 96. Before that each frame is shown as
    // it is.
    const std::vector<int> levels{20, 40, 60, 80, 100, 200};
    const std::vector<int> shown{20, 40, 60, 80, 60, 96}; // the fifth frame on: the mean
    const brxTGLLVTexture &guides = rig.Viewer().Texture(TGLLVTextureSlot::Guide);
    // A QImage gets another cacheKey when its content is replaced or modified, so an unchanged key
    // means that the guide picture was left alone.
    qint64 guidesKey = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const QImage shot = rig.Show(vtest::UniformFrame(W, H, Color32(levels[i], levels[i], levels[i])));
        EXPECT_TRUE(PixelIs(shot, QPoint(60, 40), Grey(shown[i]), 2)) << "frame " << i;
        EXPECT_EQ(display.JitterIndex(), int(i % 5));
        EXPECT_EQ(display.JitterReady(), i >= 4);
        // Frames of one size rebuild no guides.
        if (i == 0)
            guidesKey = guides.Image().cacheKey();
        EXPECT_EQ(guides.Image().cacheKey(), guidesKey);
    }

    // Another size resets the ring: plain again, the new frame in texture 0.
    const QImage small = rig.Show(vtest::UniformFrame(60, 40, Color32(10, 10, 10)));
    // The new frame has the same proportions and still fills the viewer. Any share of the brighter
    // frames before it would lift the level well above 10.
    EXPECT_TRUE(PixelIs(small, QPoint(60, 40), Grey(10), 2));
    EXPECT_EQ(display.JitterIndex(), 0);
    EXPECT_FALSE(display.JitterReady());
    EXPECT_NE(guides.Image().cacheKey(), guidesKey);

    // Off and on again restarts the ring at texture 0.
    display.SetImageReduceJitter(false);
    // Switching off alone is not what is checked here: a frame is shown in between, and the index
    // is read as -1 after it.
    rig.Show(vtest::UniformFrame(60, 40, Color32(10, 10, 10)));
    EXPECT_EQ(display.JitterIndex(), -1);
    display.SetImageReduceJitter(true);
    rig.Show(vtest::UniformFrame(60, 40, Color32(10, 10, 10)));
    EXPECT_EQ(display.JitterIndex(), 0);
}

struct TToneCase
{
    const char *Name;
    bool Negative;
    bool Grayscale;
    float Gamma;
    double Opacity;
    QColor Expected;
};

TEST(brxTGLLVDisplayLayers, NegativeGrayscaleGammaAndOpacityWithinTwoLevels)
{
    vtest::TGLDisplayRig rig(QSize(W, H));
    brxTGLLVDisplay &display = rig.Display();
    rig.Show(vtest::UniformFrame(W, H, Color32(200, 100, 50)));
    const std::vector<TToneCase> cases{
        {"plain", false, false, 1.0f, 1.0, QColor(200, 100, 50)},
        {"negative", true, false, 1.0f, 1.0, QColor(55, 155, 205)},
        // luminance 0.2125 x 200 + 0.7154 x 100 + 0.0721 x 50
        {"grayscale", false, true, 1.0f, 1.0, Grey(118)},
        {"negative grayscale", true, true, 1.0f, 1.0, Grey(137)},
        // 255 x (c / 255)^(1 / 2)
        {"gamma 2", false, false, 2.0f, 1.0, QColor(226, 160, 113)},
        // half opaque over the black background, mixed in linear light: c x 0.5^(1 / 2.2)
        {"opacity 0.5", false, false, 1.0f, 0.5, QColor(146, 73, 36)},
    };
    // Each case sets all four values, so nothing carries over from the one before and cases can be
    // added in any order.
    for (const TToneCase &c : cases) {
        display.SetImageNegtoPos(c.Negative);
        display.SetImageGrayscale(c.Grayscale);
        display.SetImageGamma(c.Gamma);
        display.SetImageOpacity(c.Opacity);
        EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(60, 40), c.Expected, 2)) << c.Name;
    }
}

TEST(brxTGLLVDisplayLayers, OverlayKeepsItsOwnAlphaAndTheExtraImageLiesOnTop)
{
    vtest::TGLDisplayRig rig(QSize(W, H));
    brxTGLLVDisplay &display = rig.Display();
    rig.Show(vtest::UniformFrame(W, H, 0xFF000000u));
    // Alpha 0x80 is 128 of 255, about a half. Over the black frame the grey read back therefore
    // equals the alpha that was really used.
    TBitmap32 halfWhite(W, H);
    halfWhite.Clear(0x80FFFFFFu);

    display.SetOverlayImageShow(true);
    display.AssignOverlayImage32Transparent(halfWhite);
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(60, 40), Grey(128), 2)); // never above its own alpha
    display.SetOverlayImageOpacity(0.25);
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(60, 40), Grey(64), 2)); // the smaller of the two
    display.SetOverlayImageOpacity(1);
    display.AssignOverlayImage32(halfWhite); // not transparent: its alpha is the opacity
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(60, 40), Grey(255), 2));
    display.AssignOverlayImage(vtest::UniformFrame(W, H, 0xFFFF0000u));
    display.SetOverlayImageGrayscale(true);
    // grey 0.2125, laid over the picture already in linear light: 255 x 0.2125^2.2
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(60, 40), Grey(8), 2));
    // Hidden again so that the probes of the extra image start from the black frame.
    display.SetOverlayImageShow(false);

    display.AssignExtraImage(vtest::UniformFrame(W, H, 0xFF00FF00u));
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(60, 40), Grey(0), 1)); // not shown yet
    display.SetExtraImageShow(true);
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(60, 40), QColor(0, 255, 0), 2));
    display.SetExtraImageGrayscale(true);
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(60, 40), Grey(182), 2)); // 0.7154 x 255
    display.SetExtraImageGrayscale(false);
    // Half opacity is mixed in linear light: 255 x 0.5^(1 / 2.2) = 186, where a plain mix would
    // give 128.
    display.SetExtraImageOpacity(0.5);
    EXPECT_TRUE(PixelIs(rig.Shot(), QPoint(60, 40), QColor(0, 186, 0), 2));
}

// Compares whole screenshots for equality, without a tolerance, so a single layer that stays on or
// fails to return is noticed. The picture with quadrants gives the peaking edges to mark and the
// zebras different brightness levels.
TEST(brxTGLLVDisplayLayers, HideLayersRestoresExactlyWhatWasOn)
{
    vtest::TGLDisplayRig rig(QSize(W, H));
    brxTGLLVDisplay &display = rig.Display();
    const QImage frame = vtest::QuadrantFrame(W, H);
    TImageInfo info = vtest::FrameInfo(frame);
    info.FAFFrameColor = delphi::RGB(255, 255, 255);
    info.FAFFrameCenterCoordsX = 60;
    info.FAFFrameCenterCoordsY = 40;
    info.FAFFrameSizeX = 30;
    info.FAFFrameSizeY = 30;
    display.AssignImage(frame, info);
    const QImage plain = rig.Shot();

    display.SetGuidesContrast(1);
    display.SetGuidesGrid(true);
    display.SetGuidesRebatementLine1(true);
    display.SetGuidesRebatementLine2(true);
    display.SetFocusBox(true);
    display.SetFocusFrameOpacity(1);
    display.SetExposureInnerShow(true);
    display.SetExposureInnerOpacity(0.5);
    display.SetExposureInnerColor(delphi::RGB(255, 0, 255));
    display.SetExposureInnerVal1(0.5);
    display.SetExposureInnerVal2(1);
    display.SetExposureOuterShow(true);
    display.SetExposureOuterOpacity(0.5);
    display.SetExposureOuterVal1(0.2);
    display.SetExposureOuterVal2(1);
    display.SetFocusPeakingShow(true);
    display.SetFocusPeakingSensitivity(0.5);
    display.SetFocusPeakingLevel(1);
    TBitmap32 overlay(W, H);
    overlay.Clear(0x80FFFFFFu);
    display.AssignOverlayImage32Transparent(overlay);
    display.SetOverlayImageShow(true);
    // Has to follow the guide settings and precede the screenshot, or the reference would lack the
    // grid and rebatement lines.
    display.CreateGuides();
    const QImage layered = rig.Shot();
    // If the layers changed nothing, the two comparisons below could not tell hiding from
    // restoring, so the test stops here.
    ASSERT_NE(layered, plain);

    display.SetHideLayers(true);
    EXPECT_EQ(rig.Shot(), plain);
    display.SetHideLayers(true); // hiding twice keeps what is to come back
    display.SetHideLayers(false);
    EXPECT_EQ(rig.Shot(), layered);

    // A change while hidden takes effect at once and survives the restore.
    display.SetHideLayers(true);
    display.SetFocusBox(true);
    // Peaking was on when the layers were hidden. It must stay off after the restore, so a setter
    // called while hidden has to replace the remembered value too, while the untouched grid comes
    // back.
    display.SetFocusPeakingShow(false);
    EXPECT_TRUE(display.FocusBox());
    display.SetHideLayers(false);
    EXPECT_TRUE(display.FocusBox());
    EXPECT_FALSE(display.FocusPeakingShow());
    EXPECT_TRUE(display.GuidesGrid());
    // Differs from the earlier picture because the peaking marks are now missing.
    EXPECT_NE(rig.Shot(), layered);
}

} // namespace
