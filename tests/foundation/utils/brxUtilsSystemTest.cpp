/*
 * Runs the system helpers against the real machine: files on disk, environment variables, the
 * trash, the working folder and child processes. Most tests build their input in a TempFolder,
 * call the helper, then compare its result with what is left on disk. The working folder and
 * XDG_DATA_HOME belong to the whole process, so the tests that change them put the old values back
 * before their checks.
 */
#include "foundation/utils/brxUtils.h"

#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"

#include "vantorix_version.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(brxUtilsSystem, DpiScaleLevelThresholds)
{
    // Each threshold belongs to the level it opens: 119 is still level 0, 120 is level 1. Beyond
    // 192 the level stays at 3.
    const struct
    {
        int dpi, level;
    } cases[] = {{0, 0}, {96, 0}, {119, 0}, {120, 1}, {143, 1}, {144, 2}, {191, 2}, {192, 3}, {288, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(DpiToScaleLevel(c.dpi), c.level) << c.dpi;
    // The real level depends on the machine, so only its range can be checked.
    const int level = GetDpiScaleLevel();
    EXPECT_GE(level, 0);
    EXPECT_LE(level, 3);
}

TEST(brxUtilsSystem, ServiceManagerAccessMeansRoot)
{
    // The effective user id decides, so the expected answer follows the account running the tests.
    // Another host is refused even for root.
    EXPECT_EQ(HasServiceManagerAccess(), ::geteuid() == 0);
    EXPECT_FALSE(HasServiceManagerAccess(QStringLiteral("otherhost")));
}

// The marker text put together at run time, so this test program itself carries no
// complete marker besides the real one.
QByteArray Marker(const char *AVersion)
{
    // The pieces are joined with + because the compiler would merge adjacent literals into one
    // complete prefix.
    return QByteArray("VANTORIX-FILE-") + QByteArray("VERSION:") + QByteArray(AVersion);
}

TEST(brxUtilsSystem, FileVersionComesFromTheMarkerInTheFile)
{
    const vtest::TempFolder dir;
    // The junk puts the marker 5000 bytes into the file, so looking at the first few bytes is not
    // enough.
    const QByteArray junk(5000, '\x7f');
    const QByteArray nul(1, '\0');
    const struct
    {
        QByteArray bytes;
        const char *full, *shortVersion;
    } cases[] = {
        {junk + Marker("5.6.98.99") + nul + junk, "5.6.98.99", "5.6"},
        {Marker("01.002.0.00040") + nul, "1.2.0.40", "1.2"},
        {Marker("") + nul + Marker("2.0.0.7"), "2.0.0.7", "2.0"}, // a bare prefix is skipped
        {junk, "", ""},
        {Marker("1.2.3") + nul, "", ""},
        {Marker("1.2.3.x") + nul, "", ""},
        {Marker("1.2.3.70000") + nul, "", ""},
        {QByteArray(), "", ""},
    };
    int n = 0;
    for (const auto &c : cases) {
        // n is raised here already, so a failure message counts the cases from one.
        const QString path = dir.Write(QStringLiteral("f%1.bin").arg(n++), c.bytes);
        EXPECT_EQ(GetFileVersionFull(path), QString::fromLatin1(c.full)) << n;
        EXPECT_EQ(GetFileVersionShort(path), QString::fromLatin1(c.shortVersion)) << n;
    }
    EXPECT_EQ(GetFileVersionFull(dir.File(QStringLiteral("missing"))), QString());
}

TEST(brxUtilsSystem, OurOwnExecutableCarriesTheBuildVersion)
{
    const QString self = QCoreApplication::applicationFilePath();
    EXPECT_EQ(GetFileVersionFull(self), QStringLiteral(VANTORIX_VERSION_FULL));
    EXPECT_EQ(GetFileVersionShort(self), QStringLiteral(VANTORIX_VERSION_SHORT));
}

// Points the desktop's user folders at a temporary folder for one test.
class UserDirs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file lies in the shared config folder, not in FDir, so TearDown has to remove it or
        // later tests would see these folders.
        FFile = vtest::ConfigFolder() + QStringLiteral("/user-dirs.dirs");
        QFile file(FFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One arg() call fills both %1 places. The file is flushed and closed when it goes out of
        // scope, before the test body needs it.
        file.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1/Docs\"\nXDG_PICTURES_DIR=\"%1/Pics\"\n")
                       .arg(FDir.Path())
                       .toUtf8());
    }
    void TearDown() override { QFile::remove(FFile); }

    vtest::TempFolder FDir;
    QString FFile;
};

TEST_F(UserDirs, SpecialFoldersFollowTheDesktopAndAreCreatedOnlyWhenAsked)
{
    // The path is returned although the folder does not exist; only the call with true creates
    // one.
    EXPECT_EQ(GetMyDocumentsFolder(), FDir.Path() + QStringLiteral("/Docs"));
    EXPECT_FALSE(QFileInfo::exists(FDir.Path() + QStringLiteral("/Docs")));
    EXPECT_EQ(GetSpecialFolderPath(TSpecialFolder::Pictures, true), FDir.Path() + QStringLiteral("/Pics"));
    EXPECT_TRUE(QFileInfo(FDir.Path() + QStringLiteral("/Pics")).isDir());
    EXPECT_EQ(GetSpecialFolderPath(TSpecialFolder::AppData, false), vtest::ConfigFolder());
}

TEST(brxUtilsSystem, RecycleBinTakesFilesOnly)
{
    const vtest::TempFolder dir;
    const QString file = dir.Write(QStringLiteral("shot.jpg"), "jpeg");
    EXPECT_TRUE(DeleteFileToRecycleBin(file));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(DeleteFileToRecycleBin(file));       // gone
    EXPECT_FALSE(DeleteFileToRecycleBin(dir.Path())); // a folder is not a file
    // Folder and file name have about 200 characters each, below the usual limit of 255 for a
    // single name, while the whole path passes 400.
    const QString longName = dir.Write(QString(200, QLatin1Char('n')) + QStringLiteral("/") +
                                           QString(200, QLatin1Char('m')) + QStringLiteral(".jpg"),
                                       "jpeg");
    EXPECT_TRUE(DeleteFileToRecycleBin(longName)); // no length limit on the path
    EXPECT_FALSE(QFileInfo::exists(longName));
}

TEST(brxUtilsSystem, ATrashThatCannotBeSetUpLeavesTheFileWhereItWas)
{
    const vtest::TempFolder dir;
    const vtest::TempFolder blocked;
    const vtest::TempFolder work;
    const QString file = dir.Write(QStringLiteral("kept.jpg"), "jpeg");
    // A plain file already holds the name Trash, so no folder can be created there and the move
    // has to fail.
    blocked.Write(QStringLiteral("Trash"), "a file where the trash folder would be");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QString current = QDir::currentPath();
    qputenv("XDG_DATA_HOME", blocked.Path().toUtf8());
    // The working folder is an empty one, so a trash path that came out relative would leave
    // visible traces in it.
    QDir::setCurrent(work.Path());
    const bool trashed = DeleteFileToRecycleBin(file);
    // With true and no usable trash the folder has to stay, and the file in it: there is no
    // falling back to permanent deletion.
    DeleteFolders(nullptr, {dir.Path()}, true);
    QDir::setCurrent(current);
    qputenv("XDG_DATA_HOME", dataHome);
    EXPECT_FALSE(trashed);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(QDir(work.Path()).isEmpty()) << "nothing was moved below the working folder";
}

TEST(brxUtilsSystem, DeleteFoldersRemovesTreesAndSkipsEmptyEntries)
{
    const vtest::TempFolder dir;
    dir.Write(QStringLiteral("a/sub/x.jpg"), "x");
    dir.Write(QStringLiteral("b/y.jpg"), "y");
    const QString keep = dir.Write(QStringLiteral("keep.txt"), "k");
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(dir.Path());

    // Of these entries only the first may be removed, its trailing slash notwithstanding; the
    // empty one and the root are skipped.
    DeleteFolders(nullptr, {dir.File(QStringLiteral("a/")), QString(), QStringLiteral("/")}, false);
    DeleteFolders(nullptr, {dir.File(QStringLiteral("b"))}, true);
    DeleteFolders(nullptr, {}, false);

    QDir::setCurrent(oldCurrent);
    EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("a"))));
    EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("b"))));
    EXPECT_TRUE(QFileInfo::exists(keep)); // the empty entry did not mean the current folder
}

bool WaitForFile(const QString &APath)
{
    // The started program may still be working when LaunchProgram returns, so the file is polled
    // for up to ten seconds. The final check also catches one that appears right at the deadline.
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(APath) && !deadline.hasExpired())
        QThread::msleep(10);
    return QFileInfo::exists(APath);
}

TEST(brxUtilsSystem, LaunchProgramRunsWithoutAShell)
{
    const vtest::TempFolder dir;
    const QString touch = QStringLiteral("/usr/bin/touch");
    ASSERT_TRUE(QFileInfo(touch).isExecutable());
    // A shell would run the substitution and the second command; we must get one file
    // named exactly as written.
    const QString literal = QStringLiteral("$(echo x);touch b");
    // The quotes keep the blanks of the name inside one argument.
    EXPECT_TRUE(LaunchProgram(QStringLiteral("%1 \"%2/%3\"").arg(touch, dir.Path(), literal)));
    EXPECT_TRUE(WaitForFile(dir.File(literal)));
    EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("x"))));

    EXPECT_FALSE(LaunchProgram(QString()));
    EXPECT_FALSE(LaunchProgram(dir.File(QStringLiteral("no-such-program"))));
}

TEST(brxUtilsSystem, RunElevatedNeedsAProgram)
{
    EXPECT_FALSE(RunElevated(nullptr, QString(), QStringLiteral("--help")));
}

} // namespace
