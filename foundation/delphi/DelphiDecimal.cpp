/*
 * Holds a double as a string of decimal digits, so that rounding and printing work on digits and
 * not on binary fractions. FromDouble fills the digits, the Round methods shorten them, and the
 * text methods only read them, so rounding has to come first. An empty digit string is zero,
 * whatever the exponent says.
 */
#include "foundation/delphi/DelphiDecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace delphi {

TDecimal TDecimal::FromDouble(double AValue, int ASignificant)
{
    TDecimal d;
    // Negative zero sets the sign too, but IsNegative hides it as long as there are no digits.
    d.FNegative = std::signbit(AValue);
    if (AValue == 0.0)
        return d;
    char buffer[64];
    // The C library writes the locale's decimal point; only the digits and the exponent
    // are read, so the locale never changes the result.
    std::snprintf(buffer, sizeof buffer, "%.*e", ASignificant - 1, std::fabs(AValue));
    const char *p = buffer;
    QString digits;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.append(QLatin1Char(*p));
    }
    const int exponent10 = (*p == 'e') ? std::atoi(p + 1) : 0;
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    d.FDigits = digits;
    // The C library puts one digit before the point, this class none. 123.45 is printed as
    // 1.2345e+02 and held as digits 12345 with exponent 3.
    d.FExponent = exponent10 + 1;
    return d;
}

void TDecimal::RoundAt(qsizetype AKeep)
{
    if (AKeep >= FDigits.size())
        return;
    // The first dropped place lies before the first digit, so the value is below half a unit:
    // 0.004 to one decimal is zero.
    if (AKeep < 0) {
        FDigits.clear();
        return;
    }
    const bool up = FDigits.at(AKeep) >= QLatin1Char('5');
    FDigits.truncate(AKeep);
    if (up) {
        qsizetype i = FDigits.size() - 1;
        // Nines carry to the left. 9.96 to one decimal keeps "99", turns it into "00", then gets a
        // leading 1 and a higher exponent, which is 10. With nothing kept, 0.06 becomes 0.1 the
        // same way.
        while (i >= 0 && FDigits.at(i) == QLatin1Char('9')) {
            FDigits[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0) {
            FDigits.prepend(QLatin1Char('1'));
            ++FExponent;
        } else {
            FDigits[i] = QChar(FDigits.at(i).unicode() + 1);
        }
    }
    while (FDigits.endsWith(QLatin1Char('0')))
        FDigits.chop(1);
}

void TDecimal::RoundToDecimals(int ADecimals)
{
    // The exponent counts the digits before the point, so 12.345 to two decimals keeps 2 + 2
    // digits and gives 12.35.
    RoundAt(static_cast<qsizetype>(FExponent) + ADecimals);
}

void TDecimal::RoundToSignificant(int ADigits)
{
    RoundAt(ADigits);
}

QString TDecimal::IntegerDigits() const
{
    if (FExponent <= 0 || IsZero())
        return QString();
    QString result = FDigits.left(FExponent);
    while (result.size() < FExponent)
        result.append(QLatin1Char('0'));
    return result;
}

QString TDecimal::FractionDigits(int ACount) const
{
    QString result;
    for (int i = 0; i < ACount; ++i) {
        // A negative index is a zero between the point and the first digit: 0.05 has exponent -1,
        // so its first place is 0 and its second 5.
        const qsizetype index = static_cast<qsizetype>(FExponent) + i;
        result.append(index >= 0 && index < FDigits.size() ? FDigits.at(index) : QLatin1Char('0'));
    }
    return result;
}

QString TDecimal::FixedText(int ADecimals) const
{
    QString text = IntegerDigits();
    if (text.isEmpty())
        text = QStringLiteral("0");
    if (ADecimals > 0)
        text += QLatin1Char('.') + FractionDigits(ADecimals);
    // A value rounded to zero loses its sign: -0.001 rounded to two decimals is written "0.00".
    return IsNegative() ? QLatin1Char('-') + text : text;
}

QString TDecimal::GeneralText(int AMaxIntegerDigits) const
{
    if (IsZero())
        return QStringLiteral("0");
    if (FExponent > AMaxIntegerDigits || FExponent < -4) {
        QString text = FDigits.left(1);
        if (FDigits.size() > 1)
            text += QLatin1Char('.') + FDigits.mid(1);
        text += QLatin1Char('E') + QString::number(FExponent - 1);
        return IsNegative() ? QLatin1Char('-') + text : text;
    }
    // The places needed are the digits left after the integer part: 12.5 has 3 - 2 = 1. For 1200,
    // held as "12", the difference is negative and no places are written.
    return FixedText(std::max(0, static_cast<int>(FDigits.size()) - FExponent));
}

} // namespace delphi
