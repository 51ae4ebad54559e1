// The data-aware grid and edit on a dataset: the grid follows the current row and moves
// it, an appended row shows below the others, and the edit writes what is typed.

#include "platform/dataset/brxTDBEdit.h"
#include "platform/dataset/brxTDBGrid.h"
#include "platform/dataset/brxTDataGridModel.h"
#include "platform/dataset/brxTDataSource.h"
#include "tests/platform/dataset/DataSetFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Wires one dataset to a grid and an edit through a shared source, so a change made by either
// control has to reach the other by way of the dataset.
class DBGrid : public vtest::DataSetFixture
{
protected:
    void SetUp() override
    {
        DataSetFixture::SetUp();
        AddRows(1, 5);
        FDataSet.SetSQL(QStringLiteral("SELECT ID, NAME, GRP FROM ITEM ORDER BY ID"));
        FDataSet.SetKeyFields(QStringLiteral("ID"));
        FDataSet.SetKeyGenerator(QStringLiteral("GEN_ITEM_ID"));
        // The controls are attached while the dataset is still closed, so they have to fill
        // themselves when Open succeeds.
        FSource.SetDataSet(&FDataSet);
        FGrid.SetDataSource(&FSource);
        FEdit.SetDataSource(&FSource);
        FEdit.SetDataField(QStringLiteral("NAME"));
        ASSERT_TRUE(FDataSet.Open());
    }

    QString Cell(int ARow, int AColumn) const
    {
        return FGrid.GridModel()->data(FGrid.GridModel()->index(ARow, AColumn)).toString();
    }
    // Gives -1 when the grid has no current cell, as after the dataset closes.
    int SelectedRow() const { return FGrid.currentIndex().isValid() ? FGrid.currentIndex().row() : -1; }

    // Declared before the controls, so it is destroyed after them; the dataset belongs to the base
    // class and goes last.
    brxTDataSource FSource;
    brxTDBGrid FGrid;
    brxTDBEdit FEdit;
};

TEST_F(DBGrid, TheGridShowsTheFieldsAndFollowsTheCurrentRowBothWays)
{
    brxTDataGridModel &model = *FGrid.GridModel();
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.VisibleFields(), QStringList({"ID", "NAME", "GRP"}));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("Item 3"));
    FGrid.SetFields({QStringLiteral("NAME"), QStringLiteral("MISSING"), QStringLiteral("ID")});
    EXPECT_EQ(model.VisibleFields(), QStringList({"NAME", "ID"})) << "fields the dataset lacks are left out";
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ID"));

    // Record numbers count from 1 and grid rows from 0, so record 4 is row 3, and picking row 1
    // below makes record 2 current.
    FDataSet.SetRecNo(4);
    EXPECT_EQ(SelectedRow(), 3);
    FGrid.setCurrentIndex(model.index(1, 0));
    EXPECT_EQ(FDataSet.RecNo(), 2);
    EXPECT_EQ(FEdit.text(), QStringLiteral("Item 2"));

    FDataSet.Close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(SelectedRow(), -1);
}

TEST_F(DBGrid, AnAppendedRowShowsBelowTheRowsThatKeepTheirValues)
{
    // Starting from record 2 shows that the new row goes to the end, not beside the current one,
    // and that record 2 does not take on the blank values.
    FDataSet.SetRecNo(2);
    ASSERT_TRUE(FDataSet.Append());
    EXPECT_EQ(FGrid.GridModel()->rowCount(), 6);
    EXPECT_EQ(SelectedRow(), 5);
    EXPECT_EQ(FEdit.text(), QString()) << "the new row starts empty";
    // With a row index Value reads that row, counted from 0; without one, as further down, it
    // reads the current row.
    EXPECT_EQ(FDataSet.Value(1, QStringLiteral("NAME")).toString(), QStringLiteral("Item 2"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("Item 2"));

    FEdit.setText(QStringLiteral("Fresh"));
    // QLineEdit emits textEdited only for user input, not for setText, so the test emits it to
    // stand in for typing.
    Q_EMIT FEdit.textEdited(QStringLiteral("Fresh"));
    EXPECT_EQ(Cell(5, 1), QStringLiteral("Fresh"));
    EXPECT_EQ(FDataSet.Value(QStringLiteral("NAME")).toString(), QStringLiteral("Fresh"));
    ASSERT_TRUE(FDataSet.Post()) << FDataSet.LastError().toStdString();
    // Posting turns the pending row into a stored one without adding a second.
    EXPECT_EQ(FGrid.GridModel()->rowCount(), 6);
    EXPECT_EQ(Cell(5, 1), QStringLiteral("Fresh"));
    // The key was never typed: the generator supplied 1001, and the query goes to the database
    // itself to show that the row was stored.
    EXPECT_EQ(FDatabase.Connection().Scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 1001")).toString(),
              QStringLiteral("Fresh"));
}

TEST_F(DBGrid, TypingEditsTheCurrentRowAndAnEmptyEditWritesNull)
{
    FDataSet.SetRecNo(3);
    FEdit.setText(QString());
    Q_EMIT FEdit.textEdited(QString());
    // Typing alone puts the dataset into edit state; no call to Edit is needed.
    EXPECT_EQ(FDataSet.State(), brxTDataSet::dsEdit);
    // Entering edit state must not reload the edit from the dataset, or Item 3 would come back
    // over the cleared text.
    EXPECT_EQ(FEdit.text(), QString()) << "starting the edit keeps what was typed";
    ASSERT_TRUE(FDataSet.Post());
    // An emptied edit is stored as NULL, not as an empty string.
    EXPECT_TRUE(FDatabase.Connection().Scalar(QStringLiteral("SELECT NAME FROM ITEM WHERE ID = 3"), {}, 0).isNull());

    FEdit.setText(QStringLiteral("changed"));
    Q_EMIT FEdit.textEdited(QStringLiteral("changed"));
    FDataSet.Cancel();
    // The stored value is the NULL posted above, so the edit goes back to empty and not to Item 3.
    EXPECT_EQ(FEdit.text(), QString()) << "a cancelled edit shows the stored value again";
}

TEST_F(DBGrid, AFailedPostTellsTheEnginesCode)
{
    FDataSet.SetRecNo(2);
    ASSERT_TRUE(FDataSet.Edit());
    FDataSet.SetFieldValue(QStringLiteral("ID"), 1); // the key of another row
    EXPECT_FALSE(FDataSet.Post());
    EXPECT_EQ(FDataSet.LastErrorCode(), QStringLiteral("-803"));
    // The failed post leaves the change pending, so it is dropped before the statement is
    // replaced.
    FDataSet.Cancel();
    FDataSet.SetSQL(QStringLiteral("SELECT NOPE FROM ITEM"));
    EXPECT_FALSE(FDataSet.Open());
    // A new failure has to replace the code of the earlier one, not leave it standing.
    EXPECT_NE(FDataSet.LastErrorCode(), QStringLiteral("-803"));
}

} // namespace
