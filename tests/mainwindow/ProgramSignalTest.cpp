// The staged Canon edition run as a process of its own, as a desktop session runs it: a
// logout's SIGTERM, Ctrl+C's SIGINT or a closed terminal's SIGHUP closes it the way
// File > Exit does, within the close's own time, and what the close saves is on disk.

#include "platform/registry/brxTRegistry.h"
#include "tests/mainwindow/StagedProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class ProgramSignals : public ::testing::TestWithParam<int>
{
};

TEST_P(ProgramSignals, ATerminationSignalClosesTheProgramAndItsSettingsAreKept)
{
    vtest::StagedProgram stage;
    ASSERT_TRUE(stage.Staged()) << stage.Error().toStdString();
    const QString program = stage.Folder() + QStringLiteral("vantorix");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTORIX_EXECUTABLE), program));

    vtest::TempFolder home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *folder : {"config", "runtime", "documents", "pictures", "cache"})
        QDir().mkpath(home.File(QLatin1String(folder)));
    QFile::setPermissions(home.File(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.File(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.File(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home.File(QStringLiteral("documents")));
    environment.insert(QStringLiteral("XDG_PICTURES_DIR"), home.File(QStringLiteral("pictures")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.File(QStringLiteral("cache")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The start-up trace tells when the window is up and the signals are the program's.
    environment.insert(QStringLiteral("VANTORIX_STARTUP_TRACE"), QStringLiteral("1"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted());
    QByteArray errors;
    const bool up = vtest::WaitFor(
        [&] {
            errors += process.readAllStandardError();
            return errors.contains("close on signals") || process.state() == QProcess::NotRunning;
        },
        60000);
    ASSERT_TRUE(up && process.state() == QProcess::Running) << errors.toStdString();

    ASSERT_EQ(::kill(pid_t(process.processId()), GetParam()), 0);
    const bool ended = process.waitForFinished(15000);
    if (!ended)
        process.kill();
    ASSERT_TRUE(ended) << "still running 15 s after the signal";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);

    brxTRegistry settings(home.File(QStringLiteral("config/Vantorix/registry.ini")));
    ASSERT_TRUE(settings.OpenKey(stage.SettingsKey(), false)) << "no settings were written";
    // Written only by the close's save: the first start is over.
    EXPECT_EQ(settings.TryReadBool(QStringLiteral("IsFirstRun")), std::optional<bool>(false));
    EXPECT_TRUE(settings.TryReadInteger(QStringLiteral("frmMainWidth")).has_value());
}

INSTANTIATE_TEST_SUITE_P(, ProgramSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int> &AInfo) {
                             switch (AInfo.param) {
                             case SIGTERM:
                                 return std::string("SIGTERM");
                             case SIGINT:
                                 return std::string("SIGINT");
                             default:
                                 return std::string("SIGHUP");
                             }
                         });

} // namespace
