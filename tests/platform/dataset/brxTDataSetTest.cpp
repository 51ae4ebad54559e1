/*
 * Drives a dataset against a real table and checks what a caller can observe: the current row, the
 * edge flags, the number of statements sent, the signals, and what ends up in the database. A
 * typical test adds rows, opens a SELECT with ID as its key and then works through one long
 * sequence, so later expectations build on the position, held values and counts that earlier steps
 * left. A separate connection from the fixture's database changes or reads the table without going
 * through the dataset, which shows whether a value came from memory or was really written.
 */
#include "platform/dataset/brxTDataSet.h"
#include "tests/platform/dataset/DataSetFixture.h"

#include "platform/db/brxTDBTransaction.h"
#include "tests/support/SignalCounter.h"

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace {

using vtest::DataSetFixture;

// Adds two shorthands to the shared fixture. Both rely on ID being the key and being among the
// selected columns.
class DataSet : public DataSetFixture
{
protected:
    // Sets the statement and its key, then opens. The result is that of Open(), so callers wrap it
    // in ASSERT_TRUE: nothing after a failed open would mean anything.
    bool OpenOn(const QString &ASql)
    {
        FDataSet.SetSQL(ASql);
        FDataSet.SetKeyFields(QStringLiteral("ID"));
        return FDataSet.Open();
    }
    // Without a current row the value is invalid and toInt() turns it into 0, so tests for "no
    // row" check isValid() instead of this.
    int CurrentId() { return FDataSet.Value(QStringLiteral("ID")).toInt(); }
};

// The statement counter is the evidence here: each expected count is the previous one plus the
// statements the step in between may send. Adding a read in the middle can shift every later
// count.
TEST_F(DataSet, OpensOnTheOrderedKeysAndFetchesRowsAPageAtATimeWithoutBlobs)
{
    // IDs 1 to 60, and a later ID has an earlier TAKEN. Ordered by TAKEN, the zero-based row r
    // therefore holds ID 60 - r.
    AddRows(1, 60);
    ASSERT_TRUE(OpenOn(QStringLiteral("SELECT * FROM ITEM ORDER BY TAKEN")));
    EXPECT_TRUE(FDataSet.IsPaged());
    EXPECT_EQ(FDataSet.RecordCount(), 60);
    EXPECT_EQ(FDataSet.RecNo(), 1);
    // Right after opening, Bof is already true although nothing has tried to move before the first
    // row.
    EXPECT_TRUE(FDataSet.Bof());
    EXPECT_FALSE(FDataSet.Eof());
    EXPECT_EQ(FDataSet.StatementCount(), 2) << "describing the columns and reading the keys";

    // The first value read brings in the first page, so the loop over rows 0 to 24 below costs no
    // further statement.
    EXPECT_EQ(CurrentId(), 60) << "the latest ID was taken first";
    for (int row = 0; row < 25; ++row)
        EXPECT_EQ(FDataSet.Value(row, QStringLiteral("NAME")).toString(), QStringLiteral("Item %1").arg(60 - row));
    EXPECT_EQ(FDataSet.StatementCount(), 3) << "one page of 25 rows";
    // Row 25 is the first of the second page and holds ID 60 - 25 = 35, so its GRP is 35 % 3 = 2
    // and one more statement is sent.
    EXPECT_EQ(FDataSet.Value(25, QStringLiteral("GRP")).toInt(), 35 % 3);
    EXPECT_EQ(FDataSet.StatementCount(), 4);

    // Row 3 holds ID 57. Its page is already in memory, but PIC and NOTE were left out of it, so
    // each costs one statement: 4 becomes 6.
    EXPECT_EQ(FDataSet.Value(3, QStringLiteral("PIC")).toByteArray(), QByteArray("pic-57"));
    EXPECT_EQ(QString::fromUtf8(FDataSet.Value(3, QStringLiteral("NOTE")).toByteArray()), QStringLiteral("note 57"));
    EXPECT_EQ(FDataSet.StatementCount(), 6) << "each blob by its key";
    EXPECT_EQ(FDataSet.Value(3, QStringLiteral("PIC")).toByteArray(), QByteArray("pic-57"));
    EXPECT_EQ(FDataSet.StatementCount(), 6) << "a blob read is kept";

    // Row 3 already has its picture, yet the window still takes just one statement, and the reads
    // below find all of rows 0 to 10 in memory.
    FDataSet.FetchBlobs(QStringLiteral("PIC"), 0, 11);
    EXPECT_EQ(FDataSet.StatementCount(), 7) << "a window of blobs in one statement";
    for (int row = 0; row < 11; ++row)
        EXPECT_EQ(FDataSet.Value(row, QStringLiteral("PIC")).toByteArray(), "pic-" + QByteArray::number(60 - row));
    EXPECT_EQ(FDataSet.StatementCount(), 7);
    // Row 3 is held, and 60 and -1 lie outside rows 0 to 59, so only rows 40 and 59 need fetching.
    // They hold IDs 60 - 40 = 20 and 60 - 59 = 1.
    FDataSet.FetchBlobs(QStringLiteral("PIC"), QVector<int>{3, 40, 59, 60, -1});
    EXPECT_EQ(FDataSet.StatementCount(), 8) << "the rows not held, in one statement";
    EXPECT_EQ(FDataSet.Value(40, QStringLiteral("PIC")).toByteArray(), QByteArray("pic-20"));
    EXPECT_EQ(FDataSet.Value(59, QStringLiteral("PIC")).toByteArray(), QByteArray("pic-1"));
    EXPECT_EQ(FDataSet.StatementCount(), 8);
    FDataSet.FetchBlobs(QStringLiteral("NAME"), 0, 5);
    EXPECT_EQ(FDataSet.StatementCount(), 8) << "not a blob: nothing to fetch";
    // Rows are counted from 0, so 60 is one past the end. A row or column that does not exist
    // gives an invalid value, not a failure.
    EXPECT_FALSE(FDataSet.Value(60, QStringLiteral("NAME")).isValid()) << "past the last row";
    EXPECT_FALSE(FDataSet.Value(0, QStringLiteral("NOSUCH")).isValid());
}

// One step of a navigation sequence and the state expected after it. Steps run on the same dataset
// in table order, so each starts where the one before it stopped.
struct TMove
{
    const char *FStep;
    // Returns the number of rows moved. Steps whose call returns nothing give back a constant
    // equal to FMoved, so for them only the position and the flags are really tested.
    std::function<int(brxTDataSet &)> FDo;
    // Signed, and counts the rows really passed: asking for ten with two left gives 2.
    int FMoved;
    // Counted from 1. The rows are IDs 1 to 5 in ID order, so this is the expected current ID as
    // well.
    int FRecNo;
    // Set by First() or by a move that ran into the start, not by merely arriving at record 1:
    // stepping back from record 2 leaves it false. FEof works the same way at the other end.
    bool FBof;
    bool FEof;
};

TEST_F(DataSet, NavigationMovesWithinTheRowsAndReportsTheEdges)
{
    AddRows(1, 5);
    ASSERT_TRUE(OpenOn(QStringLiteral("SELECT ID, NAME FROM ITEM ORDER BY ID")));
    // The order matters. "Next" goes from record 1 to 2 and "Prior" back to 1 with Bof false; only
    // the second "Prior", which cannot move, sets it. Likewise "ten on" starts at 3, stops at 5
    // and sets Eof, while the final Next() from 4 to 5 does not.
    const TMove moves[] = {
        {"Next", [](brxTDataSet &D) { return D.MoveBy(1); }, 1, 2, false, false},
        {"Prior", [](brxTDataSet &D) { return D.MoveBy(-1); }, -1, 1, false, false},
        {"Prior at the first row", [](brxTDataSet &D) { return D.MoveBy(-1); }, 0, 1, true, false},
        {"Last", [](brxTDataSet &D) { D.Last(); return 0; }, 0, 5, false, true},
        {"Next at the last row", [](brxTDataSet &D) { return D.MoveBy(1); }, 0, 5, false, true},
        {"back two", [](brxTDataSet &D) { return D.MoveBy(-2); }, -2, 3, false, false},
        {"ten on", [](brxTDataSet &D) { return D.MoveBy(10); }, 2, 5, false, true},
        {"First", [](brxTDataSet &D) { D.First(); return 0; }, 0, 1, true, false},
        {"to record 4", [](brxTDataSet &D) { D.SetRecNo(4); return 0; }, 0, 4, false, false},
        {"Next via Next()", [](brxTDataSet &D) { D.Next(); return 1; }, 1, 5, false, false},
    };
    for (const TMove &move : moves) {
        // Names the step in a failure message, since all steps share the same five checks.
        SCOPED_TRACE(move.FStep);
        EXPECT_EQ(move.FDo(FDataSet), move.FMoved);
        EXPECT_EQ(FDataSet.RecNo(), move.FRecNo);
        EXPECT_EQ(CurrentId(), move.FRecNo);
        EXPECT_EQ(FDataSet.Bof(), move.FBof);
        EXPECT_EQ(FDataSet.Eof(), move.FEof);
    }
}

// With no rows both edge flags are true at once, RecNo() is 0 and CurrentRow() is -1. Moving,
// deleting and locating must then do nothing and say so through their results.
TEST_F(DataSet, AnEmptyResultHasNoCurrentRow)
{
    ASSERT_TRUE(OpenOn(QStringLiteral("SELECT * FROM ITEM")));
    EXPECT_TRUE(FDataSet.IsEmpty());
    EXPECT_EQ(FDataSet.RecNo(), 0);
    EXPECT_TRUE(FDataSet.Bof());
    EXPECT_TRUE(FDataSet.Eof());
    EXPECT_EQ(FDataSet.MoveBy(1), 0);
    FDataSet.Last();
    EXPECT_EQ(FDataSet.CurrentRow(), -1);
    EXPECT_FALSE(FDataSet.Value(QStringLiteral("ID")).isValid());
    EXPECT_FALSE(FDataSet.Delete());
    EXPECT_FALSE(FDataSet.Locate(QStringLiteral("ID"), 1));
}

// Refresh() looks for the current key in the new result first; if the key is gone it keeps the
// record number, limited to the last row.
TEST_F(DataSet, RefreshKeepsTheRowByKeyOrElseItsPlace)
{
    AddRows(1, 10);
    ASSERT_TRUE(OpenOn(QStringLiteral("SELECT * FROM ITEM ORDER BY ID")));
    FDataSet.SetRecNo(5);
    // Reading the name puts it in memory, so the later "Five" proves that Refresh() dropped the
    // held values.
    EXPECT_EQ(FDataSet.Value(QStringLiteral("NAME")).toString(), QStringLiteral("Item 5"));
    vtest::SignalCounter changed(&FDataSet, &brxTDataSet::DataSetChanged);

    // The new IDs are -1 and 0, which moves ID 5 from record 5 to record 7.
    AddRows(-1, 2); // two rows sort in before it
    brxTDBConnection connection = FDatabase.Connection();
    ASSERT_EQ(connection.ExecuteRows(QStringLiteral("UPDATE ITEM SET NAME = 'Five' WHERE ID = 5")), 1);
    ASSERT_TRUE(FDataSet.Refresh());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(FDataSet.RecordCount(), 12);
    EXPECT_EQ(CurrentId(), 5);
    EXPECT_EQ(FDataSet.RecNo(), 7);
    EXPECT_EQ(FDataSet.Value(QStringLiteral("NAME")).toString(), QStringLiteral("Five")) << "values read again";

    // The order is now -1, 0, 1, 2, 3, 4, 6 and so on, so record 7 is ID 6.
    ASSERT_EQ(connection.ExecuteRows(QStringLiteral("DELETE FROM ITEM WHERE ID = 5")), 1);
    ASSERT_TRUE(FDataSet.Refresh());
    EXPECT_EQ(FDataSet.RecNo(), 7) << "the row is gone: the place stays";
    EXPECT_EQ(CurrentId(), 6);

    // Starts from record 11, the last. Taking away IDs 8, 9 and 10 leaves eight rows, and the
    // place is cut back to record 8, which is ID 7.
    FDataSet.Last();
    ASSERT_EQ(connection.ExecuteRows(QStringLiteral("DELETE FROM ITEM WHERE ID >= 8")), 3);
    ASSERT_TRUE(FDataSet.Refresh());
    EXPECT_EQ(CurrentId(), 7) << "past the new end: the last row";
}

// A parameter without a value stops Open() before the dataset becomes active, and the error names
// the parameter.
TEST_F(DataSet, ParametersAreBoundByNameAndMayRepeat)
{
    AddRows(1, 9);
    FDataSet.SetSQL(QStringLiteral("SELECT * FROM ITEM WHERE GRP = :G OR ID = :G ORDER BY ID"));
    FDataSet.SetKeyFields(QStringLiteral("ID"));
    EXPECT_FALSE(FDataSet.Open());
    EXPECT_TRUE(FDataSet.LastError().contains(QStringLiteral("\"G\""))) << FDataSet.LastError().toStdString();
    EXPECT_FALSE(FDataSet.Active());

    // One value serves both uses of :G. GRP = 2 matches IDs 2, 5 and 8, and ID = 2 adds nothing
    // new.
    FDataSet.SetParam(QStringLiteral("G"), 2);
    ASSERT_TRUE(FDataSet.Open());
    EXPECT_EQ(Ids(), QList<int>({2, 5, 8}));

    FDataSet.SetSQL(QStringLiteral("SELECT * FROM ITEM WHERE NAME = :N"));
    FDataSet.SetKeyFields(QStringLiteral("ID"));
    // The name may be given with its colon. Pasted into the statement, this value would make the
    // condition true for every row; bound, it is just a name that no item has.
    FDataSet.SetParam(QStringLiteral(":N"), QStringLiteral("x' OR '1'='1"));
    ASSERT_TRUE(FDataSet.Open());
    EXPECT_TRUE(FDataSet.IsEmpty()) << "a value is data, never statement text";
}

// One search and the ID it must stop at. Fields are taken as UTF-8 text, and a value may differ in
// type from its column.
struct TLocateCase
{
    const char *FField;
    QVariant FValue;
    brxTDataSet::TLocateOptions FOptions;
    int FId; // -1: not found
};

// Both ways of searching must agree: through the database when the dataset is paged, and over the
// rows when it was read whole. Every case therefore runs twice with the same expected ID.
TEST_F(DataSet, LocateFindsTheFirstMatchInTheDatasetsOrderPagedOrRead)
{
    AddRows(1, 30);
    brxTDBConnection connection = FDatabase.Connection();
    // Gives two rows names with an umlaut, a percent sign and an underscore, to test case folding
    // beyond ASCII and characters that LIKE would treat as wildcards.
    ASSERT_EQ(connection.ExecuteRows(QStringLiteral("UPDATE ITEM SET NAME = ? WHERE ID = 25"),
                                     {QStringLiteral("Zürich 50%")}),
              1);
    ASSERT_EQ(connection.ExecuteRows(QStringLiteral("UPDATE ITEM SET NAME = ? WHERE ID = 26"),
                                     {QStringLiteral("zürich_x")}),
              1);
    using O = brxTDataSet;
    // Rows run from ID 30 down to 1, so the first match is the highest matching ID: "Item 1" as a
    // prefix finds 19 before 18 or 1, and GRP 2 finds 29 because 30 % 3 is 0. "Item 1%" finds
    // nothing, as the percent sign stands for itself. Field names match in either case, and an
    // unknown field counts as not found.
    const TLocateCase cases[] = {
        {"ID", 7, {}, 7},
        {"ID", QStringLiteral("7"), {}, 7},
        {"ID", 99, {}, -1},
        {"NAME", QStringLiteral("Item 12"), {}, 12},
        {"NAME", QStringLiteral("item 12"), {}, -1},
        {"name", QStringLiteral("item 12"), O::loCaseInsensitive, 12},
        {"NAME", QStringLiteral("Item 1"), O::loPartialKey, 19},
        {"NAME", QStringLiteral("Zürich 5"), O::loPartialKey, 25},
        {"NAME", QStringLiteral("ZÜRICH 50%"), O::loCaseInsensitive, 25},
        {"NAME", QStringLiteral("zürich_"), O::loPartialKey | O::loCaseInsensitive, 26},
        {"NAME", QStringLiteral("Item 1%"), O::loPartialKey, -1},
        {"GRP", 2, {}, 29},
        {"NOTE", QStringLiteral("note 5"), {}, 5},
        {"NOSUCH", 1, {}, -1},
    };
    // The same rows, once paged and once read whole ("ORDER BY 4" cannot be paged).
    for (const char *sql : {"SELECT * FROM ITEM ORDER BY TAKEN", "SELECT * FROM ITEM ORDER BY 4"}) {
        ASSERT_TRUE(OpenOn(QString::fromUtf8(sql)));
        EXPECT_EQ(FDataSet.IsPaged(), QString::fromUtf8(sql).contains(QStringLiteral("TAKEN")));
        for (const TLocateCase &c : cases) {
            SCOPED_TRACE(std::string(sql) + " / " + c.FField + " = " + c.FValue.toString().toStdString());
            // Record 3 is ID 28, which no case looks for. A hit must therefore move the row, and a
            // miss must leave it on 28.
            FDataSet.SetRecNo(3);
            const int before = CurrentId();
            EXPECT_EQ(FDataSet.Locate(QString::fromUtf8(c.FField), c.FValue, c.FOptions), c.FId >= 0);
            EXPECT_EQ(CurrentId(), c.FId >= 0 ? c.FId : before);
        }
    }
}

// The hook sees the dataset with the doomed row still current, and its answer decides whether
// anything is sent to the database.
TEST_F(DataSet, DeleteAsksTheHookFirstAndMovesToTheNextRow)
{
    AddRows(1, 5);
    ASSERT_TRUE(OpenOn(QStringLiteral("SELECT * FROM ITEM ORDER BY ID")));
    // The hook reads this by reference, so the test changes its answer without installing another
    // hook.
    bool allow = false;
    QList<int> asked;
    FDataSet.SetBeforeDelete([&](brxTDataSet &ADataSet) {
        asked << ADataSet.Value(QStringLiteral("ID")).toInt();
        return allow;
    });
    vtest::SignalCounter changed(&FDataSet, &brxTDataSet::DataSetChanged);
    FDataSet.SetRecNo(3);

    // A refusal leaves the table, the current row and the signal count as they were.
    EXPECT_FALSE(FDataSet.Delete());
    EXPECT_EQ(TableCount(), 5);
    EXPECT_EQ(CurrentId(), 3);
    EXPECT_EQ(changed.count(), 0);

    allow = true;
    // ID 4 moves up into the place of the deleted row and becomes current, and listeners are told
    // once.
    EXPECT_TRUE(FDataSet.Delete());
    EXPECT_EQ(TableCount(), 4);
    EXPECT_EQ(Ids(), QList<int>({1, 2, 4, 5}));
    EXPECT_EQ(CurrentId(), 4);
    EXPECT_EQ(changed.count(), 1);

    FDataSet.Last();
    EXPECT_TRUE(FDataSet.Delete());
    EXPECT_EQ(CurrentId(), 4) << "deleting the last row makes the one before it current";
    // ID 3 appears twice because the hook is asked again at each attempt, including the one it
    // refused.
    EXPECT_EQ(asked, QList<int>({3, 3, 5}));

    // The hook would still agree, since allow is true, so the refusal below comes from the empty
    // key alone. Three rows remain after the two deletions above.
    FDataSet.SetSQL(QStringLiteral("SELECT NAME FROM ITEM"));
    FDataSet.SetKeyFields(QString());
    ASSERT_TRUE(FDataSet.Open());
    EXPECT_FALSE(FDataSet.Delete()) << "no key: no row can be named";
    EXPECT_EQ(TableCount(), 3);
}

// Walks through the states: browsing, editing, posted, cancelled and appended. Values can be set
// only between Edit() or Append() and the Post() or Cancel() that ends it.
TEST_F(DataSet, EditsAndAppendedRowsAreWrittenThroughTheKey)
{
    AddRows(1, 3);
    ASSERT_TRUE(OpenOn(QStringLiteral("SELECT * FROM ITEM ORDER BY ID")));
    FDataSet.SetKeyGenerator(QStringLiteral("GEN_ITEM_ID"));
    vtest::SignalCounter recordChanged(&FDataSet, &brxTDataSet::RecordChanged);
    FDataSet.Next();
    EXPECT_FALSE(FDataSet.SetFieldValue(QStringLiteral("NAME"), QStringLiteral("x"))) << "not editing";

    EXPECT_EQ(FDataSet.Value(QStringLiteral("NAME")).toString(), QStringLiteral("Item 2"));
    ASSERT_TRUE(FDataSet.Edit());
    EXPECT_EQ(FDataSet.State(), brxTDataSet::dsEdit);
    EXPECT_TRUE(FDataSet.SetFieldValue(QStringLiteral("NAME"), QStringLiteral("renamed")));
    EXPECT_TRUE(FDataSet.SetFieldValue(QStringLiteral("PIC"), QByteArray("new picture")));
    // While editing, reads give the new value even though nothing has been written yet.
    EXPECT_EQ(FDataSet.Value(QStringLiteral("NAME")).toString(), QStringLiteral("renamed"));
    ASSERT_TRUE(FDataSet.Post());
    EXPECT_EQ(recordChanged.count(), 1);
    EXPECT_EQ(FDataSet.State(), brxTDataSet::dsBrowse);
    // Taken after Post(), so the two reads below show that neither the text nor the picture is
    // fetched again.
    const int statements = FDataSet.StatementCount();
    EXPECT_EQ(FDataSet.Value(QStringLiteral("NAME")).toString(), QStringLiteral("renamed"));
    EXPECT_EQ(FDataSet.Value(QStringLiteral("PIC")).toByteArray(), QByteArray("new picture"));
    EXPECT_EQ(FDataSet.StatementCount(), statements) << "the posted values are kept";
    brxTDBConnection connection = FDatabase.Connection();
    EXPECT_EQ(connection.Scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 2")).toString(),
              QStringLiteral("renamed"));

    ASSERT_TRUE(FDataSet.Edit());
    FDataSet.SetFieldValue(QStringLiteral("NAME"), QStringLiteral("dropped"));
    // Brings back the value last posted, not the one the row was opened with.
    FDataSet.Cancel();
    EXPECT_EQ(FDataSet.Value(QStringLiteral("NAME")).toString(), QStringLiteral("renamed"));

    // No ID is set: Post() takes it from the generator named above, and the new row stays current
    // under that key.
    ASSERT_TRUE(FDataSet.Append());
    FDataSet.SetFieldValue(QStringLiteral("NAME"), QStringLiteral("appended"));
    ASSERT_TRUE(FDataSet.Post());
    EXPECT_EQ(FDataSet.RecordCount(), 4);
    EXPECT_EQ(CurrentId(), 1001) << "numbered by the generator";
    EXPECT_EQ(FDataSet.Value(QStringLiteral("NAME")).toString(), QStringLiteral("appended"));
    EXPECT_EQ(connection.Scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 1001")).toString(),
              QStringLiteral("appended"));

    ASSERT_TRUE(FDataSet.Edit());
    FDataSet.SetFieldValue(QStringLiteral("ID"), 2); // a duplicate key: the database refuses
    EXPECT_FALSE(FDataSet.Post());
    EXPECT_FALSE(FDataSet.LastError().isEmpty());
    EXPECT_EQ(FDataSet.State(), brxTDataSet::dsEdit) << "the edit stays for the user to mend";
    // Ends the edit that the failed Post() left open.
    FDataSet.Cancel();
}

// Two promises fix the order: the worker updates and holds the row, the dataset starts its edit,
// and only then does the worker count down to its commit.
TEST_F(DataSet, APostThatMeetsAnotherWritersCommittedRowIsWrittenAgainKeepingBothChanges)
{
    // A thumbnail worker storing a bake on its own connection while the user flags the same
    // image: the post waits for the worker's lock, and the worker's commit turns the wait
    // into an update conflict for the post's snapshot.
    AddRows(1, 2);
    ASSERT_TRUE(OpenOn(QStringLiteral("SELECT * FROM ITEM ORDER BY ID")));
    std::promise<void> held;
    std::promise<void> posting;
    std::thread worker([this, &held, &posting] {
        {
            brxTDBConnection connection = FDatabase.Connection();
            brxTDBTransaction transaction(connection);
            // The result is kept and not asserted here, so that held is set even when the update
            // fails; otherwise the main thread would wait forever.
            const bool updated = connection.ExecuteRows(QStringLiteral("UPDATE ITEM SET NOTE = 'baked' WHERE ID = 1")) == 1;
            held.set_value();
            posting.get_future().wait();
            // The post is under way and waits for this lock by now.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (updated)
                transaction.Commit();
        }
        // Runs after the inner block, when the worker's transaction and connection objects are
        // gone.
        FDatabase.Factory().CloseThisThread();
    });
    held.get_future().wait();
    ASSERT_TRUE(FDataSet.Edit());
    FDataSet.SetFieldValue(QStringLiteral("NAME"), QStringLiteral("flagged"));
    posting.set_value();
    // Checked only after the join: a failed ASSERT returns from the test, and destroying a thread
    // that was not joined ends the program.
    const bool posted = FDataSet.Post();
    worker.join();
    ASSERT_TRUE(posted) << FDataSet.LastError().toStdString();
    brxTDBConnection connection = FDatabase.Connection();
    EXPECT_EQ(connection.Scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 1")).toString(),
              QStringLiteral("flagged"));
    // The dataset opened before the worker's change, so a post that wrote the whole old row back
    // would have lost this text.
    EXPECT_EQ(connection.Scalar(QStringLiteral("SELECT NOTE FROM ITEM WHERE ID = 1")).toString(),
              QStringLiteral("baked"))
        << "the other writer's column stays";
}

// DisableControls() nests: notices resume only when each call has been matched by an
// EnableControls().
TEST_F(DataSet, DisabledControlsHoldNoticesBackUntilEnabledAgain)
{
    AddRows(1, 5);
    ASSERT_TRUE(OpenOn(QStringLiteral("SELECT * FROM ITEM ORDER BY ID")));
    vtest::SignalCounter changed(&FDataSet, &brxTDataSet::DataSetChanged);
    vtest::SignalCounter scrolled(&FDataSet, &brxTDataSet::Scrolled);
    FDataSet.DisableControls();
    FDataSet.DisableControls();
    // Two moves and a refresh happen while notices are held. They come out as a single
    // DataSetChanged with no Scrolled, since a full change already covers the moves.
    FDataSet.Next();
    FDataSet.Last();
    ASSERT_TRUE(FDataSet.Refresh());
    FDataSet.EnableControls();
    EXPECT_EQ(changed.count() + scrolled.count(), 0);
    EXPECT_TRUE(FDataSet.ControlsDisabled());
    FDataSet.EnableControls();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(scrolled.count(), 0);
    // Prior() below still reports its scroll, so the surplus call has not upset the nesting count.
    FDataSet.EnableControls(); // one too many does nothing
    FDataSet.Prior();
    EXPECT_EQ(scrolled.count(), 1);

    FDataSet.DisableControls();
    FDataSet.EnableControls();
    EXPECT_EQ(changed.count(), 1) << "nothing happened meanwhile";
}

// A join can be paged by a key qualified with its table alias, while a union is read whole.
// Values, blobs and Locate() must work in both.
TEST_F(DataSet, JoinsAndUnionsWork)
{
    AddRows(1, 4);
    FDataSet.SetSQL(QStringLiteral("SELECT I.ID, I.NAME, J.NAME AS NEXT_NAME, J.PIC FROM ITEM I "
                                   "JOIN ITEM J ON J.ID = I.ID + 1 WHERE I.GRP <> :G ORDER BY I.TAKEN"));
    FDataSet.SetKeyFields(QStringLiteral("I.ID"));
    // GRP <> 0 drops ID 3, and ID 4 has no ID 5 to join, which leaves 1 and 2; the later ID has
    // the earlier TAKEN and comes first.
    FDataSet.SetParam(QStringLiteral("G"), 0);
    ASSERT_TRUE(FDataSet.Open()) << FDataSet.LastError().toStdString();
    EXPECT_TRUE(FDataSet.IsPaged());
    EXPECT_EQ(Ids(), QList<int>({2, 1}));
    EXPECT_EQ(FDataSet.Value(QStringLiteral("NEXT_NAME")).toString(), QStringLiteral("Item 3"));
    // PIC belongs to the joined row, so the current row, ID 2, shows the picture of item 3
    // although the key names ID 2.
    EXPECT_EQ(FDataSet.Value(QStringLiteral("PIC")).toByteArray(), QByteArray("pic-3"));
    EXPECT_TRUE(FDataSet.Locate(QStringLiteral("NEXT_NAME"), QStringLiteral("Item 2")));
    EXPECT_EQ(CurrentId(), 1);
    EXPECT_EQ(FDataSet.UpdatingTable(), QString()) << "a join names no one table";

    // The first half gives 1 and 2, the second turns ID 4 into 14, and ID 3 is in neither.
    FDataSet.SetSQL(QStringLiteral("SELECT ID, NAME FROM ITEM WHERE ID < 3 UNION ALL "
                                   "SELECT ID + 10, NAME FROM ITEM WHERE ID > 3 ORDER BY 1"));
    FDataSet.SetKeyFields(QStringLiteral("ID"));
    ASSERT_TRUE(FDataSet.Open());
    EXPECT_FALSE(FDataSet.IsPaged());
    EXPECT_EQ(Ids(), QList<int>({1, 2, 14}));
    ASSERT_TRUE(FDataSet.Locate(QStringLiteral("ID"), 14));
    EXPECT_EQ(FDataSet.RecNo(), 3);
}

// A failed Open() returns false, leaves the dataset inactive and keeps the reason in LastError();
// Refresh() on such a dataset fails too.
TEST_F(DataSet, AStatementThatFailsLeavesTheDatasetClosedWithTheReason)
{
    FDataSet.SetSQL(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
    EXPECT_FALSE(FDataSet.Open());
    EXPECT_FALSE(FDataSet.Active());
    EXPECT_FALSE(FDataSet.LastError().isEmpty());
    EXPECT_FALSE(FDataSet.Refresh());

    // Made without a connection, so Open() has to fail with its own message and not with one from
    // the database.
    brxTDataSet unconnected;
    unconnected.SetSQL(QStringLiteral("SELECT * FROM ITEM"));
    EXPECT_FALSE(unconnected.Open());
    EXPECT_EQ(unconnected.LastError(), QStringLiteral("The dataset has no connection."));
}

} // namespace
