/*
 * Drives a real display through a test rig and judges it by the pixels of the shots it takes. Each
 * quadrant of the frame has its own colour, which makes a turn visible: the tests sample the four
 * quarters of the rectangle where the picture must lie and the background beside it. Settings are
 * changed on the display first, then a frame is shown or a shot taken. The expected rectangles
 * follow from the frame's aspect ratio, so a new viewer or frame size means recomputing them.
 */
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/gl/brxTGLLVSceneViewer.h"
#include "tests/liveview/gl/GLDisplayRig.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/WaitFor.h"

#include <QOpenGLContext>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using vtest::ColorOf;
using vtest::PixelIs;

constexpr TColor32 Red = vtest::QuadrantRed;
constexpr TColor32 Green = vtest::QuadrantGreen;
constexpr TColor32 Blue = vtest::QuadrantBlue;
constexpr TColor32 Yellow = vtest::QuadrantYellow;
const QColor Letterbox(60, 60, 60);

// The colours seen at the centres of the top-left, top-right, bottom-left and
// bottom-right quarters of where the picture lies on screen.
void ExpectQuadrants(const QImage &AShot, const QRect &APicture, const std::array<TColor32, 4> &AColours)
{
    // Samples sit a quarter of the way in from each side, far from the colour borders and the
    // picture's edge, so smoothing or rounding there can't change them. Upright gives qx 37 and qy
    // 25, hence (62, 25), (137, 25), (62, 74) and (137, 74), as QRect::right() is left + width -
    // 1.
    const int qx = APicture.width() / 4;
    const int qy = APicture.height() / 4;
    const std::array<QPoint, 4> points{QPoint(APicture.left() + qx, APicture.top() + qy),
                                       QPoint(APicture.right() - qx, APicture.top() + qy),
                                       QPoint(APicture.left() + qx, APicture.bottom() - qy),
                                       QPoint(APicture.right() - qx, APicture.bottom() - qy)};
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_TRUE(PixelIs(AShot, points[i], ColorOf(AColours[i]), 2)) << "quarter " << i;
}

// Quarters is in the order ExpectQuadrants samples; Turned picks Quarter instead of Upright as the
// expected rectangle.
struct TPlacementCase
{
    int Mode;
    int Orientation;
    int Effective;
    bool Turned;
    std::array<TColor32, 4> Quarters;
};

// Viewer 200 x 100, frame 120 x 80: upright the picture fills x 25..175, turned a quarter
// x 67..133, with the background colour beside it.
const QRect Upright(25, 0, 150, 100);
const QRect Quarter(67, 0, 66, 100);

TEST(brxTGLLVDisplay, PlacesThePictureByRotationModeAndOrientationWithLetterbox)
{
    vtest::TGLDisplayRig rig(QSize(200, 100));
    rig.Display().SetBackgroundColor(delphi::RGB(60, 60, 60));
    const QImage frame = vtest::QuadrantFrame(120, 80);
    // Mode 0 follows the frame's orientation, giving Effective = Orientation + 1. Modes 1 to 4 fix
    // the turn to their own number, so {1, 1, 1} and {4, 2, 4} carry an orientation that must be
    // ignored.
    const std::vector<TPlacementCase> cases{
        {0, 0, 1, false, {Red, Green, Blue, Yellow}},
        {0, 1, 2, true, {Green, Yellow, Red, Blue}}, // a quarter turn counter-clockwise
        {0, 2, 3, true, {Blue, Red, Yellow, Green}}, // clockwise
        {0, 3, 4, false, {Yellow, Blue, Green, Red}},
        {1, 1, 1, false, {Red, Green, Blue, Yellow}},
        {2, 0, 2, true, {Green, Yellow, Red, Blue}},
        {3, 0, 3, true, {Blue, Red, Yellow, Green}},
        {4, 2, 4, false, {Yellow, Blue, Green, Red}},
    };
    for (const TPlacementCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << ", orientation " << c.Orientation);
        rig.Display().SetImageRotationMode(c.Mode);
        const QImage shot = rig.Show(frame, c.Orientation);
        EXPECT_EQ(rig.Display().EffectiveOrientation(), c.Effective);
        ExpectQuadrants(shot, c.Turned ? Quarter : Upright, c.Quarters);
        EXPECT_TRUE(PixelIs(shot, QPoint(10, 50), Letterbox, 1));
        EXPECT_TRUE(PixelIs(shot, QPoint(190, 50), Letterbox, 1));
        if (c.Turned) {
            // x 55 lies inside the upright picture but outside the turned one, so background here
            // proves that the picture was refitted as well as turned.
            EXPECT_TRUE(PixelIs(shot, QPoint(55, 50), Letterbox, 1));
        }
    }
    EXPECT_TRUE(rig.Logs.isEmpty()) << rig.Logs.join(QLatin1Char('\n')).toStdString();
}

TEST(brxTGLLVDisplay, AutomaticRotationFollowsTheShownFrameAtOnceAndKeepsTheTurnForUnknownOrientations)
{
    vtest::TGLDisplayRig rig(QSize(200, 100));
    const QImage frame = vtest::QuadrantFrame(120, 80);
    rig.Display().SetImageRotationMode(1);
    ExpectQuadrants(rig.Show(frame, 1), Upright, {Red, Green, Blue, Yellow});

    // Back to automatic while a frame of orientation 1 is shown: turned at once.
    rig.Display().SetImageRotationMode(0);
    // No new frame has been shown, so the display must apply the orientation it got with the last
    // one.
    EXPECT_EQ(rig.Display().EffectiveOrientation(), 2);
    ExpectQuadrants(rig.Shot(), Quarter, {Green, Yellow, Red, Blue});

    // An orientation outside 0..3 keeps the turn; the picture is still fitted.
    const QImage wide = vtest::QuadrantFrame(160, 80);
    // Aspect 2 turned gives a scale of 100 / 2 = 50, so the picture is 50 wide and spans x
    // 75..125. The new rectangle shows that the frame was taken although its orientation was not.
    const QImage shot = rig.Show(wide, 7);
    EXPECT_EQ(rig.Display().EffectiveOrientation(), 2);
    ExpectQuadrants(shot, QRect(75, 0, 50, 100), {Green, Yellow, Red, Blue});
}

TEST(brxTGLLVDisplay, OnlyTheBackgroundShowsBeforeTheFirstFrame)
{
    vtest::TGLDisplayRig rig(QSize(200, 100));
    brxTGLLVDisplay &display = rig.Display();
    display.SetBackgroundColor(delphi::RGB(60, 60, 60));
    // layers that would read the empty frame
    display.SetExposureOuterShow(true);
    display.SetExposureOuterOpacity(1);
    display.SetExposureOuterColor(delphi::RGB(255, 0, 255));
    display.SetExposureOuterVal1(0.5);
    display.SetExposureOuterVal2(0.6);
    display.SetFocusBox(true);
    display.SetFocusFrameOpacity(1);
    display.SetFocusPeakingShow(true);
    display.SetFocusPeakingLevel(1);

    const QImage plain = rig.Shot();
    // The whole viewer is counted, so a single pixel drawn by the layers switched on above fails
    // the test.
    EXPECT_EQ(vtest::CountPixels(plain, plain.rect(), Letterbox, 1), 200 * 100);

    // The square plane (x 50..150) carries a 2 x 2 checkerboard, colour 1 at its lower left.
    display.SetBackgroundCheckerboardVisible(true);
    display.SetBackgroundCheckerboardSize(2);
    display.SetBackgroundCheckerboardColor1(delphi::RGB(200, 0, 0));
    display.SetBackgroundCheckerboardColor2(delphi::RGB(0, 0, 200));
    const QImage checker = rig.Shot();
    const QColor c1(200, 0, 0), c2(0, 0, 200);
    // The points are the centres of boxes 50 pixels wide; equal colours lie on the diagonal from
    // lower left to upper right. x 20 is outside the plane and keeps the plain background.
    EXPECT_TRUE(PixelIs(checker, QPoint(75, 75), c1, 2));
    EXPECT_TRUE(PixelIs(checker, QPoint(125, 75), c2, 2));
    EXPECT_TRUE(PixelIs(checker, QPoint(75, 25), c2, 2));
    EXPECT_TRUE(PixelIs(checker, QPoint(125, 25), c1, 2));
    EXPECT_TRUE(PixelIs(checker, QPoint(20, 50), Letterbox, 1));

    // The first frame covers it.
    display.SetExposureOuterShow(false);
    // This layer and the exposure one take effect once there is a frame and could recolour the
    // sampled quarters.
    display.SetFocusPeakingShow(false);
    ExpectQuadrants(rig.Show(vtest::QuadrantFrame(120, 80)), Upright, {Red, Green, Blue, Yellow});
}

TEST(brxTGLLVDisplay, StillDrawsAfterMovingIntoAnotherWindow)
{
    vtest::TGLDisplayRig rig(QSize(200, 100), false);
    // Declared after the rig, so both are destroyed before it. A QWidget deletes its children, so
    // the display must have left them by then.
    QWidget first, second;
    for (QWidget *window : {&first, &second}) {
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        // Room for the margin on both sides, so that the viewer itself comes out at 200 x 100 and
        // Upright holds.
        window->resize(200 + 2 * brxTGLLVDisplay::ViewerMargin, 100 + 2 * brxTGLLVDisplay::ViewerMargin);
    }
    first.layout()->addWidget(&rig.Display());
    first.show();
    ASSERT_TRUE(vtest::WaitFor([&] { return rig.Swaps() > 0; }));
    const QImage frame = vtest::QuadrantFrame(120, 80);
    // The grid gives the later comparison of whole shots something besides the frame to lose in
    // the move.
    rig.Display().SetGuidesGrid(true);
    rig.Display().SetGuidesContrast(1);
    rig.Display().SetGuidesThickness(0);
    rig.Display().SetGuidesGridDivs(2);
    rig.Display().AssignImage(frame, vtest::FrameInfo(frame));
    const QImage before = rig.Shot();
    ExpectQuadrants(before, Upright, {Red, Green, Blue, Yellow});

    bool contextLost = false;
    // Connected before the move, while context() still returns the context that is to go.
    QObject::connect(rig.Viewer().context(), &QOpenGLContext::aboutToBeDestroyed, [&] { contextLost = true; });
    second.layout()->addWidget(&rig.Display());
    second.show();
    first.hide();
    const QImage after = rig.Shot();
    EXPECT_TRUE(contextLost); // the move did replace the OpenGL context
    ExpectQuadrants(after, Upright, {Red, Green, Blue, Yellow});
    EXPECT_EQ(after, before); // frame, guides and shader all came back
    EXPECT_TRUE(rig.Logs.isEmpty()) << rig.Logs.join(QLatin1Char('\n')).toStdString();
    // The rig owns the display, not the window.
    rig.Display().setParent(nullptr);
}

} // namespace
