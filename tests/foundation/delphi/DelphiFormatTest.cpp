/*
 * Checks Format, which fills %-directives in a text from a list of typed arguments. The first test
 * covers what each directive writes, the other two what it refuses. Width pads, precision changes
 * meaning with the type, and a directive that does not fit its argument throws EConvertError
 * instead of converting.
 */
#include "foundation/delphi/DelphiFormat.h"
#include "foundation/delphi/DelphiErrors.h"

#include <gtest/gtest.h>

namespace {

using delphi::Format;

TEST(DelphiFormat, DirectivesTheProgramUses)
{
    // Precision means least digits for %d and %x, decimals for %f, significant digits for %g and
    // most characters for %s. So "%.5d" of -42 gives -00042, the sign not counted, and "%.2s" cuts
    // "abc" to "ab". A width only pads: "long" stays whole under %3s. With %x, an int of -1 shows
    // eight digits.
    const struct
    {
        // Results are computed while the table is built, so one that throws ends the test before
        // the first comparison.
        QString result;
        const char *expected;
    } cases[] = {
        {Format(QStringLiteral("Opacity = %s"), {QStringLiteral("0.5")}), "Opacity = 0.5"},
        {Format(QStringLiteral("Between %s%%"), {QStringLiteral("20")}), "Between 20%"},
        {Format(QStringLiteral("(%d, %d)"), {12, -3}), "(12, -3)"},
        {Format(QStringLiteral("[Unrecognised value (%d)]"), {7}), "[Unrecognised value (7)]"},
        {Format(QStringLiteral("%s.$%.4x"), {QStringLiteral("TNikonType3MakerNote"), 0x1a}),
         "TNikonType3MakerNote.$001A"},
        {Format(QStringLiteral("%x"), {-1}), "FFFFFFFF"},
        {Format(QStringLiteral("%x"), {std::int64_t{0x123456789}}), "123456789"},
        {Format(QStringLiteral("%g x %g %s"), {300.0, 72.5, QStringLiteral("inches")}), "300 x 72.5 inches"},
        {Format(QStringLiteral("%g°, %g minutes and %g seconds %s"), {51.0, 28.0, 38.5, QStringLiteral("N")}),
         "51°, 28 minutes and 38.5 seconds N"},
        {Format(QStringLiteral("%g"), {1e-7}), "1E-7"},
        {Format(QStringLiteral("%.3g"), {3.14159}), "3.14"},
        {Format(QStringLiteral("%f"), {2.005}), "2.01"},
        {Format(QStringLiteral("%.1f"), {0.25}), "0.3"},
        {Format(QStringLiteral("%.0f"), {-2.5}), "-3"},
        {Format(QStringLiteral("%.3f"), {1.0}), "1.000"},
        {Format(QStringLiteral("%.5d"), {-42}), "-00042"},
        {Format(QStringLiteral("[%5d|%-5s|%3s]"), {42, QStringLiteral("ab"), QStringLiteral("long")}),
         "[   42|ab   |long]"},
        {Format(QStringLiteral("%.2s"), {QStringLiteral("abc")}), "ab"},
        {Format(QStringLiteral("no directives"), {}), "no directives"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, QString::fromUtf8(c.expected));
}

TEST(DelphiFormat, MismatchedArgumentsThrow)
{
    // Numbers are not converted between kinds: %d takes no double and %f no integer. Too few
    // arguments, an unknown letter and a lone % at the end fail the same way.
    EXPECT_THROW(Format(QStringLiteral("%d"), {1.5}), delphi::EConvertError);
    EXPECT_THROW(Format(QStringLiteral("%s"), {3}), delphi::EConvertError);
    EXPECT_THROW(Format(QStringLiteral("%f"), {3}), delphi::EConvertError);
    EXPECT_THROW(Format(QStringLiteral("%d %d"), {3}), delphi::EConvertError);
    EXPECT_THROW(Format(QStringLiteral("%q"), {3}), delphi::EConvertError);
    EXPECT_THROW(Format(QStringLiteral("100%"), {}), delphi::EConvertError);
}

TEST(DelphiFormat, OversizedWidthsAndPrecisionsAreRefused)
{
    // Ten digits and more once overflowed the number reader; below the limit still works.
    for (const char *format :
         {"%2147483648d", "%.2147483648s", "%99999999999999999999d", "%-12345678901s", "%4097s", "%.4097f"})
        EXPECT_THROW(Format(QString::fromLatin1(format), {1}), delphi::EConvertError) << format;
    EXPECT_EQ(Format(QStringLiteral("%4096s"), {QStringLiteral("x")}).size(), 4096);
    // For text the precision is an upper limit, so the short text is not padded.
    EXPECT_EQ(Format(QStringLiteral("%.4096s"), {QStringLiteral("abc")}), QStringLiteral("abc"));
    // Leading zeros are just part of the width 4, not a request for zero padding, so three blanks
    // precede the 7.
    EXPECT_EQ(Format(QStringLiteral("%0004d"), {7}), QStringLiteral("   7"));
}

} // namespace
