#pragma once

#include <QString>

// The decimal digits of a double as the number texts below print them: the value is taken
// to 15 significant digits first (what a double reliably holds), and only then rounded to
// the places a format asks for, halves away from zero. So 0.15 with one decimal gives 0.2
// and 2.5 with none gives 3, as a user reading the value expects.
namespace delphi {

class TDecimal
{
public:
    // AValue must be finite.
    static TDecimal FromDouble(double AValue, int ASignificant = 15);

    // Rounds to ADecimals places after the point, halves away from zero.
    void RoundToDecimals(int ADecimals);
    // Rounds to ADigits significant digits, halves away from zero.
    void RoundToSignificant(int ADigits);

    bool IsZero() const { return FDigits.isEmpty(); }
    bool IsNegative() const { return FNegative && !IsZero(); }
    // Digits of the integer part, without leading zeros ("" for values below 1).
    QString IntegerDigits() const;
    // The first ACount digits after the point, zero-padded.
    QString FractionDigits(int ACount) const;
    // Significant digits without trailing zeros; the value is 0.digits * 10^Exponent.
    const QString &Digits() const { return FDigits; }
    int Exponent() const { return FExponent; }

    // Signed fixed notation with exactly ADecimals places (no rounding: round first).
    QString FixedText(int ADecimals) const;
    // Signed general number form: fixed notation from 0.00001 up to AMaxIntegerDigits
    // integer digits, scientific ("1.5E-7", "1E20") otherwise; every held digit is written.
    QString GeneralText(int AMaxIntegerDigits = 15) const;

private:
    void RoundAt(qsizetype AKeep);

    bool FNegative = false;
    QString FDigits;
    int FExponent = 0;
};

} // namespace delphi
