/*
 * Builds text from a format string with directives of the form %[-][width][.precision]type. Format
 * reads each directive into a TDirective and hands it, with the next argument in order, to Apply,
 * which converts by type; Format then pads the result to the width. Floating-point values go
 * through TDecimal for their rounding. A directive that cannot be carried out raises
 * EConvertError, so no partial text is returned.
 */
#include "foundation/delphi/DelphiFormat.h"

#include "foundation/delphi/DelphiDecimal.h"
#include "foundation/delphi/DelphiErrors.h"

#include <cmath>
#include <vector>

namespace delphi {
namespace {

// A width or precision of -1 means none was written. That differs from 0, since "%.0f" asks for no
// decimals while "%f" gets two.
struct TDirective
{
    bool LeftAlign = false;
    int Width = -1;
    int Precision = -1;
    QChar Type;
};

EConvertError FormatError(const QString &AFormat, const char *AReason)
{
    return EConvertError(QStringLiteral("Format '%1': %2").arg(AFormat, QLatin1String(AReason)));
}

// Far beyond any text the program formats; a larger width or precision is a broken
// format string, not a request for gigabytes of padding.
constexpr int MaxWidthOrPrecision = 4096;

bool IsAsciiDigit(QChar AChar)
{
    return AChar >= QLatin1Char('0') && AChar <= QLatin1Char('9');
}

// Leaves AIndex on the first character that is not a digit. Without digits the result is 0, so
// "%.f" means precision 0.
int ReadNumber(const QString &AFormat, qsizetype &AIndex)
{
    int value = 0;
    while (AIndex < AFormat.size() && IsAsciiDigit(AFormat.at(AIndex))) {
        value = value * 10 + (AFormat.at(AIndex).unicode() - '0');
        // Tested after each digit, so the value stops growing long before an int could overflow.
        if (value > MaxWidthOrPrecision)
            throw FormatError(AFormat, "width or precision too large");
        ++AIndex;
    }
    return value;
}

QString ZeroPad(QString ADigits, int AMinimum)
{
    // A minimum of -1, for no precision given, adds nothing.
    while (ADigits.size() < AMinimum)
        ADigits.prepend(QLatin1Char('0'));
    return ADigits;
}

QString FormatInteger(std::int64_t AValue, const TDirective &ADirective)
{
    if (ADirective.Type == QLatin1Char('x')) {
        // Values of 32-bit range print as 32-bit words, as the registers and codes they are.
        const bool fits32 = AValue >= INT32_MIN && AValue <= static_cast<std::int64_t>(UINT32_MAX);
        // -1 prints as FFFFFFFF, while a value below the 32-bit range prints its full 64-bit
        // pattern.
        const quint64 bits = fits32 ? static_cast<quint32>(AValue) : static_cast<quint64>(AValue);
        return ZeroPad(QString::number(bits, 16).toUpper(), ADirective.Precision);
    }
    // The negation is done unsigned because the smallest 64-bit integer has no positive
    // counterpart. The sign is added after padding, so "%.3d" writes -5 as "-005".
    const QString digits =
        ZeroPad(QString::number(AValue < 0 ? -static_cast<quint64>(AValue) : static_cast<quint64>(AValue)),
                ADirective.Precision);
    return AValue < 0 ? QLatin1Char('-') + digits : digits;
}

TDecimal FiniteDecimal(double AValue)
{
    // TDecimal::FromDouble needs a finite value, and both floating-point formats reach it through
    // here.
    if (!std::isfinite(AValue))
        throw EConvertError(QStringLiteral("Format: value is not finite"));
    return TDecimal::FromDouble(AValue, 15);
}

QString FormatFixed(double AValue, int ADecimals)
{
    TDecimal d = FiniteDecimal(AValue);
    d.RoundToDecimals(ADecimals);
    return d.FixedText(ADecimals);
}

QString FormatGeneral(double AValue, int ASignificant)
{
    TDecimal d = FiniteDecimal(AValue);
    d.RoundToSignificant(ASignificant);
    return d.GeneralText();
}

QString Apply(const TDirective &ADirective, const TFormatArg &AArg, const QString &AFormat)
{
    const auto &value = AArg.Value();
    const char type = static_cast<char>(ADirective.Type.unicode());
    switch (type) {
    case 'd':
    case 'x':
        // Arguments are not converted between kinds: an integer passed to %f fails just as a
        // floating-point value passed to %d does.
        if (const auto *i = std::get_if<std::int64_t>(&value))
            return FormatInteger(*i, ADirective);
        throw FormatError(AFormat, "%d and %x need an integer argument");
    case 's':
        if (const auto *s = std::get_if<QString>(&value))
            return ADirective.Precision >= 0 ? s->left(ADirective.Precision) : *s;
        throw FormatError(AFormat, "%s needs a text argument");
    case 'f':
    case 'g': {
        double number = 0.0;
        if (const auto *f = std::get_if<double>(&value))
            number = *f;
        else
            throw FormatError(AFormat, "%f and %g need a floating-point argument");
        if (type == 'f')
            return FormatFixed(number, ADirective.Precision >= 0 ? ADirective.Precision : 2);
        // With %g a precision of 0 counts as not given, unlike with %f, because zero significant
        // digits would leave nothing to print.
        return FormatGeneral(number, ADirective.Precision > 0 ? ADirective.Precision : 15);
    }
    default:
        throw FormatError(AFormat, "unknown directive");
    }
}

} // namespace

QString Format(const QString &AFormat, std::initializer_list<TFormatArg> AArgs)
{
    const std::vector<TFormatArg> args(AArgs);
    size_t next = 0;
    QString result;
    for (qsizetype i = 0; i < AFormat.size(); ++i) {
        const QChar c = AFormat.at(i);
        if (c != QLatin1Char('%')) {
            result.append(c);
            continue;
        }
        ++i;
        // "%%" writes one percent sign and uses no argument. A lone "%" at the end falls through
        // to the missing type error below.
        if (i < AFormat.size() && AFormat.at(i) == QLatin1Char('%')) {
            result.append(QLatin1Char('%'));
            continue;
        }
        TDirective directive;
        if (i < AFormat.size() && AFormat.at(i) == QLatin1Char('-')) {
            directive.LeftAlign = true;
            ++i;
        }
        // A leading zero is just part of the number: "%05d" pads with blanks to width 5, and zeros
        // come from a precision, as in "%.5d".
        if (i < AFormat.size() && IsAsciiDigit(AFormat.at(i)))
            directive.Width = ReadNumber(AFormat, i);
        if (i < AFormat.size() && AFormat.at(i) == QLatin1Char('.')) {
            ++i;
            directive.Precision = ReadNumber(AFormat, i);
        }
        if (i >= AFormat.size())
            throw FormatError(AFormat, "directive without a type");
        directive.Type = AFormat.at(i).toLower();
        // Too few arguments are an error, while arguments left over at the end are ignored.
        if (next >= args.size())
            throw FormatError(AFormat, "too few arguments");
        const QString text = Apply(directive, args[next++], AFormat);
        // The width is a minimum, so longer text is never cut. "%5d" puts three blanks before 42,
        // and "%-5d" puts them after it.
        const qsizetype padding = directive.Width > text.size() ? directive.Width - text.size() : 0;
        result += directive.LeftAlign ? text + QString(padding, QLatin1Char(' '))
                                      : QString(padding, QLatin1Char(' ')) + text;
    }
    return result;
}

} // namespace delphi
