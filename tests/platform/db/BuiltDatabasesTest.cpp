#include "platform/db/brxTDBConnectionFactory.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The build leaves every database the program opens in the data folder, plus the empty
// repository that replaces a damaged one; each opens and has the layout the tables need.
TEST(BuiltDatabases, DataFolderHoldsEveryDatabase)
{
    const char *files[] = {"brxSettings.fdb", "brxTranslation.fdb", "brxRepository.fdb", "brxBatch.fdb",
                           "Empties/brxRepository.fdb"};
    for (const char *name : files) {
        SCOPED_TRACE(name);
        const QString built = QStringLiteral(VANTORIX_DATA_DIR "/") + QString::fromLatin1(name);
        ASSERT_TRUE(QFile::exists(built)) << built.toStdString();

        // Opened from a copy: the build's own files stay untouched.
        const vtest::TempFolder folder;
        const QString copy = folder.File(QStringLiteral("copy.fdb"));
        ASSERT_TRUE(QFile::copy(built, copy));
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        brxTDBMonitor monitor;
        brxTDBConnectionFactory factory({copy}, monitor);
        brxTDBConnection connection = factory.Connection();
        ASSERT_TRUE(connection.IsOpen()) << connection.LastError().toStdString();
        EXPECT_EQ(connection.Scalar(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt(), 16384);
        EXPECT_EQ(connection.Scalar(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"))
                      .toString(),
                  QStringLiteral("UTF8"));
        EXPECT_EQ(connection.Scalar(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")).toInt(), 3);
    }
}

} // namespace
