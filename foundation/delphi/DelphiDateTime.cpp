/*
 * Converts between day-count doubles and Qt dates and times, and writes either as text after a
 * format. Split takes a double apart for all conversions back, and Join builds one from a day and
 * a time; together they hold the sign rule for days before the epoch. Both FormatDateTime
 * overloads reduce their value to a date and a time, which FormatFields then writes in one pass
 * over the format.
 */
#include "foundation/delphi/DelphiDateTime.h"

#include "foundation/delphi/DelphiErrors.h"
#include "platform/time/brxTLocalZone.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace delphi {
namespace {

constexpr qint64 MSecsPerDay = 86400000;
// Subtracting this turns Qt's Julian day number into the day count used here: 1 January 1970
// becomes 25569.
const qint64 EpochJulianDay = QDate(1899, 12, 30).toJulianDay();

// Day number and milliseconds into the day of a value, rounded to the millisecond.
struct TSplit
{
    qint64 Day = 0;
    qint64 MSecs = 0;
    bool Valid = false;
};

// The day is cut toward zero and the fraction taken as a positive amount, so -1.25 gives day -1
// and 21600000 ms, which is 06:00. Valid stays false for a value that cannot be split, and callers
// must test it before using the other fields.
TSplit Split(TDateTime AValue)
{
    TSplit split;
    // NaN and infinity have no day, and the size limit keeps the cast to a whole number below well
    // within range.
    if (!std::isfinite(AValue) || std::fabs(AValue) > 1.0e9)
        return split;
    const double day = std::trunc(AValue);
    split.Day = static_cast<qint64>(day);
    split.MSecs = std::llround(std::fabs(AValue - day) * MSecsPerDay);
    // Rounding can reach a full day, which no QTime can hold. 2.9999999999 rounds to 86400000 ms
    // and so becomes day 3, 00:00.
    if (split.MSecs >= MSecsPerDay) {
        split.MSecs -= MSecsPerDay;
        split.Day += AValue < 0 ? -1 : 1;
    }
    split.Valid = true;
    return split;
}

// Before the epoch the fraction is subtracted: day -1 at 06:00 gives -1.25. Adding it would give
// -0.75, which Split reads as day 0, 18:00.
TDateTime Join(qint64 ADay, qint64 AMSecs)
{
    const double fraction = static_cast<double>(AMSecs) / MSecsPerDay;
    return ADay < 0 ? static_cast<double>(ADay) - fraction : static_cast<double>(ADay) + fraction;
}

struct TFields
{
    int Year, Month, Day, Hour, Minute, Second, MSec;
};

QString Padded(int AValue, int AWidth)
{
    return QStringLiteral("%1").arg(AValue, AWidth, 10, QLatin1Char('0'));
}

// Counts the run of ALetter (either case) at AIndex.
int RunLength(const QString &AFormat, qsizetype AIndex, QChar ALetter)
{
    // ALetter must be passed in lower case, because only the format's character is lowered before
    // the comparison.
    int n = 0;
    while (AIndex + n < AFormat.size() && AFormat.at(AIndex + n).toLower() == ALetter)
        ++n;
    return n;
}

bool StartsWithAt(const QString &AFormat, qsizetype AIndex, const char *AText)
{
    // Near the end of the format mid returns a shorter text, which simply compares unequal.
    return AFormat.mid(AIndex, static_cast<qsizetype>(qstrlen(AText)))
               .compare(QLatin1String(AText), Qt::CaseInsensitive) == 0;
}

bool HasTwelveHourMarker(const QString &AFormat)
{
    return AFormat.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
           AFormat.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
}

// The marker in the letter case of the format's own letters: "AM/PM" gives "PM", "am/pm" "pm".
QString Marker(const QString &AWritten, bool APm)
{
    return AWritten.section(QLatin1Char('/'), APm ? 1 : 0, APm ? 1 : 0);
}

QString FormatFields(const QString &AFormat, const TFields &AFields)
{
    // Looked up before the pass starts, since the hour is usually written before the marker that
    // makes it a 12-hour one.
    const bool twelveHour = HasTwelveHourMarker(AFormat);
    QString out;
    // The last letter token in lower case, which decides whether an "m" means minutes. Separators
    // do not change it, so the "mm" in "hh:mm" still sees the hour.
    QChar lastToken;
    for (qsizetype i = 0; i < AFormat.size();) {
        const QChar c = AFormat.at(i);
        const QChar letter = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = AFormat.indexOf(c, i + 1);
            // An opening quote without a partner runs to the end of the format; i then lies past
            // the end and the loop stops.
            const qsizetype end = close < 0 ? AFormat.size() : close;
            out += AFormat.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // Tested before the single letters, or the "m" of "am/pm" would be read as a month or
        // minute.
        if (letter == QLatin1Char('a') &&
            (StartsWithAt(AFormat, i, "am/pm") || StartsWithAt(AFormat, i, "a/p"))) {
            const qsizetype length = StartsWithAt(AFormat, i, "am/pm") ? 5 : 3;
            out += Marker(AFormat.mid(i, length), AFields.Hour >= 12);
            i += length;
            continue;
        }
        const int run = RunLength(AFormat, i, letter);
        if (letter == QLatin1Char('y')) {
            // One or two letters give the last two digits, three or more the full year: 2024 is
            // "24" or "2024".
            out += run <= 2 ? Padded(AFields.Year % 100, 2) : Padded(AFields.Year, 4);
        } else if (letter == QLatin1Char('m') || letter == QLatin1Char('d')) {
            if (run > 2)
                throw std::invalid_argument("day and month names are not supported in date formats");
            // In "dd/mm hh:mm" the first "mm" follows a day and is the month, the second follows
            // an hour and is the minutes.
            const bool minutes = letter == QLatin1Char('m') && lastToken == QLatin1Char('h');
            const int value = letter == QLatin1Char('d') ? AFields.Day
                              : minutes                  ? AFields.Minute
                                                         : AFields.Month;
            out += run == 2 ? Padded(value, 2) : QString::number(value);
        } else if (letter == QLatin1Char('h') || letter == QLatin1Char('n') || letter == QLatin1Char('s')) {
            // A longer run is one token: "hhh" is the two-digit hour once.
            int value = letter == QLatin1Char('n')   ? AFields.Minute
                        : letter == QLatin1Char('s') ? AFields.Second
                                                     : AFields.Hour;
            // The 12-hour clock has no hour 0: 0 and 12 are both written as 12, and 13 as 1.
            if (letter == QLatin1Char('h') && twelveHour)
                value = value % 12 == 0 ? 12 : value % 12;
            out += run >= 2 ? Padded(value, 2) : QString::number(value);
        } else if (letter == QLatin1Char('z')) {
            // Fewer than three letters write the number without leading zeros: 7 ms is "7" with
            // "z" and "007" with "zzz".
            out += run >= 3 ? Padded(AFields.MSec, 3) : QString::number(AFields.MSec);
        } else {
            // Any other letter is written as it stands but still ends an hour token, so an
            // "m" after it is a month again.
            if (letter >= QLatin1Char('a') && letter <= QLatin1Char('z'))
                lastToken = letter;
            out += c;
            ++i;
            continue;
        }
        lastToken = letter;
        i += run;
    }
    return out;
}

} // namespace

TDateTime FromQDate(const QDate &ADate)
{
    return static_cast<double>(ADate.toJulianDay() - EpochJulianDay);
}

TDateTime FromQTime(const QTime &ATime)
{
    // The result is from 0 up to but not including 1; 06:00 is 0.25.
    return static_cast<double>(ATime.msecsSinceStartOfDay()) / MSecsPerDay;
}

TDateTime EncodeDateTime(const QDate &ADate, const QTime &ATime)
{
    // Checked before any arithmetic, because an invalid date would otherwise turn into a
    // meaningless number.
    if (!ADate.isValid() || !ATime.isValid())
        throw EConvertError(QStringLiteral("The date or time is not valid."));
    return Join(ADate.toJulianDay() - EpochJulianDay, ATime.msecsSinceStartOfDay());
}

TDateTime FromQDateTime(const QDateTime &ADateTime)
{
    return EncodeDateTime(ADateTime.date(), ADateTime.time());
}

TDateTime Now()
{
    // The cached zone: a conversion through QDateTime reads the zone file each time.
    static const qint64 UnixEpochDays = QDate(1970, 1, 1).toJulianDay() - EpochJulianDay;
    const qint64 local = brxTLocalZone::System().NowLocalMSecs();
    // Division cuts toward zero, so a negative remainder moves the day back by one. One
    // millisecond before 1970 gives day -1 and 86399999 ms, never a negative time.
    const qint64 days = local / MSecsPerDay - (local % MSecsPerDay < 0 ? 1 : 0);
    return Join(UnixEpochDays + days, local - days * MSecsPerDay);
}

QDate ToQDate(TDateTime AValue)
{
    const TSplit split = Split(AValue);
    return split.Valid ? QDate::fromJulianDay(split.Day + EpochJulianDay) : QDate();
}

QTime ToQTime(TDateTime AValue)
{
    const TSplit split = Split(AValue);
    return split.Valid ? QTime::fromMSecsSinceStartOfDay(static_cast<int>(split.MSecs)) : QTime();
}

QDateTime ToQDateTime(TDateTime AValue)
{
    const TSplit split = Split(AValue);
    if (!split.Valid)
        return QDateTime();
    return QDateTime(QDate::fromJulianDay(split.Day + EpochJulianDay),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(split.MSecs)), Qt::UTC);
}

namespace {

QString FormatDateAndTime(const QString &AFormat, const QDate &ADate, const QTime &ATime)
{
    // A double that Split refused arrives here as an invalid date and time, so formatting fails
    // with std::invalid_argument, not with the EConvertError of EncodeDateTime.
    if (!ADate.isValid() || !ATime.isValid())
        throw std::invalid_argument("date-time value out of range");
    return FormatFields(AFormat, TFields{ADate.year(), ADate.month(), ADate.day(), ATime.hour(),
                                         ATime.minute(), ATime.second(), ATime.msec()});
}

} // namespace

QString FormatDateTime(const QString &AFormat, const QDateTime &AValue)
{
    return FormatDateAndTime(AFormat, AValue.date(), AValue.time());
}

// Formatted from the wall-clock fields directly, so a time inside a daylight-saving gap
// prints as stored.
QString FormatDateTime(const QString &AFormat, TDateTime AValue)
{
    // Both calls round the same value through Split, so when the time rolls over to 00:00 the date
    // moves on with it.
    return FormatDateAndTime(AFormat, ToQDate(AValue), ToQTime(AValue));
}

} // namespace delphi
