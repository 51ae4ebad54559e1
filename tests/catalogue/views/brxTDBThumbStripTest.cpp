/*
 * Drives a strip of thumbnails with database rows, key presses, wheel turns, clicks and timed
 * playback, and reads the outcome from the query's row number, the raised signals and the pixels
 * of a grabbed image. The fixture loads a theme with known colours, connects the strip to the data
 * source and gives it a clock that moves only when it is read. Rows fills a folder and opens it; a
 * test then sets the row and grabs the strip. Several tests grab before they look at the window of
 * cells or the histogram cache, since both depend on the strip having been laid out and painted.
 */
#include "catalogue/views/brxTDBThumbStrip.h"

#include "catalogue/histogram/brxTHistogram.h"
#include "catalogue/views/brxTThumbStripKeywords.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "platform/dataset/brxTDataSet.h"
#include "tests/catalogue/views/ViewsFixture.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/SignalCounter.h"
#include "tests/support/ThemeFolder.h"

#include <QBuffer>
#include <QSlider>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using vtest::PixelIs;
using vtest::WaitFor;

// A solid picture as the bake stores thumbnails: a JPEG.
QByteArray SolidJpeg(QSize ASize, QColor AColor)
{
    QImage image(ASize, QImage::Format_RGB32);
    image.fill(AColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG does not keep colours exactly, even at quality 95, so checks on the thumbnail's green
    // need a tolerance.
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// The stored histogram of a picture with every grey level and a block of black.
QByteArray HistogramText()
{
    // The top 8 of the 64 lines are black and the other 56 run through the greys, one pixel a
    // level. Level 0 gets 8 * 256 + 56 = 2104 pixels and the other levels 56 each, which makes
    // black stand out as clipped.
    QImage image(256, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, y < 8 ? qRgb(0, 0, 0) : qRgb(x, x, x));
    brxTHistogram histogram;
    histogram.Calc(image);
    return histogram.RawText();
}

const QColor ThumbGreen(0, 200, 0);
// The pixel checks build on this size: in a cell of 116 it leaves (116 - 100) / 2 = 8 pixels free
// on either side.
constexpr QSize ThumbSize(100, 75);

// One key press or wheel turn: where the row and the past-the-end mode stand before and
// after, and the notices it raises.
struct TMoveCase
{
    const char *FName;
    // Whether the strip may enter the past-the-end mode at all; when false, a step on the last row
    // changes nothing.
    bool FSnappable;
    bool FSnapBefore;
    int FFromRecNo;
    int FInput; // a key, or a wheel turn
    // Equal to FFromRecNo where the input only switches the mode, is stopped by the end of the
    // rows or is not a movement key.
    int FToRecNo;
    bool FSnapAfter;
    // How often OnWheelPastEOF is raised by this one input; FNormal counts OnWheelNormal in the
    // same way. Both can be 1, as when the strip comes back from past the end.
    int FPastEOF;
    int FNormal;
};

class ThumbStrip : public vtest::ViewsFixture
{
protected:
    // The strip reads time through the lambda: each reading adds FClockStep to FNow and returns
    // the sum. With the default step of 0 time stands still; with 10, two readings in a row lie 10
    // ms apart.
    ThumbStrip() : FSkin(std::make_unique<BRXTsSkinManager>()), FStrip(nullptr, [this] { return FNow += FClockStep; })
    {
        // The theme has to be in its folder before LoadTheme can find it.
        FThemes.Add(QStringLiteral("Strip Test"), vtest::ThemeFolder::ThemeText(vtest::ThemeFolder::TestPalette()));
        FSkin->LoadTheme(FThemes.Path(), QStringLiteral("Strip Test"), QStringLiteral("Strip Test"), 0, 0, 0);
        FStrip.SetSkinManager(FSkin.get());
        FStrip.SetTemplate({QStringLiteral("Thumbnail"), QStringLiteral("Filename")});
        // At 116 pixels a cell, a width of 400 holds three whole cells and 52 pixels of a fourth.
        // The paging, click and painting tests count on that cut cell.
        FStrip.resize(400, 200);
        FStrip.SetDataSource(&FSource);
    }

    // ACount rows in folder "strip", captured a day apart, with green thumbnails.
    void Rows(int ACount, const QVariantMap &AOverrides = {}, int AOverrideRow = -1)
    {
        // Static, so the picture and the histogram are made once and shared by the tests that call
        // Rows.
        static const QByteArray thumb = SolidJpeg(ThumbSize, ThumbGreen);
        static const QByteArray histogram = HistogramText();
        const QString folder = FFiles.File("strip") + "/";
        for (int i = 1; i <= ACount; ++i) {
            // Every row gets its own capture day, starting at 2 January for row 1, so the order by
            // capture time is the order of the file names.
            QVariantMap columns{{"EXIF_CAPTURED", QDateTime(QDate(2024, 1, 1).addDays(i), QTime(12, 0))},
                                {"THUMB", thumb},
                                {"HISTOGRAM", histogram},
                                {"EXIF_SHUTTER_SPEED", "1/250"},
                                {"EXIF_APERTURE", "f/8"},
                                {"EXIF_ISO", "200"}};
            // Inserting a map into a map replaces the values of keys it already has, so the
            // overrides win over the defaults in this row. The default of -1 matches no row.
            if (i == AOverrideRow)
                columns.insert(AOverrides);
            InsertRow(folder, QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')), columns);
        }
        // The folder is opened last, when its rows are complete.
        Show("strip");
    }

    QImage Grab() { return vtest::GrabWidget(&FStrip); }
    // Left edge of a cell counted from 0, while row numbers count from 1: row 3 in an unscrolled
    // strip is cell 2, at x = 2 * 116 = 232.
    int Cell(int AIndex) const { return AIndex * FStrip.CellWidth(); }
    int RecNo() { return Query().RecNo(); }
    // Pixels of the area that differ from the cell background.
    int Marks(const QImage &AShot, const QRect &AArea)
    {
        // Counted by subtraction, so plain background gives 0 and text, bars and pictures all add
        // to the result without the test knowing their colours.
        return AArea.width() * AArea.height() -
               vtest::CountPixels(AShot, AArea, QColor::fromRgba(FStrip.Colors().FBackground), 8);
    }

    void Key(int AKey) { QTest::keyClick(&FStrip, Qt::Key(AKey)); }
    void Wheel(int ADelta)
    {
        // The turn is carried by the angle delta alone; the pixel delta stays null.
        QWheelEvent event(QPointF(10, 10), FStrip.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, ADelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers at once, so the strip has handled the turn when Wheel returns. A
        // delayed step may still be waiting for its timer.
        QCoreApplication::sendEvent(&FStrip, &event);
    }

    void RunMoves(const std::vector<TMoveCase> &ACases, const std::function<void(const TMoveCase &)> &AInput);

    // Members are built in this order and destroyed in reverse. The strip goes before the skin
    // manager and the theme folder, and FClockStep has its value before the strip can read its
    // clock.
    vtest::ThemeFolder FThemes;
    std::unique_ptr<BRXTsSkinManager> FSkin;
    qint64 FClockStep = 0; // how far the strip's clock moves each time it is read
    brxTDBThumbStrip FStrip;
};

TEST_F(ThumbStrip, CellWidthAndTextSizeFollowThePixelsPerInch)
{
    // The width stays at 116 up to 160 ppi and then grows in proportion with the fraction dropped:
    // 116 * 168 / 160 = 121.8 gives 121, and 116 * 240 / 160 gives 174. The point size goes the
    // other way, from 8 down to 5.
    const struct
    {
        int FPpi;
        int FCellWidth;
        int FPoints;
    } cases[] = {{96, 116, 8}, {144, 116, 8}, {160, 116, 7}, {168, 121, 7}, {192, 139, 7}, {240, 174, 5}};
    for (const auto &c : cases) {
        EXPECT_EQ(brxTDBThumbStrip::CellWidthForPixelsPerInch(c.FPpi), c.FCellWidth) << c.FPpi;
        EXPECT_EQ(brxTDBThumbStrip::FontPointSizeForPixelsPerInch(c.FPpi), c.FPoints) << c.FPpi;
    }
}

TEST_F(ThumbStrip, ColoursComeFromTheSkin)
{
    const brxTThumbStripColors colors = FStrip.Colors();
    const brxTSkinColors &skin = FSkin->SkinColors();
    // The skin keeps Delphi colour values, so they are converted before they can be compared with
    // the strip's ARGB values.
    EXPECT_EQ(colors.FBackground, delphi::ColorToArgb(skin.ActiveEditColor()));
    EXPECT_EQ(colors.FText, delphi::ColorToArgb(skin.ActiveEditFontColor()));
    EXPECT_EQ(colors.FCurrent, delphi::ColorToArgb(FSkin->brxColorProfile()->FColTextDisabled));
    EXPECT_EQ(colors.FRange, delphi::ColorToArgb(skin.Palette()[brxTPaletteColor::pcEditBG_Inverted]));
    EXPECT_NE(colors.FBackground, colors.FText);
    EXPECT_NE(colors.FCurrent, colors.FRange);
    // Comparing strip and skin would also succeed if the theme had not been loaded and both used
    // some default. The fixed values tie them to the test theme.
    EXPECT_EQ(colors.FBackground, 0xFF0A0B0Cu) << "pcEditBG of the test theme";
    EXPECT_EQ(colors.FRange, 0xFFFFB000u);
    // The strip is listed with the manager as long as it is set, and taking the manager away has
    // to remove it from that list too.
    EXPECT_TRUE(FSkin->IsClient(&FStrip));
    FStrip.SetSkinManager(nullptr);
    EXPECT_FALSE(FSkin->IsClient(&FStrip));
}

TEST_F(ThumbStrip, AnEmptyQueryPaintsTheWholeStripInTheEditColour)
{
    Show("empty");
    const QImage shot = Grab();
    const QColor background = QColor::fromRgba(FStrip.Colors().FBackground);
    EXPECT_EQ(vtest::CountPixels(shot, shot.rect(), background), shot.width() * shot.height());
    FStrip.SetCurrentIndex(0);
    EXPECT_EQ(FStrip.CurrentIndex(), -1) << "no row to make current";
}

TEST_F(ThumbStrip, CellsShowTheirThumbnailsAndTheCurrentBarAndTheStripEndsInBlankCells)
{
    Rows(2);
    // The second row is made current, so a bar that merely sat in the first cell would be noticed.
    Query().Next();
    const QImage shot = Grab();
    const int w = FStrip.CellWidth();
    ASSERT_EQ(w, brxTDBThumbStrip::CellWidthForPixelsPerInch(96));
    // Integer division: 400 / 116 = 3, so the cell cut by the edge does not count as visible.
    EXPECT_EQ(FStrip.VisibleCells(), 400 / w);
    EXPECT_EQ(FStrip.CurrentIndex(), 1);
    const QColor background = QColor::fromRgba(FStrip.Colors().FBackground);
    const QColor current = QColor::fromRgba(FStrip.Colors().FCurrent);

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The thumbnail, centred: 100 x 75 in a 116-pixel cell from y = 8.
        const QRect thumb(Cell(i) + 8, 8 + 20, 100, 75);
        // The picture is centred in height as well: (116 - 75) / 2 = 20 below the top at 8, which
        // puts it at y 28 to 102.
        EXPECT_TRUE(PixelIs(shot, thumb.center(), ThumbGreen, 6));
        EXPECT_TRUE(PixelIs(shot, thumb.topLeft() + QPoint(1, 1), ThumbGreen, 12));
        // Green inside the rectangle would also be found with a picture that is too large or
        // shifted. Background just outside the corner and the right edge settles size and place.
        EXPECT_TRUE(PixelIs(shot, thumb.topLeft() - QPoint(2, 2), background));
        EXPECT_TRUE(PixelIs(shot, QPoint(thumb.right() + 3, thumb.center().y()), background));
        EXPECT_GT(Marks(shot, QRect(Cell(i) + 4, 121, w - 8, 20)), 20) << "the file name under it";
    }
    // Only the current cell carries the bar, three pixels high.
    for (int y = 0; y < 3; ++y) {
        EXPECT_TRUE(PixelIs(shot, QPoint(Cell(1) + 1, y), current));
        EXPECT_TRUE(PixelIs(shot, QPoint(Cell(1) + w - 1, y), current));
        EXPECT_TRUE(PixelIs(shot, QPoint(Cell(0) + w / 2, y), background));
    }
    EXPECT_TRUE(PixelIs(shot, QPoint(Cell(1) + 1, 3), background));
    // The cells after the rows, the last one cut by the edge, show only their background.
    EXPECT_EQ(Marks(shot, QRect(Cell(2), 0, 400 - Cell(2), 200)), 0);
}

TEST_F(ThumbStrip, FlagAndPlaybackRangeLinesMarkTheirCells)
{
    // Row 2 is flagged, which is cell 1 on the screen.
    Rows(3, {{"FLAG", 1}}, 2);
    FStrip.NavMarkClear();
    // NavMarkBegin marks the current row, so the query has to stand on row 2 first. NavMarkVeryEnd
    // marks the last row, 3, although the query has not moved there.
    Query().SetRecNo(2);
    FStrip.NavMarkBegin();
    FStrip.NavMarkVeryEnd();
    EXPECT_EQ(FStrip.NavCycleBegin(), 2);
    EXPECT_EQ(FStrip.NavCycleEnd(), 3);
    // Moves the current bar to cell 0, away from the range, so that the lines over cells 1 and 2
    // can only come from the marks and the flag.
    Query().First();
    const QImage shot = Grab();
    const int w = FStrip.CellWidth();
    const QColor background = QColor::fromRgba(FStrip.Colors().FBackground);
    const QColor range = QColor::fromRgba(FStrip.Colors().FRange);
    const QColor red(255, 0, 0);
    // Cell 0: current, before the range: the bar only.
    EXPECT_TRUE(PixelIs(shot, QPoint(Cell(0) + 5, 1), QColor::fromRgba(FStrip.Colors().FCurrent)));
    // Cells 1 and 2 lie in the range: three lines across the whole cell.
    for (int y = 0; y < 3; ++y) {
        EXPECT_TRUE(PixelIs(shot, QPoint(Cell(2) + 1, y), range));
        // Probed at x + 5, left of the flag, because the flag is painted over the range lines and
        // hides them from x + 20 on.
        EXPECT_TRUE(PixelIs(shot, QPoint(Cell(1) + 5, y), range));
    }
    EXPECT_TRUE(PixelIs(shot, QPoint(Cell(2) + 1, 3), background));
    // Cell 1 is flagged: four red lines from 20 pixels in on either side, over the range.
    for (int y = 0; y < 4; ++y) {
        EXPECT_TRUE(PixelIs(shot, QPoint(Cell(1) + 20, y), red));
        EXPECT_TRUE(PixelIs(shot, QPoint(Cell(1) + w - 21, y), red));
    }
    // The flag covers x 20 to 116 - 21 = 95 of the cell. At 19 and 96, the pixels next to it, the
    // range colour shows again.
    EXPECT_TRUE(PixelIs(shot, QPoint(Cell(1) + 19, 1), range));
    EXPECT_TRUE(PixelIs(shot, QPoint(Cell(1) + w - 20, 1), range));
    // The flag has one line more than the range, so y = 3 is red in a flagged cell and background
    // in one that only lies in the range.
    EXPECT_TRUE(PixelIs(shot, QPoint(Cell(1) + 30, 3), red));
    EXPECT_TRUE(PixelIs(shot, QPoint(Cell(2) + 30, 3), background)) << "cell 2 is not flagged";

    FStrip.NavMarkClear();
    // Cleared marks both read 1, and the lines over cell 2 are gone with them.
    EXPECT_EQ(FStrip.NavCycleBegin(), 1);
    EXPECT_EQ(FStrip.NavCycleEnd(), 1);
    EXPECT_TRUE(PixelIs(Grab(), QPoint(Cell(2) + 1, 1), background)) << "no range: no lines";
}

TEST_F(ThumbStrip, TemplateKeywordsMatchExactlyAndLayOutTopDown)
{
    Rows(1);
    const int w = 116;
    // Paints the given template and returns each y at which the first cell shows a mark. This
    // turns the layout into a list of numbers: the first entry is where drawing starts, the last
    // where it ends.
    auto textRows = [&](const QStringList &ATemplate) {
        FStrip.SetTemplate(ATemplate);
        const QImage shot = Grab();
        QList<int> rows;
        for (int y = 4; y < 200; ++y) { // below the current cell's bar
            if (Marks(shot, QRect(Cell(0) + 4, y, w - 8, 1)) > 0)
                rows << y;
        }
        return rows;
    };
    const QList<int> plain = textRows({"Filename"});
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_GE(plain.first(), 8);
    EXPECT_TRUE(textRows({"filename", "thumb"}).isEmpty()) << "keywords in another case draw nothing";
    const QList<int> afterUnknown = textRows({"thumb", "Filename"});
    ASSERT_FALSE(afterUnknown.isEmpty());
    // The first item starts at 8, a later one 5 below the end of what was drawn before it. A word
    // that draws nothing uses up the first place but has no height, so the name starts at 0 + 5,
    // which is 8 - 3.
    EXPECT_EQ(afterUnknown.first(), plain.first() - 3) << "a line that draws nothing moves the next item to 5";
    const QList<int> afterThumb = textRows({"Thumbnail", "Filename"});
    // The thumbnail alone is 75 high, so a longer span means that the name was drawn beyond it.
    EXPECT_EQ(afterThumb.last() - afterThumb.first() > 75, true) << "the thumbnail, then the name";
    // Here the word that draws nothing follows a drawn item, and the position reached by the
    // thumbnail has to survive it.
    const QList<int> below = textRows({"Thumbnail", "thumbnail", "Filename"});
    EXPECT_EQ(below.last(), afterThumb.last()) << "the name still starts 5 below the thumbnail's end";

    EXPECT_EQ(brxTThumbStripKeywords::All().size(), 40);
    brxTThumbStripKeywords::TRow row;
    // Answers three columns and gives an invalid QVariant for the others, so the keywords are also
    // tried with missing data.
    row.FValue = [](const QString &AColumn) -> QVariant {
        if (AColumn == "EXIF_CAPTURED")
            return QDateTime(QDate(2024, 5, 17), QTime(14, 30, 12));
        if (AColumn == "EXIF_WIDTH")
            return 6000;
        if (AColumn == "EXIF_ISO")
            return "400";
        return QVariant();
    };
    row.FRecNo = 12;
    row.FFramesPerSecond = 8;
    const struct
    {
        const char *FKeyword;
        const char *FText;
        int FLines;
    } texts[] = {{"EXIF Captured", "05/17/24 14:30:12", 1}, {"EXIF Width", "6000x", 1}, {"EXIF ISO", "ISO 400", 1},
                 {"Exposure", ", , 400", 1},             {"Frame Number", "12", 1},  {"Frame Time", "00:01.500", 1},
                 {"IPTC City", "", brxTThumbStripKeywords::AllDrawn}, {"MAKER Firmware", "", 2}};
    // Frame Time is the row number over the frame rate: 12 / 8 = 1.5 seconds. Exposure puts its
    // parts between commas and keeps the commas of parts that are empty, hence the two in front of
    // 400.
    for (const auto &t : texts) {
        const brxTThumbStripKeywords::TKeyword *keyword = brxTThumbStripKeywords::Find(t.FKeyword);
        // The next checks use the pointer, so a keyword that is not found has to end the test
        // here.
        ASSERT_NE(keyword, nullptr) << t.FKeyword;
        EXPECT_EQ(keyword->Text(row), QString::fromUtf8(t.FText)) << t.FKeyword;
        EXPECT_EQ(keyword->FLines, t.FLines) << t.FKeyword;
    }
}

TEST_F(ThumbStrip, CorruptPicturesAndHistogramsDrawNothingAndCrashNothing)
{
    // Keeps the start of a real JPEG and drops the rest, so the data looks like a picture until it
    // is decoded.
    const QByteArray truncated = SolidJpeg(ThumbSize, ThumbGreen).left(300);
    Rows(4, {{"THUMB", truncated}, {"HISTOGRAM", QByteArray("1,2,3,4\r\nnot a histogram")}}, 1);
    brxTDBConnection connection = FDb.Connection();
    // Rows can change only one row, so the others are altered by SQL. Row 1 has a cut JPEG, row 2
    // junk after a JPEG start, row 3 NULL, and row 4 another picture type beside a sound
    // histogram.
    ASSERT_TRUE(connection.Execute("UPDATE IMAGE SET THUMB = ?, HISTOGRAM = ? WHERE SRC_FILE_NAME = 'IMG_0002.jpg'",
                                   {QByteArray("\xFF\xD8 garbage"), QByteArray(5000, 'z')}));
    ASSERT_TRUE(
        connection.Execute("UPDATE IMAGE SET THUMB = NULL, HISTOGRAM = NULL WHERE SRC_FILE_NAME = 'IMG_0003.jpg'"));
    ASSERT_TRUE(connection.Execute("UPDATE IMAGE SET THUMB = ? WHERE SRC_FILE_NAME = 'IMG_0004.jpg'",
                                   {QByteArray("GIF89a...")}));
    // The updates went past the open query, which has to be read again before the strip can show
    // them.
    FController.RefreshQueryImmediate();
    // 600 / 116 = 5 whole cells, so all four rows are painted in full.
    FStrip.resize(600, 200);
    FStrip.SetTemplate({"Thumbnail", "Histogram", "Filename"});
    const QImage shot = Grab();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // No thumbnail: the histogram moves up to y = 5 and the name below it to 5 + 50 + 5.
        EXPECT_EQ(Marks(shot, QRect(Cell(i) + 2, 5, 112, 3)), 0);
        EXPECT_EQ(vtest::CountPixels(shot, QRect(Cell(i), 0, 116, 200), ThumbGreen, 40), 0);
        EXPECT_GT(Marks(shot, QRect(Cell(i) + 4, 60, 108, 30)), 20) << "the name";
        // Only the last row's histogram text is sound: it alone is drawn.
        EXPECT_EQ(Marks(shot, QRect(Cell(i) + 8, 10, 100, 50)) > 0, i == 3);
    }
    EXPECT_EQ(FStrip.HistCache().Count(), 4) << "bad text is not read again at every paint";
}

TEST_F(ThumbStrip, HistogramPicturesAreCachedPerFileRedrawnOnRequestAndDroppedWithANewQuery)
{
    Rows(3);
    FStrip.SetTemplate({"Histogram"});
    const QImage shot = Grab();
    const int w = FStrip.CellWidth();
    // The picture lies at x + 8, y = 8 + 5, 50 high, drawn in the cell's text colour: a bar
    // at the bright level and the clipping mark of the black pixels.
    const QRect area(Cell(1) + 8, 13, w - 16, 50);
    EXPECT_GT(vtest::CountPixels(shot, area, QColor::fromRgba(FStrip.Colors().FText), 60), 20);
    EXPECT_GT(vtest::CountPixels(shot, area, QColor(255, 0, 0), 60), 4);
    // The three rows fill the three whole cells, so a single paint puts all their pictures in the
    // cache.
    EXPECT_EQ(FStrip.HistCache().Count(), 3);
    const QString first = FFiles.File("strip") + "/IMG_0001.jpg";
    EXPECT_EQ(FStrip.HistCache().Files().first(), first) << "keyed by folder and name";

    // Marks the file of the current row, here row 1. The second call shows that a file already
    // waiting to be redrawn is not listed twice.
    FStrip.ClearSingleHistCache();
    FStrip.ClearSingleHistCache();
    EXPECT_EQ(FStrip.HistCache().Redo(), QStringList({first}));
    FStrip.ReDraw();
    Grab();
    EXPECT_TRUE(FStrip.HistCache().Redo().isEmpty()) << "redrawn at the next paint";
    // A redrawn picture is put into the cache anew and counts as the newest, so the first entry
    // has moved to the end.
    EXPECT_EQ(FStrip.HistCache().Files().last(), first);

    // Another folder: its first row has another capture time, so the pictures go.
    InsertRow(FFiles.File("other") + "/", "x.jpg", {{"EXIF_CAPTURED", QDateTime(QDate(2020, 1, 1), QTime())}});
    FController.SetPath(FFiles.File("other"));
    // Checked without a grab in between: the change of folder itself empties the cache, not the
    // next paint.
    EXPECT_EQ(FStrip.HistCache().Count(), 0);
}

TEST(HistCache, TheThousandAndFirstFileEvictsTheFirst)
{
    brxTHistCache cache;
    const QImage picture(4, 4, QImage::Format_ARGB32);
    // Runs to Capacity inclusive, one file more than fits. The last Put pushes out file 0, and
    // file 1 is then the oldest.
    for (int i = 0; i <= brxTHistCache::Capacity; ++i)
        cache.Put(QStringLiteral("/a/%1.jpg").arg(i), picture);
    EXPECT_EQ(cache.Count(), brxTHistCache::Capacity);
    EXPECT_EQ(cache.Find("/a/0.jpg"), nullptr);
    EXPECT_NE(cache.Find("/a/1.jpg"), nullptr);
    cache.Put("/a/1.jpg", picture); // replaced: it becomes the newest
    // The cache is full again, so this Put evicts the oldest entry. That is file 2, because
    // replacing file 1 gave it a new place at the end.
    cache.Put("/a/x.jpg", picture);
    EXPECT_NE(cache.Find("/a/1.jpg"), nullptr);
    EXPECT_EQ(cache.Find("/a/2.jpg"), nullptr);
    EXPECT_EQ(cache.Files().last(), QStringLiteral("/a/x.jpg"));
    cache.MarkRedo("/a/1.jpg");
    cache.MarkRedo("/a/1.jpg");
    EXPECT_EQ(cache.Redo().size(), 1);
    // TakeRedo tells whether the file was marked and removes the mark in the same call, so asking
    // again gives false.
    EXPECT_TRUE(cache.TakeRedo("/a/1.jpg"));
    EXPECT_FALSE(cache.TakeRedo("/a/1.jpg"));
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
}

// Runs each case on the same strip: it sets the mode and the row, lets AInput act and compares
// row, mode and signal counts. AInput has to return only when its effect is complete, which is why
// the wheel test waits inside its own.
void ThumbStrip::RunMoves(const std::vector<TMoveCase> &ACases, const std::function<void(const TMoveCase &)> &AInput)
{
    vtest::SignalCounter pastEOF(&FStrip, &brxTDBThumbStrip::OnWheelPastEOF);
    vtest::SignalCounter normal(&FStrip, &brxTDBThumbStrip::OnWheelNormal);
    for (const TMoveCase &c : ACases) {
        SCOPED_TRACE(c.FName);
        FStrip.SetEOFSnappable(c.FSnappable);
        FStrip.SetBOFSnap(c.FSnapBefore);
        Query().SetRecNo(c.FFromRecNo);
        // Cleared after the set-up, so that only signals raised by the input are counted.
        pastEOF.clear();
        normal.clear();
        AInput(c);
        EXPECT_EQ(RecNo(), c.FToRecNo);
        EXPECT_EQ(FStrip.BOFSnap(), c.FSnapAfter);
        EXPECT_EQ(pastEOF.count(), c.FPastEOF);
        EXPECT_EQ(normal.count(), c.FNormal);
    }
}

TEST_F(ThumbStrip, KeysMoveTheRowAndSwitchThePastTheEndMode)
{
    Rows(12);
    Grab(); // a window of three cells
    // The page keys move by this window of three rows: 2 + 3 = 5 and 5 - 3 = 2, while a page up
    // from row 2 stops at row 1.
    ASSERT_EQ(FStrip.DataLink().BufferCount(), 3);
    // Past the end is a mode, not a row: Right on row 12 switches it on and the row stays 12. Left
    // then only switches it off and raises both notices; with the mode off, Left moves to row 11.
    RunMoves(
        {
            {"page down", false, false, 2, Qt::Key_PageDown, 5, false, 0, 0},
            {"page up", false, false, 5, Qt::Key_PageUp, 2, false, 0, 0},
            {"page up at the start", false, false, 2, Qt::Key_PageUp, 1, false, 0, 0},
            {"end", false, false, 3, Qt::Key_End, 12, false, 0, 0},
            {"home", false, false, 9, Qt::Key_Home, 1, false, 0, 0},
            {"right", false, false, 4, Qt::Key_Right, 5, false, 0, 0},
            {"left", false, false, 4, Qt::Key_Left, 3, false, 0, 0},
            {"right on the last row", false, false, 12, Qt::Key_Right, 12, false, 0, 0},
            {"snappable: right", true, false, 4, Qt::Key_Right, 5, false, 0, 1},
            {"snappable: right on the last row goes past the end", true, false, 12, Qt::Key_Right, 12, true, 1, 0},
            {"snappable: left past the end comes back, no move", true, true, 12, Qt::Key_Left, 12, false, 1, 1},
            {"snappable: left", true, false, 12, Qt::Key_Left, 11, false, 0, 1},
            {"another key", false, false, 4, Qt::Key_A, 4, false, 0, 0},
        },
        [this](const TMoveCase &ACase) { Key(ACase.FInput); });
}

TEST_F(ThumbStrip, DeleteAsksAndDeletesOnlyWhenAllowed)
{
    Rows(3);
    Query().SetRecNo(2);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Query().RecordCount(), 3) << "no handler: nothing is deleted";
    bool allow = false;
    int asked = 0;
    QObject::connect(&FStrip, &brxTDBThumbStrip::OnDelete, [&](brxTDBThumbStrip *ASender, bool &AAllow) {
        EXPECT_EQ(ASender, &FStrip);
        // The answer is passed by reference and arrives as false, so a handler that leaves it
        // alone refuses the deletion.
        EXPECT_FALSE(AAllow);
        ++asked;
        AAllow = allow;
    });
    Key(Qt::Key_Delete);
    EXPECT_EQ(Query().RecordCount(), 3);
    allow = true;
    Key(Qt::Key_Delete);
    // Three key presses but two questions, as the first came before the handler was connected.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Names(), QStringList({"IMG_0001.jpg", "IMG_0003.jpg"}));
    EXPECT_FALSE(QFileInfo::exists(FFiles.File("strip/IMG_0002.jpg"))) << "the file went to the trash";
}

// A turn does not move the row at once: it leaves a step pending that a timer carries out. The
// input function checks the row before the wait, and RunMoves checks it afterwards.
TEST_F(ThumbStrip, TheWheelStepsOneRowAfterItsDelayAndKnowsThePastTheEndMode)
{
    Rows(6);
    RunMoves(
        {
            {"forward", false, false, 3, 120, 4, false, 0, 0},
            {"back", false, false, 3, -120, 2, false, 0, 0},
            {"no turn counts as back", false, false, 3, 0, 2, false, 0, 0},
            {"snappable: forward", true, false, 3, 120, 4, false, 0, 1},
            {"snappable: forward on the last row goes past the end", true, false, 6, 120, 6, true, 1, 0},
            {"snappable: back from past the end, no move", true, true, 6, -120, 6, false, 1, 1},
            {"snappable: back", true, false, 6, -120, 5, false, 0, 1},
        },
        [this](const TMoveCase &ACase) {
            Wheel(ACase.FInput);
            // A step is pending only where the row is going to change. A turn that merely switches
            // the past-the-end mode takes effect without the timer.
            EXPECT_EQ(FStrip.WheelStepPending(), ACase.FToRecNo != ACase.FFromRecNo);
            EXPECT_EQ(RecNo(), ACase.FFromRecNo) << "the step waits for the wheel timer";
            // A failed ASSERT leaves only this lambda, so RunMoves still makes its own checks.
            ASSERT_TRUE(WaitFor([&] { return !FStrip.WheelStepPending(); }));
        });

    // Wheel events while a step is pending are not taken.
    FStrip.SetEOFSnappable(false);
    Query().SetRecNo(2);
    Wheel(120);
    Wheel(120);
    Wheel(120);
    ASSERT_TRUE(WaitFor([&] { return !FStrip.WheelStepPending(); }));
    // Three turns give one step, from 2 to 3 and not to 5, because the second and third arrive
    // before the timer fires.
    EXPECT_EQ(RecNo(), 3);
}

// Row and slider are tied in both directions: moving the query sets the slider's value, and
// changing the slider moves the query. The slider's maximum is the row count.
TEST_F(ThumbStrip, AClickMakesTheCellsRowCurrentAndTheScrubberFollows)
{
    Rows(8);
    QSlider scrubber(Qt::Horizontal);
    FStrip.SetScrubber(&scrubber);
    Grab(); // three whole cells
    Query().SetRecNo(3);
    EXPECT_EQ(scrubber.maximum(), 8);
    EXPECT_EQ(scrubber.value(), 3);

    // Switched on so that the clicks can show which button ends the mode.
    FStrip.SetBOFSnap(true);
    QTest::mouseClick(&FStrip, Qt::RightButton, {}, QPoint(Cell(1) + 5, 50));
    EXPECT_EQ(RecNo(), 3) << "other buttons do nothing";
    EXPECT_TRUE(FStrip.BOFSnap());
    QTest::mouseClick(&FStrip, Qt::LeftButton, {}, QPoint(Cell(1) + 5, 50));
    EXPECT_EQ(RecNo(), 2);
    EXPECT_FALSE(FStrip.BOFSnap());
    EXPECT_EQ(FStrip.CurrentIndex(), 1);
    EXPECT_EQ(scrubber.value(), 2);

    // The cell the edge cuts: its row comes into view.
    QTest::mouseClick(&FStrip, Qt::LeftButton, {}, QPoint(Cell(3) + 5, 50));
    EXPECT_EQ(RecNo(), 4);
    // The first row counts from 0. The window has moved on by one, and row 4 is now cell 4 - 1 - 1
    // = 2, the last whole one.
    EXPECT_EQ(FStrip.DataLink().FirstRow(), 1);
    EXPECT_EQ(FStrip.CurrentIndex(), 2);

    FStrip.SetCurrentIndex(40);
    FStrip.SetCurrentIndex(-1);
    EXPECT_EQ(RecNo(), 4) << "no such cell";

    // Dragging the scrubber moves the row by as many steps.
    Query().SetRecNo(5);
    // setValue makes the slider signal its new value just as dragging does. The query then moves
    // by the difference: 6 - 5 = 1 forwards, and below 2 - 6 = 4 back.
    scrubber.setValue(6);
    EXPECT_EQ(RecNo(), 6);
    scrubber.setValue(2);
    EXPECT_EQ(RecNo(), 2);
}

// A step reports the beginning, the row it reached, the end and the milliseconds since the step
// before. The parts of this test build on each other, since the rate and the marks carry over.
TEST_F(ThumbStrip, PlaybackStepsThroughTheRangeAtTheFrameRate)
{
    Rows(4);
    std::vector<std::array<int, 3>> steps;
    std::vector<double> times;
    QObject::connect(&FStrip, &brxTDBThumbStrip::OnNavCycleEvent,
                     [&](brxTDBThumbStrip *, int ABegin, int ACurrent, int AEnd, double AMs) {
                         steps.push_back({ABegin, ACurrent, AEnd});
                         times.push_back(AMs);
                     });
    vtest::SignalCounter complete(&FStrip, &brxTDBThumbStrip::OnNavCycleComplete);

    // The interval is 1000 ms divided by the rate: 1000 / 8 = 125.
    EXPECT_EQ(FStrip.NavCycleInterval(), 125) << "8 frames per second";
    FStrip.SetNavCycleFPS(0);
    EXPECT_EQ(FStrip.NavCycleFPS(), 1) << "a rate below 1 counts as 1";
    EXPECT_EQ(FStrip.NavCycleInterval(), 1000);
    // This rate stays for the rest of the test, so playback runs on a 1 ms timer and the waits are
    // short.
    FStrip.SetNavCycleFPS(1000);
    EXPECT_EQ(FStrip.NavCycleInterval(), 1);

    // No marks: the whole strip, and the marks say so afterwards. The clock moves 10 ms
    // each time the strip reads it, so a step reports the 10 ms since the one before.
    FClockStep = 10;
    FStrip.NavCycleStart();
    EXPECT_EQ(RecNo(), 1);
    ASSERT_TRUE(WaitFor([&] { return complete.count() == 1; }));
    // Starting puts the query on row 1 without reporting it, and three steps lead to rows 2, 3 and
    // 4. Without marks the end is one past the four rows, 5.
    EXPECT_EQ(steps, (std::vector<std::array<int, 3>>{{1, 2, 5}, {1, 3, 5}, {1, 4, 5}}));
    EXPECT_EQ(times, (std::vector<double>{10, 10, 10}));
    EXPECT_EQ(RecNo(), 4);
    EXPECT_FALSE(FStrip.NavCycleRunning());
    EXPECT_EQ(FStrip.NavCycleBegin(), 1);
    EXPECT_EQ(FStrip.NavCycleEnd(), 5);
    EXPECT_EQ(complete.count(), 1) << "raised once";

    // A marked range, looped: it starts again at its beginning.
    steps.clear();
    Query().SetRecNo(2);
    FStrip.NavMarkBegin();
    Query().SetRecNo(3);
    FStrip.NavMarkEnd();
    FStrip.SetNavCycleLoop(true);
    FStrip.NavCycleStart();
    EXPECT_EQ(RecNo(), 2);
    // The timer may fire more often before the wait returns, so at least three steps are asked for
    // and only the first two compared.
    ASSERT_TRUE(WaitFor([&] { return steps.size() >= 3; }));
    // A looped range does not finish by itself and has to be stopped.
    FStrip.NavCycleStop();
    EXPECT_EQ(steps[0], (std::array<int, 3>{2, 3, 3}));
    // Going back to row 2 is not reported as a step, so the next entry is row 3 again.
    EXPECT_EQ(steps[1], (std::array<int, 3>{2, 3, 3})) << "looped back to the beginning";
    // Still the one from the first run: neither looping nor stopping raises it.
    EXPECT_EQ(complete.count(), 1);

    // An end before the beginning plays nothing.
    FStrip.NavCycleStop();
    // The beginning is still marked at row 2, so an end at row 1 lies before it.
    Query().SetRecNo(1);
    FStrip.NavMarkEnd();
    FStrip.NavCycleStart();
    EXPECT_FALSE(FStrip.NavCycleRunning());
}

TEST_F(ThumbStrip, WithoutASkinManagerNothingIsPaintedOrMoved)
{
    Rows(3);
    FSkin.reset();
    ASSERT_EQ(BRXTsSkinManager::DefaultManager(), nullptr);
    EXPECT_EQ(FStrip.SkinManager(), nullptr) << "the manager that went away is forgotten";
    // Cell 2 exists with three rows, so it is the missing manager that keeps the row at 1.
    FStrip.SetCurrentIndex(2);
    EXPECT_EQ(RecNo(), 1);
    const QImage shot = Grab();
    EXPECT_EQ(vtest::CountPixels(shot, shot.rect(), ThumbGreen, 12), 0) << "no thumbnail painted";
}

} // namespace
