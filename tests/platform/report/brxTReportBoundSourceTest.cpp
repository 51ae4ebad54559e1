/*
 * Checks how a row table is bound to the field names a report asks for, and how a cell's value
 * becomes printed text. The first test binds a two-column table, reads cells back by row and name,
 * then asks for fields the table lacks. The second passes values of many types straight to the
 * text conversion, which needs no table or binding.
 */
#include "platform/report/brxTReportBoundSource.h"

#include "platform/report/brxTReportTableSource.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

TEST(brxTReportBoundSource, FindsFieldsWithoutLetterCaseAndNamesTheFirstUnknownOne)
{
    brxTReportTableSource rows({QStringLiteral("NAME"), QStringLiteral("Key")});
    rows.AddRow({QStringLiteral("Default"), QStringLiteral("Body.ISO")});
    QString unknown;
    const auto bound = brxTReportBoundSource::Bind(rows, {QStringLiteral("name"), QStringLiteral("KEY")}, &unknown);
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->Text(0, QStringLiteral("Name")), QStringLiteral("Default"));
    EXPECT_EQ(bound->Text(0, QStringLiteral("key")), QStringLiteral("Body.ISO"));

    // VAL and X are both absent, so the name handed back must be the first missing one in the
    // order of the request.
    EXPECT_FALSE(brxTReportBoundSource::Bind(rows, {QStringLiteral("NAME"), QStringLiteral("VAL"), QStringLiteral("X")},
                                             &unknown));
    EXPECT_EQ(unknown, QStringLiteral("VAL"));
}

TEST(brxTReportBoundSource, PrintsValuesAsAReportShowsThem)
{
    // Numbers print in full, never with an exponent: 2.5e-7 becomes 0.00000025. Bytes print only
    // if they are valid UTF-8 without a zero byte; the lengths 4 and 3 are given so that a zero
    // byte does not end the array early.
    const std::vector<std::pair<QVariant, QString>> cases = {
        {QVariant(), QString()},
        {QVariant(QMetaType(QMetaType::Int)), QString()}, // a null integer
        {42, QStringLiteral("42")},
        {-0.25, QStringLiteral("-0.25")},
        {1e6, QStringLiteral("1000000")},
        {0.1, QStringLiteral("0.1")},
        {2.5e-7, QStringLiteral("0.00000025")},
        {true, QStringLiteral("true")},
        {QDate(2024, 2, 29), QStringLiteral("2024-02-29")},
        {QTime(7, 5, 9), QStringLiteral("07:05:09")},
        {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 1)), QStringLiteral("2024-02-29 23:59:01")},
        {QStringLiteral("Ελλάδα"), QStringLiteral("Ελλάδα")},
        {QStringLiteral("Москва").toUtf8(), QStringLiteral("Москва")}, // a text blob
        {QByteArray("\xFF\xD8\xFF\xE0", 4), QString()},                // a JPEG is no text
        {QByteArray("a\0b", 3), QString()},
    };
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(value.toString().toStdString());
        EXPECT_EQ(brxTReportBoundSource::ValueText(value), text);
    }
}

} // namespace
