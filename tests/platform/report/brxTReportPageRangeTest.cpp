/*
 * Checks how the page numbers typed for printing become a list of pages. Each case gives a text
 * and the page count of the report; the result is either the pages in order or no value and a
 * message.
 */
#include "platform/report/brxTReportPageRange.h"

#include <gtest/gtest.h>

namespace {

struct TRange
{
    const char *FText;
    int FPageCount;
    std::vector<int> FPages;
};

TEST(brxTReportPageRange, ReadsTheRangesThePrintDialogWrites)
{
    // Empty text means all pages, and spaces around numbers are ignored.
    const std::vector<TRange> cases = {
        {"1-12", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"3-5", 12, {3, 4, 5}},
        {"", 3, {1, 2, 3}},
        {" 4 ", 12, {4}},
        {"1,3, 6-7", 12, {1, 3, 6, 7}},
        {"5-5", 12, {5}},
        {"10-20", 12, {10, 11, 12}}, // pages past the end are left out
    };
    for (const TRange &c : cases) {
        SCOPED_TRACE(c.FText);
        QString error;
        const auto pages = brxTReportPageRange::Parse(QString::fromLatin1(c.FText), c.FPageCount, &error);
        ASSERT_TRUE(pages) << error.toStdString();
        EXPECT_EQ(*pages, c.FPages);
    }
}

TEST(brxTReportPageRange, RefusesWhatIsNoRangeOfTheReport)
{
    // A range wholly past the end is refused, while one that starts inside is cut: of 12 pages,
    // 13-14 fails but 10-20 gives 10 to 12. With no pages even the empty text is refused.
    const std::vector<std::pair<const char *, int>> cases = {
        {"5-3", 12}, {"0-2", 12}, {"a-b", 12}, {"1-", 12}, {"-4", 12}, {"1;2", 12}, {"13-14", 12}, {"", 0}, {"1", 0},
    };
    for (const auto &[text, count] : cases) {
        SCOPED_TRACE(text);
        QString error;
        EXPECT_FALSE(brxTReportPageRange::Parse(QString::fromLatin1(text), count, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
