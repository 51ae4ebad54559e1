#include "platform/time/brxTLocalZone.h"
#include "platform/time/brxTLocalZoneWatch.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr qint64 Hour = 3600000;
// 2024-03-31T00:59:30Z, thirty seconds before Central European summer time begins.
constexpr qint64 BeforeSummerTime = 1711846770000;

// A zone on a clock the test sets.
struct TZoneOnClock
{
    qint64 FUtc = BeforeSummerTime;
    brxTLocalZone FZone{[this] { return FUtc; }};
};

TEST(LocalZone, LocalTimeFollowsTheZoneAndItsOffsetChanges)
{
    const vtest::ScopedTimeZone berlin("Europe/Berlin");
    TZoneOnClock clock;
    clock.FZone.Reload();
    EXPECT_EQ(clock.FZone.NowLocalMSecs(), BeforeSummerTime + Hour);
    // Within the minute of the change the cached offset holds; the next minute has the new one.
    clock.FUtc += 30000;
    EXPECT_EQ(clock.FZone.NowLocalMSecs(), clock.FUtc + 2 * Hour);
    clock.FUtc -= 1;
    EXPECT_EQ(clock.FZone.NowLocalMSecs(), clock.FUtc + Hour);
}

TEST(LocalZone, ReloadTakesTheNewZoneAtOnce)
{
    TZoneOnClock clock;
    {
        const vtest::ScopedTimeZone tokyo("Asia/Tokyo");
        clock.FZone.Reload();
        EXPECT_EQ(clock.FZone.NowLocalMSecs(), BeforeSummerTime + 9 * Hour);
        const vtest::ScopedTimeZone newYork("America/New_York");
        clock.FZone.Reload();
        // Same minute: only the reload can have brought the new offset.
        EXPECT_EQ(clock.FZone.NowLocalMSecs(), BeforeSummerTime - 4 * Hour);
    }
    EXPECT_EQ(clock.FZone.Reloads(), 2u);
}

TEST(LocalZone, TheWatchReloadsWhenTheZoneFileIsReplacedOrWritten)
{
    const vtest::TempFolder etc;
    etc.Write(QStringLiteral("localtime"), "zone one");
    TZoneOnClock clock;
    brxTLocalZoneWatch watch(clock.FZone, nullptr, etc.Path());
    ASSERT_TRUE(watch.Watching());
    const quint64 before = clock.FZone.Reloads();

    // Something else in the folder is no change of zone.
    etc.Write(QStringLiteral("hostname"), "camera-pc");
    // Replaced as timedatectl replaces it: a new file renamed over the old one.
    etc.Write(QStringLiteral("localtime.new"), "zone two");
    QFile::remove(etc.File(QStringLiteral("localtime")));
    ASSERT_TRUE(QFile::rename(etc.File(QStringLiteral("localtime.new")), etc.File(QStringLiteral("localtime"))));
    EXPECT_TRUE(vtest::WaitFor([&] { return clock.FZone.Reloads() > before; }));

    const quint64 afterReplace = clock.FZone.Reloads();
    etc.Write(QStringLiteral("timezone"), "Europe/Berlin\n");
    EXPECT_TRUE(vtest::WaitFor([&] { return clock.FZone.Reloads() > afterReplace; }));
}

} // namespace
