/*
 * Exercises the thumbnail controller over real folders and a real database: filtering, switching
 * folders, watching the disk, bundling refreshes and deleting. A file event puts the path in the
 * watch cache with a time stamp; once it has been quiet for 1000 ms, the timer handler reports it
 * as queued, and an active repository bakes it into a row the view then shows. Removals skip that
 * wait. Time comes from the fixture's FNow, so tests advance it and call the timer handler
 * themselves, while file system events and baking are real and need WaitFor.
 */
#include "catalogue/views/brxTThumbnailController.h"

#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "platform/dataset/brxTDataSet.h"
#include "tests/catalogue/views/ViewsFixture.h"
#include "tests/support/SignalCounter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using vtest::WaitFor;

// The signal is connected in the constructor, before a test shows a folder, so no queued path is
// missed.
class ThumbnailController : public vtest::ViewsFixture
{
protected:
    // Counts what the watch hands to the repository.
    ThumbnailController()
    {
        QObject::connect(&FController, &brxTThumbnailController::OnDirWatchQueued,
                         [this](const QString &APath) { FQueued << APath; });
    }

    // Paths in the order the controller reported them. Files found by opening a folder or rows
    // inserted by a test are not what this list is about: it follows the watch.
    QStringList FQueued;
};

struct TFilterCase
{
    const char *FName;
    const char *FExt;
    const char *FText;
    bool FRecursive;
    int FFromDay; // 0: no date filter
    int FToDay;
    QStringList FExpected;
};

TEST_F(ThumbnailController, ListsTheFolderThroughEveryFilter)
{
    const QString shoot = FFiles.File("shoot_1") + "/";
    // Captures lie at 10:00 on the given day of one month, so the day number also gives the order
    // in which the rows are listed.
    auto captured = [](int ADay) { return QDateTime(QDate(2024, 5, ADay), QTime(10, 0)); };
    InsertRow(shoot, "a.jpg", {{"EXIF_CAPTURED", captured(1)}, {"IPTC_CITY", QStringLiteral("Zürich")}});
    InsertRow(shoot, "b.nef", {{"EXIF_CAPTURED", captured(2)}, {"IPTC_KEYWORDS", "O'Brien; studio"}});
    InsertRow(shoot, "c.cr2", {{"EXIF_CAPTURED", captured(3)}, {"IPTC_HEADLINE", "100% sharp"}});
    InsertRow(shoot, "d.mov", {{"EXIF_CAPTURED", captured(4)}, {"EXIF_CAMERA_MODEL", "EOS R5"}});
    // A numeric column, so that the search for "2345" has to match part of 12345 as text.
    InsertRow(shoot, "e.jpg", {{"EXIF_CAPTURED", captured(5)}, {"MAKER_SHUTTER_COUNT", 12345}});
    InsertRow(shoot + "sub/", "f.jpg", {{"EXIF_CAPTURED", captured(6)}});
    // An underscore matches any character in an SQL LIKE pattern, so an unescaped "shoot_1/" would
    // let this sibling into the recursive listing.
    InsertRow(FFiles.File("shootx1") + "/", "g.jpg", {{"EXIF_CAPTURED", captured(7)}});
    // The last argument leaves the file itself out, so this row points at nothing on disk and has
    // to disappear when the folder is shown.
    InsertRow(shoot, "gone.jpg", {{"EXIF_CAPTURED", captured(8)}}, false);
    Show("shoot_1");
    ASSERT_TRUE(FController.Active());
    EXPECT_EQ(FController.Path(), shoot);

    const QStringList all{"a.jpg", "b.nef", "c.cr2", "d.mov", "e.jpg"};
    const TFilterCase cases[] = {
        {"no filter", "", "", false, 0, 0, all},
        {"ALL", "ALL", "", false, 0, 0, all},
        {"JPG", "jpg", "", false, 0, 0, {"a.jpg", "e.jpg"}},
        {"RAW", "raw", "", false, 0, 0, {"b.nef", "c.cr2"}},
        {"MOV", "MOV", "", false, 0, 0, {"d.mov"}},
        {"JPG,RAW", "jpg,raw", "", false, 0, 0, {"a.jpg", "b.nef", "c.cr2", "e.jpg"}},
        {"RAW,MOV", "RAW,MOV", "", false, 0, 0, {"b.nef", "c.cr2", "d.mov"}},
        {"JPG,MOV", "JPG,MOV", "", false, 0, 0, {"a.jpg", "d.mov", "e.jpg"}},
        {"unknown type", "tiff", "", false, 0, 0, all},
        {"a quote", "", "o'brien", false, 0, 0, {"b.nef"}},
        {"a percent sign is a percent sign", "", "%", false, 0, 0, {"c.cr2"}},
        {"non-ASCII in another case", "", "ZÜRICH", false, 0, 0, {"a.jpg"}},
        {"a number column", "", "2345", false, 0, 0, {"e.jpg"}},
        {"the file name", "", ".MOV", false, 0, 0, {"d.mov"}},
        {"no match", "", "nothing like it", false, 0, 0, {}},
        {"dates", "", "", false, 2, 4, {"b.nef", "c.cr2", "d.mov"}},
        {"dates and text", "", "SHARP", false, 2, 4, {"c.cr2"}},
        {"the folder tree, not its look-alike sibling", "", "", true, 0, 0,
         {"a.jpg", "b.nef", "c.cr2", "d.mov", "e.jpg", "f.jpg"}},
        {"the tree and a type", "JPG", "", true, 0, 0, {"a.jpg", "e.jpg", "f.jpg"}},
    };
    // The controller keeps its filters between cases, so each pass sets all of them; otherwise one
    // case would narrow the next.
    for (const TFilterCase &c : cases) {
        SCOPED_TRACE(c.FName);
        FController.SetFilterExt(QString::fromUtf8(c.FExt));
        FController.SetFilter(QString::fromUtf8(c.FText));
        FController.SetFilterRecursive(c.FRecursive);
        FController.SetFilterByDate(c.FFromDay > 0);
        // The bounds reach an hour to either side: days 2 to 4 become 09:00 on the 2nd to 11:00 on
        // the 4th and hold b, c and d. With the date filter off they span day 1 alone, so a
        // controller that still applied them would list just a.jpg.
        FController.SetFilterDateFrom(captured(c.FFromDay > 0 ? c.FFromDay : 1).addSecs(-3600));
        FController.SetFilterDateTo(captured(c.FToDay > 0 ? c.FToDay : 1).addSecs(3600));
        ASSERT_TRUE(FController.ApplyFilter()) << Query().LastError().toStdString();
        EXPECT_EQ(Names(), c.FExpected);
        // Record numbers start at 1, and 0 stands for an empty result, so each filter run must
        // leave the view on its first row.
        EXPECT_EQ(Query().RecNo(), c.FExpected.isEmpty() ? 0 : 1);
    }
    EXPECT_EQ(FController.FilterExt(), QStringLiteral("JPG")) << "stored in upper case";
    EXPECT_FALSE(Row(shoot + "gone.jpg").has_value()) << "the row of a vanished file was dropped";
}

TEST_F(ThumbnailController, SettingThePathQueuesTheFolderAndSwitchesTheViewOverOnlyToFoldersThatExist)
{
    // Upper and lower case extensions are both picked up, while the text file and the one in the
    // subfolder must not add rows.
    const QString first = Jpeg("shoot/IMG_0001.JPG");
    const QString second = Jpeg("shoot/IMG_0002.jpg");
    Jpeg("shoot/sub/deeper.jpg");
    FFiles.Write("shoot/notes.txt", "x");
    FRepository.SetActive(true);
    FController.SetRepository(&FRepository);
    FController.SetRepository(&FRepository); // the same one again: still registered once
    EXPECT_EQ(FController.Path(), QString());
    Show("shoot");

    // The rows do not exist when the folder is shown; they arrive as the repository bakes the
    // queued files, hence the wait.
    ASSERT_TRUE(WaitFor([&] { return Names().size() == 2; })) << Names().join(",").toStdString();
    EXPECT_TRUE(Row(first).has_value());
    EXPECT_TRUE(Row(second).has_value());
    EXPECT_FALSE(Row(FFiles.File("shoot/sub/deeper.jpg")).has_value()) << "no recursion";

    const QString path = FController.Path();
    // A missing folder and a blank path are both ignored, so the view keeps its folder and its
    // open query.
    FController.SetPath(FFiles.File("no-such-folder"));
    FController.SetPath("   ");
    EXPECT_EQ(FController.Path(), path);
    FController.SetActive(false);
    EXPECT_TRUE(FController.Active()) << "once active, active until destroyed";
    EXPECT_TRUE(Query().Active());

    // The view switches over; its watch follows it.
    QDir().mkpath(FFiles.File("other"));
    FController.SetPath(FFiles.File("other") + "  ");
    // Trailing blanks are cut and a slash is added, which matches the form in which rows store
    // their folder.
    EXPECT_EQ(FController.Path(), FFiles.File("other") + "/");
    EXPECT_EQ(Names(), QStringList());
    FFiles.Write("other/new.jpg", "x");
    ASSERT_TRUE(WaitFor([&] { return FController.DirWatchCache().contains(FFiles.File("other/new.jpg")); }));
    // Written into the folder the view has left. If the old watch were still alive, this path
    // would turn up in FQueued beside the new one.
    FFiles.Write("shoot/late.jpg", "x");
    // Far beyond the settle time, so whatever is in the cache is due at the next tick.
    FNow += 5000;
    FController.DirWatchCacheTimerTimer();
    EXPECT_EQ(FQueued, QStringList({FFiles.File("other/new.jpg")}));
}

TEST_F(ThumbnailController, AFileWrittenInStepsIsQueuedOnceOnceItHasSettled)
{
    FRepository.SetActive(true);
    FController.SetRepository(&FRepository);
    Show("capture");
    const QString path = FFiles.File("capture/DSC_0042.jpg");
    // Made outside the watched folder, so reading the sample bytes causes no event there.
    QFile source(Jpeg("source.jpg"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.left(bytes.size() / 2));
    // Without the flush the first half could stay in QFile's buffer, and the watch would see one
    // write instead of two.
    file.flush();
    ASSERT_TRUE(WaitFor([&] { return FController.DirWatchCache().contains(path); }));
    EXPECT_EQ(FController.DirWatchCache().value(path).FTimeStamp, FNow);

    // With the first write at T, the second moves the stamp to T + 600. The tick at T + 1599 is
    // then 999 ms after it and queues nothing; the one at T + 1600 does. Counting from the first
    // write would have queued the file at T + 1000.
    FNow += 600;
    file.write(bytes.mid(bytes.size() / 2));
    file.close();
    ASSERT_TRUE(WaitFor([&] { return FController.DirWatchCache().value(path).FTimeStamp == FNow; }))
        << "the second write restarts the settle time";

    FNow += 999;
    FController.DirWatchCacheTimerTimer();
    EXPECT_TRUE(FQueued.isEmpty()) << "not quiet for a whole settle time yet";
    FNow += 1;
    FController.DirWatchCacheTimerTimer();
    EXPECT_EQ(FQueued, QStringList({path}));
    EXPECT_TRUE(FController.DirWatchCache().isEmpty());
    // The entry left the cache when it was queued, so later ticks have nothing to report a second
    // time.
    FNow += 5000;
    FController.DirWatchCacheTimerTimer();
    EXPECT_EQ(FQueued.size(), 1);

    // The real pipeline bakes it and the view moves to its row.
    ASSERT_TRUE(WaitFor([&] { return Names() == QStringList({"DSC_0042.jpg"}); }));
    EXPECT_EQ(Query().Value(QStringLiteral("SRC_FILE_NAME")).toString(), QStringLiteral("DSC_0042.jpg"));
}

TEST_F(ThumbnailController, ARemovedFileLosesItsRowAtOnce)
{
    const QString folder = FFiles.File("shoot") + "/";
    for (const char *name : {"1.jpg", "2.jpg", "3.jpg"})
        InsertRow(folder, name, {{"EXIF_CAPTURED", QDateTime(QDate(2024, 1, 1), QTime(1, 0))}});
    Show("shoot");
    ASSERT_EQ(Names().size(), 3);
    // The view stands on the very row that is about to vanish, so dropping it also has to cope
    // with the current record.
    Query().SetRecNo(2);

    ASSERT_TRUE(QFile::remove(folder + "2.jpg"));
    // FNow stays put and no tick is called, so the removal event alone must take the row away.
    ASSERT_TRUE(WaitFor([&] { return Names().size() == 2; })) << "no settle time, no clock";
    EXPECT_FALSE(Row(folder + "2.jpg").has_value());
    EXPECT_EQ(Names(), QStringList({"1.jpg", "3.jpg"}));
    EXPECT_TRUE(FQueued.isEmpty());

    FFiles.Write("shoot/notes.txt", "x");
    ASSERT_TRUE(QFile::remove(folder + "notes.txt"));
    FFiles.Write("shoot/marker.jpg", "x");
    // The marker is written after the text file has come and gone, so once it is cached the size
    // check below can tell whether the text file left an entry.
    ASSERT_TRUE(WaitFor([&] { return FController.DirWatchCache().contains(folder + "marker.jpg"); }));
    EXPECT_EQ(FController.DirWatchCache().size(), 1) << "other file types are not watched";
}

// Files reach a folder by other roads than being written in it: moved in from another
// folder, or written elsewhere under a temporary name and renamed into it in one step. A
// rename inside the folder takes the old name's row away at once.
TEST_F(ThumbnailController, FilesMovedIntoFolderAppearAndARenameDropsTheOldRow)
{
    FRepository.SetActive(true);
    FController.SetRepository(&FRepository);
    const QString folder = FFiles.File("shoot") + "/";
    Jpeg("shoot/before.jpg");
    // The file already exists as a real picture, so only the row is added and the file is left
    // untouched.
    InsertRow(folder, "before.jpg", {{"EXIF_CAPTURED", QDateTime(QDate(2024, 1, 1), QTime(1, 0))}}, false);
    Show("shoot");
    ASSERT_EQ(Names(), QStringList({"before.jpg"}));

    const QString moved = Jpeg("elsewhere/moved.jpg");
    ASSERT_TRUE(QFile::rename(moved, folder + "moved.jpg"));
    // The temporary name ends in ".part", which is not a picture type; the file counts from the
    // moment it gets its final name.
    const QString staged = Jpeg("staging/IMG_0001.jpg.part");
    ASSERT_TRUE(QFile::rename(staged, folder + "IMG_0001.jpg"));
    ASSERT_TRUE(QFile::rename(folder + "before.jpg", folder + "after.jpg"));
    // Three names are expected: moved.jpg, IMG_0001.jpg and after.jpg. The name before.jpg must
    // not be among them.
    ASSERT_TRUE(WaitFor([&] { return FController.DirWatchCache().size() == 3; }))
        << FController.DirWatchCache().keys().join(",").toStdString();
    EXPECT_FALSE(Row(folder + "before.jpg").has_value()) << "the old name's row goes at once";
    EXPECT_EQ(Names(), QStringList()) << "no settle time for a name that is gone";

    FNow += 1000;
    FController.DirWatchCacheTimerTimer();
    // The order is by path and not by arrival: moved.jpg came first but stands last, and the
    // upper-case "IMG" sorts before "after".
    EXPECT_EQ(FQueued, QStringList({folder + "IMG_0001.jpg", folder + "after.jpg", folder + "moved.jpg"}));
    ASSERT_TRUE(WaitFor([&] { return Names().size() == 3; })) << Names().join(",").toStdString();
    EXPECT_TRUE(Row(folder + "after.jpg").has_value());
    EXPECT_TRUE(Row(folder + "moved.jpg").has_value());
    EXPECT_TRUE(Row(folder + "IMG_0001.jpg").has_value());

    // A file renamed away before it settled is not baked under the name it left.
    FFiles.Write("shoot/draft.jpg", "x");
    ASSERT_TRUE(WaitFor([&] { return FController.DirWatchCache().contains(folder + "draft.jpg"); }));
    ASSERT_TRUE(QFile::rename(folder + "draft.jpg", folder + "draft.txt"));
    // The rename takes the old name out of the cache, and the new name is not a watched type, so
    // nothing takes its place.
    ASSERT_TRUE(WaitFor([&] { return FController.DirWatchCache().isEmpty(); }));
}

TEST_F(ThumbnailController, ACaptureTheProgramQueuedItselfIsNotQueuedAgain)
{
    Show("shoot");
    const QString folder = FFiles.File("shoot") + "/";
    const QString capture = folder + "IMG_0007.CR2";
    // Registered before the file appears, since an event that came first would put the capture in
    // the cache.
    FController.IgnoreFile(capture);
    // As the capture writer saves it: a temporary name, then the final one.
    FFiles.Write("shoot/IMG_0007.CR2vzntmp", "raw bytes");
    ASSERT_TRUE(QFile::rename(capture + "vzntmp", capture));
    FFiles.Write("shoot/other.jpg", "x"); // a marker that is queued
    ASSERT_TRUE(WaitFor([&] { return FController.DirWatchCache().contains(folder + "other.jpg"); }));
    // The marker was written after the rename, so its arrival gives the capture's own event time
    // to show up first.
    EXPECT_FALSE(FController.DirWatchCache().contains(capture));

    FNow += 999;
    FController.DirWatchCacheTimerTimer();
    // The entry has to outlive the writing, so at 999 ms it is still there; the tick at 1000 ms
    // drops it and queues the marker.
    EXPECT_EQ(FController.IgnoreList().size(), 1);
    FNow += 1;
    FController.DirWatchCacheTimerTimer();
    EXPECT_EQ(FQueued, QStringList({folder + "other.jpg"}));
    EXPECT_TRUE(FController.IgnoreList().isEmpty()) << "ignore entries live one settle time";
}

TEST_F(ThumbnailController, RefreshesCloseTogetherAreBundledAndTheTargetRowIsFound)
{
    const QString folder = FFiles.File("shoot") + "/";
    for (int i = 1; i <= 4; ++i)
        InsertRow(folder, QStringLiteral("%1.jpg").arg(i), {{"EXIF_CAPTURED", QDateTime(QDate(2024, 1, i), QTime())}});
    Show("shoot");
    // Connected after the folder is shown, so the loading itself is not counted.
    vtest::SignalCounter refreshed(&Query(), &brxTDataSet::DataSetChanged);
    const int idOf3 = Row(folder + "3.jpg")->value("ID").toInt();

    // FAdvance is added to the clock before each step and FRefreshes is the running total. The
    // window runs 2000 ms from the last refresh that was carried out: the bundled request at 500
    // ms does not extend it, so 2001 ms refreshes although the previous request was 1 ms earlier.
    // The immediate refresh starts a new window, which still bundles the request 1000 ms later.
    const struct
    {
        const char *FStep;
        qint64 FAdvance;
        std::function<void(brxTThumbnailController &)> FDo;
        int FRefreshes;
    } steps[] = {
        {"the first refresh", 0, [](brxTThumbnailController &C) { C.RefreshQuery(); }, 1},
        {"500 ms later: bundled", 500, [](brxTThumbnailController &C) { C.RefreshQuery(); }, 1},
        {"2000 ms after the first: still bundled", 1500, [](brxTThumbnailController &C) { C.RefreshQuery(); }, 1},
        {"2001 ms after it", 1, [](brxTThumbnailController &C) { C.RefreshQuery(); }, 2},
        {"immediate", 0, [](brxTThumbnailController &C) { C.RefreshQueryImmediate(); }, 3},
        {"and the window starts again", 1000, [](brxTThumbnailController &C) { C.RefreshQuery(); }, 3},
        {"go to a row is never bundled", 0, [idOf3](brxTThumbnailController &C) { C.RefreshQueryAndGoto(idOf3); }, 4},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.FStep);
        FNow += step.FAdvance;
        step.FDo(FController);
        EXPECT_EQ(refreshed.count(), step.FRefreshes);
    }
    EXPECT_EQ(Query().Value(QStringLiteral("SRC_FILE_NAME")).toString(), QStringLiteral("3.jpg")) << "AutoSync";

    FController.SetAutoSync(false);
    // Moves off row 3, where the last step left the view, so that staying on row 1 can be told
    // from jumping.
    Query().First();
    FController.RefreshQueryAndGoto(idOf3);
    EXPECT_EQ(Query().RecNo(), 1) << "without AutoSync the view stays";

    FController.FTarget = QStringLiteral("4.jpg");
    // One millisecond past the window, so this request is carried out and can look for the target.
    FNow += 2001;
    FController.RefreshQuery();
    EXPECT_EQ(Query().Value(QStringLiteral("SRC_FILE_NAME")).toString(), QStringLiteral("4.jpg"));
    // A target is used up once its row is found; otherwise each later refresh would pull the view
    // back to it.
    EXPECT_TRUE(FController.FTarget.isEmpty());
    FController.FTarget = QStringLiteral("4.JPG");
    FNow += 2001;
    // Starts from row 1, since the view stands on "4.jpg" and a match that ignored case could not
    // be seen from there.
    Query().First();
    FController.RefreshQuery();
    EXPECT_EQ(Query().RecNo(), 1) << "names compare exactly";
    EXPECT_EQ(FController.FTarget, QStringLiteral("4.JPG")) << "kept for a later refresh";

    // The refresh that ends a bundle and showing a folder whose rows hold it reach it too.
    FController.FTarget = QStringLiteral("2.jpg");
    // The clock has not moved since the last refresh, so this request falls into the window and
    // the target has to wait.
    FController.RefreshQuery();
    EXPECT_EQ(FController.FTarget, QStringLiteral("2.jpg")) << "bundled: not refreshed";
    FController.RefreshQueryImmediate();
    EXPECT_EQ(Query().Value(QStringLiteral("SRC_FILE_NAME")).toString(), QStringLiteral("2.jpg"));
    EXPECT_TRUE(FController.FTarget.isEmpty());
    FController.FTarget = QStringLiteral("3.jpg");
    // Setting the folder already shown still runs its query, and that is enough to reach the
    // target without any refresh call.
    FController.SetPath(folder);
    EXPECT_EQ(Query().Value(QStringLiteral("SRC_FILE_NAME")).toString(), QStringLiteral("3.jpg"));
    EXPECT_TRUE(FController.FTarget.isEmpty());
}

TEST_F(ThumbnailController, DeleteTrashesTheFileAndItsSideImageAndAnUntrashableFileKeepsItsRow)
{
    const QString folder = FFiles.File("shoot") + "/";
    // The earliest capture time makes a.mov the first row, and so the one the first Delete acts
    // on.
    InsertRow(folder, "a.mov", {{"EXIF_CAPTURED", QDateTime(QDate(2024, 1, 1), QTime())}});
    // Shares the base name of a.mov and has no row of its own, so it can go only along with the
    // movie.
    FFiles.Write("shoot/a.lvbmp", "side");
    InsertRow(folder, "b.jpg", {{"EXIF_CAPTURED", QDateTime(QDate(2024, 1, 2), QTime())}});
    InsertRow(folder, "c.jpg", {{"EXIF_CAPTURED", QDateTime(QDate(2024, 1, 3), QTime())}});
    Show("shoot");
    // The trash names a second "a.mov" "a.mov-0001": count what arrives there.
    const QDir trash(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/");
    auto inTrash = [&trash](const QString &AName) { return trash.entryList({AName + "*"}, QDir::Files).size(); };
    // Counted before the delete, because the trash may already hold files of the same name; the
    // checks look for one more, not for a fixed number.
    const qsizetype movies = inTrash("a.mov");
    const qsizetype sides = inTrash("a.lvbmp");

    ASSERT_TRUE(Query().Delete());
    EXPECT_FALSE(QFileInfo::exists(folder + "a.mov"));
    EXPECT_FALSE(QFileInfo::exists(folder + "a.lvbmp"));
    EXPECT_EQ(inTrash("a.mov"), movies + 1);
    EXPECT_EQ(inTrash("a.lvbmp"), sides + 1);
    EXPECT_FALSE(Row(folder + "a.mov").has_value());
    EXPECT_EQ(Names(), QStringList({"b.jpg", "c.jpg"}));

    {
        // A trash that cannot take files: its place is taken by a plain file.
        vtest::TempFolder blocked;
        blocked.Write("Trash", "not a folder");
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", blocked.Path().toUtf8());
        // The result is stored and checked only after the variable is restored, so the blocked
        // trash affects this one call.
        const bool deleted = Query().Delete();
        qputenv("XDG_DATA_HOME", dataHome);
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(QFileInfo::exists(folder + "b.jpg"));
    EXPECT_TRUE(Row(folder + "b.jpg").has_value());
    // The failed delete must leave file, row and listing as they were, or the picture would stay
    // on disk with nothing in the view to show it.
    EXPECT_EQ(Names(), QStringList({"b.jpg", "c.jpg"}));

    // A row whose file is already gone goes without touching files.
    ASSERT_TRUE(QFile::remove(folder + "c.jpg"));
    // c.jpg is the last row by capture time; the view still stands on b.jpg, whose delete failed.
    Query().Last();
    FController.DirWatchCancel(); // so only the delete takes the row
    EXPECT_TRUE(Query().Delete());
    EXPECT_FALSE(Row(folder + "c.jpg").has_value());
}

TEST_F(ThumbnailController, WithoutAConnectionItStaysInactive)
{
    // FSQLConnection is left unset on this controller, unlike the fixture's own.
    brxTThumbnailController controller;
    controller.SetPath(FFiles.Path());
    controller.SetActive(true);
    EXPECT_FALSE(controller.Active());
    EXPECT_FALSE(controller.ApplyFilter());
    // No query is created without a connection, so callers have to expect null here.
    EXPECT_EQ(controller.SQLQuery(), nullptr);
    // The path is checked and stored all the same, slash included, although nothing can be listed
    // yet.
    EXPECT_EQ(controller.Path(), FFiles.Path() + "/");
}

} // namespace
