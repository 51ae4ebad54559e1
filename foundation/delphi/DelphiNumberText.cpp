/*
 * Turns text into numbers and numbers into text without regard to locale. Reading goes through
 * NumberChars, which cuts the text down to plain ASCII, and then std::from_chars, which must
 * consume all of it; a failure ends in an EConvertError that quotes the caller's text. Writing
 * first takes the double to a TDecimal of 15 significant digits, so rounding and layout work on
 * decimal digits. Non-finite values and unsupported pictures raise std::invalid_argument instead.
 */
#include "foundation/delphi/DelphiNumberText.h"

#include "foundation/delphi/DelphiDecimal.h"
#include "foundation/delphi/DelphiErrors.h"
#include "foundation/delphi/DelphiText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace delphi {
namespace {

// Builds the exception and leaves the throw to the caller. Both values go into one arg call, so a
// "%2" inside AText is not taken for a placeholder.
EConvertError NotANumber(const QString &AText, const char *AKind)
{
    return EConvertError(QStringLiteral("'%1' is not a valid %2").arg(AText, QLatin1String(AKind)));
}

// The ASCII text of AText without blanks and a leading '+', or empty when it holds other
// characters than a number may.
std::string NumberChars(const QString &AText)
{
    QString text = Trim(AText);
    if (text.startsWith(QLatin1Char('+'))) {
        text.remove(0, 1);
        // from_chars accepts a minus but no plus, so the plus is removed above; without this test
        // "+-5" would then read as -5.
        if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))
            return std::string();
    }
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        // Rejected before the cast, which keeps just the low byte: U+0131 would become 0x31, the
        // digit 1. The empty result makes the callers throw.
        if (c.unicode() > 127)
            return std::string();
        result.push_back(static_cast<char>(c.unicode()));
    }
    return result;
}

// from_chars skips no blanks and stops at the first character it cannot use, so the end check
// rejects "12.5" and "1 2". A value outside T gives an error code rather than wrapping.
template <typename T> T ParseInteger(const QString &AText)
{
    const std::string chars = NumberChars(AText);
    T value{};
    const auto [end, error] = std::from_chars(chars.data(), chars.data() + chars.size(), value);
    if (chars.empty() || error != std::errc() || end != chars.data() + chars.size())
        throw NotANumber(AText, "integer value");
    return value;
}

// Expects digits without a sign. A comma goes in where the count of digits left is a multiple of
// three: for 1234567 at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567.
QString GroupThousands(const QString &ADigits)
{
    QString result;
    const qsizetype n = ADigits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            result.append(QLatin1Char(','));
        result.append(ADigits.at(i));
    }
    return result;
}

QString WithSign(const TDecimal &ADecimal, const QString &AText)
{
    return ADecimal.IsNegative() ? QLatin1Char('-') + AText : AText;
}

void CheckFinite(double AValue)
{
    if (!std::isfinite(AValue))
        throw std::invalid_argument("a number text needs a finite value");
}

// The digit placeholders of a picture format and the literal text around them.
struct TPicture
{
    QString Prefix;
    QString Suffix;
    int MinIntegerDigits = 0;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Grouping = false;
};

// Reads the picture from left to right as prefix, one run of placeholders and suffix. "#,##0.0#"
// gives Grouping, MinIntegerDigits 1, MinDecimals 1 and MaxDecimals 2.
TPicture ParsePicture(const QString &AFormat)
{
    TPicture picture;
    bool inNumber = false;
    bool afterNumber = false;
    bool afterPoint = false;
    bool seenIntegerZero = false;
    QString *literal = &picture.Prefix;
    for (qsizetype i = 0; i < AFormat.size(); ++i) {
        const QChar c = AFormat.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Placeholders inside quotes are literal text. A missing closing quote takes in the
            // rest of the format.
            const qsizetype close = AFormat.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? AFormat.size() : close;
            literal->append(AFormat.mid(i + 1, end - i - 1));
            if (inNumber)
                afterNumber = true;
            i = end;
            continue;
        }
        if (c == QLatin1Char(';') || c == QLatin1Char('E') || c == QLatin1Char('e'))
            throw std::invalid_argument("number format sections and exponents are not supported");
        const bool placeholder =
            c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
        if (!placeholder) {
            if (inNumber) {
                afterNumber = true;
                literal = &picture.Suffix;
            }
            literal->append(c);
            continue;
        }
        if (afterNumber)
            throw std::invalid_argument("number format placeholders must form one group");
        inNumber = true;
        literal = &picture.Suffix;
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            if (!afterPoint)
                picture.Grouping = true;
        } else if (afterPoint) {
            ++picture.MaxDecimals;
            if (c == QLatin1Char('0'))
                picture.MinDecimals = picture.MaxDecimals;
        } else if (c == QLatin1Char('0') || seenIntegerZero) {
            // From the first 0 on, a # counts as well: "0#" asks for two digits.
            seenIntegerZero = true;
            ++picture.MinIntegerDigits;
        }
    }
    return picture;
}

} // namespace

double StrToFloat(const QString &AText)
{
    const std::string chars = NumberChars(AText);
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(chars.data(), chars.data() + chars.size(), value, std::chars_format::general);
    // The isfinite test is needed because from_chars accepts "inf" and "nan".
    if (chars.empty() || error != std::errc() || end != chars.data() + chars.size() || !std::isfinite(value))
        throw NotANumber(AText, "floating point value");
    return value;
}

int StrToInt(const QString &AText)
{
    return ParseInteger<int>(AText);
}

std::int64_t StrToInt64(const QString &AText)
{
    return ParseInteger<std::int64_t>(AText);
}

QString FloatToStr(double AValue)
{
    CheckFinite(AValue);
    return TDecimal::FromDouble(AValue, 15).GeneralText();
}

QString FloatToStrFixed(double AValue, int APrecision, int ADigits)
{
    CheckFinite(AValue);
    TDecimal d = TDecimal::FromDouble(AValue, 15);
    // Comes before the exponent test because a carry can add an integer digit: 999.6 at three
    // digits becomes 1000.
    d.RoundToSignificant(APrecision);
    if (d.Exponent() > APrecision)
        return d.GeneralText(APrecision);
    d.RoundToDecimals(ADigits);
    return d.FixedText(ADigits);
}

QString FormatFloat(const QString &AFormat, double AValue)
{
    if (AFormat.isEmpty())
        return FloatToStr(AValue);
    CheckFinite(AValue);
    const TPicture picture = ParsePicture(AFormat);
    TDecimal d = TDecimal::FromDouble(AValue, 15);
    d.RoundToDecimals(picture.MaxDecimals);

    QString integer = d.IntegerDigits();
    while (integer.size() < picture.MinIntegerDigits)
        integer.prepend(QLatin1Char('0'));
    if (picture.Grouping)
        integer = GroupThousands(integer);

    QString fraction = d.FractionDigits(picture.MaxDecimals);
    // Only zeros past MinDecimals go: with "0.0#", 2.50 becomes 2.5 and 2.00 becomes 2.0.
    while (fraction.size() > picture.MinDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString number = integer;
    if (!fraction.isEmpty())
        number += QLatin1Char('.') + fraction;
    return picture.Prefix + WithSign(d, number) + picture.Suffix;
}

} // namespace delphi
