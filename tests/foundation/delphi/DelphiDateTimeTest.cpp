/*
 * Checks the conversion between Qt dates and TDateTime, a double whose whole part counts days from
 * 30 December 1899 and whose fraction is the time of day, and the text made from either. Values go
 * out through FromQDateTime or EncodeDateTime and come back through ToQDateTime, which answers in
 * UTC so that no local clock change can disturb the fields. Invalid dates are refused on the way
 * in, while numbers without a date come back as invalid Qt values.
 */
#include "foundation/delphi/DelphiDateTime.h"
#include "foundation/delphi/DelphiErrors.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using namespace delphi;

// The calendar fields in the zone ToQDateTime gives them.
QDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    // UTC has no skipped or repeated hours, so the fields given here are exactly the ones
    // compared.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

TEST(DelphiDateTime, DayNumbersCountFromTheEpoch)
{
    // Below zero the sign belongs to the day alone. For -1.25 the day is -1, 29 December, and the
    // fraction 0.25 is added as 06:00; plain arithmetic would land on 28 December at 18:00, which
    // is -2.75 here.
    const struct
    {
        QDateTime when;
        double value;
    } cases[] = {
        {At(1899, 12, 30), 0.0},
        {At(1899, 12, 30, 12), 0.5},
        {At(1899, 12, 31, 18), 1.75},
        {At(1899, 12, 29), -1.0},
        {At(1899, 12, 29, 6), -1.25}, // before the epoch the fraction still
                                      // counts forward
        {At(1899, 12, 28, 18), -2.75},
        {At(1900, 1, 1), 2.0},
        {At(2000, 1, 1), 36526.0},
        {At(2024, 2, 29, 6), 45351.25},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(FromQDateTime(c.when), c.value) << c.when.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(ToQDateTime(c.value), c.when) << c.value;
    }
}

TEST(DelphiDateTime, RoundTripsKeepTheMillisecond)
{
    // The samples sit one millisecond from midnight on either side and on both sides of the epoch,
    // where a lost millisecond would also change the date.
    const QDateTime samples[] = {
        At(2023, 7, 14, 23, 59, 59, 999), At(1970, 1, 1, 0, 0, 0, 1),      At(1899, 12, 29, 23, 59, 59, 999),
        At(1850, 6, 15, 13, 14, 15, 161), At(2099, 12, 31, 12, 0, 0, 500),
    };
    for (const auto &when : samples) {
        const TDateTime value = FromQDateTime(when);
        EXPECT_EQ(ToQDateTime(value), when) << value;
        EXPECT_EQ(ToQDate(value), when.date()) << value;
        EXPECT_EQ(ToQTime(value), when.time()) << value;
        EXPECT_DOUBLE_EQ(EncodeDateTime(when.date(), when.time()), value);
    }
    EXPECT_DOUBLE_EQ(FromQDate(QDate(2000, 1, 1)), 36526.0);
    EXPECT_DOUBLE_EQ(FromQTime(QTime(18, 0)), 0.75);
}

TEST(DelphiDateTime, AlmostAFullDayRoundsToTheNextDay)
{
    EXPECT_EQ(ToQDateTime(1.0 - 1e-10), At(1899, 12, 31));
    // The result is that of rounding the whole number to a millisecond before splitting it:
    // -1.9999999999 becomes -2, which is 28 December. Rounding only the fraction of day -1 would
    // carry forward to the 30th.
    EXPECT_EQ(ToQDateTime(-1.0 - (1.0 - 1e-10)), At(1899, 12, 28));
}

TEST(DelphiDateTime, ValuesWithoutADateAreInvalid)
{
    EXPECT_FALSE(ToQDateTime(std::nan("")).isValid());
    EXPECT_FALSE(ToQDate(1e300).isValid());
    // A conversion can hand back an invalid value, but a text has no such state, so formatting
    // throws instead.
    EXPECT_THROW(FormatDateTime(QStringLiteral("yyyy"), std::nan("")), std::invalid_argument);
}

TEST(DelphiDateTime, FormatStringsTheProgramUses)
{
    const QDateTime shot = At(2024, 3, 5, 7, 8, 9, 45);
    const QDateTime evening = At(2009, 11, 21, 19, 4, 0, 0);
    const QDateTime midnight = At(2010, 1, 2, 0, 30, 5, 0);
    // The letter m depends on what precedes it: after an hour token it means minutes, otherwise
    // the month. Hence "hh:mm" at 19:04 gives 04, while "hhTmm" on 5 March gives 03. An am/pm or
    // a/p marker switches the hours to the 12-hour clock, so 19 becomes 07 and half past midnight
    // becomes 12:30.
    const struct
    {
        const char *format;
        QDateTime when;
        const char *text;
    } cases[] = {
        {"YYYYMMDD", shot, "20240305"},
        {"YYMMDD_HHNNSSZZZ", shot, "240305_070809045"},
        {"YYMMDD_HHNNSS", shot, "240305_070809"},
        {"YYMMDDHHNNSSZZZ", shot, "240305070809045"},
        {"YYYYMMDD_HHNNSS", evening, "20091121_190400"},
        {"MM/DD/YY HH:NN:SS", evening, "11/21/09 19:04:00"},
        {"YYYY", shot, "2024"},
        {"nn:SS.zzz", shot, "08:09.045"},
        {"hh:mm:ss am/pm", evening, "07:04:00 pm"},  // minutes after an hour letter
        {"HH:MM:SS AM/PM", midnight, "12:30:05 AM"}, // marker in the written case
        {"h:nn a/p", shot, "7:08 a"},
        {"d/m/yyyy h:n:s z", shot, "5/3/2024 7:8:9 45"},
        {"yyyy-mm-dd 'at' hh\"h\"", shot, "2024-03-05 at 07h"},
        {"yy", At(2005, 1, 1), "05"},
        {"hhh:nnnn:sss.zzzz", shot, "07:08:09.045"}, // a longer run is one token
        {"h:zz", shot, "7:45"},
        {"hh'T'mm", shot, "07T08"}, // quoted text keeps the hour token
        {"hhTmm", shot, "07T03"},   // another letter ends it
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.format), c.when), QString::fromLatin1(c.text))
            << c.format;
        // The same case again through the double, which must not shift a digit, down to the
        // milliseconds.
        EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.format), FromQDateTime(c.when)),
                  QString::fromLatin1(c.text))
            << c.format;
    }
}

// Wall-clock times that the zone skips when daylight saving starts: a local QDateTime of
// them is invalid, a camera's clock writes them all the same.
TEST(DelphiDateTime, TimesSkippedByTheLocalZoneConvertLikeAnyOther)
{
    const struct
    {
        const char *zone;
        QDate date;
        QTime time;
        const char *text;
    } cases[] = {
        {"Europe/Berlin", QDate(2024, 3, 31), QTime(2, 30), "20240331_023000"},
        {"America/Sao_Paulo", QDate(2018, 11, 4), QTime(0, 30), "20181104_003000"},
        {"America/New_York", QDate(2023, 3, 12), QTime(2, 0, 0, 1), "20230312_020000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        const vtest::ScopedTimeZone zone(c.zone);
        // Also proves that the zone change took effect; in a zone without this gap the rest would
        // pass without testing anything.
        ASSERT_FALSE(QDateTime(c.date, c.time).isValid()); // the trap this guards against
        const TDateTime value = EncodeDateTime(c.date, c.time);
        // Plain addition holds because these dates lie after the epoch. Before it, day -1 at 06:00
        // would add up to -0.75 instead of -1.25.
        EXPECT_DOUBLE_EQ(value, FromQDate(c.date) + FromQTime(c.time));
        const QDateTime back = ToQDateTime(value);
        ASSERT_TRUE(back.isValid());
        EXPECT_EQ(back.date(), c.date);
        EXPECT_EQ(back.time(), c.time);
        EXPECT_EQ(FormatDateTime(QStringLiteral("YYYYMMDD_HHNNSS"), value), QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(FromQDateTime(back), value);
    }
}

TEST(DelphiDateTime, EncodingAnInvalidDateOrTimeIsRefused)
{
    EXPECT_THROW(EncodeDateTime(QDate(2023, 2, 29), QTime(12, 0)), EConvertError);
    // A default QTime is null, not midnight, so it must not pass as 00:00.
    EXPECT_THROW(EncodeDateTime(QDate(2023, 2, 28), QTime()), EConvertError);
    EXPECT_THROW(FromQDateTime(QDateTime()), EConvertError);
}

TEST(DelphiDateTime, NamesOfDaysAndMonthsAreRefused)
{
    EXPECT_THROW(FormatDateTime(QStringLiteral("ddd"), 1.0), std::invalid_argument);
    EXPECT_THROW(FormatDateTime(QStringLiteral("mmmm"), 1.0), std::invalid_argument);
}

} // namespace
