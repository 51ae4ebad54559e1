/*
 * Checks the image view against a catalogue of baked sample pictures: which picture it shows, how
 * it is turned, and what the magnifier, histogram, toolbar, menu and external editor do with it. A
 * row first shows its stored preview, and a loader may then replace that with the full picture.
 * Full loads stop at FGate, which numbers them in order of arrival and lets them through by that
 * number or all together. This lets a test look at the view between preview and full picture, or
 * finish loads in the wrong order. Tests with no interest in that moment open the gate before they
 * bake.
 */
#include "catalogue/views/brxTDBImage.h"

#include "catalogue/views/BRXGR32ImageViewSession.h"
#include "catalogue/views/brxTHistogramReadout.h"
#include "catalogue/views/brxTMagnifierLayer.h"
#include "catalogue/views/brxTMoviePanel.h"
#include "foundation/delphi/DelphiColor.h"
#include "foundation/widgets/TsButton.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"
#include "tests/catalogue/views/DBImageFixture.h"
#include "tests/catalogue/views/SamplePictureSides.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/SignalCounter.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using vtest::TBandSide;
using vtest::WaitFor;

// Adds nothing to the shared fixture, but gives these tests a suite name of their own.
class DBImage : public vtest::DBImageFixture
{
};

TEST_F(DBImage, PreviewsOfBakedJpegNefAndCr2RowsTurnByTheOffsetAlone)
{
    vtest::TSampleShot nef;
    // The capture times place the raw files after the JPEG in a known order, since the loop below
    // picks its rows by number.
    nef.FDateTime = "2024:05:17 14:01:00";
    vtest::TSampleShot cr2;
    cr2.FDateTime = "2024:05:17 14:02:00";
    Bake({{"IMG_0001.jpg", Jpeg({1200, 800}, 1, 0)},
          {"DSC_0002.nef", vtest::SampleRaw(true, {1200, 800}, nef)},
          {"IMG_0003.cr2", vtest::SampleRaw(false, {1200, 800}, cr2)}});
    ASSERT_EQ(Names(), (QStringList{"IMG_0001.jpg", "DSC_0002.nef", "IMG_0003.cr2"}));
    for (int row = 1; row <= 3; ++row) {
        Query().SetRecNo(row);
        // The previous row leaves the offset at 3, so it goes back to 0 before the upright
        // reference is taken.
        FView.SetRotationOffset(0);
        FView.ReDraw();
        const QImage upright = Picture();
        ASSERT_GT(upright.width(), upright.height()) << "row " << row;
        for (int offset = 0; offset < 4; ++offset) {
            FView.SetRotationOffset(offset);
            FView.ReDraw();
            const QImage shown = Picture();
            EXPECT_EQ(shown.width() > shown.height(), offset % 2 == 0) << "row " << row << ", offset " << offset;
            // Each offset step is a quarter turn clockwise, so offset 3 is compared with the
            // reference turned by 270 degrees. Odd offsets also swap width and height.
            const QImage expected = upright.transformed(QTransform().rotate(90 * offset));
            EXPECT_LT(vtest::MeanDifference(shown, expected), 10) << "row " << row << ", offset " << offset;
            // The turned reference would not notice a row that was wrong from the start. The
            // JPEG's dark band, at the top when upright, gives a fixed direction: offset 1 must
            // bring it to the right.
            if (row == 1) {
                EXPECT_EQ(vtest::DarkBandSide(shown), vtest::Turned(TBandSide::Top, offset)) << "offset " << offset;
            }
        }
    }
    EXPECT_EQ(FView.Loader().Running(), 0) << "large pictures load in full only when asked";
    EXPECT_TRUE(FView.PathLayer()->HideLayers());
}

TEST_F(DBImage, ALargePictureTurnedHalfByTheCameraAndHalfByTheUserShowsOnePictureAsPreviewAndInFull)
{
    // 6000 x 4000, stored upside down with orientation "Rotate 180"; the user turns it
    // back by two quarter turns, so both previews and the full picture show the stored
    // pixels: the dark band at the top.
    FView.SetAutoload(true);
    FView.SetDelay(0);
    // The offset is set before the bake, so the very first load already carries both turns: 180
    // degrees from the camera and 2 x 90 from the user make a full circle.
    FView.SetRotationOffset(2);
    Bake({{"BIG.jpg", Jpeg({6000, 4000}, 3, 0, 80)}});
    ASSERT_EQ(Query().Value("EXIF_ORIENTATION").toString(), "Rotate 180");
    ASSERT_TRUE(WaitFor([&] { return FGate.Arrived() == 1; })) << "the load follows the delay";
    const QImage preview = Picture();
    EXPECT_EQ(vtest::DarkBandSide(preview), TBandSide::Top);
    // A bitmap narrower than the file shows that the preview is still on screen while the full
    // load waits at the gate.
    EXPECT_LT(FView.Image()->Bitmap().Width(), 6000);

    FGate.ReleaseAll();
    ASSERT_TRUE(WaitFullImage());
    EXPECT_EQ(FView.Image()->Bitmap().Width(), 6000);
    EXPECT_EQ(FView.Image()->Bitmap().Height(), 4000);
    const QImage full = Picture();
    // Preview and full picture must cover the same area, so nothing jumps when one replaces the
    // other.
    EXPECT_EQ(full.size(), preview.size());
    EXPECT_EQ(vtest::DarkBandSide(full), TBandSide::Top);
    EXPECT_LT(vtest::MeanDifference(full, preview), 6);
    // This is the counter-check for the limit of 6 above: it shows that the sample is lopsided
    // enough for a wrong half turn to be noticed.
    EXPECT_GT(vtest::MeanDifference(full, preview.transformed(QTransform().rotate(180))), 20)
        << "a picture turned the other way would differ";
}

TEST_F(DBImage, ThePathBarShowsOnlyOnceTheFullImageHasArrived)
{
    FView.SetShowPath(true);
    Bake({{"a.jpg", Jpeg({600, 400}, 1, 0)}, {"b.jpg", Jpeg({600, 400}, 1, 1)}});
    // Looks for black at two points near the left edge, 2 and 23 pixels up from the bottom. Both
    // must be black, so a single dark pixel of the picture does not count as a bar.
    const auto barShown = [this] {
        const QImage shot = Shot();
        return vtest::PixelIs(shot, {2, shot.height() - 2}, Qt::black) && vtest::PixelIs(shot, {2, shot.height() - 23}, Qt::black);
    };
    // Autoload is not switched on here, yet a 600 x 400 picture is loaded, unlike the 1200 x 800
    // rows of the first test.
    ASSERT_TRUE(WaitFor([&] { return FGate.Arrived() == 1; })) << "small pictures load in full at once";
    EXPECT_FALSE(barShown()) << "the preview has no path bar";
    FGate.Release(1);
    ASSERT_TRUE(WaitFullImage());
    EXPECT_TRUE(barShown());
    // The text is the row's number and the row count in brackets, then the full path.
    EXPECT_EQ(FView.PathLayer()->Msg(), "[1/2]  " + RowsFolder() + "a.jpg");

    Query().Next();
    // There is no wait before this check: the bar must be gone as soon as the row changes, while
    // b's own load has yet to pass the gate.
    EXPECT_FALSE(barShown()) << "the next row hides it";
    ASSERT_TRUE(WaitFor([&] { return FGate.Arrived() == 2; }));
    FGate.Release(2);
    ASSERT_TRUE(WaitFullImage());
    EXPECT_TRUE(barShown());
    EXPECT_EQ(FView.PathLayer()->Msg(), "[2/2]  " + RowsFolder() + "b.jpg");

    FView.SetShowPath(false);
    EXPECT_FALSE(barShown()) << "switched off";
}

TEST_F(DBImage, MovingOnDropsTheEarlierRowsFullImage)
{
    FView.SetAutoload(true);
    FView.SetDelay(0);
    // b's camera was held on its side ("Rotate -90"): the bake stores its preview upright,
    // with the band on the right, and the loader turns the full picture the same way.
    Bake({{"a.jpg", Jpeg({1200, 800}, 1, 0)}, {"b.jpg", Jpeg({1200, 800}, 6, 1)}});
    ASSERT_TRUE(WaitFor([&] { return FGate.Arrived() == 1; }));
    Query().Next();
    const QImage previewB = Picture();
    // The test tells a from b by the side of the band, so b's must be on the right before anything
    // is released.
    ASSERT_EQ(vtest::DarkBandSide(previewB), TBandSide::Right);
    ASSERT_TRUE(WaitFor([&] { return FGate.Arrived() == 2; }));

    FGate.Release(1); // a's picture arrives while b is on screen
    // Two loads were running, and the fall to one shows that a's has ended. Only then do the
    // checks below prove that its result was dropped and not merely late.
    ASSERT_TRUE(WaitFor([&] { return FView.Loader().Running() == 1; }));
    EXPECT_TRUE(FView.PathLayer()->HideLayers());
    // In full, b is 800 x 1200 after its quarter turn, so a smaller height means the preview is
    // still there.
    EXPECT_LT(FView.Image()->Bitmap().Height(), 1200) << "still b's preview";
    EXPECT_LT(vtest::MeanDifference(Picture(), previewB), 1);

    FGate.Release(2);
    ASSERT_TRUE(WaitFullImage());
    EXPECT_EQ(FView.Image()->Bitmap().Width(), 800) << "b in full, turned upright";
    EXPECT_EQ(vtest::DarkBandSide(Picture()), TBandSide::Right);
    EXPECT_EQ(FView.PathLayer()->Msg(), "[2/2]  " + RowsFolder() + "b.jpg");

    // Within a long delay no load starts; each row restarts the wait.
    FView.SetDelay(60000);
    Query().Prior();
    Query().Next();
    EXPECT_TRUE(FView.LoadTimer().isActive());
    EXPECT_EQ(FView.Loader().Running(), 0);
    // The count stays at the two loads from before, so stepping back and forth sent nothing new to
    // the gate.
    EXPECT_EQ(FGate.Arrived(), 2);
}

// Three loads of one row wait at the gate together: 1 unturned, 2 after a quarter turn, 3 after a
// half turn. The newest is released first and the older ones last, so a view that simply took each
// arriving picture would end on the wrong one.
TEST_F(DBImage, OnlyTheLatestTurnOfARowIsShown)
{
    Bake({{"a.jpg", Jpeg({600, 400}, 1, 0)}});
    ASSERT_TRUE(WaitFor([&] { return FGate.Arrived() == 1; }));
    FView.ToolButton(brxTDBImage::tbRotCW)->click();
    EXPECT_FALSE(FView.ToolButton(brxTDBImage::tbRotCW)->isEnabled()) << "until the load ends";
    EXPECT_FALSE(FView.ToolButton(brxTDBImage::tbRotCCW)->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return FGate.Arrived() == 2; }));
    // The buttons are disabled during a load, but the menu item still works, and that is how a
    // second turn can start before the first has ended.
    FView.MenuItem(brxTDBImage::miRotateCW)->trigger();
    ASSERT_TRUE(WaitFor([&] { return FGate.Arrived() == 3; }));
    EXPECT_EQ(FView.RotationOffset(), 2);

    FGate.Release(3);
    ASSERT_TRUE(WaitFullImage());
    // A half turn takes the band from the top to the bottom.
    EXPECT_EQ(vtest::DarkBandSide(Picture()), TBandSide::Bottom);
    EXPECT_TRUE(FView.ToolButton(brxTDBImage::tbRotCW)->isEnabled());
    FGate.Release(2); // the first turn, a quarter: portrait
    FGate.Release(1);
    // Waits until the late loads have ended too, so that the checks below see what they left
    // behind.
    ASSERT_TRUE(WaitFor([&] { return FView.Loader().Running() == 0; }));
    // The quarter turn would have been 400 pixels wide.
    EXPECT_EQ(FView.Image()->Bitmap().Width(), 600) << "the older turns are dropped";
    EXPECT_EQ(vtest::DarkBandSide(Picture()), TBandSide::Bottom);
}

TEST_F(DBImage, ARebakedRowIsDrawnAgainAndAnUnchangedOneIsNot)
{
    FGate.ReleaseAll();
    // The counter is connected before the bake so that the first drawing of the row is counted as
    // well.
    vtest::SignalCounter changes(&FView, &brxTDBImage::OnImageChanged);
    Bake({{"a.jpg", Jpeg({600, 400})}});
    EXPECT_EQ(changes.count(), 1);
    FController.RefreshQueryImmediate();
    Query().First();
    // A refresh reads the rows anew, but the row and its version are the same, so the view must
    // not draw or report it a second time.
    EXPECT_EQ(changes.count(), 1) << "the same version of the row";
    const int id = Query().Value("ID").toInt();
    // The statement sets only QUALITY. The redraw expected below depends on REC_LAST_MODIFIED
    // changing along with it.
    ASSERT_EQ(FDb.Connection().ExecuteRows("UPDATE IMAGE SET QUALITY = 1 WHERE ID = ?", {id}), 1);
    FController.RefreshQueryImmediate();
    EXPECT_EQ(changes.count(), 2) << "REC_LAST_MODIFIED moved on";
    FView.ReDraw();
    EXPECT_EQ(changes.count(), 3) << "ReDraw forgets the row";
}

TEST_F(DBImage, ACorruptOrMissingFileKeepsThePreview)
{
    FGate.ReleaseAll();
    // The third picture is 1500 x 1000 and would not be loaded without autoload. With it, all
    // three rows go through a failing load.
    FView.SetAutoload(true);
    FView.SetDelay(0);
    const QImage picture = vtest::SamplePicture({600, 400});
    AddRow("corrupt.jpg", picture);                                 // the file holds "x"
    // The capture times, now and a day from now, put the rows in the order the loop needs. The
    // last argument is false, so no file is written for the row.
    AddRow("missing.jpg", picture, {{"EXIF_CAPTURED", QDateTime::currentDateTime()}}, false);
    AddRow("large missing.jpg", picture.scaled(1500, 1000), {{"EXIF_CAPTURED", QDateTime::currentDateTime().addDays(1)}}, false);
    ASSERT_EQ(Names(), (QStringList{"corrupt.jpg", "missing.jpg", "large missing.jpg"}));
    vtest::SignalCounter changes(&FView, &brxTDBImage::OnImageChanged);
    FView.SetDataSource(&FSource);
    for (int row = 1; row <= 3; ++row) {
        Query().SetRecNo(row);
        // One change per row is expected, so the count must equal the row number. Choosing row 1
        // again when it is already current adds none.
        ASSERT_TRUE(WaitFor([&] { return changes.count() == row && FView.Loader().Running() == 0; })) << row;
        // Gives a queued second attempt the chance to run, so that it would show in the count
        // below.
        QCoreApplication::processEvents();
        EXPECT_EQ(changes.count(), row) << "one attempt, not a loop of them";
        EXPECT_TRUE(FView.PathLayer()->HideLayers()) << row;
        // The large row's preview comes from the same picture scaled up, so one reference serves
        // all three rows.
        EXPECT_LT(vtest::MeanDifference(Picture(), picture), 12) << row;
        EXPECT_EQ(FView.Mode(), brxTDBImage::vmImage);
    }
}

TEST_F(DBImage, TheMagnifierEnlargesTheAreaUnderTheMouseByTheLevelsFactor)
{
    // White, with stripes of 6 pixels, red and blue by turns, from x = 420 to 480.
    QImage stripes(900, 600, QImage::Format_RGB32);
    // The stripes are narrow and have sharp edges, so a wrong factor or centre puts another colour
    // at the computed place. For example, x = 425 is in stripe 0, red, and x = 426 in stripe 1,
    // blue.
    stripes.fill(Qt::white);
    for (int x = 420; x < 480; ++x)
        for (int y = 0; y < 600; ++y)
            stripes.setPixel(x, y, ((x - 420) / 6) % 2 ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
    FGate.ReleaseAll();
    FView.resize(900, 600);
    Bake({{"stripes.jpg", vtest::SampleJpeg(stripes, vtest::TSampleShot(), 100)}});
    ASSERT_TRUE(WaitFullImage());
    // The sums below use one set of coordinates for widget and picture, which holds only at 1:1
    // with no margin.
    ASSERT_EQ(FView.Image()->GetBitmapRect(), Rect(0, 0, 900, 600)) << "shown at 1:1";
    // The frame opens around the mouse, so the mouse must be in place before a level button shows
    // the magnifier.
    MoveMouse({450, 300});

    const struct
    {
        brxTDBImage::TToolButton FButton;
        int FPower;
    } levels[] = {{brxTDBImage::tbLevel1, 25}, {brxTDBImage::tbLevel3, 100}, {brxTDBImage::tbLevel4, 200}, {brxTDBImage::tbLevel5, 300}};
    for (const auto &level : levels) {
        FView.ToolButton(level.FButton)->click();
        ASSERT_TRUE(FView.MagnifierShow());
        EXPECT_EQ(FView.MagnifierPower(), level.FPower);
        ASSERT_NE(FView.Magnifier(), nullptr);
        // A sixth of 900 x 600 is 150 x 100, so around (450, 300) the frame runs from 300 to 600
        // and from 200 to 400.
        EXPECT_EQ(FView.Magnifier()->Location(), FloatRect(300, 200, 600, 400)) << "a sixth each way around the mouse";
        const QImage shot = Shot();
        // Power 200 enlarges ten times, power 100 about 3.16 times and power 25 about 1.33 times.
        const double factor = std::pow(10.0, level.FPower / 200.0);
        int checked = 0;
        for (int stripe = 0; stripe < 10; ++stripe) {
            const double centre = 423 + 6 * stripe; // of the stripe, in the picture
            // A point keeps its direction from the mouse, and its distance grows by the factor.
            // Stripe 4 has its centre at 447, 3 pixels left of the mouse, so at power 200 it
            // appears at 450 - 30 = 420.
            const int x = int(std::lround(450 + (centre - 450) * factor));
            // Skips stripes pushed out of the frame, and keeps 5 pixels away from its edges.
            if (x < 305 || x > 595)
                continue;
            const QColor colour = shot.pixelColor(x, 330);
            const bool red = stripe % 2 == 0;
            EXPECT_GT(red ? colour.red() : colour.blue(), 150) << level.FPower << ", stripe " << stripe << " at " << x;
            EXPECT_LT(red ? colour.blue() : colour.red(), 110) << level.FPower << ", stripe " << stripe << " at " << x;
            ++checked;
        }
        // At power 300 the factor is about 31.6 and only stripes 4 and 5, at 355 and 545, remain
        // inside. Without this check a loop that skipped everything would pass.
        EXPECT_GE(checked, 2) << level.FPower;
        EXPECT_TRUE(vtest::PixelIs(shot, {250, 330}, Qt::white, 10)) << "outside the frame, as it is";
        // Picture column 465 lies in stripe (465 - 420) / 6 = 7, which is odd and so blue.
        EXPECT_TRUE(vtest::PixelIs(shot, {465, 100}, Qt::blue, 60)) << "above the frame, as it is";
    }
    FView.ToolButton(brxTDBImage::tbMagnifier)->click();
    EXPECT_FALSE(FView.MagnifierShow());
    EXPECT_EQ(FView.Magnifier(), nullptr);
    EXPECT_EQ(FView.Selection().Selected(), nullptr);
    // This point lies inside the former frame. At the last level it showed an enlarged blue
    // stripe, while the plain picture is white there.
    EXPECT_TRUE(vtest::PixelIs(Shot(), {505, 330}, Qt::white, 10)) << "without it, the picture as it is";
}

TEST_F(DBImage, TheMagnifierFrameMovesByDraggingAndGrowsWithCtrl)
{
    FGate.ReleaseAll();
    FView.resize(900, 600);
    Bake({{"a.jpg", Jpeg({900, 600})}});
    ASSERT_TRUE(WaitFullImage());
    MoveMouse({450, 300});
    QTest::mouseDClick(FView.Image(), Qt::LeftButton, {}, QPoint(450, 300));
    ASSERT_TRUE(FView.MagnifierShow()) << "a double click toggles it";
    EXPECT_EQ(FView.Selection().Selected(), FView.Magnifier());
    // Sends a whole drag: press, a move with the button still held, release. The modifier keys go
    // with all three events.
    const auto drag = [this](QPoint AFrom, QPoint ATo, Qt::KeyboardModifiers AKeys) {
        QTest::mousePress(FView.Image(), Qt::LeftButton, AKeys, AFrom);
        MoveMouse(ATo, Qt::LeftButton, AKeys);
        QTest::mouseRelease(FView.Image(), Qt::LeftButton, AKeys, ATo);
    };
    // The mouse goes 100 right and 50 down, and both corners of the frame, at first (300, 200) and
    // (600, 400), go with it.
    drag({420, 280}, {520, 330}, {});
    EXPECT_EQ(FView.Magnifier()->Location(), FloatRect(400, 250, 700, 450)) << "moved, not resized";
    // The width and height properties count from the centre to the edge: 150 stands for a frame
    // 300 pixels wide.
    EXPECT_EQ(FView.MagnifierWidth(), 150);
    // With Ctrl, dragging right and up grows the frame across and shrinks it down, about
    // its centre.
    drag({500, 350}, {540, 330}, Qt::ControlModifier);
    // The move of 40 right and 20 up makes the half width 150 + 40 = 190 and the half height 100 -
    // 20 = 80, around the unchanged centre (550, 350).
    EXPECT_EQ(FView.Magnifier()->Location(), FloatRect(360, 270, 740, 430));
    EXPECT_EQ(FView.MagnifierWidth(), 190);
    EXPECT_EQ(FView.MagnifierHeight(), 80);
    drag({500, 350}, {100, 350}, Qt::ControlModifier);
    // 190 - 400 would be negative, so the half width stops at 64, giving 550 - 64 = 486 and 550 +
    // 64 = 614. The height stays because the mouse did not move up or down.
    EXPECT_EQ(FView.Magnifier()->Location(), FloatRect(486, 270, 614, 430)) << "never narrower than 128 pixels";
}

// A wheel step of 120 changes the power by 4, and the result is held between 25 and 400: 398 + 4
// ends at 400 and 26 - 4 at 25.
TEST_F(DBImage, TheWheelAndTheLevelsSetThePower)
{
    FGate.ReleaseAll();
    Bake({{"a.jpg", Jpeg({600, 400})}});
    const struct
    {
        int FFrom;
        int FDelta;
        int FTo;
    } cases[] = {{25, -120, 25}, {398, 120, 400}, {400, 120, 400}, {100, 120, 104}, {100, -120, 96}, {0, 120, 25}, {26, -120, 25}};
    for (const auto &c : cases) {
        FView.SetMagnifierPower(c.FFrom);
        FView.MouseWheel(c.FDelta);
        EXPECT_EQ(FView.MagnifierPower(), c.FTo) << c.FFrom << " " << c.FDelta;
    }
    for (int level = 0; level < 5; ++level) {
        // Adding the level to miLevel1 needs the five menu entries to be consecutive and in the
        // order of MagnifierLevels.
        FView.MenuItem(brxTDBImage::TMenuItem(brxTDBImage::miLevel1 + level))->trigger();
        EXPECT_EQ(FView.MagnifierPower(), brxTDBImage::MagnifierLevels[std::size_t(level)]);
        EXPECT_FALSE(FView.MagnifierShow()) << "the menu's levels only set the power";
        FView.SetMagnifierPower(brxTDBImage::MagnifierLevels[std::size_t(level)]);
        EXPECT_TRUE(FView.MenuItem(brxTDBImage::TMenuItem(brxTDBImage::miLevel1 + level))->isChecked());
    }
    FView.SetRotationOffset(0);
    for (int i = 1; i <= 4; ++i)
        FView.RotateCW();
    // Offsets wrap within 0 to 3: four clockwise turns end at 0, and one turn back from there
    // gives 3, not -1.
    EXPECT_EQ(FView.RotationOffset(), 0);
    FView.RotateCCW();
    EXPECT_EQ(FView.RotationOffset(), 3);
}

// Records what the view shows on a histogram.
class TReadout : public brxTHistogramReadout
{
public:
    // Each call replaces the one before, so a test sees the latest report and not how many there
    // were.
    void ShowIndex(int AIntensity, int ARed, int AGreen, int ABlue) override { FLast = {AIntensity, ARed, AGreen, ABlue}; }
    // Empty until the first report, so it may be indexed only after the mouse has been moved over
    // the view.
    std::vector<int> FLast;
};

TEST_F(DBImage, ThePixelUnderTheMouseGoesToTheHistogram)
{
    FGate.ReleaseAll();
    TReadout readout;
    FView.SetHistogram(&readout);
    FView.resize(600, 500); // the 600 x 400 picture leaves 50 pixels above and below
    Bake({{"a.jpg", Jpeg({600, 400})}});
    ASSERT_TRUE(WaitFullImage());
    MoveMouse({300, 250});
    // The picture starts 50 pixels down, so widget row 250 is bitmap row 200. The columns are the
    // same because the widths match.
    const TColor32 pixel = FView.Image()->Bitmap().Pixel(300, 200);
    EXPECT_EQ(readout.FLast, (std::vector<int>{Intensity(pixel), RedComponent(pixel), GreenComponent(pixel), BlueComponent(pixel)}));
    MoveMouse({300, 20});
    // Row 20 is in the empty strip above the picture. Four times -1 means that there is no pixel
    // to show.
    EXPECT_EQ(readout.FLast, (std::vector<int>{-1, -1, -1, -1})) << "beside the picture";
    MoveMouse({100, 100});
    // Makes sure a real value is showing before the mouse leaves, or the check after it would
    // prove nothing.
    EXPECT_NE(readout.FLast[0], -1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(FView.Image(), &leave);
    EXPECT_EQ(readout.FLast, (std::vector<int>{-1, -1, -1, -1})) << "the mouse left";
    FView.SetMagnifierShow(true);
    MoveMouse({102, 102});
    EXPECT_EQ(readout.FLast, (std::vector<int>{-1, -1, -1, -1})) << "over the magnifier";
}

TEST_F(DBImage, ToolbarAndMenuFollowTheRowsAndTheSettings)
{
    const struct
    {
        brxTDBImage::TToolButton FButton;
        const char *FCaption;
        int FWidth;
        const char *FHint;
        int FGapAfter;
    } buttons[] = {
        {brxTDBImage::tbRotCCW, "Rot -", 61, "Rotate Counter-clockwise", 0},
        {brxTDBImage::tbRotCW, "Rot +", 61, "Rotate Clockwise", 12},
        {brxTDBImage::tbMagnifier, "Magnifier", 92, "Toggle Magnifier (You can also double-click on the image to toggle the magnifier and use the mousewheel to control the magnification).", 0},
        {brxTDBImage::tbLevel1, "x1", 38, "Magnifier Level 1", 0},
        {brxTDBImage::tbLevel5, "x5", 38, "Magnifier Level 5", 12},
        {brxTDBImage::tbEdit, "Edit", 46, "Edit in external application", 12},
        {brxTDBImage::tbViewer, "Viewer", 66, "Show image in viewer", 0},
    };
    FView.SetShowToolbar(true);
    EXPECT_EQ(FView.Toolbar()->height(), 35);
    for (const auto &b : buttons) {
        const TsButton *button = FView.ToolButton(b.FButton);
        EXPECT_EQ(button->text(), b.FCaption);
        EXPECT_EQ(button->width(), b.FWidth) << b.FCaption;
        EXPECT_EQ(button->toolTip(), b.FHint) << b.FCaption;
        // Each button must start where the one before it ends, plus the gap: tbMagnifier begins 61
        // + 12 pixels after the start of tbRotCW. The condition keeps the last button from asking
        // for a neighbour it does not have.
        if (b.FButton + 1 < brxTDBImage::tbCount) {
            EXPECT_EQ(FView.ToolButton(brxTDBImage::TToolButton(b.FButton + 1))->x(), button->x() + b.FWidth + b.FGapAfter)
                << b.FCaption;
        }
        // Nothing has been baked yet, so the buttons have no row to work on. Switching the path
        // bar needs no row, and its menu item stays enabled below.
        EXPECT_FALSE(button->isEnabled()) << "no rows: " << b.FCaption;
    }
    EXPECT_FALSE(FView.MenuItem(brxTDBImage::miEdit)->isEnabled());
    EXPECT_TRUE(FView.MenuItem(brxTDBImage::miTogglePath)->isEnabled());

    FGate.ReleaseAll();
    Bake({{"a.jpg", Jpeg({600, 400})}});
    for (TsButton *button : {FView.ToolButton(brxTDBImage::tbEdit), FView.ToolButton(brxTDBImage::tbLevel3)})
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    EXPECT_TRUE(FView.MenuItem(brxTDBImage::miEdit)->isEnabled());

    vtest::SignalCounter viewer(&FView, &brxTDBImage::OnShowViewer);
    FView.ToolButton(brxTDBImage::tbViewer)->click();
    FView.MenuItem(brxTDBImage::miSyncViewer)->trigger();
    // The button and the menu item raise the same signal, one time each.
    EXPECT_EQ(viewer.count(), 2);
    FView.SetHideViewerButton(true);
    EXPECT_FALSE(FView.ToolButton(brxTDBImage::tbViewer)->isVisible());
    EXPECT_FALSE(FView.MenuItem(brxTDBImage::miSyncViewer)->isVisible());

    EXPECT_FALSE(FView.MenuItem(brxTDBImage::miShowInBrowser)->isVisible());
    FView.SetShowBrowserItemInMenu(true);
    EXPECT_TRUE(FView.MenuItem(brxTDBImage::miShowInBrowser)->isVisible());
    QStringList browsed;
    QObject::connect(&FView, &brxTDBImage::OnShowInBrowser, [&](QObject *, const QString &APath, const QString &AName) { browsed << APath << AName; });
    FView.MenuItem(brxTDBImage::miShowInBrowser)->trigger();
    // Folder and file name arrive as two separate values, the folder with its closing separator.
    EXPECT_EQ(browsed, (QStringList{RowsFolder(), "a.jpg"}));

    FView.MenuItem(brxTDBImage::miTogglePath)->trigger();
    // Both settings are toggled from known states: the path was off and goes on, the toolbar was
    // on and goes off.
    EXPECT_TRUE(FView.ShowPath());
    FView.MenuItem(brxTDBImage::miToggleToolbar)->trigger();
    EXPECT_FALSE(FView.ShowToolbar());
    EXPECT_FALSE(FView.Toolbar()->isVisible());
    FView.SetAllowToolbar(false);
    FView.SetShowToolbar(true);
    // Permission outranks the wish: SetShowToolbar(true) has no visible effect while the toolbar
    // is not allowed, and its menu item and separator go as well.
    EXPECT_FALSE(FView.Toolbar()->isVisible()) << "not allowed";
    EXPECT_FALSE(FView.MenuItem(brxTDBImage::miToggleToolbar)->isVisible());
    EXPECT_FALSE(FView.MenuItem(brxTDBImage::miSeparator3)->isVisible());
}

TEST_F(DBImage, TheEditorGetsThePathAsOneArgument)
{
    FGate.ReleaseAll();
    const QString record = FFiles.File("arguments.txt");
    // The script writes each argument on a line of its own, into a temporary file that it renames
    // at the end. The record therefore appears complete, and waiting for it to exist is enough.
    const QString script = FFiles.Write("my editor.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
                                                        "mv \"$0.tmp\" \"" + record.toUtf8() + "\"\n");
    // Without the execute permission the script could not be started as a program.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The spaces and the apostrophe would split or spoil the path if the command line were put
    // together as plain text for a shell.
    Bake({{"O'Brien shoot 1.jpg", Jpeg({600, 400})}});
    FView.FEditorUseAssociated = false;
    // The script's own path has a space and needs the quotes. The placeholder has none, and the
    // path put in its place must still stay in one piece.
    FView.FEditorJPGAppCommandLine = "\"" + script + "\" -open %FullImagePath";
    FView.ToolButton(brxTDBImage::tbEdit)->click();
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(record); }));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Two lines mean two arguments. A path broken at its spaces would give more.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "-open\n" + RowsFolder() + "O'Brien shoot 1.jpg\n");
}

TEST_F(DBImage, WithoutAFieldOrASkinManagerThePanelColourIsShown)
{
    FGate.ReleaseAll();
    QPalette colours = FView.palette();
    // A strong green that the sample picture is not expected to show in the middle, so the check
    // below can tell the panel from a picture.
    colours.setColor(QPalette::Window, QColor(10, 200, 30));
    FView.setPalette(colours);
    FView.SetDataField("NO_SUCH_FIELD");
    Bake({{"a.jpg", Jpeg({600, 400})}});
    EXPECT_TRUE(vtest::PixelIs(Shot(), {300, 200}, QColor(10, 200, 30)));
    // The sum covers loads still running as well as any that reached the gate.
    EXPECT_EQ(FView.Loader().Running() + FGate.Arrived(), 0) << "nothing is loaded";

    // With its field and a skin manager of its own, which it follows.
    FView.SetSkinManager(&FSkin);
    EXPECT_TRUE(FSkin.IsClient(&FView));
    EXPECT_EQ(FView.MoviePanel()->property(BRXTsSkinManager::SkinSectionProperty).toString(), "CHECKBOX");
    FView.SetDataField("PREVIEW");
    // Naming the real field is enough to bring up the current row's preview, with no new bake or
    // row change.
    EXPECT_LT(vtest::MeanDifference(Picture(), vtest::SamplePicture({600, 400})), 12);
    FView.Loaded();
    // The profile's colour has now replaced the green set by hand at the start.
    EXPECT_EQ(FView.palette().color(QPalette::Window), delphi::ColorToQColor(FSkin.brxColorProfile()->FColEditBG));
    FView.SetSkinManager(nullptr);
    // Setting the manager to null must also take the view off the old manager's list of clients.
    EXPECT_FALSE(FSkin.IsClient(&FView));
}

} // namespace
