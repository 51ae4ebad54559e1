#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Date-times as the program stores and names them: a double counting days since
// 30 December 1899, the time of day as the fraction. Values are local wall-clock time
// without a zone. Before the epoch the integer part still names the day and the fraction,
// taken as a positive amount, the time: -1.25 is 29 December 1899, 06:00.
//
// Every conversion here is plain calendar arithmetic on the date and time fields. None goes
// through the local time zone, so a wall-clock time that the zone skips (the hour lost when
// daylight saving starts) converts like any other.
namespace delphi {

using TDateTime = double;

TDateTime FromQDate(const QDate &ADate);
TDateTime FromQTime(const QTime &ATime);
// The date and time fields as they stand; the value's zone is not consulted. Throws
// EConvertError for a value without a valid date or time.
TDateTime FromQDateTime(const QDateTime &ADateTime);
// The one encoding of a calendar date and a time of day that every caller shares. Throws
// EConvertError when either is invalid.
TDateTime EncodeDateTime(const QDate &ADate, const QTime &ATime);
// The local wall-clock time now.
TDateTime Now();

// Conversions back round to the nearest millisecond; a value that is not finite or out of
// QDate's range gives an invalid result.
QDate ToQDate(TDateTime AValue);
QTime ToQTime(TDateTime AValue);
// The fields in a QDateTime of UTC, the one zone without gaps: a local QDateTime of a
// skipped wall-clock time is invalid. The database layer stores the date and time fields as
// they stand, so the stored value is the wall-clock time the number names.
QDateTime ToQDateTime(TDateTime AValue);

// The format letters, in either letter case:
//   yyyy four-digit year   yy two-digit year
//   mm / m month with / without leading zero (minutes when it follows an hour letter)
//   dd / d day             hh / h hour        nn / n minute      ss / s second
//   zzz / z millisecond    am/pm, a/p: 12-hour clock and the marker, in the case written
// "/" and ":" are written as they stand, as is any other character; text in single or
// double quotes is written without the quotes. Day and month names ("ddd", "mmm") are not
// supported and throw std::invalid_argument.
QString FormatDateTime(const QString &AFormat, TDateTime AValue);
QString FormatDateTime(const QString &AFormat, const QDateTime &AValue);

} // namespace delphi
