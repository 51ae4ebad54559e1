#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Date-times as the program stores and names them: a double counting days since
// 30 December 1899, the time of day as the fraction. Values are local wall-clock time
// without a zone. Before the epoch the integer part still names the day and the fraction,
// taken as a positive amount, the time: -1.25 is 29 December 1899, 06:00.
namespace delphi {

using TDateTime = double;

TDateTime FromQDate(const QDate &ADate);
TDateTime FromQTime(const QTime &ATime);
TDateTime FromQDateTime(const QDateTime &ADateTime);
TDateTime EncodeDateTime(const QDate &ADate, const QTime &ATime);

// Conversions back round to the nearest millisecond; a value that is not finite or out of
// QDate's range gives an invalid result.
QDate ToQDate(TDateTime AValue);
QTime ToQTime(TDateTime AValue);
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
