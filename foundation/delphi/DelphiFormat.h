#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <variant>

namespace delphi {

// One argument of Format: an integer, a floating-point value or a text.
class TFormatArg
{
public:
    TFormatArg(int AValue) : FValue(static_cast<std::int64_t>(AValue)) {}
    TFormatArg(unsigned AValue) : FValue(static_cast<std::int64_t>(AValue)) {}
    TFormatArg(std::int64_t AValue) : FValue(AValue) {}
    TFormatArg(double AValue) : FValue(AValue) {}
    TFormatArg(const QString &AValue) : FValue(AValue) {}
    TFormatArg(const char *AValue) : FValue(QString::fromUtf8(AValue)) {}

    const std::variant<std::int64_t, double, QString> &Value() const { return FValue; }

private:
    std::variant<std::int64_t, double, QString> FValue;
};

// printf-like formatting with the directives the program's texts use, each of the form
// "%" [-] [width] [. precision] type:
//   d  integer in decimal (precision: at least that many digits, zero-padded)
//   x  integer in upper-case hexadecimal (precision as for d)
//   s  text (precision: at most that many characters)
//   f  fixed notation with precision decimals (default 2), halves away from zero
//   g  general number form with precision significant digits (default 15)
//   %% a percent sign
// Numbers use "." whatever the locale. A directive whose argument is missing or of the
// wrong kind throws EConvertError, as does an unknown directive or a width or precision
// above 4096.
QString Format(const QString &AFormat, std::initializer_list<TFormatArg> AArgs);

} // namespace delphi
