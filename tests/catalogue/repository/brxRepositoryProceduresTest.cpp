/*
 * Runs the stored procedures behind the IMAGE table against test databases and checks their effect
 * by reading the table directly. SetImageInputs builds the named inputs of one image, Values
 * strips the names because the procedure takes its inputs by position, and the fixture's helpers
 * run each procedure in a transaction of its own. A test first stores a row through SetImage, then
 * asks Status about it, stores it again or clears it. The last part compares the declared column
 * and parameter widths in two databases, since the procedures must accept every folder the table
 * can hold.
 */
#include "platform/db/brxTDBTransaction.h"
#include "tests/support/db/TestDatabase.h"

#include <QDateTime>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The quarter second is deliberate: timestamps are compared down to the millisecond below, so a
// column or driver that drops the fraction fails the test.
const QDateTime Taken(QDate(2024, 5, 17), QTime(14, 30, 12, 250), Qt::UTC);

// The inputs of PR_SET_IMAGE in the order the bake worker sets them, each with a value
// that differs from every other, so a value landing in the wrong column shows.
std::vector<std::pair<QString, QVariant>> SetImageInputs(const QString &APath, const QString &AName,
                                                         int ASize, const QDateTime &AModified)
{
    // Positions matter here, not just names. Tests overwrite entries by index: 2 is the extension,
    // 9 the quality and 14 the first entry appended after this list. Adding or moving an entry
    // shifts those indexes. The byte arrays state their length because ATHUMB holds a zero byte,
    // at which a plain C string would end.
    std::vector<std::pair<QString, QVariant>> inputs{
        {"ASRC_PATH", APath},
        {"ASRC_FILE_NAME", AName},
        {"ASRC_FILE_NAME_EXT", "jpg"},
        {"ASRC_SIZE", ASize},
        {"ASRC_LAST_MODIFIED", AModified},
        {"AHISTOGRAM", QByteArray("0,0,0,0\r\n")},
        {"APREVIEW", QByteArray("\xFF\xD8preview\xFF\xD9", 11)},
        {"ATHUMB", QByteArray("\xFF\xD8thumb\x00\xFF\xD9", 10)},
        {"ALIVEVIEW", QByteArray("\xFF\xD8liveview\xFF\xD9", 12)},
        {"AQUALITY", 1},
        {"AEXIF_CAPTURED", Taken},
        {"AEXIF_ORIENTATION", "Rotate -90"},
        {"AEXIF_WIDTH", 6000},
        {"AEXIF_HEIGHT", 4000},
    };
    // These follow the fourteen entries above, so AEXIF_CAMERA_MAKE lands at index 14.
    const char *texts[] = {"AEXIF_CAMERA_MAKE",
                           "AEXIF_CAMERA_MODEL",
                           "AEXIF_APERTURE",
                           "AEXIF_SHUTTER_SPEED",
                           "AEXIF_ISO",
                           "AEXIF_FOCAL_LENGTH",
                           "AEXIF_DIMENSIONS",
                           "AMAKER_WHITE_BALANCE",
                           "AMAKER_COLOR_SPACE",
                           "AMAKER_LENS_TYPE",
                           "AMAKER_QUALITY",
                           "AMAKER_NOISE_REDUCTION",
                           "AMAKER_FLASH_SETTING",
                           "AMAKER_FLASH_MODE",
                           "AMAKER_FIRMWARE",
                           "AMAKER_SERIAL_NO"};
    // Each text is built from its own input name, so a swapped pair is recognisable in the failure
    // message. The added letter takes two bytes in UTF-8 and shows a wrong character set.
    for (const char *name : texts)
        inputs.emplace_back(name, QString("%1 ä").arg(name));
    // This integer sits between the two groups of texts because the procedure expects it there;
    // appending it after the IPTC texts would shift thirteen inputs by one place.
    inputs.emplace_back("AMAKER_SHUTTER_COUNT", 31337);
    // The euro sign added to these takes three bytes in UTF-8, one more than the letter used for
    // the camera texts.
    const char *iptc[] = {"AIPTC_CITY",
                          "AIPTC_COPYRIGHT",
                          "AIPTC_COUNTRY",
                          "AIPTC_CREDIT",
                          "AIPTC_DESCRIPTION",
                          "AIPTC_DOCUMENT_TITLE",
                          "AIPTC_HEADLINE",
                          "AIPTC_ISO_COUNTRY_CODE",
                          "AIPTC_KEYWORDS",
                          "AIPTC_SOURCE",
                          "AIPTC_STATE_PROV",
                          "AIPTC_SUBLOCATION",
                          "AIPTC_TRANSMISSION_REF"};
    for (const char *name : iptc)
        inputs.emplace_back(name, QString("%1 €").arg(name));
    return inputs;
}

// Keeps the order and drops the names, which serve only the tests that look up columns or change
// single inputs.
QVariantList Values(const std::vector<std::pair<QString, QVariant>> &AInputs)
{
    QVariantList values;
    for (const auto &input : AInputs)
        values << input.second;
    return values;
}

// GoogleTest builds a new fixture object for each test, so the row counts expected below start
// from that test's own database. FDatabase must stay declared before FConnection: members are
// initialised in this order, and destroyed in reverse, so the connection member goes before the
// database it came from.
class RepositoryProcedures : public ::testing::Test
{
protected:
    vtest::TestDatabase FDatabase{"brxRepository"};
    brxTDBConnection FConnection = FDatabase.Connection();

    // Runs PR_SET_IMAGE in its own committed transaction, as the bake worker does:
    // {IMAGE_ID, RESULT_TYPE}, or empty when it failed (and was rolled back).
    QVariantList SetImage(const QVariantList &AInputs)
    {
        // Opened before the call so that the early return below leaves the work uncommitted.
        brxTDBTransaction transaction(FConnection);
        const QVariantList outputs = FConnection.ExecuteProcedure("PR_SET_IMAGE", AInputs);
        // Anything but two outputs means the call failed, and then Commit is not even tried. A
        // call that ran but declined the input still gives two outputs, with a negative
        // RESULT_TYPE, and is committed. Callers therefore check the size first and the type
        // second.
        if (outputs.size() != 2 || !transaction.Commit())
            return {};
        return outputs;
    }
    // For tests that care only about which file is stored: the other inputs are the same on each
    // call, so two rows made this way differ in nothing but path, name, size and time.
    QVariantList SetImage(const QString &APath, const QString &AName, int ASize = 1000,
                          const QDateTime &AModified = Taken)
    {
        return SetImage(Values(SetImageInputs(APath, AName, ASize, AModified)));
    }

    // Path and name are variants so that a case can pass an invalid QVariant for a missing folder
    // or name.
    int Status(const QVariant &APath, const QVariant &AName, int ASize, const QDateTime &AModified)
    {
        brxTDBTransaction transaction(FConnection);
        const QVariantList outputs =
            FConnection.ExecuteProcedure("PR_GET_IMAGE_STATUS", {APath, AName, ASize, AModified}, {-99});
        transaction.Commit();
        return outputs.value(0).toInt();
    }

    // Returns void because the ASSERT macros leave the function with a plain return. A failure
    // here ends this helper but not the calling test, which goes on to its own checks of the rows.
    void ClearImages(const QVariant &APath)
    {
        brxTDBTransaction transaction(FConnection);
        // A procedure without outputs runs as a plain statement: asking the driver for an
        // output row of one crashes it.
        ASSERT_TRUE(FConnection.Execute("EXECUTE PROCEDURE PR_CLEAR_IMAGES(?)", {APath}));
        ASSERT_TRUE(transaction.Commit());
    }

    // The sorting makes the result comparable with a fixed list, whatever order the rows were
    // stored in.
    QList<QVariantList> Files()
    {
        return FConnection.Rows("SELECT SRC_PATH, SRC_FILE_NAME FROM IMAGE ORDER BY SRC_PATH, SRC_FILE_NAME");
    }
};

TEST_F(RepositoryProcedures, ProgramStatementsRunOnTheEmptyCatalogue)
{
    ASSERT_TRUE(FConnection.IsOpen()) << FConnection.LastError().toStdString();
    // Only successful execution is asked for, since the table is empty and most of these
    // statements have no row to give. A renamed column or a syntax error would still show.
    const char *statements[] = {
        "select id from image where id = 0",
        "SELECT COUNT(*) AS CNT FROM IMAGE",
        "SELECT ID, SRC_PATH, SRC_FILE_NAME FROM IMAGE ORDER BY SRC_PATH",
        "SELECT EXIF_SHUTTER_SPEED FROM IMAGE ORDER BY ID DESC ROWS 1",
    };
    for (const char *sql : statements)
        EXPECT_TRUE(FConnection.Exec(sql).has_value())
            << sql << ": " << FConnection.LastError().toStdString();
    EXPECT_EQ(FConnection.GeneratorValue("GEN_IMAGE_ID", 0), 0);
}

TEST_F(RepositoryProcedures, StatusOfUnknownUnchangedAndChangedFiles)
{
    ASSERT_FALSE(SetImage("/pictures/Shoot/", "IMG_0001.JPG", 5000, Taken).isEmpty());

    struct TCase
    {
        const char *Name;
        QVariant Path;
        QVariant FileName;
        int Size;
        QDateTime Modified;
        int Expected; // 0 unchanged, 1 not stored, 2 changed, -1 unknown
    };
    // Each case departs from the stored row in one input, so the answer can be traced to that
    // input. Path and name must match letter for letter: the same name in another case is a file
    // not stored (1), not a changed one (2). Size and time matter once the row is found, and one
    // extra byte, 5001 against 5000, is enough.
    const TCase cases[] = {
        {"unchanged", "/pictures/Shoot/", "IMG_0001.JPG", 5000, Taken, 0},
        {"never baked", "/pictures/Shoot/", "IMG_0002.JPG", 5000, Taken, 1},
        {"other size", "/pictures/Shoot/", "IMG_0001.JPG", 5001, Taken, 2},
        {"rewritten later", "/pictures/Shoot/", "IMG_0001.JPG", 5000, Taken.addSecs(2), 2},
        {"folder in other letter case", "/pictures/shoot/", "IMG_0001.JPG", 5000, Taken, 1},
        {"name in other letter case", "/pictures/Shoot/", "img_0001.jpg", 5000, Taken, 1},
        {"no folder", QVariant(), "IMG_0001.JPG", 5000, Taken, -1},
        {"no name", "/pictures/Shoot/", QVariant(), 5000, Taken, -1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Status(c.Path, c.FileName, c.Size, c.Modified), c.Expected);
    }
}

TEST_F(RepositoryProcedures, WrappedSizeOfAHugeFileComparesEqual)
{
    // 5,000,000,000 less 4,294,967,296 leaves 705,032,704, which is still positive as an int.
    // Storing and asking both use this reduced number, so the file counts as unchanged although
    // its real size does not fit the parameter.
    const int wrapped = int(quint32(5'000'000'000ULL & 0xFFFFFFFF)); // the low 32 bits, signed
    ASSERT_FALSE(SetImage("/big/", "movie.mov", wrapped, Taken).isEmpty());
    EXPECT_EQ(Status("/big/", "movie.mov", wrapped, Taken), 0);
}

TEST_F(RepositoryProcedures, SetImageStoresEveryInputInItsColumn)
{
    // Kept with the names, because the loop below derives each column from its input's name.
    const auto inputs = SetImageInputs("/pictures/Shoot/", "IMG_0001.JPG", 5000, Taken);
    const QVariantList written = SetImage(Values(inputs));
    ASSERT_EQ(written.size(), 2) << FConnection.LastError().toStdString();
    EXPECT_GE(written[1].toInt(), 0);

    // Read back by the returned IMAGE_ID, which also proves that the first output is the key of
    // the row just written.
    auto row = FConnection.Exec("SELECT * FROM IMAGE WHERE ID = ?", {written[0]});
    ASSERT_TRUE(row && row->next());
    const QSqlRecord record = row->record();
    for (const auto &[name, value] : inputs) {
        SCOPED_TRACE(name.toStdString());
        // An input is named after its column with an "A" in front: ASRC_PATH gives SRC_PATH. A new
        // input has to keep to this, or the lookup below stops the test.
        const QString column = name.mid(1);
        ASSERT_NE(record.indexOf(column), -1);
        const QVariant stored = record.value(column);
        // Bytes are compared as bytes so that the zero inside the thumbnail counts. Numbers go
        // through text in the last branch, so 6000 matches whichever integer type the driver
        // returns.
        if (value.typeId() == QMetaType::QByteArray)
            EXPECT_EQ(stored.toByteArray(), value.toByteArray());
        else if (value.typeId() == QMetaType::QDateTime) // stored as calendar time, without a zone
            EXPECT_EQ(stored.toDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz").toStdString(),
                      value.toDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz").toStdString());
        else
            EXPECT_EQ(stored.toString().toStdString(), value.toString().toStdString());
    }
    // This column has no input, so the database side has to fill it.
    EXPECT_FALSE(record.value("REC_LAST_MODIFIED").isNull());
}

TEST_F(RepositoryProcedures, SetImageInsertsThenUpdatesTheSameRow)
{
    const QVariantList first = SetImage("/pictures/Shoot/", "IMG_0001.JPG", 5000, Taken);
    ASSERT_EQ(first.size(), 2);
    // Read before the second call, which overwrites the stamp in the same row.
    const QVariant firstStamp =
        FConnection.Scalar("SELECT REC_LAST_MODIFIED FROM IMAGE WHERE ID = ?", {first[0]});

    // Baked again at once: the same row, a later stamp, the new values.
    auto inputs = SetImageInputs("/pictures/Shoot/", "IMG_0001.JPG", 7000, Taken.addSecs(60));
    inputs[9].second = 0;                    // AQUALITY
    inputs[14].second = "NIKON CORPORATION"; // AEXIF_CAMERA_MAKE
    // The changes above go by position, so this stops the test if the order of the inputs has
    // shifted.
    ASSERT_EQ(inputs[14].first, "AEXIF_CAMERA_MAKE");
    const QVariantList second = SetImage(Values(inputs));
    ASSERT_EQ(second.size(), 2);

    // The row is found by folder and name, so a new size, time and quality must not produce a new
    // ID.
    EXPECT_EQ(second[0], first[0]);
    EXPECT_NE(second[1], first[1]); // an update tells itself from an insert
    EXPECT_GE(second[1].toInt(), 0);
    EXPECT_EQ(FConnection.Scalar("SELECT COUNT(*) FROM IMAGE").toInt(), 1);
    auto row = FConnection.Exec("SELECT QUALITY, EXIF_CAMERA_MAKE, SRC_SIZE, REC_LAST_MODIFIED FROM IMAGE");
    ASSERT_TRUE(row && row->next());
    EXPECT_EQ(row->value(0).toInt(), 0);
    EXPECT_EQ(row->value(1).toString(), "NIKON CORPORATION");
    EXPECT_EQ(row->value(2).toInt(), 7000);
    // A strict comparison: a stamp too coarse to move between two calls in quick succession would
    // fail here.
    EXPECT_GT(row->value(3).toDateTime(), firstStamp.toDateTime());
    // The status has to follow the update, so the new size and time now count as unchanged.
    EXPECT_EQ(Status("/pictures/Shoot/", "IMG_0001.JPG", 7000, Taken.addSecs(60)), 0);

    // Another file of the same folder, and the same name in another folder, are new rows.
    const QVariantList other = SetImage("/pictures/Shoot/", "IMG_0002.JPG");
    // The folder differs from the first one only in the case of one letter, which is enough to
    // make it another folder.
    const QVariantList sameNameElsewhere = SetImage("/pictures/shoot/", "IMG_0001.JPG");
    ASSERT_EQ(other.size(), 2);
    ASSERT_EQ(sameNameElsewhere.size(), 2);
    EXPECT_NE(other[0], first[0]);
    EXPECT_NE(sameNameElsewhere[0], first[0]);
    // One row from the two calls for the first file, plus one for each of the two new files.
    EXPECT_EQ(FConnection.Scalar("SELECT COUNT(*) FROM IMAGE").toInt(), 3);
    // The highest ID belongs to the row stored last, which carries the generated text rather than
    // a value set by this test.
    EXPECT_EQ(FConnection.Scalar("SELECT EXIF_SHUTTER_SPEED FROM IMAGE ORDER BY ID DESC ROWS 1").toString(),
              "AEXIF_SHUTTER_SPEED ä");
}

TEST_F(RepositoryProcedures, FailedSetImageLeavesThePreviousRow)
{
    // The row that has to survive; its size of 5000 tells it apart from the failing attempt with
    // 9000.
    ASSERT_EQ(SetImage("/pictures/Shoot/", "IMG_0001.JPG", 5000).size(), 2);
    auto inputs = SetImageInputs("/pictures/Shoot/", "IMG_0001.JPG", 9000, Taken);
    inputs[2].second = QString(500, 'x'); // an extension far longer than the column
    // Empty means that the call itself failed, unlike a refusal, which comes back as two outputs.
    EXPECT_TRUE(SetImage(Values(inputs)).isEmpty());
    // Still 5000: no part of the failed update may remain, not even the inputs that would have
    // fitted.
    EXPECT_EQ(FConnection.Scalar("SELECT SRC_SIZE FROM IMAGE").toInt(), 5000);
    EXPECT_EQ(FConnection.Scalar("SELECT COUNT(*) FROM IMAGE").toInt(), 1);
}

TEST_F(RepositoryProcedures, SetImageWithoutFolderWritesNothing)
{
    const QVariantList result = SetImage(QString(), "IMG_0001.JPG");
    // Two outputs are required here: a missing folder is answered by a negative RESULT_TYPE, not
    // by a database error as with the overlong extension.
    ASSERT_EQ(result.size(), 2);
    EXPECT_LT(result[1].toInt(), 0);
    EXPECT_EQ(FConnection.Scalar("SELECT COUNT(*) FROM IMAGE").toInt(), 0);
}

TEST_F(RepositoryProcedures, MovieRowWithEmptyValues)
{
    auto inputs = SetImageInputs("/movies/", "MVI_0001.MOV", 123456, Taken);
    // The names are matched instead of indexes, so this test does not depend on the order of the
    // inputs.
    for (auto &[name, value] : inputs) {
        // A null variant that still has the type QByteArray, so the binding can tell it is bytes
        // although there is no value.
        if (name == "AHISTOGRAM" || name == "ALIVEVIEW")
            value = QVariant(QMetaType(QMetaType::QByteArray));
        else if (name.startsWith("AIPTC_") || name == "AEXIF_ORIENTATION")
            value = QString();
        else if (name == "AMAKER_SHUTTER_COUNT")
            value = 0;
    }
    ASSERT_EQ(SetImage(Values(inputs)).size(), 2) << FConnection.LastError().toStdString();
    auto row =
        FConnection.Exec("SELECT HISTOGRAM, LIVEVIEW, IPTC_CITY, EXIF_ORIENTATION, MAKER_SHUTTER_COUNT "
                         "FROM IMAGE");
    ASSERT_TRUE(row && row->next());
    // These checks accept NULL as well as an empty value, since both read back as empty through
    // QVariant.
    EXPECT_TRUE(row->value(0).toByteArray().isEmpty());
    EXPECT_TRUE(row->value(1).toByteArray().isEmpty());
    EXPECT_TRUE(row->value(2).toString().isEmpty());
    EXPECT_TRUE(row->value(3).toString().isEmpty());
    EXPECT_EQ(row->value(4).toInt(), 0);
}

TEST_F(RepositoryProcedures, TextFilterFindsIntegerColumns)
{
    ASSERT_EQ(SetImage("/pictures/Shoot/", "IMG_0001.JPG").size(), 2);
    // The patterns are parts of the generated numbers: 600 in 6000, 400 in 4000 and 313 in 31337.
    // LOWER works on text, so each filter needs the database to convert the integer column first;
    // a statement that fails does not give the expected count of 1.
    const char *filters[] = {"LOWER(EXIF_WIDTH) LIKE '%600%'", "LOWER(EXIF_HEIGHT) LIKE '%400%'",
                             "LOWER(MAKER_SHUTTER_COUNT) LIKE '%313%'"};
    for (const char *filter : filters)
        EXPECT_EQ(FConnection.Scalar(QString("SELECT COUNT(*) FROM IMAGE WHERE ") + filter).toInt(), 1)
            << filter;
}

// A folder of the given length in characters, ending in "/", with letters of two bytes in
// UTF-8 among them: the columns count characters.
QString FolderOfLength(int ALength)
{
    // The loop stops one short of the length to leave room for the closing slash: for 766 it fills
    // 765 characters and the return adds the last. A slash goes in at positions 49, 99 and so on,
    // which keeps the single folder names short. Lengths below 2 still give "//".
    QString folder = QStringLiteral("/");
    while (folder.size() < ALength - 1)
        folder += folder.size() % 50 == 49 ? QLatin1Char('/') : QChar(0x00F6);
    return folder + QLatin1Char('/');
}

TEST_F(RepositoryProcedures, FoldersUpToTheColumnWidthKeepOneRowPerFile)
{
    // The widest folder the column takes. Most of its letters need two bytes, so a limit counted
    // in bytes would refuse it.
    const QString widest = FolderOfLength(766);
    ASSERT_EQ(widest.size(), 766);
    const QVariantList first = SetImage(widest, "a.jpg");
    ASSERT_EQ(first.size(), 2) << FConnection.LastError().toStdString();
    // Finding the row again needs the full path to be compared; a cut-off path would miss it and
    // insert a second row.
    EXPECT_EQ(SetImage(widest, "a.jpg", 2000).value(0), first[0]);
    EXPECT_EQ(Status(widest, "a.jpg", 2000, Taken), 0);
    // Folder and name both at full width, so a key built over the two has to hold 766 and 255
    // characters together.
    ASSERT_EQ(SetImage(widest, QString(255, QLatin1Char('n'))).size(), 2);
    // The row of "a.jpg", stored twice, and the row with the long name.
    EXPECT_EQ(FConnection.Scalar("SELECT COUNT(*) FROM IMAGE").toInt(), 2);
    EXPECT_EQ(FConnection.Scalar("SELECT SRC_PATH FROM IMAGE WHERE ID = ?", {first[0]}).toString(), widest);
    // Two writers that both found no row: the second insert is refused, not a second row.
    EXPECT_LT(FConnection.ExecuteRows("INSERT INTO IMAGE (SRC_PATH, SRC_FILE_NAME) VALUES (?, ?)",
                                      {widest, "a.jpg"}),
              1);

    // Beyond the width, and a name that would make folder and name joined ambiguous, are
    // refused; nothing is written.
    EXPECT_TRUE(SetImage(FolderOfLength(767), "a.jpg").isEmpty());
    // "/pictures/" with "sub/a.jpg" joins to the same text as "/pictures/sub/" with "a.jpg", so a
    // slash inside a name would let two different pairs stand for one file.
    EXPECT_TRUE(SetImage("/pictures/", "sub/a.jpg").isEmpty());
    EXPECT_EQ(FConnection.Scalar("SELECT COUNT(*) FROM IMAGE").toInt(), 2);
}

// The empty copy that replaces the catalogue at a thumbnail-cache reset is made from the
// same script, and the procedures take every folder the table holds.
TEST(RepositoryWidths, TheLiveCatalogueAndItsEmptyCopyTakeFoldersOf766Characters)
{
    // Asks the Firebird system tables, where a column or parameter points to a field definition
    // that holds its length. RDB$CHARACTER_LENGTH counts characters, not bytes. The names are
    // padded with blanks, hence TRIM, and sorting by the first column fixes the order across both
    // halves of the union.
    const char *widths =
        "SELECT 'IMAGE.' || TRIM(R.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
        "WHERE R.RDB$RELATION_NAME = 'IMAGE' AND R.RDB$FIELD_NAME IN ('SRC_PATH', 'SRC_FILE_NAME') "
        "UNION ALL "
        "SELECT TRIM(P.RDB$PROCEDURE_NAME) || '.' || TRIM(P.RDB$PARAMETER_NAME), F.RDB$CHARACTER_LENGTH "
        "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
        "WHERE P.RDB$PARAMETER_NAME IN ('ASRC_PATH', 'ASRC_FILE_NAME') ORDER BY 1";
    // Listed in the order of the query. Widening a column means changing the parameters of the
    // same meaning too, or a folder the table holds could not be passed to a procedure.
    const QList<QVariantList> expected{
        {"IMAGE.SRC_FILE_NAME", 255},           {"IMAGE.SRC_PATH", 766},
        {"PR_CLEAR_IMAGES.ASRC_PATH", 766},     {"PR_GET_IMAGE_STATUS.ASRC_FILE_NAME", 255},
        {"PR_GET_IMAGE_STATUS.ASRC_PATH", 766}, {"PR_SET_IMAGE.ASRC_FILE_NAME", 255},
        {"PR_SET_IMAGE.ASRC_PATH", 766},
    };
    for (const char *name : {"brxRepository", "Empties/brxRepository"}) {
        SCOPED_TRACE(name);
        vtest::TestDatabase database(QString::fromLatin1(name));
        QList<QVariantList> rows = database.Connection().Rows(QString::fromLatin1(widths));
        // Brings each row to the types used in the expected list, so the comparison does not hang
        // on the string and integer types the driver chose.
        for (QVariantList &row : rows)
            row = {row.value(0).toString(), row.value(1).toInt()};
        EXPECT_EQ(rows, expected);
    }
}

TEST_F(RepositoryProcedures, ClearingAFolderRemovesOnlyItsRows)
{
    // Three folders with two files each make six rows. The neighbours are chosen to be hit by
    // mistake: one differs only in letter case, the other lies below the folder that is cleared.
    for (const char *path : {"/pictures/Shoot/", "/pictures/shoot/", "/pictures/Shoot/sub/"})
        for (const char *name : {"a.jpg", "b.nef"})
            ASSERT_EQ(SetImage(path, name).size(), 2);

    ClearImages(QVariant()); // an empty folder: nothing goes
    EXPECT_EQ(Files().size(), 6);

    // Must match the whole path exactly: a prefix match would take "sub/" along, and ignoring case
    // would take "shoot".
    ClearImages("/pictures/Shoot/");
    // Upper case sorts before lower case here, so "Shoot/sub/" comes ahead of "shoot/".
    const QList<QVariantList> expected{{"/pictures/Shoot/sub/", "a.jpg"},
                                       {"/pictures/Shoot/sub/", "b.nef"},
                                       {"/pictures/shoot/", "a.jpg"},
                                       {"/pictures/shoot/", "b.nef"}};
    EXPECT_EQ(Files(), expected);
}

} // namespace
