#pragma once

#include <QString>

#include <cstdint>

// Numbers to text and back. Every routine uses "." as the decimal point and "," as the
// thousands separator whatever the user's locale: texts go into files, databases and
// other programs, which must read them back on any machine.
namespace delphi {

// A decimal number ("12", "-0.5", "1.5E3", "+2"); surrounding blanks are ignored. Throws
// EConvertError for anything else, infinity and NaN included.
double StrToFloat(const QString &AText);
// A decimal integer of 32 bits; surrounding blanks are ignored. Throws EConvertError.
int StrToInt(const QString &AText);
// A decimal integer of 64 bits. Throws EConvertError.
std::int64_t StrToInt64(const QString &AText);

// The general number form: the shortest text with at most 15 significant digits, fixed
// notation from 0.00001 up to 15 integer digits, scientific ("1.5E-7", "1E20") otherwise.
QString FloatToStr(double AValue);

// Fixed notation with ADigits decimals after the value was taken to APrecision significant
// digits; a value with more integer digits than APrecision is written in scientific form
// with APrecision digits ("1.235E5").
QString FloatToStrFixed(double AValue, int APrecision, int ADigits);

// A picture format: "0" a digit that is always written, "#" a digit written only when
// needed, "." the decimal point, "," anywhere before it groups thousands; other characters
// and text in single or double quotes are written as they stand. Halves round away from
// zero. An empty format gives the general number form. Throws std::invalid_argument for
// sections (";") and exponent formats, which no caller uses.
QString FormatFloat(const QString &AFormat, double AValue);

} // namespace delphi
