// What each overlay puts on the screen: one 960 x 640 frame, one overlay (or a few) switched
// on, a screenshot of the viewer and its pixels checked where the overlay must and must not
// have drawn.
#include "liveview/overlays/BRXGR32OverlayEdges.h"
#include "liveview/overlays/BRXGR32OverlayFocus.h"
#include "liveview/overlays/BRXGR32OverlayFocusPad.h"
#include "liveview/overlays/BRXGR32OverlayGrid.h"
#include "liveview/overlays/BRXGR32OverlayHistogram.h"
#include "liveview/overlays/BRXGR32OverlayHistogramInner.h"
#include "liveview/overlays/BRXGR32OverlayHistogramOuter.h"
#include "liveview/overlays/BRXGR32OverlayOnionSkin.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/overlays/BRXGR32OverlayVirtHorizon.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "tests/liveview/overlays/OverlaySamples.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include <functional>
#include <set>

using namespace vtest;

namespace {

// The frame holds nothing but greys, so a pure red, green or orange pixel in a shot of it must
// come from an overlay.
const QColor Red(255, 0, 0), Green(0, 255, 0), Orange(255, 165, 0), Yellow(255, 255, 0), White(255, 255, 255),
    Black(0, 0, 0);

QColor Grey(int ALevel)
{
    return QColor(ALevel, ALevel, ALevel);
}

// The frame's own pixel at a view point of a viewer that shows it at scale 100 from (0, 0).
QColor FramePixel(int AX, int AY)
{
    // Gives the expected colour wherever an overlay must not have drawn. The upper half is a ramp
    // that depends on the column alone, the lower half two flat greys meeting at OverlayEdgeX. It
    // does not hold for a fitted or shifted picture.
    return Grey(AY < OverlayFrameHeight / 2 ? RampLevel(AX)
                                            : (AX < OverlayEdgeX ? OverlayDarkGrey : OverlayLightGrey));
}

// Expected colours come from the blend function itself, so its rounding is the same on both sides.
// AForeground's own alpha counts together with AMasterAlpha, which the half-transparent PNG case
// relies on.
QColor Blended(TColor32 AForeground, const QColor &ABackground, int AMasterAlpha)
{
    return ColorOf(BlendRegEx(AForeground, ABackground.rgba(), AMasterAlpha));
}

// The columns of row AY of the shot whose pixel is AColour.
std::set<int> ColumnsOf(const QImage &AShot, int AY, const QColor &AColour)
{
    // Tolerance 0: an overlay pixel that is blended even slightly does not count. Returning the
    // columns as a set lets a failed comparison print which ones differ.
    std::set<int> columns;
    for (int x = 0; x < AShot.width(); ++x)
        if (ColorNear(AShot.pixelColor(x, AY), AColour, 0))
            columns.insert(x);
    return columns;
}

// Both ends belong to the range; with AFirst above ALast the set is empty.
std::set<int> Range(int AFirst, int ALast)
{
    std::set<int> values;
    for (int v = AFirst; v <= ALast; ++v)
        values.insert(v);
    return values;
}

// A picture file written for the onion skin, loaded and waited for.
void LoadReference(brxTImageViewer &AViewer, const TempFolder &AFolder, const QString &AName, const QImage &AImage,
                   int AOpacity)
{
    // The suffix of AName decides the format QImage writes. A failed ASSERT in here leaves just
    // this helper, so the calling case still goes on to its pixel checks.
    const QString path = AFolder.File(AName);
    ASSERT_TRUE(AImage.save(path));
    BRXGR32OverlayOnionSkin *onion = AViewer.OnionSkinLayer();
    onion->SetOpacity(AOpacity);
    onion->SetEnabled(true);
    ASSERT_TRUE(onion->LoadImage(path));
    // Loading runs in the background. Without this wait the shot could be taken before the
    // reference is there, and the caller's temporary folder could go while the file is still being
    // read.
    ASSERT_TRUE(WaitFor([onion] { return !onion->ImageLoaderActive(); }));
}

// One row of the table: the size of the viewer, what to switch on, and what the shot must show. A
// case that leaves Meta out gets a default one, which suits overlays that do not depend on AF
// data.
struct TOverlayCase
{
    const char *Name;
    QSize View;
    // Switches the overlays on; the frame (with Meta) is handed over again afterwards, as
    // live view does.
    std::function<void(brxTImageViewer &)> Setup;
    std::function<void(const QImage &)> Check;
    brxTGenericMetaData Meta;
};

// As large as the frame, so the picture lies at scale 100 from (0, 0) and view points are frame
// pixels.
const QSize FrameView(OverlayFrameWidth, OverlayFrameHeight);

// Two lines each way divide the picture into thirds. Opacity 255 keeps the lines pure red, so they
// can be compared exactly.
void SetUpGrid(brxTImageViewer &AViewer)
{
    BRXGR32OverlayGrid *grid = AViewer.GridLayer();
    grid->SetColor(0xFFFF0000);
    grid->SetOpacity(255);
    grid->SetHorizLines(2);
    grid->SetVertLines(2);
    grid->SetEnabled(true);
}

// A template because the inner and the outer highlight are set through the same calls. Full
// opacity makes marked pixels pure green, which ColumnsOf and CountPixels need with their exact
// match.
template<typename TLayer>
void SetUpHighlight(TLayer *ALayer, int AMin, int AMax)
{
    ALayer->SetColor(0xFF00FF00);
    ALayer->SetOpacity(255);
    ALayer->SetChannel(0);
    ALayer->SetMin(AMin);
    ALayer->SetMax(AMax);
    ALayer->SetEnabled(true);
}

// The bias is the one setting that differs between the edge cases; colour, opacity and threshold
// stay fixed so that their results can be compared.
void SetUpEdges(brxTImageViewer &AViewer, int ABias)
{
    BRXGR32OverlayEdges *edges = AViewer.EdgesLayer();
    edges->SetColor(0xFF00FF00);
    edges->SetOpacity(255);
    edges->SetThreshold(20);
    edges->SetBias(ABias);
    edges->SetEnabled(true);
}

// A border of 2 gives two rings of one pixel each. The colour is not set here: it follows from the
// drive state, result and zoom in the frame's metadata.
void SetUpAFBox(brxTImageViewer &AViewer)
{
    BRXGR32OverlayFocus *focus = AViewer.FocusLayer();
    focus->SetOpacity(255);
    focus->SetBorderSize(2);
    focus->SetEnabled(true);
}

// The white background makes the strip visible where it lies beside the picture, as black over
// black would not be. CrossX counts from the strip's left edge, so 100 is view column 860 in a
// 960-pixel view, while CrossY is a view row.
void SetUpPad(brxTImageViewer &AViewer)
{
    AViewer.SetBackgroundColor(clWhite32);
    BRXGR32OverlayFocusPad *pad = AViewer.FocusPadLayer();
    pad->SetOpacity(128);
    pad->SetColor(0xFFFF0000);
    pad->SetCrossX(100);
    pad->SetCrossY(300);
    pad->SetEnabled(true);
}

// The AF box of AFMeta(480, 160, 100, 60, ...) at scale 100 from (0, 0): the frame covers
// (430, 130) .. (529, 189); ring 1 is 102 x 62 from (429, 129), ring 2 104 x 64 from (428, 128).
void ExpectAFRings(const QImage &AShot, const QColor &AColour)
{
    // Both rings on each of the four sides, then two opposite outer corners. Ring 2 spans columns
    // 428 to 531 (428 + 104 - 1) and rows 128 to 191 (128 + 64 - 1).
    for (const QPoint p : {QPoint(428, 160), QPoint(429, 160), QPoint(530, 160), QPoint(531, 160), QPoint(480, 128),
                           QPoint(480, 129), QPoint(480, 190), QPoint(480, 191), QPoint(428, 128), QPoint(531, 191)})
        EXPECT_TRUE(PixelIs(AShot, p, AColour)) << "ring";
    // One pixel outside and one pixel inside the rings on each side: a box of the wrong thickness
    // or shifted by a single pixel fails here.
    for (const QPoint p : {QPoint(427, 160), QPoint(430, 160), QPoint(529, 160), QPoint(532, 160), QPoint(480, 127),
                           QPoint(480, 130), QPoint(480, 189), QPoint(480, 192)})
        EXPECT_TRUE(PixelIs(AShot, p, FramePixel(p.x(), p.y()))) << "no ring";
}

// The histogram inset of a 1000 x 600 view: 250 x 75 from (16, 517), bevelled.
void ExpectInset(const QImage &AShot)
{
    // Read from the layer's constant, so a change of the ground colour needs no change here.
    const QColor ground = ColorOf(BRXGR32OverlayHistogram::GroundColor);
    // Away from the curve (one-pixel bars but for two full bins) and the warning squares.
    for (const QPoint p : {QPoint(141, 547), QPoint(40, 530), QPoint(250, 560), QPoint(17, 540), QPoint(264, 540)})
        EXPECT_TRUE(PixelIs(AShot, p, ground)) << "ground";
    // Bevels: the inset's own outline (top and left lit, bottom and right shaded) and
    // another one outside it.
    EXPECT_GT(AShot.pixelColor(100, 517).red(), 0x60) << "top outline lit";
    // The outlines are checked by brightness limits and not by exact colours. The inset covers
    // columns 16 to 265 (16 + 250 - 1) and rows 517 to 591.
    EXPECT_GT(AShot.pixelColor(16, 540).red(), 0x60) << "left outline lit";
    EXPECT_LT(AShot.pixelColor(265, 540).red(), 0x12) << "right outline shaded";
    // The 960 x 640 frame is fitted to 900 x 600 from (50, 0) here, so column 14 is viewer
    // background, while the point (100, 594) below lies on the picture.
    EXPECT_TRUE(PixelIs(AShot, {14, 540}, Black)) << "16 pixels from the left: the background before the bevels";
    EXPECT_GT(AShot.pixelColor(15, 540).red(), 0x60) << "outer bevel lit";
    // 8 pixels above the bottom: the outer bevel shades row 592, the picture's grey 60
    // shows below it.
    EXPECT_LT(AShot.pixelColor(100, 592).red(), 50);
    EXPECT_TRUE(PixelIs(AShot, {100, 594}, Grey(OverlayDarkGrey), 1));
    // Each warning square is probed 3 pixels in from its corner: 16 + 3 on the left, 265 - 3 on
    // the right, 517 + 3 down. Both are lit because the ramp runs from black to white.
    EXPECT_TRUE(PixelIs(AShot, {19, 520}, Red)) << "clipping warning: the frame holds black";
    EXPECT_TRUE(PixelIs(AShot, {262, 520}, Red)) << "clipping warning: the frame holds white";
}

// A text box from ALeft on the top edge of a 1000 x 640 view with a white background, the
// frame at scale 100 from (20, 0): its size follows the text in the font of a
// 1000-pixel-wide view (16 points).
void ExpectTextBox(const QImage &AShot, int ALeft, const QString &AText, int AOpacity, const QColor &ATextColour)
{
    // The text is measured with the fonts of the machine the test runs on, so the box is found
    // whatever font is installed there.
    QFont font;
    font.setPointSize(16);
    const QFontMetrics metrics(font);
    const int left = ALeft;
    // Right and bottom are the first column and row outside the box: the frame is expected at
    // right - 1 and bottom - 1, the untouched ground at right and bottom.
    const int right = left + metrics.horizontalAdvance(AText) + 19;
    const int bottom = metrics.height() + 19;
    // The frame is centred, (1000 - 960) / 2 = 20, so view column 20 is frame column 0 and what
    // lies left of it is the white background.
    const auto under = [](int AX, int AY) { return AX < 20 ? White : FramePixel(AX - 20, AY); };
    const auto filled = [&](int AX, int AY) { return Blended(0xFF000000, under(AX, AY), AOpacity); };
    // The outline is blended over the filling and not over the bare ground, at an opacity 50
    // higher: 178 for a box at 128, 250 for one at 200.
    const auto framed = [&](int AX, int AY) { return Blended(0xFF000000, filled(AX, AY), AOpacity + 50); };
    EXPECT_TRUE(PixelIs(AShot, {left + 3, 3}, filled(left + 3, 3), 1)) << "filled";
    EXPECT_TRUE(PixelIs(AShot, {left, 3}, framed(left, 3), 1)) << "framed";
    EXPECT_TRUE(PixelIs(AShot, {right - 1, 3}, framed(right - 1, 3), 1)) << "right frame";
    EXPECT_TRUE(PixelIs(AShot, {left + 3, bottom - 1}, framed(left + 3, bottom - 1), 1)) << "bottom frame";
    EXPECT_TRUE(PixelIs(AShot, {right, 3}, under(right, 3))) << "beside the box";
    EXPECT_TRUE(PixelIs(AShot, {left + 3, bottom}, under(left + 3, bottom))) << "below the box";
    // Glyph shapes and smoothing vary with the font, so it is enough that more than 20 pixels
    // inside the frame come near the text colour. The 8-pixel margin keeps the outline out of the
    // count.
    EXPECT_GT(CountPixels(AShot, QRect(left + 8, 8, right - left - 16, bottom - 16), ATextColour, 8), 20)
        << "the text";
}

// Each Check relies on the View of its own case: coordinates computed for one view size do not
// carry over to another.
std::vector<TOverlayCase> Cases()
{
    return {
        {"grid lines at the rows and columns dividing the picture, scale 100", FrameView, SetUpGrid,
         [](const QImage &S) {
             // Rows Round(640 x 1/3) = 213 and Round(640 x 2/3) = 427, columns 320 and 640,
             // from pixel 1 to the third-last (a line stops before its last point).
             for (const QPoint p : {QPoint(1, 213), QPoint(500, 213), QPoint(957, 213), QPoint(100, 427),
                                    QPoint(320, 1), QPoint(320, 100), QPoint(640, 637), QPoint(640, 500)})
                 EXPECT_TRUE(PixelIs(S, p, Red)) << "line";
             // The points just past both ends, (0, 213) and (958, 213), and the rows 212 and 214
             // show that a line is one pixel thick and runs from 1 to 957.
             for (const QPoint p : {QPoint(0, 213), QPoint(958, 213), QPoint(100, 212), QPoint(100, 214),
                                    QPoint(320, 0), QPoint(640, 638), QPoint(321, 100), QPoint(100, 426)})
                 EXPECT_TRUE(PixelIs(S, p, FramePixel(p.x(), p.y()))) << "no line";
         }},
        {"grid lines mapped into a fitted picture at scale 78", QSize(1000, 500), SetUpGrid,
         [](const QImage &S) {
             // The picture at (125, 0), scale 78: row 213 at Round(166.14) = 166, 427 at 333;
             // column 320 at 125 + Round(249.6) = 375, 640 at 125 + 499 = 624.
             for (const QPoint p : {QPoint(500, 166), QPoint(500, 333), QPoint(375, 100), QPoint(624, 400)})
                 EXPECT_TRUE(PixelIs(S, p, Red)) << "line";
             // The frame is scaled here, so FramePixel does not apply; it is enough that the
             // direct neighbours of the lines are not red.
             for (const QPoint p : {QPoint(500, 165), QPoint(500, 167), QPoint(374, 100), QPoint(376, 100)})
                 EXPECT_FALSE(PixelIs(S, p, Red)) << "no line";
         }},
        {"inner highlight marks exactly the levels within 100..200", FrameView,
         [](brxTImageViewer &V) { SetUpHighlight(V.HistInnerLayer(), 100, 200); },
         [](const QImage &S) {
             // The expected columns come from the ramp itself and are then pinned to 375..753, so
             // a changed ramp is noticed and cannot quietly empty the test.
             std::set<int> expected;
             for (int x = 0; x < OverlayFrameWidth; ++x)
                 if (RampLevel(x) >= 100 && RampLevel(x) <= 200)
                     expected.insert(x);
             EXPECT_EQ(expected, Range(375, 753));
             EXPECT_EQ(ColumnsOf(S, 100, Green), expected);
             // Row 500 holds just two levels: 60 is below the minimum, and 200 equals the maximum,
             // so this also shows that the upper end is included.
             EXPECT_EQ(ColumnsOf(S, 500, Green), Range(OverlayEdgeX, OverlayFrameWidth - 1)) << "grey 200 only";
         }},
        {"inner highlight over 0..255 marks every opaque pixel", FrameView,
         [](brxTImageViewer &V) { SetUpHighlight(V.HistInnerLayer(), 0, 255); },
         [](const QImage &S) {
             EXPECT_EQ(CountPixels(S, S.rect(), Green), OverlayFrameWidth * OverlayFrameHeight);
         }},
        {"outer highlight marks the levels at or beyond 100 and 200, the ends included", FrameView,
         [](brxTImageViewer &V) { SetUpHighlight(V.HistOuterLayer(), 100, 200); },
         [](const QImage &S) {
             std::set<int> expected;
             for (int x = 0; x < OverlayFrameWidth; ++x)
                 if (RampLevel(x) <= 100 || RampLevel(x) >= 200)
                     expected.insert(x);
             // Level 100 fills columns 375 to 378 and level 200 columns 750 to 753. The inner
             // highlight marks them too, so with the same limits the two layers overlap at both
             // ends.
             EXPECT_TRUE(expected.count(378) && expected.count(750)) << "level 100 and 200 by both layers";
             EXPECT_EQ(ColumnsOf(S, 100, Green), expected);
             // 60 is at or below 100 and 200 is at or above 200, so both flat halves are marked
             // and the row is green from end to end.
             EXPECT_EQ(ColumnsOf(S, 500, Green), Range(0, OverlayFrameWidth - 1)) << "grey 60 and 200";
         }},
        {"outer highlight over 0..255 marks only black and white", FrameView,
         [](brxTImageViewer &V) { SetUpHighlight(V.HistOuterLayer(), 0, 255); },
         [](const QImage &S) {
             std::set<int> expected;
             for (int x = 0; x < OverlayFrameWidth; ++x)
                 if (RampLevel(x) == 0 || RampLevel(x) == 255)
                     expected.insert(x);
             EXPECT_EQ(ColumnsOf(S, 100, Green), expected);
             // Neither 60 nor 200 is an extreme level, so the lower half stays unmarked.
             EXPECT_TRUE(ColumnsOf(S, 500, Green).empty());
         }},
        {"edges with bias 0 mark nothing on an opaque picture", FrameView,
         [](brxTImageViewer &V) { SetUpEdges(V, 0); },
         [](const QImage &S) { EXPECT_EQ(CountPixels(S, S.rect(), Green), 0); }},
        {"edges with bias 15 mark the sharp edge alone", FrameView,
         [](brxTImageViewer &V) { SetUpEdges(V, 15); },
         [](const QImage &S) {
             // The bright side of the edge: 8 x 200 - 5 x 200 - 3 x 60 + 15 > 20; a flat area
             // reads 15 and the ramp's gentle slope about as much.
             EXPECT_EQ(ColumnsOf(S, 500, Green), std::set<int>{OverlayEdgeX});
             EXPECT_TRUE(ColumnsOf(S, 100, Green).empty()) << "the ramp has no edge";
             // The two points pin the end of the line: row 637 is the last one marked, and rows
             // 638 and 639 keep the picture.
             EXPECT_TRUE(PixelIs(S, {OverlayEdgeX, 637}, Green)) << "3 pixels from the bottom";
             EXPECT_TRUE(PixelIs(S, {OverlayEdgeX, 638}, Grey(OverlayLightGrey))) << "2 pixels from the bottom";
         }},
        {"histogram inset 250 x 75, 16 pixels from the left and 8 above the bottom", QSize(1000, 600),
         [](brxTImageViewer &V) { V.HistLayer()->SetEnabled(true); }, ExpectInset},
        {"AF box while focus is driven: orange rings 102 x 62 and 104 x 64", FrameView, SetUpAFBox,
         [](const QImage &S) { ExpectAFRings(S, Orange); }, AFMeta(480, 160, 100, 60, 1, 2, 1)},
        {"AF box not focused: red", FrameView, SetUpAFBox, [](const QImage &S) { ExpectAFRings(S, Red); },
         AFMeta(480, 160, 100, 60, 0, 0, 1)},
        {"AF box focused while zoomed: green", FrameView, SetUpAFBox,
         [](const QImage &S) { ExpectAFRings(S, Green); }, AFMeta(480, 160, 100, 60, 0, 2, 5)},
        {"AF box focused at zoom 1 away from the recorded centre: red", FrameView, SetUpAFBox,
         [](const QImage &S) { ExpectAFRings(S, Red); }, AFMeta(480, 160, 100, 60, 0, 2, 1)},
        {"focus pad: a strip of 200 pixels on the right, the picture centred left of it", FrameView, SetUpPad,
         [](const QImage &S) {
             // The picture fitted into 760 x 640: 760 x 507 from (0, 66).
             EXPECT_TRUE(PixelIs(S, {380, 30}, White)) << "above the picture";
             // The last row of background: (640 - 507) / 2 is 66.5, cut to 66, so the picture
             // begins on the next row.
             EXPECT_TRUE(PixelIs(S, {380, 65}, White));
             // View column 380 of 760 corresponds to frame column 480 of 960. Scaling mixes
             // neighbouring pixels, hence the tolerance of 2.
             EXPECT_TRUE(PixelIs(S, {380, 100}, Grey(RampLevel(480)), 2)) << "the picture's middle column";
             EXPECT_TRUE(PixelIs(S, {759, 560}, Grey(OverlayLightGrey), 2)) << "the picture's right edge";
             // Black at opacity 128 over the white background, about half grey. It serves as the
             // strip's colour and, below, as the ground its outline is blended on.
             const QColor strip = Blended(0xFF000000, White, 128);
             EXPECT_TRUE(PixelIs(S, {820, 401}, strip, 1)) << "strip";
             EXPECT_TRUE(PixelIs(S, {820, 30}, strip, 1)) << "strip beside the picture";
             // The outline is drawn over the filled strip at 128 + 50 = 178, the same rule as for
             // the text boxes.
             EXPECT_TRUE(PixelIs(S, {760, 402}, Blended(0xFF000000, strip, 178), 1)) << "strip frame";
             EXPECT_TRUE(PixelIs(S, {860, 401}, Red)) << "vertical cross line at CrossX 100";
             EXPECT_TRUE(PixelIs(S, {820, 300}, Red)) << "horizontal cross line at CrossY 300";
             EXPECT_TRUE(PixelIs(S, {766, 300}, Red)) << "the cross line covers the tick";
             // Five rows below the cross line, in the same column, so what differs from the strip
             // here is a tick and not the cross.
             EXPECT_FALSE(PixelIs(S, {766, 305}, strip, 1)) << "a tick";
         }},
        {"onion skin: the reference blended at its opacity", FrameView,
         [](brxTImageViewer &V) {
             // The folder ends with this function; LoadReference returns after the loader has
             // stopped, so the file is no longer needed by then.
             const TempFolder folder;
             LoadReference(V, folder, QStringLiteral("reference.bmp"), SolidImage(300, 200, 0xFF2040E0), 128);
         },
         [](const QImage &S) {
             // The two opposite corners show that the 300 x 200 reference is stretched over the
             // whole frame, which has the same 3:2 shape.
             for (const QPoint p : {QPoint(0, 0), QPoint(480, 100), QPoint(100, 500), QPoint(959, 639)})
                 EXPECT_TRUE(PixelIs(S, p, Blended(0xFF2040E0, FramePixel(p.x(), p.y()), 128))) << "blend";
         }},
        {"onion skin: a transparent PNG blends by its own alpha", FrameView,
         [](brxTImageViewer &V) {
             QImage reference(200, 100, QImage::Format_ARGB32);
             // The left half is red with alpha 0, the right half red with alpha 0x80. If alpha
             // were ignored, the left half would show up red.
             for (int y = 0; y < 100; ++y)
                 for (int x = 0; x < 200; ++x)
                     reference.setPixel(x, y, x < 100 ? 0x00FF0000u : 0x80FF0000u);
             const TempFolder folder;
             // The suffix is in capitals, so the file's alpha must be honoured with this spelling
             // too. Opacity 255 leaves the blending to the pixels' own alpha.
             LoadReference(V, folder, QStringLiteral("reference.PNG"), reference, 255);
         },
         [](const QImage &S) {
             EXPECT_TRUE(PixelIs(S, {100, 500}, FramePixel(100, 500))) << "transparent half";
             EXPECT_TRUE(PixelIs(S, {800, 500}, Blended(0x80FF0000, FramePixel(800, 500), 255), 1))
                 << "half-transparent half";
         }},
        {"hiding the layers spares the focus pad and the histogram inset", QSize(1000, 600),
         [](brxTImageViewer &V) {
             // White, so that a message box left in the corner, black at opacity 255, would be
             // seen at (3, 3).
             V.SetBackgroundColor(clWhite32);
             SetUpGrid(V);
             V.HistLayer()->SetEnabled(true);
             V.FocusPadLayer()->SetOpacity(255);
             V.FocusPadLayer()->SetEnabled(true);
             V.SessionLayer()->SetOpacity(255);
             V.SessionLayer()->SetMsg(QStringLiteral("Hidden"));
             // Comes after everything is switched on: the layers keep their own settings, and
             // hiding alone must take the grid and the message away.
             V.SetHideLayers(true);
         },
         [](const QImage &S) {
             // Grid and message gone, pad and inset there; the picture is 800 x 533 from
             // (0, 33), at scale 83.
             EXPECT_EQ(CountPixels(S, QRect(0, 33, 800, 480), Red), 0) << "no grid lines";
             EXPECT_TRUE(PixelIs(S, {900, 301}, Black)) << "pad strip";
             EXPECT_TRUE(PixelIs(S, {141, 547}, ColorOf(BRXGR32OverlayHistogram::GroundColor))) << "inset";
             EXPECT_TRUE(PixelIs(S, {3, 3}, White)) << "no message box";
         }},
        {"message box", QSize(1000, 640),
         [](brxTImageViewer &V) {
             V.SetBackgroundColor(clWhite32);
             V.SessionLayer()->SetOpacity(128);
             V.SessionLayer()->SetColor(0xFFFFFF00);
             // The message is what brings the box up; this layer is not enabled separately, here
             // or in the case before.
             V.SessionLayer()->SetMsg(QStringLiteral("Capturing..."));
         },
         // At the view's corner.
         [](const QImage &S) { ExpectTextBox(S, 0, QStringLiteral("Capturing..."), 128, Yellow); }},
        {"virtual horizon", QSize(1000, 640),
         [](brxTImageViewer &V) {
             V.SetBackgroundColor(clWhite32);
             BRXGR32OverlayVirtHorizon *horizon = V.VirtHorizonLayer();
             horizon->SetOpacity(200);
             horizon->SetColor(0xFF00FF00);
             // Pitch and roll appear in the text, padded to three digits before the point; the
             // third angle does not.
             horizon->SetAngles(-1.5f, 2.25f, 0);
             horizon->SetEnabled(true);
         },
         // At the picture's corner, not in the background beside it.
         [](const QImage &S) { ExpectTextBox(S, 20, QStringLiteral("Pitch=-001.50  Roll=002.25"), 200, Green); }},
    };
}

} // namespace

TEST(BRXGR32OverlayPixelsTest, EachOverlayDrawsWhereItMust)
{
    const QImage frame = OverlayFrame();
    for (const TOverlayCase &c : Cases()) {
        SCOPED_TRACE(c.Name);
        // A fresh viewer for each case, so that no overlay, background or recorded focus centre
        // carries over to the next one.
        TViewerRig rig(c.View.width(), c.View.height());
        rig.Show(frame);
        c.Setup(*rig.Viewer);
        // The same frame once more, now with the case's metadata: overlays that work on an
        // arriving picture get one after they were switched on.
        rig.Layer->AssignBitmap(frame, c.Meta);
        c.Check(rig.Shot());
    }
}

TEST(BRXGR32OverlayPixelsTest, NothingButThePictureUntilTheOverlaysAreSwitchedOn)
{
    // Every overlay has its settings, none is enabled: the shot is the bare picture.
    TViewerRig rig(OverlayFrameWidth, OverlayFrameHeight);
    rig.Show(OverlayFrame());
    brxTImageViewer &viewer = *rig.Viewer;
    // Switched on and then off again, which shows that a highlight covering every level leaves
    // nothing behind.
    SetUpHighlight(viewer.HistInnerLayer(), 0, 255);
    viewer.HistInnerLayer()->SetEnabled(false);
    viewer.GridLayer()->SetHorizLines(3);
    viewer.GridLayer()->SetOpacity(255);
    viewer.FocusLayer()->SetBorderSize(3);
    viewer.FocusLayer()->SetOpacity(255);
    viewer.FocusPadLayer()->SetOpacity(255);
    // Drive state 1 would give an orange box if the layer were enabled, so the bare picture is
    // owed to the switch and not to missing AF data.
    rig.Layer->AssignBitmap(OverlayFrame(), AFMeta(480, 160, 100, 60, 1, 0, 1));
    const QImage shot = rig.Shot();
    // A sample of 92 x 192 points instead of every pixel keeps the test quick; ASSERT stops at the
    // first wrong one and avoids thousands of messages.
    for (int y = 0; y < OverlayFrameHeight; y += 7)
        for (int x = 0; x < OverlayFrameWidth; x += 5)
            ASSERT_TRUE(PixelIs(shot, {x, y}, FramePixel(x, y)));
    EXPECT_FALSE(viewer.FocusLayer()->Visible()) << "a disabled AF box hides itself";
}

// Three digits before the point and two after it. A minus sign is added in front of the digits and
// takes none of their places, so -1.5 gives -001.50. Rounding may carry through: 179.999 becomes
// 180.00.
TEST(BRXGR32OverlayPixelsTest, HorizonText)
{
    EXPECT_EQ(BRXGR32OverlayVirtHorizon::HorizonText(0, 0), QStringLiteral("Pitch=000.00  Roll=000.00"));
    EXPECT_EQ(BRXGR32OverlayVirtHorizon::HorizonText(-1.5, 12.345), QStringLiteral("Pitch=-001.50  Roll=012.35"));
    EXPECT_EQ(BRXGR32OverlayVirtHorizon::HorizonText(179.999, -90), QStringLiteral("Pitch=180.00  Roll=-090.00"));
}
