/*
 * Builds the table and key generator that the dataset tests work on, fills in predictable rows and
 * reads results back. The dataset gets its connection in the constructor, but the table exists
 * only after SetUp, so rows can be added and the dataset opened only from then on. Rows are
 * written and counted through connections taken from the database, not through the dataset under
 * test.
 */
#include "tests/platform/dataset/DataSetFixture.h"

#include "platform/db/brxTDBTransaction.h"

#include <QDateTime>

namespace vtest {

DataSetFixture::DataSetFixture()
{
    FDataSet.SetConnection(&FDatabase.Factory());
}

void DataSetFixture::SetUp()
{
    brxTDBConnection connection = FDatabase.Connection();
    ASSERT_TRUE(connection.IsOpen()) << connection.LastError().toStdString();
    ASSERT_TRUE(connection.Execute(QStringLiteral(
        "CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(100), GRP INTEGER, "
        "TAKEN TIMESTAMP, PIC BLOB SUB_TYPE 0, NOTE BLOB SUB_TYPE 1)")));
    ASSERT_TRUE(connection.Execute(QStringLiteral("CREATE SEQUENCE GEN_ITEM_ID")));
    // Generated keys start far above the IDs the tests insert, so an appended row cannot collide
    // with them.
    ASSERT_TRUE(connection.Execute(QStringLiteral("ALTER SEQUENCE GEN_ITEM_ID RESTART WITH 1000")));
}

void DataSetFixture::AddRows(int AFirst, int ACount)
{
    brxTDBConnection connection = FDatabase.Connection();
    brxTDBTransaction transaction(connection);
    const QDateTime base(QDate(2024, 5, 17), QTime(12, 0));
    // ID 4, for example, gets GRP 1 and a TAKEN four seconds before noon.
    for (int id = AFirst; id < AFirst + ACount; ++id) {
        ASSERT_EQ(connection.ExecuteRows(
                      QStringLiteral("INSERT INTO ITEM (ID, NAME, GRP, TAKEN, PIC, NOTE) VALUES (?, ?, ?, ?, ?, ?)"),
                      {id, QStringLiteral("Item %1").arg(id), id % 3, base.addSecs(-id),
                       QByteArray("pic-") + QByteArray::number(id), QStringLiteral("note %1").arg(id)}),
                  1);
    }
    // All rows go in with one commit; a failed insert returns earlier and leaves the transaction
    // uncommitted.
    ASSERT_TRUE(transaction.Commit());
}

int DataSetFixture::TableCount()
{
    // The fallback of -1 cannot be mistaken for a real count.
    return FDatabase.Connection().Scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM"), {}, -1).toInt();
}

QList<int> DataSetFixture::Ids()
{
    QList<int> ids;
    for (int row = 0; row < FDataSet.RecordCount(); ++row)
        ids << FDataSet.Value(row, QStringLiteral("ID")).toInt();
    return ids;
}

} // namespace vtest
