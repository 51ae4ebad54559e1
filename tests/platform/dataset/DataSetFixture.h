#pragma once

#include "platform/dataset/brxTDataSet.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

namespace vtest {

// A private database with a table ITEM (ID, NAME, GRP, TAKEN, PIC blob, NOTE text blob) and
// the generator GEN_ITEM_ID, and a dataset on its connection.
class DataSetFixture : public ::testing::Test
{
protected:
    DataSetFixture();
    void SetUp() override;

    // Rows ID = AFirst .. AFirst + ACount - 1, NAME "Item <ID>", GRP ID mod 3, TAKEN in
    // descending ID order (so TAKEN order differs from ID order), PIC and NOTE naming the ID.
    void AddRows(int AFirst, int ACount);
    int TableCount();
    // The IDs of the dataset's rows in its order.
    QList<int> Ids();

    TestDatabase FDatabase{QStringLiteral("brxBatch")};
    brxTDataSet FDataSet;
};

} // namespace vtest
