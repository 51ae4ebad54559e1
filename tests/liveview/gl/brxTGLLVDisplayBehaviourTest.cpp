/*
 * Exercises the display from the outside: its starting values, the text in the corner, the mapping
 * and throttling of mouse events, and its answer to input it cannot use. Each test builds its own
 * rig, changes settings or sends events, and then reads back screenshots, collected reports or log
 * lines. Mouse moves reach the reports only after the fake flood timer has been fired by hand. The
 * bad input tests compare with the state before the failure, since a refused picture must leave
 * the display as it was.
 */
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/gl/brxTGLLVSceneViewer.h"
#include "liveview/gl/brxTGLLVShader.h"
#include "tests/liveview/gl/GLDisplayRig.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using vtest::PixelIs;

// Reads the settings by name through Qt's property system, so the names and value types are
// checked along with the defaults. The rig is not shown, so the values are those from before the
// first frame.
TEST(brxTGLLVDisplay, CreationValues)
{
    vtest::TGLDisplayRig rig(QSize(120, 80), false);
    const brxTGLLVDisplay &display = rig.Display();
    const std::vector<std::pair<const char *, QVariant>> properties{
        {"MsgUL", QString()},
        {"MsgTextColor", delphi::RGB(0, 255, 0)},
        {"MsgBackColor", 0},
        {"MsgBackOpacity", 0.7f},
        {"MsgFontSize", 30},
        {"MsgFontName", QStringLiteral("Segoe UI")},
        {"BackgroundColor", 0},
        {"BackgroundCheckerboardVisible", false},
        {"BackgroundCheckerboardColor1", 0},
        {"BackgroundCheckerboardColor2", 0},
        {"BackgroundCheckerboardSize", 0.0f},
        {"ImageRotationMode", 0},
        {"EffectiveOrientation", 0},
        {"ImageOpacity", 1.0},
        {"ImageGrayscale", false},
        {"ImageGamma", 1.0f},
        {"ImageNegtoPos", false},
        {"ImageReduceJitter", false},
        {"FocusBox", false},
        {"FocusFrameOpacity", 0.0f},
        {"FocusFrameBorderSize", 1},
        {"GuidesGrid", false},
        {"GuidesRebatementLine1", false},
        {"GuidesRebatementLine2", false},
        {"GuidesThickness", 2},
        {"GuidesGridDivs", 3},
        {"GuidesContrast", 0.0f},
        {"GuidesCrop", 0},
        {"ExposureCycleMS", 1000},
        {"ExposureInnerCycle", false},
        {"ExposureOuterCycle", false},
        {"ExposureInnerShow", false},
        {"ExposureOuterShow", false},
        {"ExposureInnerColor", 0},
        {"ExposureOuterColor", 0},
        {"ExposureInnerOpacity", 0.0},
        {"ExposureOuterOpacity", 0.0},
        {"ExposureInnerVal1", 0.0},
        {"ExposureInnerVal2", 0.0},
        {"ExposureOuterVal1", 0.0},
        {"ExposureOuterVal2", 0.0},
        {"ExposureInnerChannel", 0},
        {"ExposureOuterChannel", 0},
        {"FocusPeakingShow", false},
        {"FocusPeakingSensitivity", 0.0},
        {"FocusPeakingColor", delphi::RGB(0, 128, 0)},
        {"FocusPeakingLevel", 0.0},
        {"FocusPeakingMethod", 0},
        {"OverlayImageShow", false},
        {"OverlayImageOpacity", 1.0},
        {"OverlayImageGrayscale", false},
        {"ExtraImageShow", false},
        {"ExtraImageOpacity", 1.0},
        {"ExtraImageGrayscale", false},
        {"HideLayers", false},
    };
    // An undeclared name yields an invalid QVariant, which equals none of the listed values, so a
    // renamed property fails here too.
    for (const auto &[name, value] : properties)
        EXPECT_EQ(display.property(name), value) << name;
    EXPECT_TRUE(display.IsEmptyImage());
    // -1 stands for a ring that has taken no frame yet; the first frame stored goes to index 0.
    EXPECT_EQ(display.JitterIndex(), -1);
    EXPECT_FALSE(display.JitterReady());
    // The state is true while the timer stands still, so a zebra that does not blink is visible.
    EXPECT_TRUE(display.ExposureCycleState());
    EXPECT_FALSE(rig.CycleTimer->Active());
    EXPECT_EQ(display.Shader()->objectName(), QStringLiteral("Image"));
    EXPECT_TRUE(display.Shader()->Enabled());
    // The extra image holds its 100 x 100 black stand-in.
    const QImage &extra = rig.Viewer().Texture(TGLLVTextureSlot::ExtraImage).Image();
    EXPECT_EQ(extra.size(), QSize(100, 100));
    EXPECT_EQ(extra.pixel(50, 50), 0xFF000000u);
}

TEST(brxTGLLVDisplay, HudShowsTheTrimmedTextAndNothingForBlanks)
{
    vtest::TGLDisplayRig rig(QSize(300, 200));
    brxTGLLVDisplay &display = rig.Display();
    rig.Show(vtest::UniformFrame(300, 200, 0xFFFF0000u));
    display.SetMsgUL(QStringLiteral("  LIVE  "));
    EXPECT_EQ(display.MsgUL(), QStringLiteral("LIVE"));
    const QImage shown = rig.Shot();
    // 255 x (1 - 0.7) = 76.5 is the red left under the text's background. The point lies in the
    // corner, clear of the letters.
    EXPECT_TRUE(PixelIs(shown, QPoint(2, 2), QColor(77, 0, 0), 3)); // black at 0.7 over red
    // Glyph shapes depend on the installed font, so only a minimum number of greenish pixels is
    // asked for, with a wide tolerance for smoothed edges.
    EXPECT_GT(vtest::CountPixels(shown, QRect(0, 0, 300, 80), QColor(0, 255, 0), 40), 20);
    EXPECT_TRUE(PixelIs(shown, QPoint(150, 190), QColor(255, 0, 0), 1));

    display.SetMsgUL(QStringLiteral("   "));
    EXPECT_TRUE(display.MsgUL().isEmpty());
    const QImage hidden = rig.Shot();
    // Counting the whole viewer shows that the dark background behind the text is gone as well as
    // the letters.
    EXPECT_EQ(vtest::CountPixels(hidden, hidden.rect(), QColor(255, 0, 0), 1), 300 * 200);
}

// Frame pixel (x, y) has red 2x and green 3y, so a colour on screen names its pixel.
QImage AddressFrame()
{
    // At this size the largest values are 2 x 119 = 238 and 3 x 79 = 237, so both fit a byte
    // without wrapping. A larger frame would make colours ambiguous.
    QImage frame(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixel(x, y, qRgb(2 * x, 3 * y, 0));
    return frame;
}

// Uses the screenshot as the reference: the colour drawn under the pointer names the frame pixel,
// and the reported coordinates have to name the same one. This checks the mouse mapping against
// the actual drawing instead of against a second copy of the formula.
TEST(brxTGLLVDisplayMouse, MovesMapToThePixelShownUnderThePointerInEveryOrientation)
{
    vtest::TGLDisplayRig rig(QSize(240, 240));
    const QImage frame = AddressFrame();
    // At scale 2 the picture covers 240 x 160, or 160 x 240 after a quarter turn. The first five
    // points lie inside both shapes, while (125, 30) and (110, 210) fall above and below the
    // unturned one. That is why at least five hits are required further down.
    const std::vector<QPoint> points{{120, 120}, {100, 100}, {150, 130}, {60, 95}, {180, 145}, {125, 30}, {110, 210}};
    for (int orientation = 0; orientation <= 3; ++orientation) {
        const QImage shot = rig.Show(frame, orientation);
        int over = 0;
        for (const QPoint &p : points) {
            const QRgb shown = shot.pixel(p);
            // The background is black and blue is 0 throughout the frame, so some red or green
            // means picture. Only frame pixel (0, 0) is black itself, and no point may be placed
            // on it.
            const bool picture = qBlue(shown) == 0 && (qRed(shown) > 0 || qGreen(shown) > 0);
            vtest::MoveMouse(&rig.Viewer(), p);
            // The move is held back until the flood timer fires; without this call no new report
            // would arrive for the point.
            rig.FloodTimer->Elapse();
            ASSERT_FALSE(rig.Moves.empty());
            const vtest::TMouseReport m = rig.Moves.back();
            SCOPED_TRACE(testing::Message() << "orientation " << orientation << " at " << p.x() << ", " << p.y());
            EXPECT_EQ(m.X, p.x());
            EXPECT_EQ(m.Y, p.y());
            EXPECT_EQ(m.OverImage, picture);
            if (!m.OverImage)
                continue;
            ++over;
            // ImageX and ImageY count from the picture's centre with y upward, ULX and ULY from
            // the upper left corner with y downward. The offsets 60 and 40 are half of the 120 x
            // 80 frame.
            EXPECT_EQ(m.ULX, 60 + m.ImageX);
            EXPECT_EQ(m.ULY, 40 - m.ImageY);
            // within a pixel of what is drawn there (drawn pixels blend their neighbours)
            EXPECT_LE(std::abs(qRed(shown) - 2 * m.ULX), 4) << "column " << m.ULX;
            EXPECT_LE(std::abs(qGreen(shown) - 3 * m.ULY), 6) << "row " << m.ULY;
        }
        EXPECT_GE(over, 5) << "orientation " << orientation;
    }
    // Beside the picture (turned a half, it spans y 40..200): not over the image.
    vtest::MoveMouse(&rig.Viewer(), QPoint(120, 10));
    // The orientation of the last loop round is still in force here.
    rig.FloodTimer->Elapse();
    EXPECT_FALSE(rig.Moves.back().OverImage);
}

// Follows one sequence of events whose steps build on each other: the position delivered by the
// throttled move is the one that later clicks report, while a press uses its own. Reordering the
// steps changes the expected numbers.
TEST(brxTGLLVDisplayMouse, MovesAreThrottledAndPressesAndClicksReportedAsDocumented)
{
    vtest::TGLDisplayRig rig(QSize(120, 80));
    brxTGLLVSceneViewer &viewer = rig.Viewer();

    // A click before any movement reports the viewer position (0, 0).
    QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    ASSERT_EQ(rig.Clicks.size(), 1u);
    EXPECT_EQ(rig.Clicks[0].X, 0);
    EXPECT_EQ(rig.Clicks[0].Y, 0);
    EXPECT_FALSE(rig.Clicks[0].OverImage); // no frame yet
    EXPECT_TRUE(rig.Downs.empty());        // nor a picture to press on

    rig.Show(vtest::QuadrantFrame(120, 80));
    vtest::MoveMouse(&viewer, QPoint(10, 10));
    // The first move starts the timer. The second only replaces the waiting position, so nothing
    // is raised until the timer fires.
    EXPECT_TRUE(rig.FloodTimer->Active());
    EXPECT_EQ(rig.FloodTimer->FInterval, brxTGLLVDisplay::MouseMoveFloodMs);
    vtest::MoveMouse(&viewer, QPoint(20, 30));
    EXPECT_TRUE(rig.Moves.empty());
    rig.FloodTimer->Elapse();
    ASSERT_EQ(rig.Moves.size(), 1u); // one event, with the newest position
    EXPECT_EQ(rig.Moves[0].X, 20);
    EXPECT_EQ(rig.Moves[0].ULX, 20);
    EXPECT_EQ(rig.Moves[0].ULY, 30);
    // 20 - 120 / 2 = -40 and, with y upward, 80 / 2 - 30 = 10.
    EXPECT_EQ(rig.Moves[0].ImageX, -40);
    EXPECT_EQ(rig.Moves[0].ImageY, 10);
    EXPECT_TRUE(rig.Moves[0].Shift.Modifiers == Qt::NoModifier);

    // A press maps its own position and passes its shift state on.
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 70));
    ASSERT_EQ(rig.Downs.size(), 1u);
    EXPECT_EQ(rig.Downs[0].ULX, 100);
    EXPECT_EQ(rig.Downs[0].ULY, 70);
    EXPECT_TRUE(rig.Downs[0].Shift.Has(Qt::ShiftModifier));
    EXPECT_TRUE(rig.Downs[0].Shift.Has(Qt::LeftButton));
    // ...and the click reports the last position the mouse moved to.
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 70));
    // The release came at (100, 70), yet the click carries (20, 30), because no move was delivered
    // in between.
    ASSERT_EQ(rig.Clicks.size(), 2u);
    EXPECT_EQ(rig.Clicks[1].X, 20);
    EXPECT_EQ(rig.Clicks[1].ULY, 30);
    EXPECT_TRUE(rig.Clicks[1].OverImage);

    QTest::mouseDClick(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    ASSERT_EQ(rig.DoubleClicks.size(), 1u);
    EXPECT_EQ(rig.DoubleClicks[0].X, 20);
    EXPECT_TRUE(rig.Downs.back().Shift.Double);

    // A press beside the picture raises nothing.
    rig.Display().SetImageRotationMode(2); // turned: the picture spans x 33..87
    // Turned, the 120 rows of the picture shrink to the 80 available, and its 80 columns to 53.3,
    // centred from 33.3 to 86.7. The press at x 5 is therefore beside it, and the count must stay
    // the same.
    const std::size_t downs = rig.Downs.size();
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(5, 40));
    EXPECT_EQ(rig.Downs.size(), downs);
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(5, 40));
}

// The program is replaced while the display is still hidden, so the broken source is what the
// first frame has to build. The background is given its own colour to tell an undrawn picture from
// a black one.
TEST(brxTGLLVDisplayBadInput, ABrokenProgramIsLoggedLineByLineAndNothingBreaks)
{
    vtest::TGLDisplayRig rig(QSize(120, 80), false);
    rig.Display().SetBackgroundColor(delphi::RGB(60, 60, 60));
    rig.Display().Shader()->SetFragmentProgram(
        {QStringLiteral("#version 140"), QStringLiteral("out vec4 out_0;"),
         QStringLiteral("void main() { out_0 = undeclared_colour; }")});
    rig.ShowAndWait();
    // At least two lines are needed: the heading that names the shader and some text from the GLSL
    // compiler, which differs between drivers and is only searched for the undeclared name.
    ASSERT_GE(rig.Logs.size(), 2);
    EXPECT_EQ(rig.Logs[0], QStringLiteral("ERR: brxTGLLVShader.HandleFailedInitialization:[Image]"));
    EXPECT_TRUE(rig.Logs.join(QLatin1Char('\n')).contains(QStringLiteral("undeclared_colour")));
    for (const QString &line : rig.Logs) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("ERR: "))) << line.toStdString();
        // The prefix is 5 characters long, so this rejects log lines that carry nothing behind it.
        EXPECT_FALSE(line.mid(5).trimmed().isEmpty());
    }
    // Frames are still taken; the viewer shows its background.
    const QImage shot = rig.Show(vtest::QuadrantFrame(120, 80));
    EXPECT_FALSE(rig.Display().IsEmptyImage());
    EXPECT_EQ(vtest::CountPixels(shot, shot.rect(), QColor(60, 60, 60), 1), 120 * 80);
}

TEST(brxTGLLVDisplayBadInput, AFrameTheTextureCannotTakeIsLoggedAndTheLastFrameStays)
{
    vtest::TGLDisplayRig rig(QSize(120, 80));
    brxTGLLVDisplay &display = rig.Display();
    const QImage shown = rig.Show(vtest::QuadrantFrame(120, 80));

    // The empty picture comes with a description 160 wide. If the description were stored although
    // the picture was refused, the width check below would read 160 instead of 120.
    display.AssignImage(QImage(), vtest::FrameInfo(QImage(160, 80, QImage::Format_RGB32)));
    ASSERT_EQ(rig.Logs.size(), 1);
    EXPECT_TRUE(rig.Logs[0].startsWith(QStringLiteral("ERR: AssignImage: "))) << rig.Logs[0].toStdString();
    EXPECT_EQ(rig.Shot(), shown);
    // The description stays the shown frame's...
    EXPECT_EQ(display.ImageInfo().FWidth, 120);
    // ...so the next frame of the new size is fitted: 160 x 80 in 120 x 80 spans y 10..70.
    const QImage wide = rig.Show(vtest::QuadrantFrame(160, 80));
    // The scale is 120 / 160 = 0.75, which leaves 60 rows of picture and 10 free rows above it.
    // Row 5 is thus background and (30, 20) lies in the upper left quadrant.
    EXPECT_TRUE(PixelIs(wide, QPoint(60, 5), QColor(0, 0, 0), 1));
    EXPECT_TRUE(PixelIs(wide, QPoint(30, 20), vtest::ColorOf(vtest::QuadrantRed), 2));

    const int largest = rig.Viewer().MaxTextureSize();
    ASSERT_GT(largest, 0);
    // One column beyond the limit is enough to be refused, and a single row keeps the test picture
    // small in memory.
    display.AssignImage(QImage(largest + 1, 1, QImage::Format_RGB32), TImageInfo());
    ASSERT_EQ(rig.Logs.size(), 2);
    EXPECT_TRUE(rig.Logs[1].startsWith(QStringLiteral("ERR: AssignImage: the picture of "))) << rig.Logs[1].toStdString();
    EXPECT_EQ(display.ImageInfo().FWidth, 160);
}

TEST(brxTGLLVDisplayBadInput, EmptyOverlayAndExtraPicturesAreLoggedAndThePreviousOnesStay)
{
    vtest::TGLDisplayRig rig(QSize(120, 80));
    brxTGLLVDisplay &display = rig.Display();
    // The white overlay shows through the half opaque green extra image, so losing either of them
    // would change the screenshot.
    rig.Show(vtest::UniformFrame(120, 80, 0xFF000000u));
    display.AssignOverlayImage(vtest::UniformFrame(120, 80, 0xFFFFFFFFu));
    display.SetOverlayImageShow(true);
    display.AssignExtraImage(vtest::UniformFrame(120, 80, 0xFF00FF00u));
    display.SetExtraImageShow(true);
    display.SetExtraImageOpacity(0.5);
    const QImage before = rig.Shot();

    display.AssignOverlayImage(QImage());
    display.AssignOverlayImage32(TBitmap32());
    display.AssignOverlayImage32Transparent(TBitmap32());
    display.AssignExtraImage(QImage());
    // The names follow what is logged, not what was called: the plain 32-bit call reports as
    // AssignOverlayImage and the transparent one as AssignOverlayImage32.
    const QStringList prefixes{QStringLiteral("ERR: AssignOverlayImage: "), QStringLiteral("ERR: AssignOverlayImage: "),
                               QStringLiteral("ERR: AssignOverlayImage32: "), QStringLiteral("ERR: AssignExtraImage: ")};
    ASSERT_EQ(rig.Logs.size(), prefixes.size());
    for (int i = 0; i < prefixes.size(); ++i)
        EXPECT_TRUE(rig.Logs[i].startsWith(prefixes[i])) << rig.Logs[i].toStdString();
    EXPECT_EQ(rig.Shot(), before);
}

} // namespace
