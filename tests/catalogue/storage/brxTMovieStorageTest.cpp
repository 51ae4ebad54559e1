/*
 * Checks the rules by which movie folders and names differ from those of images. Movies have no
 * ask tokens, use a fixed counter width and write time stamps without an underscore. Folder and
 * name templates are run against a fixed clock, and the main counter is passed to an image storage
 * to show that both can continue one number series.
 */
#include "catalogue/storage/brxTMovieStorage.h"
#include "catalogue/storage/brxTImageStorage.h"

#include "tests/catalogue/storage/StorageClock.h"

#include <gtest/gtest.h>

namespace {

using vtest::At;

class MovieStorage : public ::testing::Test
{
protected:
    MovieStorage() : FClock(At(2023, 2, 12, 8, 0, 5, 42))
    {
        FMovies.SetClock([this] { return FClock(); });
        FMovies.FBatchIDCounterLeadingZeroes = 3;
    }

    vtest::StorageClock FClock;
    brxTMovieStorage FMovies;
};

// The intervalometer folder is placed before the extension folder, or last when the template has
// none.
TEST_F(MovieStorage, FoldersTakeTheIntervalometerSubfolder)
{
    struct Case
    {
        bool intervalometer;
        const char *folderTemplate;
        const char *expected;
    };
    const Case cases[] = {
        {true, "/movies/@EXT", "/movies/INT_20230212080005/mov/"},
        {true, "/movies", "/movies/INT_20230212080005/"},
        {true, "/movies/@D1/", "/movies/20230212/INT_20230212080005/"},
        {false, "/movies/@EXT", "/movies/mov/"},
        {false, "/movies/@ASK1", "/movies/@ASK1/"}, // no Ask tokens for movies
    };
    for (const Case &c : cases) {
        FMovies.SetIsIntervalometer(c.intervalometer);
        EXPECT_EQ(FMovies.CalcPath(QString::fromLatin1(c.folderTemplate), QStringLiteral("mov")),
                  QString::fromLatin1(c.expected))
            << c.folderTemplate;
    }
}

TEST_F(MovieStorage, NamesUseSixDigitsAndStampsWithoutUnderscore)
{
    struct Case
    {
        const char *nameTemplate;
        const char *expected;
        int counterAfter;
    };
    const Case cases[] =
        {
            {"MOV_@MCT", "MOV_000041", 42},      {"@DT1", "230212080005042", 41},
            {"@DT2", "230212080005", 41},        {"@ASK1_@MCT", "@ASK1_000041", 42},
            {"clip-@BIDCTR", "clip-000041", 42}, // no batch for movies: the main counter
        };
    for (const Case &c : cases) {
        // Reset for each row, so counterAfter shows the effect of that one name: 42 with a counter
        // token, 41 without.
        FMovies.FCounterMain = 41;
        EXPECT_EQ(FMovies.CalcFileName(QString::fromLatin1(c.nameTemplate)), QString::fromLatin1(c.expected))
            << c.nameTemplate;
        EXPECT_EQ(FMovies.FCounterMain, c.counterAfter) << c.nameTemplate;
    }
}

TEST_F(MovieStorage, MovieCounterWidthIgnoresTheImageSettingAndSharesTheStoredCounter)
{
    brxTImageStorage images;
    images.SetClock([this] { return FClock(); });
    images.FMCTCounterLeadingZeroes = 4;
    int stored = 41; // the settings value both storages load and store back

    FMovies.FCounterMain = stored;
    EXPECT_EQ(FMovies.CalcFileName(QStringLiteral("MOV_@MCT")), QStringLiteral("MOV_000041"));
    // Handing the value over by hand stands for one storage saving the counter and the other
    // loading it: the movie uses 41, so the image gets 42, padded to its own four digits.
    stored = FMovies.FCounterMain;

    images.FCounterMain = stored;
    EXPECT_EQ(images.CalcFileName(QStringLiteral("IMG_@MCT")), QStringLiteral("IMG_0042"));
}

// Movies have no RAW+JPEG pair to share a number, so two calls give 003 and 004.
TEST_F(MovieStorage, BatchCounterAdvancesOnEveryMovie)
{
    FMovies.FBatchID = QStringLiteral("B1");
    FMovies.FCounterBatch = 3;
    EXPECT_EQ(FMovies.CalcFileName(QStringLiteral("m-@BIDCTR")), QStringLiteral("m_B1-003"));
    EXPECT_EQ(FMovies.CalcFileName(QStringLiteral("m-@BIDCTR")), QStringLiteral("m_B1-004"));
    // No file is created at this path, yet the call must report success, so the metadata step does
    // not make a movie fail.
    EXPECT_TRUE(FMovies.WriteMetadata(QStringLiteral("/nowhere/m.movvzntmp"), QStringLiteral("mov")));
}

} // namespace
