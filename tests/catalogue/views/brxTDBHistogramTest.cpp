/*
 * Tests the view that draws the histogram stored in the current catalogue row, together with its
 * tracker overlay. Synthetic pictures give each channel a peak at a known level, and the view is
 * as wide as there are bins, so a peak at level 200 must appear at column 200. The tests store
 * such histograms in rows, grab the view and probe pixels in the theme's colours. They also cover
 * switching channels and when a row is drawn again.
 */
#include "catalogue/views/brxTDBHistogram.h"

#include "catalogue/histogram/brxTHistogram.h"
#include "catalogue/views/brxTDBHistogramOverlayTracker.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "platform/dataset/brxTDataSet.h"
#include "tests/catalogue/views/ViewsFixture.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ThemeFolder.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using vtest::PixelIs;

constexpr int ViewWidth = 256; // one column per bin
constexpr int ViewHeight = 100;

// A picture whose four channels each fill a plateau of seven bins around a level of their
// own (the rest is black, which the graph's scale leaves out).
QByteArray HistogramOf(int ARed, int AGreen, int ABlue)
{
    // The upper half gets the colour and the lower half stays black. The step runs from -3 to 3,
    // so red 220 fills bins 217 to 223. Levels must lie between 3 and 252, or a channel would wrap
    // round.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const int step = (x + y) % 7 - 3;
            image.setPixel(x, y, qRgb(ARed + step, AGreen + step, ABlue + step));
        }
    brxTHistogram histogram;
    histogram.Calc(image);
    return histogram.RawText();
}

// The bin of the highest luminance count (bins 1 to 254), as the stored histogram says.
int LuminancePeak(const QByteArray &AText)
{
    // Read from the stored text, so the tests need no luminance formula of their own. The black
    // half of the picture falls into bin 0, which would otherwise win. On a tie the lowest bin is
    // returned.
    brxTHistogram histogram;
    histogram.SetRawText(AText);
    EXPECT_TRUE(histogram.UncompileRaw());
    int peak = 1;
    for (int bin = 1; bin < 255; ++bin)
        if (histogram.Channel(brxTHistogram::ChannelLuminance)[bin] >
            histogram.Channel(brxTHistogram::ChannelLuminance)[peak])
            peak = bin;
    return peak;
}

// The skin manager is created with its theme loaded before the view, which registers with it and
// takes its colours. The view is declared last and so is destroyed first, while the skin still
// exists.
class HistogramView : public vtest::ViewsFixture
{
protected:
    HistogramView() : FSkin(std::make_unique<BRXTsSkinManager>())
    {
        FThemes.Add(QStringLiteral("Histogram Test"), vtest::ThemeFolder::ThemeText(vtest::ThemeFolder::TestPalette()));
        FSkin->LoadTheme(FThemes.Path(), QStringLiteral("Histogram Test"), QStringLiteral("Histogram Test"), 0, 0, 0);
        FView = std::make_unique<brxTDBHistogram>();
        FView->resize(ViewWidth, ViewHeight);
        FView->SetDataSource(&FSource);
    }

    void Rows(const QList<QVariant> &AHistograms)
    {
        // The trailing slash is needed because InsertRow joins folder and name directly.
        const QString folder = FFiles.File("hist") + "/";
        // Each row is captured one day after the one before, which gives the rows a definite order
        // in time. The day must stay within January, so 31 rows are the limit. An empty QVariant
        // stores no histogram.
        for (int i = 0; i < AHistograms.size(); ++i)
            InsertRow(folder, QStringLiteral("IMG_%1.jpg").arg(i + 1),
                      {{"EXIF_CAPTURED", QDateTime(QDate(2024, 1, 1 + i), QTime(12, 0))},
                       {"HISTOGRAM", AHistograms[i]}});
        Show("hist");
    }

    QImage Grab() { return vtest::GrabWidget(FView.get()); }
    QColor Background() const { return delphi::ColorToQColor(FSkin->brxColorProfile()->FColEditBG); }
    QColor Graph() const { return delphi::ColorToQColor(FSkin->brxColorProfile()->FColTextDisabled); }
    QColor TrackerLine() const
    {
        // The line is expected in a mix of the text and background colours, not in the plain text
        // colour that the tests look for in the labels.
        return QColor::fromRgba(BlendRegEx(delphi::ColorToArgb(FSkin->brxColorProfile()->FColTextEnabled),
                                           delphi::ColorToArgb(FSkin->brxColorProfile()->FColEditBG), 127));
    }
    // The graph stands at column AX, half way up, and not 40 bins away.
    ::testing::AssertionResult PeakAt(const QImage &AShot, int AX)
    {
        const int y = ViewHeight / 2;
        if (!vtest::ColorNear(AShot.pixelColor(AX, y), Graph(), 12))
            return ::testing::AssertionFailure() << "no graph at column " << AX;
        // The second probe goes towards the middle so that it stays inside the view: 220 checks
        // column 180, and 20 checks column 60. It catches a graph that fills the whole width or
        // belongs to another channel.
        const int away = AX > 128 ? AX - 40 : AX + 40;
        if (!vtest::ColorNear(AShot.pixelColor(away, y), Background(), 2))
            return ::testing::AssertionFailure() << "graph also at column " << away;
        return ::testing::AssertionSuccess();
    }

    vtest::ThemeFolder FThemes;
    std::unique_ptr<BRXTsSkinManager> FSkin;
    std::unique_ptr<brxTDBHistogram> FView;
};

TEST_F(HistogramView, StartsOnLuminanceWithTheTrackerOffAndRegistersWithTheSkin)
{
    EXPECT_EQ(FView->DataField(), QStringLiteral("HISTOGRAM"));
    EXPECT_EQ(FView->Mode(), 0);
    EXPECT_FALSE(FView->EnableTracker());
    // -1 stands for no row drawn yet, and for the tracker index it means no mark.
    EXPECT_EQ(FView->LastID(), -1);
    EXPECT_EQ(FView->LastRecMod(), -1.0);
    EXPECT_EQ(FView->Tracker()->TrackerIndex(), -1);
    EXPECT_EQ(FView->SkinManager(), FSkin.get());
    EXPECT_TRUE(FSkin->IsClient(FView.get()));
    EXPECT_EQ(FView->Color(), delphi::ColorToArgb(FSkin->brxColorProfile()->FColEditBG));
}

TEST_F(HistogramView, EachClickDrawsTheNextChannelAndTheFourthReturnsToLuminance)
{
    const QByteArray text = HistogramOf(220, 20, 160);
    Rows({text});
    const int luminance = LuminancePeak(text);
    // If luminance peaked close to one of the colours, a view stuck on the wrong channel could
    // still pass. The distance matches the 40 bins that PeakAt looks away.
    for (int other : {220, 20, 160})
        ASSERT_GT(std::abs(luminance - other), 40) << "the channels' plateaus lie apart";

    const struct
    {
        int FMode;
        int FPeak;
        const char *FLabel;
    } steps[] = {{1, 220, "RED"}, {2, 20, "GRN"}, {3, 160, "BLU"}, {0, luminance, "LUM"}};
    // Grabbed before the first click, so luminance is checked as the starting channel as well as
    // the last one.
    EXPECT_TRUE(PeakAt(Grab(), luminance));
    for (const auto &step : steps) {
        SCOPED_TRACE(step.FLabel);
        QTest::mouseClick(FView.get(), Qt::LeftButton, {}, QPoint(128, 50));
        EXPECT_EQ(FView->Mode(), step.FMode);
        EXPECT_EQ(FView->Tracker()->Mode(), step.FMode);
        EXPECT_EQ(brxTDBHistogramOverlayTracker::ModeLabel(step.FMode), QLatin1String(step.FLabel));
        EXPECT_TRUE(PeakAt(Grab(), step.FPeak));
    }
}

TEST_F(HistogramView, TheChannelNameStandsInTheTopRightCornerInTheTextColour)
{
    Rows({HistogramOf(200, 20, 100)});
    const QImage shot = Grab();
    const QColor text = delphi::ColorToQColor(FSkin->brxColorProfile()->FColTextEnabled);
    // The letters are small and their edges blend into the background, so a wide colour tolerance
    // and a low pixel count are used.
    EXPECT_GT(vtest::CountPixels(shot, QRect(ViewWidth - 60, 0, 60, 20), text, 60), 3) << "LUM";
    EXPECT_EQ(vtest::CountPixels(shot, QRect(0, 0, 60, 20), text, 60), 0) << "no values without a tracker";
}

TEST_F(HistogramView, ARowWithoutHistogramShowsAnEmptyPanelInTheBackgroundColour)
{
    Rows({HistogramOf(200, 20, 100), QVariant()});
    EXPECT_TRUE(PeakAt(Grab(), LuminancePeak(HistogramOf(200, 20, 100))));
    Query().Next();
    const QImage shot = Grab();
    // The top 25 rows are left out because the channel name is drawn there. Everything below, 256
    // x 75 pixels, must be background.
    const QRect graphArea(0, 25, ViewWidth, ViewHeight - 25);
    EXPECT_EQ(vtest::CountPixels(shot, graphArea, Background()), graphArea.width() * graphArea.height());
}

TEST_F(HistogramView, OnlyAnotherRowOrARebakeDrawsThePictureAgain)
{
    const QByteArray first = HistogramOf(200, 20, 100);
    const QByteArray second = HistogramOf(60, 60, 60);
    Rows({first, first});
    // Mode 1 draws red, so the two histograms peak at columns 200 and 60 and are easy to tell
    // apart.
    FView->SetMode(1);
    EXPECT_TRUE(PeakAt(Grab(), 200));
    const int id = Query().Value(QStringLiteral("ID")).toInt();

    // New histogram text under the same REC_LAST_MODIFIED: the stored picture stays.
    brxTDBConnection connection = FDb.Connection();
    // With the trigger off, the UPDATE leaves REC_LAST_MODIFIED as it was. It stays off for the
    // rest of the test, so the date written further down is stored as given.
    ASSERT_TRUE(connection.Execute(QStringLiteral("ALTER TRIGGER IMAGE_BIU INACTIVE")));
    ASSERT_EQ(connection.ExecuteRows(QStringLiteral("UPDATE IMAGE SET HISTOGRAM = ? WHERE ID = ?"), {second, id}), 1);
    ASSERT_TRUE(Query().Refresh());
    // Both rows started with the same histogram, so this makes sure the refresh stayed on the row
    // that was changed. Moving to the other row would be a reason to draw again.
    EXPECT_EQ(Query().Value(QStringLiteral("ID")).toInt(), id);
    EXPECT_TRUE(PeakAt(Grab(), 200)) << "same ID and REC_LAST_MODIFIED: not drawn again";

    // A rebake moves REC_LAST_MODIFIED on.
    ASSERT_EQ(connection.ExecuteRows(QStringLiteral("UPDATE IMAGE SET REC_LAST_MODIFIED = ? WHERE ID = ?"),
                                     {QDateTime(QDate(2030, 1, 1), QTime(8, 0)), id}),
              1);
    ASSERT_TRUE(Query().Refresh());
    // The histogram written earlier becomes visible only now, because the view compares the ID and
    // modification time and not the text.
    EXPECT_TRUE(PeakAt(Grab(), 60));

    // ReDraw forgets the row drawn last.
    EXPECT_NE(FView->LastID(), -1);
    FView->ReDraw();
    // The row has been drawn again by the time ReDraw returns, with no grab in between.
    EXPECT_EQ(FView->LastID(), id);
}

TEST_F(HistogramView, TheTrackerMarksTheLuminanceInEveryChannelAndStopsAtTheRightEdge)
{
    Rows({HistogramOf(200, 20, 100)});
    const QColor line = TrackerLine();
    const QColor text = delphi::ColorToQColor(FSkin->brxColorProfile()->FColTextEnabled);
    const int bottom = ViewHeight - 1;

    // The arguments are the luminance followed by the red, green and blue values. Only the
    // luminance places the line.
    FView->ShowIndex(128, 10, 20, 30);
    EXPECT_EQ(FView->Tracker()->TrackerIndex(), -1) << "tracker off: nothing changes";
    EXPECT_FALSE(vtest::ColorNear(Grab().pixelColor(128, bottom), line, 2));

    FView->SetEnableTracker(true);
    // The same luminance gives the same column in every mode. Level 255 belongs in the last
    // column, where only half of the line fits.
    const struct
    {
        int FMode;
        int FLuminance;
        int FX;
    } cases[] = {{0, 128, 128}, {1, 128, 128}, {3, 64, 64}, {0, 0, 0}, {1, 255, ViewWidth - 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FLuminance);
        FView->SetMode(c.FMode);
        FView->ShowIndex(c.FLuminance, 10, 20, 30);
        const QImage shot = Grab();
        EXPECT_TRUE(PixelIs(shot, QPoint(c.FX, bottom), line, 2));
        EXPECT_TRUE(PixelIs(shot, QPoint(c.FX, 20), line, 2));
        // The line is two columns wide, FX and the one to its right. The guards here and below
        // keep the probes inside the image at both edges.
        if (c.FX + 1 < ViewWidth) {
            EXPECT_TRUE(PixelIs(shot, QPoint(c.FX + 1, bottom), line, 2));
        }
        if (c.FX >= 2) {
            EXPECT_FALSE(vtest::ColorNear(shot.pixelColor(c.FX - 2, bottom), line, 2));
        }
        EXPECT_GT(vtest::CountPixels(shot, QRect(0, 0, 100, 20), text, 60), 3) << "the L R G B values";
    }
    EXPECT_EQ(brxTDBHistogramOverlayTracker::TrackerX(255, 256), 255);
    // At a width of 256 each level has its own column. At a width of 100 the scale shrinks, so 128
    // falls on column 50 and 255 on the last one, 99.
    EXPECT_EQ(brxTDBHistogramOverlayTracker::TrackerX(254, 256), 254);
    EXPECT_EQ(brxTDBHistogramOverlayTracker::TrackerX(255, 100), 99);
    EXPECT_EQ(brxTDBHistogramOverlayTracker::TrackerX(128, 100), 50);
}

} // namespace
