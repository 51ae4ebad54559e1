/*
 * Checks the conversions between numbers and text, which use "." as the decimal point whatever
 * locale the process has. A fixture runs some of the tests with a comma locale set in both Qt and
 * the C library; the plain tests cover accepted forms, rounding and refusals. Reading text throws
 * EConvertError on anything but a complete number, and FormatFloat throws invalid_argument on a
 * picture it does not support.
 */
#include "foundation/delphi/DelphiNumberText.h"
#include "foundation/delphi/DelphiErrors.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

namespace {

// Runs the body under a locale whose decimal separator is ",", the case that used to
// turn "0.5" into 0 or "1/250" into an error on such machines.
class CommaLocale : public ::testing::Test
{
protected:
    // Qt and the C library keep separate locales, so both are switched. If the German one is not
    // installed, setlocale leaves the C locale as it was and only Qt's default uses the comma.
    void SetUp() override
    {
        FOld = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const char *old = std::setlocale(LC_NUMERIC, nullptr);
        // Copied into a string because the next setlocale call may overwrite the text behind the
        // pointer.
        FOldC = old ? old : "C";
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // when installed, the C library's point is "," too
    }
    // Both settings are process-wide; left in place, they would leak into the tests that run
    // afterwards.
    void TearDown() override
    {
        QLocale::setDefault(FOld);
        std::setlocale(LC_NUMERIC, FOldC.c_str());
    }

    QLocale FOld;
    std::string FOldC;
};

TEST_F(CommaLocale, StrToFloatReadsPointDecimalsWhateverTheLocale)
{
    const struct
    {
        const char *text;
        double value;
    } cases[] = {{"0.5", 0.5},       {"  -12.25 ", -12.25}, {"+3", 3.0}, {"1E3", 1000.0},
                 {"1.5e-3", 0.0015}, {"250", 250.0},        {".5", 0.5}, {"\t7\r\n", 7.0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(delphi::StrToFloat(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST_F(CommaLocale, NumberTextsUsePointWhateverTheLocale)
{
    EXPECT_EQ(delphi::FloatToStr(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(delphi::FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1,234.50"));
    // The two numbers are significant digits and decimals: -0.3333 with four digits is then
    // written with two.
    EXPECT_EQ(delphi::FloatToStrFixed(-1.0 / 3.0, 4, 2), QStringLiteral("-0.33"));
}

TEST(DelphiNumberText, TextThatIsNotANumberThrows)
{
    // Blanks are dropped only at the ends, so "5 5" fails. "1e999" is well formed but too large
    // for a double, and "nan" and "inf" are refused as words.
    for (const char *bad :
         {"", " ", "0,5", "1/250", "abc", "1.2.3", "nan", "inf", "1e999", "+-1", "--1", "0x10", "5 5"})
        EXPECT_THROW(delphi::StrToFloat(QString::fromLatin1(bad)), delphi::EConvertError) << bad;
    // 2147483648 and -2147483649 each lie one step outside the 32-bit range. "1e3" is refused
    // although its value is whole.
    for (const char *bad : {"", "1.5", "2147483648", "-2147483649", "12a", "1e3"})
        EXPECT_THROW(delphi::StrToInt(QString::fromLatin1(bad)), delphi::EConvertError) << bad;
}

TEST(DelphiNumberText, StrToIntReadsDecimalIntegers)
{
    EXPECT_EQ(delphi::StrToInt(QStringLiteral(" -2147483648 ")), INT32_MIN);
    EXPECT_EQ(delphi::StrToInt(QStringLiteral("+42")), 42);
    EXPECT_EQ(delphi::StrToInt64(QStringLiteral("9000000000")), 9000000000LL);
}

TEST(DelphiNumberText, FloatToStrGivesTheGeneralNumberForm)
{
    // The value is first cut to 15 significant digits. 1234567890123456 has 16, so it no longer
    // fits the fixed form and turns to an exponent with its last digits rounded.
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {0.0, "0"},
        {5.6, "5.6"},
        {-0.004, "-0.004"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},   // 15 significant digits hide the binary noise
        {0.00001, "0.00001"}, // fixed from 0.00001 up
        {0.000001, "1E-6"},
        {1.5e-7, "1.5E-7"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e20, "1E20"},
        {43831.5, "43831.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(delphi::FloatToStr(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(DelphiNumberText, FormatFloatFollowsThePicture)
{
    // In a picture, 0 forces a digit and # shows one only if needed, so 0.5 under "#.##" loses its
    // leading zero and 3 under "0.##" loses the point. Extra integer digits are never cut, and a
    // comma asks for groups of three. The sign is settled after rounding, which is why -0.001
    // under "000.00" has none. An empty picture gives the general form.
    const struct
    {
        const char *format;
        double value;
        const char *text;
    } cases[] = {
        {"0", 12.4, "12"},
        {"0", 0.5, "1"}, // halves away from zero, unlike Round
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", -0.4, "0"},     // no minus sign on a zero result
        {"0.0", 0.15, "0.2"}, // decided on the 15-digit value, not the binary one
        {"0.0", 1.0, "1.0"},
        {"0.00", 2.345, "2.35"},
        {"0.00", -0.005, "-0.01"},
        {"0.000", 0.0005, "0.001"},
        {"#.##", 0.5, ".5"},
        {"0.##", 3.0, "3"},
        {"0.0#", 3.14159, "3.14"},
        {"000", 7.0, "007"},
        {"000.00", 0.0, "000.00"}, // a level camera's pitch and roll
        {"000.00", -0.001, "000.00"},
        {"000.00", -3.456, "-003.46"},
        {"000.00", 1234.5, "1234.50"},
        {"#,##0", 1234567.0, "1,234,567"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"0 'ms'", 250.0, "250 ms"},
        {"x=0.0\"%\"", 99.96, "x=100.0%"},
        {"", 0.25, "0.25"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(delphi::FormatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.text))
            << c.format << " " << c.value;
}

TEST(DelphiNumberText, FormatFloatRefusesUnsupportedPictures)
{
    // A second section after ";" and an exponent are refused outright rather than copied into the
    // result as plain text.
    EXPECT_THROW(delphi::FormatFloat(QStringLiteral("0;(0)"), 1.0), std::invalid_argument);
    EXPECT_THROW(delphi::FormatFloat(QStringLiteral("0.0E+00"), 1.0), std::invalid_argument);
}

TEST(DelphiNumberText, FloatToStrFixedWritesTheDecimalsAsked)
{
    // Precision limits the significant digits before the decimals are written: 123.456 becomes
    // 123.5 with four digits, then 123.50. 123456 has six integer digits, more than four, so it
    // switches to the exponent form 1.235E5.
    const struct
    {
        double value;
        int precision, digits;
        const char *text;
    } cases[] = {
        {-5.0, 4, 2, "-5.00"},     {-4.0 + 1.0 / 3.0, 4, 2, "-3.67"},
        {0.0, 4, 2, "0.00"},       {12.345, 4, 2, "12.35"},     // four significant digits first
        {123.456, 4, 2, "123.50"}, {123456.0, 4, 2, "1.235E5"}, // more integer digits than the precision
    };
    for (const auto &c : cases)
        EXPECT_EQ(delphi::FloatToStrFixed(c.value, c.precision, c.digits), QString::fromLatin1(c.text))
            << c.text;
}

} // namespace
