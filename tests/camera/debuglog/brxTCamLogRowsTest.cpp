/*
 * Checks the row model behind the command stack without a window or a controller. LogUpdate takes
 * a report and answers with what happened to the rows and where, which is what a list needs to
 * follow along. The static helpers turn an item into its lead text, row text, mark and batch role.
 * The tests feed them hand-made items, with commands told apart by id.
 */
#include "camera/debuglog/brxTCamLogRows.h"

#include "foundation/delphi/DelphiDateTime.h"

#include <gtest/gtest.h>

namespace {

brxTCamLogItem Command(qint32 AID, const char *AWord, brxTCommandStatus AStatus = brxAdded)
{
    brxTCamLogItem item;
    item.FContext = brxCommand;
    item.FCommandID = AID;
    item.FCommandDesc = QLatin1String(AWord);
    item.FCommandStatus = AStatus;
    return item;
}

// Status and success are left unset here; LogUpdate fills them in on the copy it stores.
brxTCamLogItem Event(const char *AText)
{
    brxTCamLogItem item;
    item.FContext = brxEvent;
    item.FEventDesc = QLatin1String(AText);
    return item;
}

TEST(brxTCamLogRows, CommandsAreAddedOnceAndUpdatedInPlace)
{
    brxTCamLogRows rows;
    EXPECT_EQ(rows.LogUpdate(Command(7, "CONNECT")).FRow, 0);
    EXPECT_EQ(rows.LogUpdate(Event("ISO_CHANGE")).FKind, brxTCamLogRows::TUpdate::Appended);
    // Row 2 and not 1, because the event in between took a row of its own.
    EXPECT_EQ(rows.LogUpdate(Command(8, "SHOOTNOAF")).FRow, 2);

    // The id 7 finds the row again, so the report lands on row 0 although two rows have been added
    // since.
    const auto started = rows.LogUpdate(Command(7, "CONNECT", brxStarted));
    EXPECT_EQ(started.FKind, brxTCamLogRows::TUpdate::Replaced);
    EXPECT_EQ(started.FRow, 0);
    brxTCamLogItem done = Command(8, "SHOOTNOAF", brxComplete);
    done.FCommandSuccess = true;
    EXPECT_EQ(rows.LogUpdate(done).FRow, 2);
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.At(0).FCommandStatus, brxStarted);
    EXPECT_EQ(rows.At(2).FCommandStatus, brxComplete);

    // The event's copy reads complete and successful, so it draws as an event row.
    EXPECT_EQ(rows.At(1).FCommandStatus, brxComplete);
    EXPECT_TRUE(rows.At(1).FCommandSuccess);
    EXPECT_EQ(brxTCamLogRows::Mark(rows.At(1)), brxTCamLogRows::TMark::Event);
}

TEST(brxTCamLogRows, StackCountOnlyUpdatesTheLabel)
{
    brxTCamLogRows rows;
    // The text after the colon is handed back as the count, and the report leaves no row behind.
    const auto update = rows.LogUpdate(Event("STACK_COUNT:12"));
    EXPECT_EQ(update.FKind, brxTCamLogRows::TUpdate::StackCount);
    EXPECT_EQ(update.FStackCount, QStringLiteral("12"));
    EXPECT_EQ(rows.Count(), 0);
}

TEST(brxTCamLogRows, ReportsForClearedRowsAreDropped)
{
    brxTCamLogRows rows;
    rows.LogUpdate(Command(3, "PAUSE"));
    rows.Clear();
    // Clearing forgets the id, so later reports for command 3 find no row to replace and must not
    // bring it back as a new one.
    EXPECT_EQ(rows.LogUpdate(Command(3, "PAUSE", brxStarted)).FKind, brxTCamLogRows::TUpdate::Dropped);
    EXPECT_EQ(rows.LogUpdate(Command(3, "PAUSE", brxComplete)).FKind, brxTCamLogRows::TUpdate::Dropped);
    EXPECT_EQ(rows.Count(), 0);
}

TEST(brxTCamLogRows, RowsDrawTheirWordDueTimeParameterTimeAndError)
{
    const double afternoon = delphi::EncodeDateTime(QDate(2024, 5, 1), QTime(15, 4, 5));
    const double morning = delphi::EncodeDateTime(QDate(2024, 5, 1), QTime(9, 30, 0));

    brxTCamLogItem waiting = Command(1, "ISO_SET");
    waiting.FCommandParamValStr = QStringLiteral("3 [ISO 400]");
    waiting.FCommandDate = afternoon;

    // With no FCommandDate set, the due time is drawn as ASAP.
    brxTCamLogItem running = Command(2, "SHOOTNOAF", brxStarted);

    brxTCamLogItem done = Command(3, "PAUSE", brxComplete);
    done.FCommandDate = morning;
    done.FCommandSuccess = true;
    // The half rounds up, so 1234.5 is drawn as 1235ms, while 12.4 below becomes 12ms. Rounding
    // halves to the even number would give 1234 here.
    done.FCommandElapsedms = 1234.5;

    // Success is not set, and together with the complete status that makes the mark Failed. The
    // text then joins due time, parameter, elapsed time and error in that order.
    brxTCamLogItem failed = Command(4, "APERTURE_SET", brxComplete);
    failed.FCommandParamValStr = QStringLiteral("2");
    failed.FCommandElapsedms = 12.4;
    failed.FCommandErrorCode = 129;
    failed.FCommandErrorDesc = QStringLiteral("Device busy");

    const struct
    {
        brxTCamLogItem FItem;
        const char *FLead;
        const char *FText;
        brxTCamLogRows::TMark FMark;
    } cases[] = {
        {waiting, "1", "ISO_SET  (03:04:05 pm, 3 [ISO 400])", brxTCamLogRows::TMark::None},
        {running, "2", "SHOOTNOAF  (ASAP)", brxTCamLogRows::TMark::Started},
        {done, "3", "PAUSE  (09:30:00 am, 1235ms)", brxTCamLogRows::TMark::Succeeded},
        {failed, "4", "APERTURE_SET  (ASAP, 2, 12ms   (Error: 129 Device busy))", brxTCamLogRows::TMark::Failed},
        {Event("ISO_CHANGE"), "--", "ISO_CHANGE", brxTCamLogRows::TMark::Event},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(brxTCamLogRows::LeadText(c.FItem), QLatin1String(c.FLead));
        EXPECT_EQ(brxTCamLogRows::RowText(c.FItem), QString::fromUtf8(c.FText));
        EXPECT_EQ(brxTCamLogRows::Mark(c.FItem), c.FMark) << c.FText;
    }
}

TEST(brxTCamLogRows, BatchWordsOpenAndCloseTheIndent)
{
    EXPECT_TRUE(brxTCamLogRows::OpensBatch(Command(1, "BATCH_BEGIN")));
    EXPECT_FALSE(brxTCamLogRows::ClosesBatch(Command(1, "BATCH_BEGIN")));
    EXPECT_TRUE(brxTCamLogRows::ClosesBatch(Command(2, "BATCH_END")));
    EXPECT_FALSE(brxTCamLogRows::OpensBatch(Command(3, "SHOOTNOAF")));
    // The word alone is not enough: an event that carries the same text must not start an indent.
    EXPECT_FALSE(brxTCamLogRows::OpensBatch(Event("BATCH_BEGIN")));
}

} // namespace
