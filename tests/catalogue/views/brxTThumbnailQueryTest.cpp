/*
 * Checks the SQL text and bound parameters that brxTThumbnailQuery::Build makes from a filter,
 * with no database involved. The first test varies only the file-type list for one exact folder
 * and compares the whole statement. The second switches on the folder tree, search text and dates
 * together and checks both ends of the long OR list. In both, path, text and dates must arrive
 * through FParams, while the SQL names only their placeholders.
 */
#include "catalogue/views/brxTThumbnailQuery.h"

#include <gtest/gtest.h>

namespace {

TEST(ThumbnailQuery, OneFolderInOrderOfCaptureNarrowedByFileType)
{
    // FExt is the input, FStored the upper-case list the query keeps, FCondition the SQL it adds.
    // RAW widens to two extensions, and a single extension gives = where several give IN. TIFF
    // stays in the stored list but adds no condition, so "JPG,TIFF" narrows to jpg alone.
    const struct
    {
        const char *FExt;
        const char *FStored;
        const char *FCondition;
    } cases[] = {
        {"", "", ""},
        {"ALL", "ALL", ""},
        {"all", "ALL", ""},
        {"JPG", "JPG", " AND SRC_FILE_NAME_EXT = 'jpg'"},
        {"mov", "MOV", " AND SRC_FILE_NAME_EXT = 'mov'"},
        {"RAW", "RAW", " AND SRC_FILE_NAME_EXT IN ('nef', 'cr2')"},
        {"jpg,raw", "JPG,RAW", " AND SRC_FILE_NAME_EXT IN ('jpg', 'nef', 'cr2')"},
        {"RAW,MOV", "RAW,MOV", " AND SRC_FILE_NAME_EXT IN ('nef', 'cr2', 'mov')"},
        {"JPG,MOV", "JPG,MOV", " AND SRC_FILE_NAME_EXT IN ('jpg', 'mov')"},
        {"tiff", "TIFF", ""},
        {"JPG,TIFF", "JPG,TIFF", " AND SRC_FILE_NAME_EXT = 'jpg'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FExt);
        brxTThumbnailQuery::TFilter filter;
        filter.FPath = QStringLiteral("/pics/shoot_1/");
        filter.FExt = QString::fromUtf8(c.FExt);
        const brxTThumbnailQuery query = brxTThumbnailQuery::Build(filter);
        EXPECT_EQ(query.FExt, QString::fromUtf8(c.FStored));
        EXPECT_EQ(query.FSql, QStringLiteral("SELECT * FROM IMAGE WHERE SRC_PATH = :SRC_PATH") +
                                  QString::fromUtf8(c.FCondition) + QStringLiteral(" ORDER BY EXIF_CAPTURED"));
        // Comparing the whole map also rules out leftovers: a filter that is off must bind no text
        // or date.
        EXPECT_EQ(query.FParams, QVariantMap({{"SRC_PATH", "/pics/shoot_1/"}}));
    }
}

TEST(ThumbnailQuery, SearchTextDatesAndTheFolderTreeAreBoundNeverWritten)
{
    brxTThumbnailQuery::TFilter filter;
    filter.FPath = QStringLiteral("/pics/o'neil_100%/");
    filter.FRecursive = true;
    filter.FText = QStringLiteral("  O'Brien 50%_\\ ");
    filter.FByDate = true;
    filter.FDateFrom = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
    filter.FDateTo = QDateTime(QDate(2024, 5, 31), QTime(0, 0));
    const brxTThumbnailQuery query = brxTThumbnailQuery::Build(filter);

    EXPECT_FALSE(query.FSql.contains(QStringLiteral("brien"))) << "the text is bound";
    EXPECT_FALSE(query.FSql.contains(QStringLiteral("neil"))) << "the folder is bound";
    EXPECT_TRUE(query.FSql.startsWith(
        QStringLiteral("SELECT * FROM IMAGE WHERE SRC_PATH STARTING WITH :SRC_PATH AND EXIF_CAPTURED BETWEEN "
                       ":DATEFROM AND :DATETO AND (Lower(IPTC_CITY) LIKE :FILTER ESCAPE '\\' OR ")));
    EXPECT_TRUE(query.FSql.endsWith(QStringLiteral(
        " OR Lower(SRC_FILE_NAME) LIKE :FILTER ESCAPE '\\') ORDER BY EXIF_CAPTURED")));
    // One placeholder name repeats for each searched column, so a single bound value serves all
    // 35.
    EXPECT_EQ(query.FSql.count(QStringLiteral(":FILTER")), 35);
    EXPECT_EQ(brxTThumbnailQuery::SearchColumns().size(), 35);
    EXPECT_EQ(query.FParams.value("FILTER").toString(), QStringLiteral("%o'brien 50\\%\\_\\\\%"))
        << "trimmed, lower case, its wildcards literal";
    EXPECT_EQ(query.FParams.value("SRC_PATH").toString(), filter.FPath);
    EXPECT_EQ(query.FParams.value("DATEFROM").toDateTime(), filter.FDateFrom);
    EXPECT_EQ(query.FParams.value("DATETO").toDateTime(), filter.FDateTo);
}

} // namespace
