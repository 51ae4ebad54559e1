/*
 * Checks how the Qt Multimedia backend is chosen from the installed plugins and the
 * QT_MEDIA_BACKEND variable, and that the choice is written back to that variable. Both inputs
 * belong to the whole process, so the fixture saves them before a test and restores them after it.
 */
#include "platform/media/brxTMediaBackend.h"

#include "tests/support/TempFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Puts QT_MEDIA_BACKEND and the library paths back as they were.
class MediaBackend : public ::testing::Test
{
protected:
    void SetUp() override { qunsetenv("QT_MEDIA_BACKEND"); }
    void TearDown() override
    {
        QCoreApplication::setLibraryPaths(FPaths);
        if (FHadVariable)
            qputenv("QT_MEDIA_BACKEND", FVariable);
        else
            qunsetenv("QT_MEDIA_BACKEND");
    }

    // These members are initialised when the fixture is constructed, before SetUp clears the
    // variable, so they hold the values from outside the test.
    const QStringList FPaths = QCoreApplication::libraryPaths();
    // qgetenv gives an empty array for an unset variable as well as for an empty one; this flag
    // tells TearDown which of the two to restore.
    const bool FHadVariable = qEnvironmentVariableIsSet("QT_MEDIA_BACKEND");
    const QByteArray FVariable = qgetenv("QT_MEDIA_BACKEND");
};

TEST_F(MediaBackend, PrefersFFmpegAndHonoursAnInstalledChoice)
{
    const QStringList installed = brxTMediaBackend::Installed();
    ASSERT_TRUE(installed.contains("ffmpeg")) << installed.join(",").toStdString();
    EXPECT_EQ(brxTMediaBackend::Select(), "ffmpeg");
    EXPECT_EQ(qEnvironmentVariable("QT_MEDIA_BACKEND"), "ffmpeg") << "Qt Multimedia starts what was chosen";
    EXPECT_EQ(brxTMediaBackend::Select(), "ffmpeg") << "asked again, the same";

    for (const QString &key : installed) {
        qputenv("QT_MEDIA_BACKEND", key.toUtf8());
        EXPECT_EQ(brxTMediaBackend::Select(), key) << "the user's choice stands";
    }
    qputenv("QT_MEDIA_BACKEND", "nonesuch");
    EXPECT_EQ(brxTMediaBackend::Select(), "") << "a backend that is not there is none, not an abort";
    // A choice that cannot be met is left in the variable, not replaced by ffmpeg.
    EXPECT_EQ(qEnvironmentVariable("QT_MEDIA_BACKEND"), "nonesuch");
}

TEST_F(MediaBackend, WithoutBackendPluginsThereIsNone)
{
    // A plugin folder with a stray file that is no plugin.
    const vtest::TempFolder plugins;
    plugins.Write("multimedia/libnotaplugin.so", "not an ELF file");
    // Replaces the whole list of paths, so plugins from the real installation are not found
    // either.
    QCoreApplication::setLibraryPaths({plugins.Path()});
    EXPECT_TRUE(brxTMediaBackend::Installed().isEmpty());
    EXPECT_EQ(brxTMediaBackend::Select(), "");
    // With nothing to choose, Select must not leave an empty variable behind.
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"));
}

} // namespace
