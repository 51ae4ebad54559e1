/*
 * Runs the image view on a catalogue row whose file is a movie and checks what the screen, the
 * playback bar and the player do. The fixture builds the movie from simulated camera frames,
 * writes it to disk and lists it before a still picture, so stepping to the next row leaves the
 * movie. Loading, seeking and playing finish in the event loop, so the tests wait for a state
 * before they read it. What a row change does to the mode and the player is checked without a
 * wait, because it must be done when the call returns.
 */
#include "catalogue/views/brxTDBImage.h"

#include "catalogue/views/brxTMoviePanel.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsTrackBar.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/gfx32/TImgView32.h"
#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigMovie.h"
#include "simulators/rig/SimRigScene.h"
#include "simulators/rig/SimRigView.h"
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"
#include "tests/catalogue/views/DBImageFixture.h"
#include "tests/support/PixelProbe.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vtest::WaitFor;

// Playing and Standing each describe one complete state of the panel and are not opposites. While
// some controls have switched and others have not, both return false, so a wait on either ends
// only when every control agrees.
class DBImageMovie : public vtest::DBImageFixture
{
protected:
    // A one-second movie of ten frames from the simulated camera, listed as the first row,
    // with an image row after it.
    void AddMovie()
    {
        std::vector<std::vector<std::uint8_t>> frames;
        for (int i = 0; i < 10; ++i) {
            SimRigView view;
            view.FCounter = i;
            frames.push_back(SimRigJpeg::Encode(SimRigScene::Instance().Render(view, 320, 212), 80));
        }
        // Ten frames at 10 a second put one frame every 100 ms. The scrubber values and player
        // positions expected further down rest on this.
        const std::vector<std::uint8_t> movie = SimRigMovie::Build(frames, 320, 212, 10);
        // The movie has to be written by hand: the last argument of the AddRow call below is
        // false, which keeps that call from making a file of its own.
        FFiles.Write("rows/MVI_0001.mov", QByteArray(reinterpret_cast<const char *>(movie.data()), qsizetype(movie.size())));
        // A movie's row has the preview of its live-view frame and no EXIF size.
        AddRow("MVI_0001.mov", vtest::SamplePicture({320, 212}),
               {{"EXIF_WIDTH", QVariant()}, {"EXIF_HEIGHT", QVariant()}, {"EXIF_CAPTURED", QDateTime(QDate(2024, 1, 1), QTime())}},
               false);
        // The rows are listed by capture time, and a day lies between these two. A test can slip a
        // row in between with a time on the first day.
        AddRow("after.jpg", vtest::SamplePicture({600, 400}), {{"EXIF_CAPTURED", QDateTime(QDate(2024, 1, 2), QTime())}});
        // A failed ASSERT leaves only the function it stands in and needs that function to return
        // void, so AddMovie cannot return a value.
        ASSERT_EQ(Names(), (QStringList{"MVI_0001.mov", "after.jpg"}));
    }

    TsButton *Button(brxTMoviePanel::TMovieButton AButton) const { return FView.MoviePanel()->Button(AButton); }
    QString TimeText() const { return FView.MoviePanel()->TimeLabel()->text(); }
    bool Playing() const
    {
        // Stop is the reference: every other button must be in the opposite state, or the panel is
        // still changing. If Stop is disabled and all the others are enabled, the loop passes and
        // the return below still gives false.
        const bool stop = Button(brxTMoviePanel::mbStop)->isEnabled();
        for (int i = 0; i < brxTMoviePanel::mbCount; ++i)
            if (i != brxTMoviePanel::mbStop && Button(brxTMoviePanel::TMovieButton(i))->isEnabled() == stop)
                return false; // in between: not one of the two states
        return stop && !FView.MoviePanel()->Scrubber()->isEnabled();
    }
    bool Standing() const
    {
        // Requires Stop disabled, all other buttons enabled and, after the loop, the scrubber
        // usable.
        for (int i = 0; i < brxTMoviePanel::mbCount; ++i)
            if (Button(brxTMoviePanel::TMovieButton(i))->isEnabled() == (i == brxTMoviePanel::mbStop))
                return false;
        return FView.MoviePanel()->Scrubber()->isEnabled();
    }
};

// Milliseconds are cut to whole seconds, not rounded: 999 shows as 00:00 and 61500 as 01:01.
// Minutes run on past 59 without an hours part, so 6000000 gives 100:00.
TEST(brxTMoviePanel, TimesShowAsMinutesAndSeconds)
{
    const struct
    {
        qint64 FPosition;
        qint64 FDuration;
        const char *FText;
    } cases[] = {{0, 0, "00:00 / 00:00"}, {999, 1000, "00:00 / 00:01"}, {61500, 3599999, "01:01 / 59:59"}, {6000000, 6000000, "100:00 / 100:00"}};
    for (const auto &c : cases)
        EXPECT_EQ(brxTMoviePanel::TimeText(c.FPosition, c.FDuration), c.FText);
}

TEST_F(DBImageMovie, AMovieRowPlaysWithItsPlaybackBar)
{
    AddMovie();
    EXPECT_FALSE(FView.MoviePanel()->PlaybackBar()->isVisible());
    FView.SetDataSource(&FSource);
    EXPECT_EQ(FView.Mode(), brxTDBImage::vmLoading);
    EXPECT_EQ(FView.LoadingPanel()->Caption(), "Loading Movie...");
    ASSERT_NE(FView.MoviePanel()->Player(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return FView.Mode() == brxTDBImage::vmMovie; }));
    EXPECT_TRUE(FView.MoviePanel()->PlaybackBar()->isVisible());
    EXPECT_EQ(FView.MoviePanel()->PlaybackBar()->height(), 34);
    EXPECT_DOUBLE_EQ(FView.MoviePanel()->FrameRate(), 10);
    EXPECT_EQ(FView.MoviePanel()->Scrubber()->maximum(), 10) << "one second of ten frames";
    EXPECT_TRUE(Standing());
    // The total time is waited for on its own, as the label need not be complete at the moment the
    // mode changes.
    ASSERT_TRUE(WaitFor([&] { return TimeText() == "00:00 / 00:01"; })) << TimeText().toStdString();

    QImage frame;
    qint64 furthest = 0;
    // The sink reports frames on the video's render thread: the receiver brings them to
    // this thread, and it goes before the values it writes.
    QObject receiver;
    QObject::connect(FView.MoviePanel()->Video()->videoSink(), &QVideoSink::videoFrameChanged, &receiver,
                     [&](const QVideoFrame &AFrame) { frame = AFrame.toImage(); });
    // The maximum is kept, so a position reported after the end, such as a return to the start,
    // cannot hide how far the movie got.
    QObject::connect(FView.MoviePanel()->Player(), &QMediaPlayer::positionChanged, &receiver,
                     [&](qint64 APosition) { furthest = std::max(furthest, APosition); });
    Button(brxTMoviePanel::mbPlay)->click();
    // Standing is already true before the click. Without first waiting for Playing, the later wait
    // for the end could succeed before anything had played.
    ASSERT_TRUE(WaitFor([&] { return Playing(); }));
    ASSERT_TRUE(WaitFor([&] { return !frame.isNull(); }));
    EXPECT_EQ(frame.size(), QSize(320, 212));
    EXPECT_FALSE(vtest::ColorNear(frame.pixelColor(10, 10), frame.pixelColor(300, 200), 30)) << "a picture, not a fill";
    ASSERT_TRUE(WaitFor([&] { return Standing(); })) << "it stops at its end";
    // The tenth frame starts at 900 ms, so this position means the last frame was reached.
    EXPECT_GE(furthest, 900) << "it played through";

    // One scrubber step is one frame: step 10 is 1000 ms, which the label shows as 00:01.
    FView.MoviePanel()->Scrubber()->setValue(10);
    ASSERT_TRUE(WaitFor([&] { return TimeText() == "00:01 / 00:01"; })) << TimeText().toStdString();

    Button(brxTMoviePanel::mbStart)->click();
    ASSERT_TRUE(WaitFor([&] { return TimeText() == "00:00 / 00:01"; }));
    EXPECT_EQ(FView.MoviePanel()->Scrubber()->value(), 0);
    // From 0 one frame forward is 100 ms. Below, scrubber step 5 gives 500 ms and one frame back
    // 400 ms. Each seek is waited for before the next starts from its result.
    Button(brxTMoviePanel::mbForward)->click();
    ASSERT_TRUE(WaitFor([&] { return FView.MoviePanel()->Player()->position() == 100; })) << "one frame on";
    FView.MoviePanel()->Scrubber()->setValue(5);
    ASSERT_TRUE(WaitFor([&] { return FView.MoviePanel()->Player()->position() == 500; })) << "the scrubber moves it";
    Button(brxTMoviePanel::mbBack)->click();
    ASSERT_TRUE(WaitFor([&] { return FView.MoviePanel()->Player()->position() == 400; })) << "one frame back";

    Query().Next();
    EXPECT_EQ(FView.Mode(), brxTDBImage::vmImage);
    EXPECT_EQ(FView.MoviePanel()->Player(), nullptr) << "a still frees the player";
}

TEST_F(DBImageMovie, MovingOnFromAMovieFreesItsPlayerBeforeItCanShowOverTheNextRow)
{
    AddMovie();
    // A large picture: only its preview shows, nothing loads in full.
    AddRow("large.jpg", vtest::SamplePicture({1200, 800}), {{"EXIF_CAPTURED", QDateTime(QDate(2024, 1, 1), QTime(1, 0))}});
    ASSERT_EQ(Names(), (QStringList{"MVI_0001.mov", "large.jpg", "after.jpg"}));
    FView.SetDataSource(&FSource);
    // The event loop has not run since the data source was set, so the movie is still loading when
    // the next row is chosen. A wait here would turn this into the case of a finished load.
    ASSERT_EQ(FView.Mode(), brxTDBImage::vmLoading);
    ASSERT_NE(FView.MoviePanel()->Player(), nullptr);
    Query().Next();
    EXPECT_EQ(FView.Mode(), brxTDBImage::vmImage);
    EXPECT_EQ(FView.MoviePanel()->Player(), nullptr) << "a movie still loading must not take the screen, nor one playing go on unseen";
    EXPECT_FALSE(FView.MoviePanel()->PlaybackBar()->isVisible());
    EXPECT_LT(vtest::MeanDifference(vtest::SamplePicture({1200, 800}), Picture()), 12) << "the large row's preview";
}

TEST_F(DBImageMovie, WithoutAMovieBackendTheViewSaysWhatIsMissing)
{
    // A program folder whose plugin folders hold no movie backend.
    const vtest::TempFolder plugins;
    const QStringList paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({plugins.Path()});
    // The library paths belong to the whole process. The guard puts them back even if an assertion
    // ends the test early, and as it is declared after the folder it runs before the folder object
    // goes.
    const auto restore = qScopeGuard([&] { QCoreApplication::setLibraryPaths(paths); });
    AddMovie();
    FView.SetDataSource(&FSource);
    EXPECT_EQ(FView.Mode(), brxTDBImage::vmImage);
    EXPECT_EQ(FView.MoviePanel()->Player(), nullptr) << "no player is made, so Qt Multimedia never starts";
    EXPECT_FALSE(FView.MoviePanel()->PlaybackBar()->isVisible());
    EXPECT_EQ(FView.ImageMessage(), "Qt Multimedia's FFmpeg backend is required") << "what this program plays movies with";
    const QImage shot = Shot();
    const QColor background = FView.palette().color(QPalette::Window);
    // The area holds 200 x 20 = 4000 pixels. Taking away those within 30 of the background leaves
    // the pixels of the message.
    const int text = QRect(5, 5, 200, 20).width() * 20 - vtest::CountPixels(shot, QRect(5, 5, 200, 20), background, 30);
    EXPECT_GT(text, 30) << "the message at the top left";
    // With a tolerance of 0 every pixel from y = 40 to 399 must be exactly the background colour.
    EXPECT_EQ(vtest::CountPixels(shot, QRect(0, 40, 600, 360), background, 0), 600 * 360) << "nothing else";
}

} // namespace
