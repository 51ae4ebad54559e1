/*
 * Feeds synthetic frames with known colours into the image layer of an off-screen viewer and
 * checks what the layer stores, renders and reports. Frames go in through AssignBitmap,
 * AssignJPEGImage or LoadImage; ImageBitmapOrig then gives the source picture, and BMOrig the
 * picture after cropping and turning. Corner colours reveal which rows were kept and which way the
 * picture was turned, so no reference images are needed. Each case builds its own rig, so crop,
 * rotation, zoom and drag state do not leak from one to the next.
 */
#include "camera/core/TThreadJpeg.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>

namespace {

using vtest::TViewerRig;

// Colours are compared as eight hex digits so that a failure prints, say, FF00FFFF with alpha
// first instead of a decimal number.
std::string Hex(TColor32 AColor)
{
    return QString::asprintf("%08X", AColor).toStdString();
}

// Sets the orientation alone; the other metadata fields keep their defaults.
brxTGenericMetaData Oriented(int AOrientation)
{
    brxTGenericMetaData meta;
    meta.FOrientation = AOrientation;
    return meta;
}

// Four corners are enough to tell the turns apart, because each quadrant of the sample frame has
// its own colour.
struct TCorners
{
    TColor32 TopLeft, TopRight, BottomLeft, BottomRight;
};

// Reads the last valid column and row, so the bitmap must not be empty. The size comes from the
// bitmap itself, which keeps this right after a quarter turn has swapped width and height.
TCorners CornersOf(const TBitmap32 &ABitmap)
{
    const int r = ABitmap.Width() - 1;
    const int b = ABitmap.Height() - 1;
    return {ABitmap.Pixel(0, 0), ABitmap.Pixel(r, 0), ABitmap.Pixel(0, b), ABitmap.Pixel(r, b)};
}

// Uses EXPECT rather than ASSERT, so one run reports all the wrong corners and the pattern of a
// wrong turn can be read from them.
void ExpectCorners(const TCorners &AActual, const TCorners &AExpected)
{
    EXPECT_EQ(Hex(AActual.TopLeft), Hex(AExpected.TopLeft)) << "top-left";
    EXPECT_EQ(Hex(AActual.TopRight), Hex(AExpected.TopRight)) << "top-right";
    EXPECT_EQ(Hex(AActual.BottomLeft), Hex(AExpected.BottomLeft)) << "bottom-left";
    EXPECT_EQ(Hex(AActual.BottomRight), Hex(AExpected.BottomRight)) << "bottom-right";
}

using namespace vtest;

// Expected corners in the order top-left, top-right, bottom-left, bottom-right. Turning
// counter-clockwise brings the source's top-right green to the top-left and its top-left red to
// the bottom-left.
const TCorners Upright{QuadrantRed, QuadrantGreen, QuadrantBlue, QuadrantYellow};
const TCorners TurnedCounterClockwise{QuadrantGreen, QuadrantYellow, QuadrantRed, QuadrantBlue};
const TCorners TurnedClockwise{QuadrantBlue, QuadrantRed, QuadrantYellow, QuadrantGreen};
const TCorners HalfTurned{QuadrantYellow, QuadrantBlue, QuadrantGreen, QuadrantRed};
// A frame whose full height survived still shows its bands at the corners, so this is the
// expectation for "nothing cut".
const TCorners Banded{BandMagenta, BandMagenta, BandCyan, BandCyan};

} // namespace

// Crop 2 keeps 16:9: 960 * 9 / 16 = 540 rows, and (640 - 540) / 2 = 50 rows go from the top and
// from the bottom. Crop 4 shows the rounding: (640 - 401) / 2 cuts down to 119, and 640 - 2 * 119
// leaves 402 rows, one more than the computed height.
TEST(BRXGR32BitmapLayerTest, CropBandsKeepCentredRows)
{
    struct TCase
    {
        int Crop;
        QSize Frame;
        QSize Rendered;
        TCorners Corners;
    };
    const TCase cases[] = {
        {0, {960, 640}, {960, 640}, Banded},
        {1, {960, 640}, {960, 640}, Banded},
        {2, {960, 640}, {960, 540}, Upright},  // rows 50 .. 589
        {3, {960, 640}, {960, 518}, Upright},  // h 518, rows 61 .. 578
        {4, {960, 640}, {960, 402}, Upright},  // h 401 but a = 119: rows 119 .. 520
        {7, {960, 640}, {960, 640}, Banded},   // no such band: kept whole
        {2, {1920, 800}, {1920, 800}, Banded}, // wider than 16:9 already: kept whole
        {4, {1920, 800}, {1920, 800}, Banded}, // h 803 > 800 as well
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(QString::asprintf("crop %d of %dx%d", c.Crop, c.Frame.width(), c.Frame.height()).toStdString());
        TViewerRig rig;
        rig.Layer->SetCrop(c.Crop);
        // With 50 rows the bands fill exactly what crop 2 removes, so one row kept too many would
        // show magenta or cyan. On the wide frames nothing may be cut, and a one-row band makes
        // the loss of a single edge row visible.
        const int band = c.Frame.width() == 960 ? 50 : 1;
        ASSERT_TRUE(rig.Layer->AssignBitmap(BandedFrame(c.Frame.width(), c.Frame.height(), band), Oriented(0)));
        EXPECT_EQ(QSize(rig.Layer->BMOrig().Width(), rig.Layer->BMOrig().Height()), c.Rendered);
        // The stored rectangle must follow the cropped size, not that of the incoming frame.
        EXPECT_EQ(rig.Layer->RectBMOrig(), rig.Layer->BMOrig().BoundsRect());
        ExpectCorners(CornersOf(rig.Layer->BMOrig()), c.Corners);
    }
}

// A non-zero override wins over the frame: "level" stays upright although the metadata says 2.
// With override 0 the camera's values 0 to 3 become effective 1 to 4, and the unknown value 5
// becomes 0, which draws unturned.
TEST(BRXGR32BitmapLayerTest, TurnsByOverrideOrByTheFramesOrientation)
{
    struct TCase
    {
        const char *Name;
        int Override;
        int MetaOrientation;
        bool CopyStand;
        int Effective;
        TCorners Corners;
    };
    const TCase cases[] = {
        {"level", 1, 2, false, 1, Upright},
        {"override counter-clockwise", 2, 0, false, 2, TurnedCounterClockwise},
        {"override clockwise", 3, 0, false, 3, TurnedClockwise},
        {"override half turn", 4, 0, false, 4, HalfTurned},
        {"camera upright", 0, 0, false, 1, Upright},
        {"camera turned counter-clockwise", 0, 1, false, 2, TurnedCounterClockwise},
        {"camera turned clockwise", 0, 2, false, 3, TurnedClockwise},
        {"camera upside down", 0, 3, false, 4, HalfTurned},
        {"unknown orientation drawn unturned", 0, 5, false, 0, Upright},
        {"copy stand flips both ways", 1, 0, true, 1, HalfTurned},
        {"copy stand, then a quarter turn", 2, 0, true, 2, TurnedClockwise},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TViewerRig rig;
        rig.Layer->SetCopyStandMode(c.CopyStand);
        rig.Layer->SetRotationOverride(c.Override);
        ASSERT_TRUE(rig.Layer->AssignBitmap(QuadrantFrame(960, 640), Oriented(c.MetaOrientation)));
        EXPECT_EQ(rig.Layer->EffectiveOrientation(), c.Effective);
        // Only the quarter turns, 2 and 3, swap the rendered width and height.
        const bool quarter = c.Effective == 2 || c.Effective == 3;
        EXPECT_EQ(rig.Layer->BMOrig().Width(), quarter ? 640 : 960);
        EXPECT_EQ(rig.Layer->BMOrig().Height(), quarter ? 960 : 640);
        ExpectCorners(CornersOf(rig.Layer->BMOrig()), c.Corners);
        EXPECT_EQ(Hex(rig.Layer->ImageBitmapOrig().Pixel(0, 0)), Hex(QuadrantRed)) << "the source stays unturned";
    }
}

// Fit to window comes back only when the frame size changes; otherwise each live view frame would
// undo the user's zoom.
TEST(BRXGR32BitmapLayerTest, ANewFrameSizeRefitsAndTheSameSizeKeepsTheZoom)
{
    TViewerRig rig;
    QSignalSpy settings(rig.Viewer.get(), &brxTImageViewer::OnSettingChange);
    rig.Show(QuadrantFrame(960, 640));
    EXPECT_TRUE(rig.Layer->FitToWindow());
    ASSERT_FALSE(settings.isEmpty());
    EXPECT_EQ(settings.last().at(1).toInt(), brxTImageViewer::SettingFitToWindow);

    rig.Layer->SetFitToWindow(false);
    rig.Layer->SetScale(150);
    // Taken after the zoom is set, so that the comparison below covers the position as well as the
    // scale.
    const TFloatRect zoomed = rig.Layer->Location();
    rig.Show(QuadrantFrame(960, 640));
    EXPECT_FALSE(rig.Layer->FitToWindow()) << "live view stays zoomed from frame to frame";
    EXPECT_EQ(rig.Layer->Location(), zoomed);
    EXPECT_EQ(rig.Layer->Scale(), 150.0f);

    rig.Show(QuadrantFrame(640, 480));
    EXPECT_TRUE(rig.Layer->FitToWindow());
    // The height limits the fit: 500 / 480 scales the 640 columns to about 667, which is 833 -
    // 166.
    EXPECT_EQ(MakeRect(rig.Layer->Location()), Rect(166, 0, 833, 500));
}

// While dragging, both assign methods return false and Clear has no effect, so the picture under
// the mouse cannot change. Callers must expect that false and not take it for a bad frame.
TEST(BRXGR32BitmapLayerTest, AFrameArrivingDuringADragIsDropped)
{
    TViewerRig rig;
    rig.Show(QuadrantFrame(960, 640));
    rig.Viewer->SetDragging(true);
    EXPECT_FALSE(rig.Layer->AssignBitmap(StripedFrame(960, 640), Oriented(0)));
    TThreadJpeg jpeg;
    jpeg.SetBitmap(StripedFrame(8, 8));
    EXPECT_FALSE(rig.Layer->AssignJPEGImage(jpeg, Oriented(0)));
    rig.Layer->Clear();
    EXPECT_EQ(Hex(rig.Layer->ImageBitmapOrig().Pixel(0, 0)), Hex(QuadrantRed)) << "the previous frame stays, in colour";
    rig.Viewer->SetDragging(false);
    EXPECT_TRUE(rig.Layer->AssignBitmap(StripedFrame(960, 640), Oriented(0)));
    // Column 0 of the striped frame is black, which proves that the new frame replaced the red
    // one.
    EXPECT_EQ(Hex(rig.Layer->ImageBitmapOrig().Pixel(0, 0)), Hex(clBlack32));
}

TEST(BRXGR32BitmapLayerTest, InversionClearAndMetadata)
{
    TViewerRig rig;
    rig.Layer->SetInverted(true);
    brxTGenericMetaData meta = Oriented(0);
    meta.FAFFrameCenterCoordsX = 321;
    meta.FWidth = 77;
    // Set before the assignment and different from the incoming 77, so the check can tell a kept
    // width from a copied one.
    rig.Layer->GenericMetaData().FWidth = 5;
    rig.Layer->AssignBitmap(QuadrantFrame(4, 4), meta);
    EXPECT_EQ(Hex(rig.Layer->ImageBitmapOrig().Pixel(0, 0)), Hex(0xFF00FFFF)) << "red inverted, alpha kept";
    EXPECT_EQ(rig.Layer->GenericMetaData().FAFFrameCenterCoordsX, 321);
    EXPECT_EQ(rig.Layer->GenericMetaData().FWidth, 5) << "sizes of the stored file are not copied";

    // A decoded JPEG is taken as it is: no inversion.
    TThreadJpeg jpeg;
    jpeg.SetBitmap(QuadrantFrame(4, 4));
    EXPECT_TRUE(rig.Layer->AssignJPEGImage(jpeg, Oriented(0)));
    EXPECT_EQ(Hex(rig.Layer->ImageBitmapOrig().Pixel(0, 0)), Hex(QuadrantRed));

    rig.Layer->Clear();
    // Clear does not empty the layer but turns the picture grey: 0x3C is 60 in all three channels.
    // It also has to update the rendered copy, or the view would go on showing colour.
    EXPECT_EQ(Hex(rig.Layer->ImageBitmapOrig().Pixel(0, 0)), Hex(0xFF3C3C3C)) << "red at intensity 60";
    EXPECT_EQ(Hex(rig.Layer->BMOrig().Pixel(0, 0)), Hex(0xFF3C3C3C)) << "and rendered";
}

// The sources have different widths, 64 and 30, so each width check proves that the latest load
// really replaced the picture before it.
TEST(BRXGR32BitmapLayerTest, LoadsJpegAndOtherFilesAndKeepsThePictureOnBadInput)
{
    vtest::TempFolder folder;
    TThreadJpeg encoder;
    encoder.SetBitmap(QuadrantFrame(64, 48));
    const QByteArray jpegBytes = encoder.SaveToData(95);
    const QString jpegPath = folder.Write(QStringLiteral("frame.jpg"), jpegBytes);
    // Starts like a JPEG but holds no picture, so the failure has to come from decoding and not
    // from a missing file.
    const QString badPath = folder.Write(QStringLiteral("bad.jpg"), QByteArray("\xFF\xD8\xFF not really a JPEG"));
    const QString pngPath = folder.File(QStringLiteral("frame.png"));
    ASSERT_TRUE(QuadrantFrame(30, 20).save(pngPath));

    TViewerRig rig;
    ASSERT_TRUE(rig.Layer->LoadImage(jpegPath, Oriented(0)));
    EXPECT_EQ(rig.Layer->BMOrig().Width(), 64);
    // JPEG is lossy, hence the tolerance of 8 and a pixel well inside the red quadrant. The PNG
    // below is lossless and is compared exactly, at its last pixel.
    EXPECT_TRUE(ColorNear(ColorOf(rig.Layer->ImageBitmapOrig().Pixel(5, 5)), ColorOf(QuadrantRed), 8));

    ASSERT_TRUE(rig.Layer->LoadImage(pngPath, Oriented(0)));
    EXPECT_EQ(rig.Layer->BMOrig().Width(), 30);
    EXPECT_EQ(Hex(rig.Layer->ImageBitmapOrig().Pixel(29, 19)), Hex(QuadrantYellow));

    QBuffer stream;
    stream.setData(jpegBytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    ASSERT_TRUE(rig.Layer->LoadImage(stream, Oriented(0)));
    EXPECT_EQ(rig.Layer->BMOrig().Width(), 64);

    EXPECT_FALSE(rig.Layer->LoadImage(badPath, Oriented(0)));
    EXPECT_FALSE(rig.Layer->LoadImage(folder.File(QStringLiteral("missing.png")), Oriented(0)));
    EXPECT_EQ(rig.Layer->BMOrig().Width(), 64) << "a picture that cannot be read leaves the last one";
}

// Scaled points are in source coordinates, including rows the crop hides. Crop 2 shows rows 50 to
// 589, so the view's top edge must map to 50 and not to 0.
TEST(BRXGR32BitmapLayerTest, TheColourUnderTheMouseIsTheSourcePixelShownThere)
{
    TViewerRig rig;
    rig.Layer->SetCrop(2);
    rig.Show(BandedFrame(960, 640, 50));
    // The top row of the picture as shown is row 50 of the source, below the magenta band:
    // image points count the rows cut off above the band.
    const TRect l = MakeRect(rig.Layer->Location());
    const QPoint top = rig.Layer->GetScaledPoint(l.Left + 10, l.Top);
    EXPECT_EQ(top.y(), 50);
    EXPECT_EQ(Hex(rig.Layer->GetColorUnderScaledPoint(top)), Hex(QuadrantRed));
    // Bottom is exclusive, so the last visible row is one above it. The tolerance of 2 allows for
    // rounding between view and source rows.
    const QPoint bottom = rig.Layer->GetScaledPoint(l.Left + 10, l.Bottom - 1);
    EXPECT_NEAR(bottom.y(), 589, 2);
    EXPECT_EQ(Hex(rig.Layer->GetColorUnderScaledPoint(bottom)), Hex(QuadrantBlue));
    EXPECT_EQ(Hex(rig.Layer->GetColorUnderScaledPoint({10, 0})), Hex(BandMagenta)) << "a source row above the band";
    EXPECT_EQ(rig.Layer->GetColorUnderScaledPoint({-1, -1}), 0u) << "outside: the outer colour";
}

TEST(BRXGR32BitmapLayerTest, FitsIntoNothingWithoutTouchingTheScale)
{
    // A view with no room (the viewer's view before it is laid out): the picture is not
    // fitted and the scale is not driven to 0.
    TViewerRig rig;
    TImgView32 empty;
    empty.resize(0, 0);
    // Moves the layer from the rig's viewer to a parent of zero size, which leaves the fit no area
    // to work with.
    rig.Layer->SetParent(&empty);
    rig.Layer->AssignBitmap(QuadrantFrame(96, 64), Oriented(0));
    TBitmap32 buffer(50, 50);
    buffer.Clear(clWhite32);
    // Painting must leave the white buffer untouched. With the scale still at 100, a view point
    // also maps to the same image point, as the last check shows.
    rig.Layer->Paint(buffer);
    EXPECT_EQ(rig.Layer->Scale(), 100.0f);
    EXPECT_TRUE(rig.Layer->ImageLocation().IsEmpty());
    EXPECT_TRUE(rig.Layer->BMBuffer().Empty());
    EXPECT_EQ(Hex(buffer.Pixel(25, 25)), Hex(clWhite32));
    EXPECT_EQ(rig.Layer->GetScaledPoint(10, 10), QPoint(10, 10));
}

// Right and bottom count as inside here: (35, 45) is pulled to (30, 40), and (30, 40) itself
// stays. Each axis is clamped on its own, so (5, 25) changes only in x.
TEST(BRXGR32BitmapLayerTest, ClipPointToRect)
{
    const TRect r = Rect(10, 20, 30, 40);
    const std::pair<QPoint, QPoint> cases[] = {
        {{15, 25}, {15, 25}}, {{5, 25}, {10, 25}}, {{35, 45}, {30, 40}}, {{30, 40}, {30, 40}}, {{-3, 0}, {10, 20}},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(BRXGR32BitmapLayer::ClipPointToRect(r, in), out) << in.x() << "," << in.y();
}
