/*
 * Checks how a data link shows a dataset through a small window of rows. The dataset moves its
 * current row, the source passes the news on, and the link shifts its window just enough to keep
 * that row inside. Setting the active record works the other way and moves the dataset. The later
 * tests delete rows, disable the source, and swap or destroy the dataset to see that the link
 * follows.
 */
#include "platform/dataset/brxTDataLink.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/dataset/brxTFieldDataLink.h"
#include "tests/platform/dataset/DataSetFixture.h"

#include "tests/support/SignalCounter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DataLink : public vtest::DataSetFixture
{
protected:
    void SetUp() override
    {
        DataSetFixture::SetUp();
        AddRows(1, 10);
        FDataSet.SetSQL(QStringLiteral("SELECT * FROM ITEM ORDER BY ID"));
        FDataSet.SetKeyFields(QStringLiteral("ID"));
        FSource.SetDataSet(&FDataSet);
        FLink.SetDataSource(&FSource);
        // Ten rows seen through a window of four leave room to scroll both ways.
        FLink.SetBufferCount(4);
        FLink.SetFieldName(QStringLiteral("NAME"));
        ASSERT_TRUE(FDataSet.Open());
    }

    // Reads through the link by window position, so the result shows which rows the window covers
    // at that moment.
    QList<int> WindowIds()
    {
        QList<int> ids;
        for (int i = 0; i < FLink.RecordCount(); ++i)
            ids << FLink.Value(i, QStringLiteral("ID")).toInt();
        return ids;
    }

    brxTDataSource FSource;
    brxTFieldDataLink FLink;
};

// One move of the dataset and where the window must stand after it; both numbers count from 0, the
// active record from the window's first row.
struct TWindowStep
{
    const char *FStep;
    std::function<void(brxTDataSet &)> FDo;
    int FFirstRow;
    int FActiveRecord;
};

TEST_F(DataLink, TheWindowMovesOnlyAsFarAsTheCurrentRowNeeds)
{
    EXPECT_TRUE(FLink.Active());
    EXPECT_TRUE(FLink.HasField());
    EXPECT_EQ(WindowIds(), QList<int>({1, 2, 3, 4}));
    // The steps build on each other. Next from row 3 to row 4 passes the bottom edge, so the
    // window starts at 1. Last is row 9, so it starts at 9 - 3 = 6. Going back three rows to row 6
    // stays inside and moves only the active record.
    const TWindowStep steps[] = {
        {"three on", [](brxTDataSet &D) { D.MoveBy(3); }, 0, 3},
        {"past the bottom edge", [](brxTDataSet &D) { D.Next(); }, 1, 3},
        {"last", [](brxTDataSet &D) { D.Last(); }, 6, 3},
        {"back to the top edge", [](brxTDataSet &D) { D.MoveBy(-3); }, 6, 0},
        {"past the top edge", [](brxTDataSet &D) { D.Prior(); }, 5, 0},
        {"first", [](brxTDataSet &D) { D.First(); }, 0, 0},
        {"a jump into the middle", [](brxTDataSet &D) { D.SetRecNo(7); }, 3, 3},
    };
    vtest::SignalCounter changes(&FLink, &brxTDataLink::DataChange);
    int expectedChanges = 0;
    for (const TWindowStep &step : steps) {
        SCOPED_TRACE(step.FStep);
        step.FDo(FDataSet);
        // Each move gives exactly one notice, even when the window and the current row both
        // change.
        EXPECT_EQ(changes.count(), ++expectedChanges);
        EXPECT_EQ(FLink.FirstRow(), step.FFirstRow);
        EXPECT_EQ(FLink.ActiveRecord(), step.FActiveRecord);
        EXPECT_EQ(FLink.WindowRow(step.FActiveRecord), FDataSet.CurrentRow());
        EXPECT_EQ(FLink.FieldValue().toString(), FDataSet.Value(QStringLiteral("NAME")).toString());
    }
    EXPECT_EQ(WindowIds(), QList<int>({4, 5, 6, 7}));
    EXPECT_EQ(FLink.FieldValue(1).toString(), QStringLiteral("Item 5"));
    EXPECT_FALSE(FLink.Value(4, QStringLiteral("ID")).isValid()) << "beyond the window";
}

TEST_F(DataLink, ActiveRecordPicksAWindowRowAsTheCurrentRow)
{
    FDataSet.SetRecNo(6); // window 3..6
    // Window row 1 is dataset row 2 + 1 = 3, which is record 4.
    FLink.SetActiveRecord(1);
    EXPECT_EQ(FDataSet.RecNo(), 4);
    EXPECT_EQ(FLink.FirstRow(), 2) << "window unchanged";
    // A window of four has positions 0 to 3, so 4 and -1 lie just outside either end.
    FLink.SetActiveRecord(4);
    FLink.SetActiveRecord(-1);
    EXPECT_EQ(FDataSet.RecNo(), 4) << "outside the window: ignored";
}

TEST_F(DataLink, TheWindowStaysFilledWhenRowsGoAndShowsFewerWhenThereAreFew)
{
    FDataSet.Last();
    EXPECT_EQ(WindowIds(), QList<int>({7, 8, 9, 10}));
    ASSERT_TRUE(FDataSet.Delete());
    ASSERT_TRUE(FDataSet.Delete());
    // No rows are left below to fill the gap, so the window slides up by one for each deletion and
    // the new last row becomes current.
    EXPECT_EQ(WindowIds(), QList<int>({5, 6, 7, 8}));
    EXPECT_EQ(FLink.ActiveRecord(), 3);

    // A window larger than the dataset starts at the first row and counts only the eight rows
    // there are.
    FLink.SetBufferCount(20);
    EXPECT_EQ(FLink.FirstRow(), 0);
    EXPECT_EQ(FLink.RecordCount(), 8);
}

TEST_F(DataLink, OneStatementFetchesTheWindowsBlobs)
{
    // Record 5 puts the window on IDs 2 to 5, which is why the expected blobs start at 2.
    FDataSet.SetRecNo(5);
    const int before = FDataSet.StatementCount();
    FLink.FetchWindowBlobs(QStringLiteral("PIC"));
    EXPECT_EQ(FDataSet.StatementCount(), before + 1);
    for (int i = 0; i < FLink.RecordCount(); ++i)
        EXPECT_EQ(FLink.Value(i, QStringLiteral("PIC")).toByteArray(), "pic-" + QByteArray::number(2 + i));
    // Reading the blobs afterwards runs no further statement, so all of them came with the one
    // fetch.
    EXPECT_EQ(FDataSet.StatementCount(), before + 1);
}

TEST_F(DataLink, FollowsTheSourceAndItsDataSet)
{
    vtest::SignalCounter changes(&FLink, &brxTDataLink::DataChange);
    vtest::SignalCounter active(&FLink, &brxTDataLink::ActiveChange);
    vtest::SignalCounter sourceChanges(&FSource, &brxTDataSource::OnDataChange);

    FSource.SetEnabled(false);
    EXPECT_FALSE(FLink.Active());
    EXPECT_EQ(FLink.RecordCount(), 0);
    // The dataset moves on while the source is disabled; the link hears nothing of it and picks up
    // the new row, position 1, once the source is enabled.
    FDataSet.Next();
    EXPECT_EQ(changes.count(), 1) << "only the notice that the source went inactive";
    EXPECT_EQ(sourceChanges.count(), 0);
    FSource.SetEnabled(true);
    EXPECT_EQ(FLink.ActiveRecord(), 1);
    EXPECT_EQ(sourceChanges.count(), 1);

    ASSERT_TRUE(FDataSet.Edit());
    EXPECT_TRUE(FLink.Editing());
    FDataSet.Cancel();
    EXPECT_FALSE(FLink.Editing());

    {
        // Destroyed at the end of this block while the source still refers to it, so source and
        // link have to let go of it by themselves.
        auto other = std::make_unique<brxTDataSet>();
        other->SetConnection(&FDatabase.Factory());
        other->SetSQL(QStringLiteral("SELECT ID, GRP FROM ITEM ORDER BY ID DESC"));
        other->SetKeyFields(QStringLiteral("ID"));
        ASSERT_TRUE(other->Open());
        FSource.SetDataSet(other.get());
        // The other dataset sorts downwards, so its first row is ID 10.
        EXPECT_EQ(FLink.Value(0, QStringLiteral("ID")).toInt(), 10);
        EXPECT_FALSE(FLink.HasField()) << "that dataset has no NAME";
    }
    EXPECT_FALSE(FLink.Active()) << "the dataset went away";
    EXPECT_EQ(FLink.ActiveRecord(), -1);
    // A lower bound, since a swap may be reported in more than one step.
    EXPECT_GE(active.count(), 4);

    // Closed while detached: attaching a closed dataset leaves the link inactive, and opening it
    // later is enough to wake the link, on the first row again.
    FDataSet.Close();
    FSource.SetDataSet(&FDataSet);
    EXPECT_FALSE(FLink.Active());
    ASSERT_TRUE(FDataSet.Open());
    EXPECT_TRUE(FLink.Active());
    EXPECT_EQ(FLink.FieldValue().toString(), QStringLiteral("Item 1"));
}

} // namespace
