#include "camera/stackshot/brxTD2XXBackends.h"

#include "tests/camera/stackshot/brxTFakeRailClock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The rail runs on the bridge the modules folder configures, as the cameras run on the
// libraries it holds: the simulated rail unless a real one is named.
TEST(brxTD2XXBackendsTest, TheModulesFolderConfiguresTheBridgeAndTheSimulatedRailRunsUnlessItNamesAnother)
{
    const struct
    {
        const char *FWhat;
        const char *FIni; // null: no file
        const char *FBackend;
    } cases[] = {
        {"no file", nullptr, brxTD2XXBackends::Simulator},
        {"no key", "[StackShot]\n", brxTD2XXBackends::Simulator},
        {"an empty key", "[StackShot]\nBridge=  \n", brxTD2XXBackends::Simulator},
        {"a real rail", "[StackShot]\nBridge=ftdi\n", brxTD2XXBackends::Ftdi},
        {"in capitals", "[StackShot]\nBridge=FTDI\n", brxTD2XXBackends::Ftdi},
        {"the simulator named", "[StackShot]\nBridge=simulator\n", brxTD2XXBackends::Simulator},
        {"a bridge there is none of", "[StackShot]\nBridge=serial\n", "serial"},
    };
    brxTFakeRailClock clock;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FWhat);
        QTemporaryDir modules;
        ASSERT_TRUE(modules.isValid());
        if (c.FIni) {
            QFile ini(modules.filePath(QLatin1String(brxTD2XXBackends::ConfigFile)));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(c.FIni);
        }
        const QString backend = brxTD2XXBackends::Configured(modules.path() + QLatin1Char('/'));
        EXPECT_EQ(backend, QLatin1String(c.FBackend));
        // A name that is no bridge gives none: opening the rail then fails and says so.
        EXPECT_EQ(brxTD2XXBackends::Create(backend, clock) != nullptr, backend != QLatin1String("serial"));
    }
}

} // namespace
