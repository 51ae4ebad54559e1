/*
 * Checks the text expressions of a report, in which bracketed parts are replaced by field values
 * or print values. Each test parses a text once and then either evaluates it, with a field lookup
 * and the print state passed in, or lists the fields it reads. Broken texts must fail in the
 * parse, so evaluation never meets them.
 */
#include "platform/report/brxTReportExpression.h"

#include <gtest/gtest.h>

namespace {

struct TCase
{
    const char *FText;
    const char *FExpected;
};

TEST(brxTReportExpression, EvaluatesFieldsAndPrintValues)
{
    brxTReportPrintInfo info;
    info.FPage = 2;
    info.FPages = 3;
    info.FRow = 17;
    info.FPrinted = QDateTime(QDate(2024, 3, 9), QTime(14, 5, 30));
    info.FTitle = QStringLiteral("Profile");
    // Wraps the name it is asked for, so the expected text shows exactly what was looked up: the
    // spaces in "[ VAL ]" are gone before the lookup.
    const auto field = [](const QString &AName) { return QStringLiteral("<%1>").arg(AName); };

    // A doubled opening bracket gives one literal bracket, and a closing one outside a field is
    // plain text. The time drops its seconds: 14:05:30 prints as 14:05.
    const std::vector<TCase> cases = {
        {"", ""},
        {"plain text", "plain text"},
        {"Page [#page] of [#pages]", "Page 2 of 3"},
        {"[#PAGE]/[#Pages]", "2/3"},
        {"[NAME]: [ VAL ]", "<NAME>: <VAL>"},
        {"row [#row] printed [#date] [#time]", "row 17 printed 2024-03-09 14:05"},
        {"[#title]", "Profile"},
        {"[[literal] and ]", "[literal] and ]"},
        {"Zürich [KEY]", "Zürich <KEY>"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.FText);
        QString error;
        const auto expression = brxTReportExpression::Parse(QString::fromUtf8(c.FText), &error);
        ASSERT_TRUE(expression) << error.toStdString();
        EXPECT_EQ(expression->Evaluate(field, info), QString::fromUtf8(c.FExpected));
    }
}

TEST(brxTReportExpression, ListsItsFieldsInOrder)
{
    QString error;
    const auto expression = brxTReportExpression::Parse(QStringLiteral("[B] [#page] [A] [B]"), &error);
    ASSERT_TRUE(expression);
    // A repeated field is listed again, and #page is left out because it is read from the print
    // state, not from the data.
    EXPECT_EQ(expression->FieldNames(), (QStringList{"B", "A", "B"}));
}

TEST(brxTReportExpression, RowNumberIsEmptyOutsideARow)
{
    QString error;
    const auto expression = brxTReportExpression::Parse(QStringLiteral("([#row])"), &error);
    ASSERT_TRUE(expression);
    EXPECT_EQ(expression->Evaluate([](const QString &) { return QString(); }, brxTReportPrintInfo()),
              QStringLiteral("()"));
}

TEST(brxTReportExpression, RefusesBrokenBrackets)
{
    // Positions count from 1: in "Page [#page" the bracket has index 5 and is reported at 6.
    const std::vector<TCase> cases = {
        {"Page [#page", "\"[\" at position 6 is not closed"},
        {"a [] b", "empty field name at position 3"},
        {"[#pagecount]", "unknown value \"#pagecount\""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.FText);
        QString error;
        EXPECT_FALSE(brxTReportExpression::Parse(QString::fromUtf8(c.FText), &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.FExpected))) << error.toStdString();
    }
}

} // namespace
