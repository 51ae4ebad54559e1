/*
 * Runs the repository against a test database and temporary files, covering bake requests,
 * controller refreshes, import, clearing and validation. The fixture hands the repository a clock
 * the tests move by hand and records the processor's answers and the validation progress through
 * signals. Baking and the repository's own validation run in the background, so tests start them,
 * run the event loop with WaitFor until the expected state is reached, and then compare the
 * recorded lists and the remaining rows.
 */
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTImageFileLister.h"
#include "catalogue/thumbnails/brxTRepositoryControllerLink.h"
#include "catalogue/thumbnails/brxTRepositoryValidation.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "tests/catalogue/thumbnails/ThumbnailDbFixture.h"
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::_;
using vtest::TSampleShot;
using vtest::WaitFor;

// Reports a fixed folder, which decides whether a capture makes it jump or just refresh; the
// refresh calls are mocked so their number can be checked.
class MockController : public brxTRepositoryControllerLink
{
public:
    explicit MockController(QString APath) : FPath(std::move(APath)) {}
    QString ControllerPath() const override { return FPath; }
    MOCK_METHOD(void, RefreshQuery, (), (override));
    MOCK_METHOD(void, RefreshQueryAndGoto, (int AId), (override));
    MOCK_METHOD(void, RefreshQueryImmediate, (), (override));

private:
    QString FPath;
};

class ThumbRepository : public vtest::ThumbnailDbFixture
{
protected:
    // The clock lambda reads FNow at each call, so a test advances time by adding milliseconds.
    // FNow is declared before FRepository and so has its value when the repository is constructed.
    ThumbRepository() : FRepository(nullptr, [this] { return FNow; })
    {
        FRepository.SetSQLConnection(&FDb.Factory());
        FRepository.Settings().FMaxThreads = 2;
        FRepository.Settings().FMapFile = FFiles.File("no-map.ini");
        // No context object is passed, so Qt runs these lambdas directly on the emitting thread.
        // That is what makes the threads gathered in FProgressThreads meaningful.
        QObject::connect(&FRepository, &brxTThumbRepository::OnProcessorEvent,
                         [this](brxTThumbnailProcessor *, const brxTThumbnailProcessItem &AItem) {
                             FAnswers.push_back(AItem);
                         });
        QObject::connect(&FRepository, &brxTThumbRepository::OnValidateAllProgress,
                         [this](int AIndex, int AMax) {
                             FProgress.push_back({AIndex, AMax});
                             FProgressThreads.insert(QThread::currentThread());
                         });
    }

    ~ThumbRepository() override
    {
        // A test that did not activate the repository has no processor. Otherwise the dispatcher
        // must be gone before the members and the database of the base class are destroyed, as it
        // may still be using them.
        if (brxTThumbnailProcessor *processor = FRepository.ThumbnailProcessor()) {
            processor->ShutDown();
            WaitFor([&] { return !processor->HasDispatcher(); });
        }
    }

    QString Jpeg(const QString &AName)
    {
        // Encoded on the first call and shared by later ones; the files differ in name alone.
        static const QByteArray jpeg =
            vtest::SampleJpeg(vtest::SamplePicture(QSize(160, 120)), TSampleShot());
        return FFiles.Write(AName, jpeg);
    }

    void InsertRow(const QString &AFolder, const QString &AName)
    {
        ASSERT_GE(FDb.Connection().ExecuteRows(
                      QStringLiteral("INSERT INTO IMAGE (SRC_PATH, SRC_FILE_NAME) VALUES (?, ?)"),
                      {AFolder, AName}),
                  1);
    }

    qint64 FNow = 100000;
    brxTThumbRepository FRepository;
    std::vector<brxTThumbnailProcessItem> FAnswers;
    std::vector<std::pair<int, int>> FProgress;
    std::set<QThread *> FProgressThreads;
};

TEST_F(ThumbRepository, NothingIsQueuedUntilActive)
{
    const QString path = Jpeg("a.jpg");
    FRepository.ProcessThumbnail(path);
    FRepository.ProcessFolder({path});
    EXPECT_EQ(FRepository.ThumbnailProcessor(), nullptr);
    FRepository.SetActive(true);
    brxTThumbnailProcessor *processor = FRepository.ThumbnailProcessor();
    ASSERT_NE(processor, nullptr);
    FRepository.SetActive(false);
    FRepository.SetActive(true);
    EXPECT_EQ(FRepository.ThumbnailProcessor(), processor) << "activated once only";
    EXPECT_TRUE(FRepository.Active());
}

TEST_F(ThumbRepository, TheSameCaptureWithinASecondIsBakedOnce)
{
    FRepository.SetActive(true);
    const QString path = Jpeg("cap.jpg");
    FRepository.ProcessThumbnail(path);
    // 300 ms after the first request, so this one is absorbed although it asks for high quality.
    // The answer keeps quality 0 of the first request.
    FNow += 300;
    FRepository.ProcessThumbnailHighQuality(path);
    ASSERT_TRUE(WaitFor([&] { return FAnswers.size() == 1; }));
    EXPECT_EQ(FAnswers[0].FQuality, 0);
    EXPECT_EQ(FAnswers[0].FPriority, 1);
    EXPECT_TRUE(FAnswers[0].FOverwrite);

    FNow += 1200; // 1.5 s after the first request
    FRepository.ProcessThumbnailHighQuality(path);
    ASSERT_TRUE(WaitFor([&] { return FAnswers.size() == 2; }));
    EXPECT_EQ(FAnswers[1].FQuality, 1);
    // Result 2 is an update of the row that the first bake inserted.
    EXPECT_EQ(FAnswers[1].FDBResultType, 2);
}

TEST_F(ThumbRepository, ControllersOfTheCapturesFolderJumpToItsRowOthersRefresh)
{
    const QString capture = Jpeg("shoot/cap.jpg");
    const QString folderFile = Jpeg("other/b.jpg");
    // One folder is given without and one with a slash at the end, so both spellings take part in
    // the match.
    MockController same(FFiles.File("shoot"));
    MockController other(FFiles.File("other") + "/");
    FRepository.RegisterController(&same);
    FRepository.RegisterController(&other);
    FRepository.SetActive(true);

    int done = 0;
    EXPECT_CALL(same, RefreshQueryAndGoto(_)).WillOnce([&](int AId) {
        EXPECT_GT(AId, 0);
        ++done;
    });
    EXPECT_CALL(other, RefreshQueryAndGoto(_)).Times(0);
    EXPECT_CALL(same, RefreshQuery()).Times(0);
    EXPECT_CALL(other, RefreshQuery()).Times(0);
    EXPECT_CALL(same, RefreshQueryImmediate()).Times(::testing::AtLeast(1));
    EXPECT_CALL(other, RefreshQueryImmediate()).Times(::testing::AtLeast(1)).WillRepeatedly([&] { ++done; });
    FRepository.ProcessThumbnail(capture);
    ASSERT_TRUE(WaitFor([&] { return done == 2; }));
    ::testing::Mock::VerifyAndClearExpectations(&same);
    ::testing::Mock::VerifyAndClearExpectations(&other);

    // Folder work refreshes every view.
    FAnswers.clear();
    EXPECT_CALL(same, RefreshQuery()).Times(1);
    EXPECT_CALL(other, RefreshQuery()).Times(1);
    EXPECT_CALL(same, RefreshQueryImmediate()).Times(::testing::AnyNumber());
    EXPECT_CALL(other, RefreshQueryImmediate()).Times(::testing::AnyNumber());
    FRepository.ProcessFolder({folderFile});
    ASSERT_TRUE(WaitFor([&] { return FAnswers.size() == 1; }));
    // The mocks are locals and die before the fixture's repository, so it must let go of them
    // here.
    FRepository.UnRegisterController(&same);
    FRepository.UnRegisterController(&other);
}

TEST_F(ThumbRepository, ImportListsImageFilesOfTheTree)
{
    for (const char *name : {"a.jpg", "B.NEF", "c.cr2", "d.mov", ".hidden.jpg", "notes.txt", "sub/e.JPG",
                             ".cache/f.jpg", "sub/deeper/g.nef"})
        FFiles.Write(name, "x");
    const QString root = FFiles.Path();
    // Paths become relative to the root and are sorted, which makes the check independent of
    // listing order; capitals sort before small letters, hence B.NEF ahead of a.jpg.
    auto names = [&root](const QStringList &AFiles) {
        QStringList relative;
        for (const QString &file : AFiles)
            relative << file.mid(root.size() + 1);
        relative.sort();
        return relative;
    };
    EXPECT_EQ(names(brxTImageFileLister::List(root, false)), QStringList({"B.NEF", "a.jpg", "c.cr2"}));
    // The recursive list skips the hidden file but enters the hidden folder, and a slash at the
    // end of the root must not double in the results.
    EXPECT_EQ(names(brxTImageFileLister::List(root + "/", true)),
              QStringList({".cache/f.jpg", "B.NEF", "a.jpg", "c.cr2", "sub/deeper/g.nef", "sub/e.JPG"}));

    FRepository.SetActive(true);
    FRepository.Import(root, true);
    // Each file holds just an x, so this counts answers, not successful bakes.
    ASSERT_TRUE(WaitFor([&] { return FAnswers.size() == 6; }));
    for (const auto &answer : FAnswers) {
        EXPECT_TRUE(answer.FOverwrite);
        EXPECT_EQ(answer.FPriority, 0);
    }
}

TEST_F(ThumbRepository, ClearImagesRemovesOneFolderOnly)
{
    InsertRow("/pics/a/", "1.jpg");
    InsertRow("/pics/a/", "2.jpg");
    InsertRow("/pics/b/", "3.jpg");
    // A blank folder counts as success and must remove nothing.
    EXPECT_TRUE(FRepository.ClearImages("  "));
    EXPECT_EQ(RowCount(), 3);
    EXPECT_TRUE(FRepository.ClearImages("/pics/a/"));
    EXPECT_EQ(RowCount(), 1);
    EXPECT_TRUE(FRepository.ClearImages("/pics/B/")) << "another folder on Linux: nothing to remove";
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(ThumbRepository, ValidationDropsRowsOfVanishedFilesOffTheMainThread)
{
    const QString folder = FFiles.Path() + "/v/";
    for (int i = 0; i < 10; ++i) {
        const QString name = QStringLiteral("%1.jpg").arg(i);
        InsertRow(folder, name);
        if (i % 3 != 1) // 1, 4 and 7 are gone
            FFiles.Write("v/" + name, "x");
    }
    FRepository.ValidateAll();
    // The end of the run alone is not enough, since progress calls may still be waiting in the
    // event loop.
    ASSERT_TRUE(WaitFor([&] { return !FRepository.IsValidating() && FProgress.size() == 10; }));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(FProgress[std::size_t(i)], std::make_pair(i + 1, 10));
    EXPECT_EQ(RowCount(), 7);
    EXPECT_FALSE(Row(folder + "4.jpg").has_value());
    EXPECT_TRUE(Row(folder + "5.jpg").has_value());
    EXPECT_EQ(FProgressThreads, std::set<QThread *>{QThread::currentThread()})
        << "progress arrives on our thread";
}

TEST_F(ThumbRepository, ValidationStopsAtTheRowDuringWhichItWasCancelled)
{
    for (int i = 0; i < 8; ++i)
        InsertRow("/gone/", QStringLiteral("%1.jpg").arg(i));
    std::atomic<bool> cancel{false};
    std::vector<std::pair<int, int>> steps;
    brxTDBConnection connection = FDb.Connection();
    // Runs on this thread with a cancel flag set from the progress callback of row 3. That row is
    // still deleted and row 4 is not begun: 3 deleted, 5 of 8 left.
    const int deleted = brxTRepositoryValidation::Run(connection, cancel, [&](int AIndex, int AMax) {
        steps.push_back({AIndex, AMax});
        if (AIndex == 3)
            cancel = true;
    });
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps.back(), std::make_pair(3, 8));
    EXPECT_EQ(RowCount(), 5);
}

TEST_F(ThumbRepository, CancelReachesARunningValidation)
{
    for (int i = 0; i < 400; ++i)
        InsertRow("/gone/", QStringLiteral("%1.jpg").arg(i));
    // Added after the fixture's recorder, this cancels from the first progress call on. How many
    // rows go before the run sees it depends on timing, so the checks demand fewer than 400 and
    // one deleted row per recorded step.
    QObject::connect(&FRepository, &brxTThumbRepository::OnValidateAllProgress,
                     [this](int, int) { FRepository.ValidateAllCancel(); });
    FRepository.ValidateAll();
    ASSERT_TRUE(WaitFor([&] { return !FRepository.IsValidating(); }));
    // Delivers progress still queued after the end of the run, so that the count below is
    // complete.
    QCoreApplication::processEvents();
    ASSERT_FALSE(FProgress.empty());
    EXPECT_LT(FProgress.size(), 400u);
    EXPECT_EQ(RowCount(), 400 - int(FProgress.size()));
    // A cancelled walk leaves no cancel behind: the next one runs to the end.
    FProgress.clear();
    // Removes the recorder along with the cancelling handler, so the recorder is connected again.
    QObject::disconnect(&FRepository, &brxTThumbRepository::OnValidateAllProgress, nullptr, nullptr);
    QObject::connect(&FRepository, &brxTThumbRepository::OnValidateAllProgress, [this](int AIndex, int AMax) {
        FProgress.push_back({AIndex, AMax});
    });
    FRepository.ValidateAll();
    ASSERT_TRUE(WaitFor([&] { return !FRepository.IsValidating(); }));
    EXPECT_EQ(RowCount(), 0);
}

} // namespace
