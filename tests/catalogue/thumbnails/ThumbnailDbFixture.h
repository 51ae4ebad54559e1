#pragma once

#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"
#include "tests/support/db/TestDatabase.h"

#include <QImage>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace vtest {

// A private repository and a folder for the files to bake.
class ThumbnailDbFixture : public ::testing::Test
{
protected:
    ThumbnailDbFixture();

    // The catalogue row of a file (column name -> value), or nothing.
    std::optional<QVariantMap> Row(const QString &AFullPath);
    int RowCount();
    static QImage DecodeBlob(const QVariant &ABlob);

    TestDatabase FDb{QStringLiteral("brxRepository")};
    TempFolder FFiles;
};

// Runs the event loop until the condition holds or the time is up; true when it held.

} // namespace vtest
