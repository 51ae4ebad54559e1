/*
 * Checks how the folder for the Firebird lock setting is chosen. Choose is fed a table of cases
 * with a usability test made from a set of names, so its result does not depend on the folders of
 * this machine. IsUsableFolder is then tried on real temporary paths, and Prepare on the running
 * process.
 */
#include "platform/db/brxTFirebirdLock.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

struct LockCase
{
    const char *what;
    const char *current;
    // The folders this case treats as usable; Choose learns of them only through the callback.
    QSet<QString> usable;
    const char *expected; // empty: leave FIREBIRD_LOCK unset
};

TEST(brxTFirebirdLock, ChoosesAUsableFolder)
{
    const QString def = QStringLiteral("/tmp/firebird");
    const QString runtime = QStringLiteral("/run/user/1000/firebird");
    const QString cache = QStringLiteral("/home/u/.cache/firebird");
    const LockCase cases[] = {
        {"an explicit setting is kept", "/srv/lock", {}, "/srv/lock"},
        {"usable default stays unset", "", {def, runtime}, ""},
        {"unusable default moves to the runtime folder", "", {runtime, cache}, "/run/user/1000/firebird"},
        {"then to the cache folder", "", {cache}, "/home/u/.cache/firebird"},
        {"nothing usable leaves the default to report", "", {}, ""},
    };
    for (const auto &c : cases) {
        const auto usable = [&](const QString &AFolder) { return c.usable.contains(AFolder); };
        // The default is tried first, then the candidates in order: with runtime and cache both
        // usable, runtime wins.
        EXPECT_EQ(brxTFirebirdLock::Choose(QString::fromLatin1(c.current), def, {runtime, cache}, usable),
                  QString::fromLatin1(c.expected))
            << c.what;
    }
}

TEST(brxTFirebirdLock, FolderUsability)
{
    const vtest::TempFolder folder;
    EXPECT_TRUE(brxTFirebirdLock::IsUsableFolder(folder.Path()));
    const QString created = folder.File(QStringLiteral("a/b/firebird"));
    // The path does not exist beforehand; the check itself creates it, parent folders included.
    EXPECT_TRUE(brxTFirebirdLock::IsUsableFolder(created));
    EXPECT_TRUE(QFileInfo(created).isDir());
    const QString file = folder.Write(QStringLiteral("plain"), "x");
    EXPECT_FALSE(brxTFirebirdLock::IsUsableFolder(file));
    // Nothing can be created below a plain file, so this covers a creation that fails.
    EXPECT_FALSE(brxTFirebirdLock::IsUsableFolder(file + QStringLiteral("/below")));
}

TEST(brxTFirebirdLock, PrepareNamesTheFolderInUse)
{
    const QString inUse = brxTFirebirdLock::Prepare();
    EXPECT_FALSE(inUse.isEmpty());
    EXPECT_TRUE(brxTFirebirdLock::IsUsableFolder(inUse));
    // A repeated call must settle on the same folder.
    EXPECT_EQ(brxTFirebirdLock::Prepare(), inUse);
}

} // namespace
