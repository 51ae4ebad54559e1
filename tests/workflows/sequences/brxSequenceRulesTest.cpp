/*
 * Checks the rules behind the timed sequences on plain values, with no camera, controller or
 * running clock. Shutter waits, long exposures, time-lapse plans and bulb detection go through
 * tables or single calls whose results depend on the arguments alone; the plan even receives its
 * "now" as a parameter. The HDR set is the exception: its test edits one object step by step, so
 * each expectation rests on the edits before it. Its stored text is also read back while the
 * default locale writes decimals with a comma.
 */
#include "workflows/sequences/brxLongExposureCalc.h"
#include "workflows/sequences/brxShutterWait.h"
#include "workflows/sequences/brxTBulbExposure.h"
#include "workflows/sequences/brxTHDRSet.h"
#include "workflows/sequences/brxTTimeLapsePlan.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Times are counted in days, so a number of seconds is multiplied by this before it is added to a
// date.
constexpr double Second = 1.0 / 86400.0;
// The fixed "now" given to the time-lapse plan, which keeps every expected due time reproducible.
constexpr double T0 = 45000.5;

TEST(ShutterWaitTest, WholeSecondsAfterFiringBySpeedAndMaker)
{
    struct Case
    {
        const char *Speed;
        int Nikon;
        int Canon;
    };
    // Fractions expect 2 for both makers. The decimal rows fit the whole seconds plus 1 for Nikon
    // and plus 2 for Canon: "1,3" counts as 1 and gives 2 and 3, "30" gives 31 and 32. Text
    // without a usable time expects 1.
    const Case cases[] = {
        {"1/250", 2, 2}, {" 1/4000 ", 2, 2}, {"0.5", 1, 2}, {"30", 31, 32},
        {"1,3", 2, 3},   {"Bulb", 1, 1},     {"LO", 1, 1},  {"fast", 1, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(brxShutterWait::ShutterWaitSeconds(QString::fromLatin1(c.Speed), brxNikon), c.Nikon) << c.Speed;
        EXPECT_EQ(brxShutterWait::ShutterWaitSeconds(QString::fromLatin1(c.Speed), brxCanon), c.Canon) << c.Speed;
    }
    // Qt's number conversion accepts "inf" as infinity, which has no whole number of seconds, so
    // it must count as unreadable.
    EXPECT_FALSE(brxShutterWait::TryParseSeconds(QStringLiteral("inf")).has_value());
}

TEST(LongExposureCalcTest, MeteredTimeDoubledPerStopWithFallbacks)
{
    struct Case
    {
        const char *Speed;
        const char *Stops;
        qint64 Seconds;
    };
    // The result is the metered time times two to the power of the stops: 1/200 s at 12 stops is
    // 0.005 * 4096 = 20.48, and a speed that falls back to 1 s gives 8 at 3 stops.
    const Case cases[] = {
        {"1/200", "12", 20},    // Round(20.48)
        {" 1/200 ", " 12 ", 20}, // trimmed
        {"bulb", "3", 8},       // no metered time: 1 s
        {"Lo", "3", 8},
        {"fast", "3", 8},       // unreadable speed: 1 s
        {"1/0", "3", 8},        // a fraction that does not convert
        {"2", "nd", 4},         // unreadable stops count as 1
        {"1,5", "1", 3},
        {"1/8", "1", 0},        // Round(0.25)
    };
    for (const Case &c : cases)
        EXPECT_EQ(brxLongExposureCalc::ExposureSeconds(QString::fromLatin1(c.Speed), QString::fromLatin1(c.Stops)),
                  c.Seconds)
            << c.Speed << " " << c.Stops;
}

TEST(HDRSetTest, EditingKeepsSpeedsUniqueAndBulbEntriesRepeatable)
{
    brxTHDRSet set;
    EXPECT_TRUE(set.AddSpeed(QStringLiteral("1/200")));
    EXPECT_FALSE(set.AddSpeed(QStringLiteral("1/200")));
    EXPECT_FALSE(set.AddSpeed(QStringLiteral("Bulb"))) << "a bulb entry needs its duration";
    EXPECT_TRUE(set.AddBulb(5));
    EXPECT_TRUE(set.AddBulb(5));
    // Durations outside the range are refused at both ends and leave the list as it was.
    EXPECT_FALSE(set.AddBulb(1.9));
    EXPECT_FALSE(set.AddBulb(3590.5));
    EXPECT_TRUE(set.AddSpeed(QStringLiteral("1/60")));
    EXPECT_EQ(set.Entries(), (QStringList{"1/200", "Bulb - 5", "Bulb - 5", "1/60"}));
    EXPECT_EQ(set.CompiledText(), QStringLiteral("1/200,Bulb - 5,Bulb - 5,1/60"));
    EXPECT_TRUE(set.ContainsBulb());

    // Moves that would leave the list return false and change nothing. The first one swaps "1/200"
    // behind a bulb entry, and the last lifts "1/60" from index 3 to 2.
    EXPECT_TRUE(set.MoveDown(0));
    EXPECT_FALSE(set.MoveDown(3));
    EXPECT_FALSE(set.MoveUp(0));
    EXPECT_TRUE(set.MoveUp(3));
    EXPECT_EQ(set.Entries(), (QStringList{"Bulb - 5", "1/200", "1/60", "Bulb - 5"}));

    // Remove returns the index to select next: the same place at the front, the new last entry
    // after removing the last (2 gives 1), and -1 once the list is empty.
    EXPECT_EQ(set.Remove(0), 0) << "removing the first selects the new first";
    EXPECT_EQ(set.Remove(2), 1);
    EXPECT_EQ(set.Entries(), (QStringList{"1/200", "1/60"}));
    set.Remove(0);
    EXPECT_EQ(set.Remove(0), -1);
    EXPECT_FALSE(set.ContainsBulb());
}

TEST(HDRSetTest, StoredSetKeepsFractionalBulbEntriesWholeUnderADecimalComma)
{
    // The default locale is shared by the whole process, so it is put back before the results are
    // checked and later tests do not inherit it.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    brxTHDRSet set;
    set.AddBulb(2.5);
    set.AddSpeed(QStringLiteral("1/60"));
    brxTHDRSet loaded;
    // A comma separates the entries in the stored text, so a duration written as "2,5" would be
    // torn in two here; it has to be stored with a point.
    loaded.Load(set.CompiledText());
    QLocale::setDefault(previous);

    EXPECT_EQ(loaded.Entries(), (QStringList{"Bulb - 2.5", "1/60"}));
    EXPECT_DOUBLE_EQ(brxTHDRSet::BulbSeconds(loaded.Entries().first()), 2.5);
    // Reading a single entry still accepts the comma, and a duration that is no number gives -1.
    EXPECT_DOUBLE_EQ(brxTHDRSet::BulbSeconds(QStringLiteral("Bulb - 2,5")), 2.5);
    EXPECT_EQ(brxTHDRSet::BulbSeconds(QStringLiteral("Bulb - soon")), -1);
    brxTHDRSet empty;
    empty.Load(QString());
    EXPECT_TRUE(empty.Entries().isEmpty());
}

TEST(TimeLapsePlanTest, ShotsAndFirstDueByStartAndStopOptions)
{
    using S = brxTTimeLapseStart;
    using E = brxTTimeLapseStop;
    struct Case
    {
        const char *Name;
        S Start;
        E Stop;
        double StartDate;
        double StopDate;
        qint32 Shots;
        qint32 Interval;
        qint32 ExpectedShots;
        double ExpectedFirst;
    };
    const double later = T0 + 600 * Second;
    // With a stop date the count is the span divided by the interval plus the shot at the start:
    // 3600 / 10 + 1 = 361. A span of 59.6 s at 5 s is cut to 59 when starting now, giving 11 + 1 =
    // 12, but rounded to 60 from a chosen start, giving 13. A plan without shots keeps its start
    // as first due time, unless the start or stop option is missing, when it is 0.
    const Case cases[] = {
        {"hour at 10 s from a chosen start", S::AtDateTime, E::AtDateTime, later, later + 3600 * Second, 0, 10, 361,
         later},
        {"60 s at 5 s from now", S::OnCapture, E::AtDateTime, 0, T0 + 60 * Second, 0, 5, 13, T0},
        {"stop a fraction short: cut", S::OnCapture, E::AtDateTime, 0, T0 + 59.6 * Second, 0, 5, 12, T0},
        {"same from a chosen start: rounded", S::AtDateTime, E::AtDateTime, T0, T0 + 59.6 * Second, 0, 5, 13, T0},
        {"count from now", S::OnCapture, E::AfterShots, 0, 0, 7, 5, 7, T0},
        {"count from a chosen start", S::AtDateTime, E::AfterShots, later, 0, 1, 5, 1, later},
        {"stop not after now", S::OnCapture, E::AtDateTime, 0, T0, 0, 5, 0, T0},
        {"stop before the start", S::AtDateTime, E::AtDateTime, later, later - Second, 0, 5, 0, later},
        {"no start option", S::None, E::AfterShots, 0, 0, 5, 5, 0, 0},
        {"no stop option", S::OnCapture, E::None, 0, 0, 5, 5, 0, 0},
        {"no count", S::OnCapture, E::AfterShots, 0, 0, 0, 5, 0, T0},
    };
    for (const Case &c : cases) {
        brxTTimeLapseInputs in;
        in.Start = c.Start;
        in.Stop = c.Stop;
        in.StartDate = c.StartDate;
        in.StopDate = c.StopDate;
        in.Shots = c.Shots;
        in.IntervalSeconds = c.Interval;
        const brxTTimeLapsePlan plan = brxTTimeLapsePlan::Make(in, T0);
        EXPECT_EQ(plan.Shots, c.ExpectedShots) << c.Name;
        EXPECT_DOUBLE_EQ(plan.FirstDue, c.ExpectedFirst) << c.Name;
    }
}

TEST(BulbModeTest, NikonBySpeedCanonByModeOrSpeed)
{
    EXPECT_TRUE(brxTBulbExposure::IsBulbMode(brxNikon, QStringLiteral("Bulb"), 0));
    EXPECT_FALSE(brxTBulbExposure::IsBulbMode(brxNikon, QStringLiteral("1/60"), 4)) << "Nikon ignores the mode";
    EXPECT_FALSE(brxTBulbExposure::IsBulbMode(brxNikon, QString(), 0)) << "nothing selected";
    // Mode 4 is enough on a Canon whatever the speed says; in another mode the speed text decides,
    // in capitals too.
    EXPECT_TRUE(brxTBulbExposure::IsBulbMode(brxCanon, QStringLiteral("1/60"), 4));
    EXPECT_TRUE(brxTBulbExposure::IsBulbMode(brxCanon, QStringLiteral("BULB"), 3));
    EXPECT_FALSE(brxTBulbExposure::IsBulbMode(brxCanon, QStringLiteral("1/60"), 3));
}

} // namespace
