/*
 * Checks how captures are named and numbered: the static helpers of brxTCaptureStorage for mirror
 * paths, duplicate numbers, file-name text and counters, and the batch state kept in
 * brxTImageStorage. Both kinds of numbering are worked out from the names already on disk, so
 * those tests first write small files into a temporary folder; the content is irrelevant. For the
 * batch counter the order of calls counts: FNextFolder has to be set before SetBatchID, which does
 * the looking.
 */
#include "catalogue/storage/brxTImageStorage.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptureStorage, MirrorPathIsTheRootPlusThePathBelowTheFileSystemRoot)
{
    struct Case
    {
        const char *path;
        const char *root;
        const char *expected;
    };
    // The root may come with or without a closing slash and with blanks around it; the result has
    // exactly one slash at the joint. A path that does not start at the file system root has no
    // place in the mirror and gives an empty result.
    const Case cases[] = {
        {"/data/Shots/2023/", "/mnt/Mirror", "/mnt/Mirror/data/Shots/2023/"},
        {"/data/Shots/2023/", "/mnt/Mirror/", "/mnt/Mirror/data/Shots/2023/"},
        {"/data/Shots/IMG_1.jpg", " /mnt/Mirror ", "/mnt/Mirror/data/Shots/IMG_1.jpg"},
        {"/IMG_1.jpg", "/m", "/m/IMG_1.jpg"},
        {"IMG_1.jpg", "/m", ""},
        {"", "/m", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            brxTCaptureStorage::CalcMirrorPath(QString::fromLatin1(c.path), QString::fromLatin1(c.root)),
            QString::fromLatin1(c.expected))
            << c.path << " " << c.root;
}

TEST(CaptureStorage, DuplicateNumberIsTheHighestFoundPlusOne)
{
    struct Case
    {
        QStringList present;
        const char *extension;
        int expected;
    };
    // 0 means that no numbered file was found, whether or not the plain name exists. Only files of
    // the asked extension count: for "tiff" the 3 gives 4, and the 7 of the jpg is passed over.
    // Text in front of the name does not exclude a file, as "Copy of" shows. The last case gives
    // the largest int, reached from the highest number that can still be followed.
    const Case cases[] = {
        {{"IMG_1.jpg"}, "jpg", 0},
        {{"IMG_1.jpg", "IMG_1--(0).jpg"}, "jpg", 1},
        {{"IMG_1.tiff", "IMG_1--(3).tiff", "IMG_1--(7).jpg"}, "tiff", 4},
        {{"IMG_1--(2).JPG"}, "jpg", 3},                    // extensions compare in lower case
        {{"IMG_1--(x).jpg"}, "jpg", 1},                    // no number counts as 0
        {{"img_1--(5).jpg", "IMG_10--(9).jpg"}, "jpg", 0}, // names compare exactly
        {{"Copy of IMG_1--(4).jpg"}, "jpg", 5},
        {{}, "jpg", 0},
        // Numbers whose successor no counter can hold count as no number.
        {{"IMG_1--(2147483647).jpg"}, "jpg", 1},
        {{"IMG_1--(2147483647).jpg", "IMG_1--(4).jpg"}, "jpg", 5},
        {{"IMG_1--(99999999999).jpg"}, "jpg", 1},
        {{"IMG_1--(2147483646).jpg"}, "jpg", 2147483647},
    };
    for (const Case &c : cases) {
        // A new folder for each case, so the files of one case do not raise the number of the
        // next.
        vtest::TempFolder folder;
        for (const QString &name : c.present)
            folder.Write(name, "x");
        EXPECT_EQ(brxTCaptureStorage::FindMaxDuplicateCounter(folder.Path(), QStringLiteral("IMG_1"),
                                                              QString::fromLatin1(c.extension)),
                  c.expected)
            << c.present.join(QLatin1Char(' ')).toStdString();
    }
    // A folder that does not exist counts as one without duplicates.
    EXPECT_EQ(brxTCaptureStorage::FindMaxDuplicateCounter(QStringLiteral("/no/such/folder"),
                                                          QStringLiteral("IMG_1"), QStringLiteral("jpg")),
              0);
}

TEST(CaptureStorage, BatchCounterContinuesAfterTheCapturesOnDisk)
{
    vtest::TempFolder folder;
    // For B12 the highest number that counts is 010, so the counter becomes 11. The .tiff with 099
    // is left out because of its extension, and 500 belongs to another batch.
    for (const char *name :
         {"X_B12-003.jpg", "X_B12-010.nef", "X_B12-099.tiff", "Y_B13-500.jpg", "X_B12-004.CR2"})
        folder.Write(QStringLiteral("batch/") + QLatin1String(name), "x");

    brxTImageStorage storage;
    storage.FNextFolder = folder.Path() + QStringLiteral("/@JOB/batch"); // "@JOB" is empty
    // Setting the id also reads the folder, so FNextFolder has to be complete by now.
    storage.SetBatchID(QStringLiteral("B12"));
    EXPECT_EQ(storage.FCounterBatch, 11);
    EXPECT_EQ(storage.FBatchID, QStringLiteral("B12"));

    storage.FNextFolder = folder.Path() + QStringLiteral("/batch");
    storage.SetBatchID(QString());
    EXPECT_EQ(storage.FCounterBatch, 11); // an empty id keeps the counter
    // No file carries this id, so the counter starts over at 0 instead of keeping the 11.
    storage.SetBatchID(QStringLiteral("B77"));
    EXPECT_EQ(storage.FCounterBatch, 0);
}

TEST(CaptureStorage, BatchCounterIsReadAfterTheIdInTheNamesOnDisk)
{
    struct Case
    {
        const char *id;
        QStringList present;
        int expected;
    };
    // A file that carries the id but no usable number still raises the counter to 1, as if it were
    // number 0; without such a file it would be 0. The number is looked for behind the whole id,
    // so "B-12" with 009 gives 10 despite its own hyphen.
    const Case cases[] = {
        // Numbers the counter cannot continue after count as no number.
        {"B12", {"X_B12-2147483647.jpg"}, 1},
        {"B12", {"X_B12-2147483647.jpg", "X_B12-003.nef"}, 4},
        {"B12", {"X_B12-99999999999.cr2", "X_B12-007.jpg"}, 8},
        {"B12", {"X_B12-2147483646.jpg"}, 2147483647},
        // Names carry the id sanitised, and a "-" before the number is no separator.
        {"B:12", {"X_B_12-004.jpg"}, 5},
        {"B-12", {"X_B-12-004.jpg", "X_B-12-009.nef"}, 10},
        {"B12", {"a-b_B12-006.jpg"}, 7},
        {"B12", {"X_B12-.jpg"}, 1},
    };
    for (const Case &c : cases) {
        vtest::TempFolder folder;
        for (const QString &name : c.present)
            folder.Write(name, "x");
        brxTImageStorage storage;
        storage.FNextFolder = folder.Path();
        storage.SetBatchID(QString::fromLatin1(c.id));
        EXPECT_EQ(storage.FCounterBatch, c.expected) << c.present.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(CaptureStorage, BatchClearEmptiesBatchAndMetadataValuesOnly)
{
    // Every value gets some content first, otherwise the check for emptiness would pass without
    // BatchClear doing anything.
    brxTImageStorage storage;
    storage.FJob = QStringLiteral("j");
    storage.FBatchID = QStringLiteral("b");
    storage.FBatchDesc[4] = QStringLiteral("d");
    storage.FMetaEXIFAuthor = QStringLiteral("a");
    storage.FMetaIPTCCity = QStringLiteral("c");
    storage.FMetaIPTCKeywords = QStringLiteral("k");
    storage.FAsk[0] = QStringLiteral("ask");
    storage.FCounterBatch = 5;
    storage.FCounterMain = 6;
    storage.SetIsBurst(true);
    storage.BatchClear();
    for (const QString *value :
         {&storage.FJob, &storage.FBatchID, &storage.FBatchDesc[4], &storage.FMetaEXIFAuthor,
          &storage.FMetaIPTCCity, &storage.FMetaIPTCKeywords})
        EXPECT_TRUE(value->isEmpty());
    // The ask values, both counters and the burst flag outlive a batch: clearing the texts must
    // not restart the numbering.
    EXPECT_EQ(storage.FAsk[0], QStringLiteral("ask"));
    EXPECT_EQ(storage.FCounterBatch, 5);
    EXPECT_EQ(storage.FCounterMain, 6);
    EXPECT_TRUE(storage.FIsBurst);
}

} // namespace

namespace {

TEST(CaptureStorage, OutsideTextIsMadeSafeForPaths)
{
    struct Case
    {
        QString value;
        QString expected;
    };
    // Each replaced character becomes one underscore, so the length stays the same: a carriage
    // return with a line feed gives two. Umlauts, blanks, hyphens and dots pass unchanged.
    const Case cases[] = {
        {QStringLiteral("a/b:c*d"), QStringLiteral("a_b_c_d")},
        {QStringLiteral("\"q\",;<>?\\|"), QStringLiteral("_q________")},
        {QStringLiteral("tab\there"), QStringLiteral("tab_here")},
        {QStringLiteral("line\r\nend\x7f"), QStringLiteral("line__end_")},
        {QStringLiteral("Zürich ok-1.2"), QStringLiteral("Zürich ok-1.2")},
        {QStringLiteral(".."), QStringLiteral("..")}, // dots alone are dealt with per folder segment
    };
    for (const Case &c : cases)
        EXPECT_EQ(brxTCaptureStorage::SafeText(c.value), c.expected) << c.value.toStdString();
}

TEST(CaptureStorage, CounterTextHasAtLeastTheDigitsAsked)
{
    // The digit count is a minimum: 41 is padded to six places, while 1234567 keeps all seven.
    // Cutting it would give two captures the same number.
    const std::tuple<int, int, const char *> cases[] = {
        {41, 6, "000041"}, {1234567, 6, "1234567"}, {5, 0, "5"}, {0, 3, "000"}, {7, 1, "7"},
    };
    for (const auto &[value, digits, expected] : cases)
        EXPECT_EQ(brxTCaptureStorage::CounterText(value, digits), QString::fromLatin1(expected)) << value;
}

} // namespace
