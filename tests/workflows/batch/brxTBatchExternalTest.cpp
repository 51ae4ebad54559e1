// The external batch data source through the SQLite ODBC driver: the user's activation
// query, the UTF-8 repair, the print query and its search, and the data source lists.

#include "platform/dataset/brxTDataSet.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "tests/support/QtPrinters.h"
#include "tests/workflows/batch/BatchFixture.h"
#include "workflows/batch/brxTBatchConnection.h"
#include "workflows/batch/brxTBatchSetup.h"
#include "workflows/batch/brxTBatchShooting.h"
#include "workflows/batch/brxTODBCDataSources.h"
#include "workflows/batch/brxTUtf8Repair.h"

#include <gtest/gtest.h>

namespace {

using TOutcome = brxTBatchShooting::TOutcome;
using vtest::OdbcTrace;

// UTF-8 bytes handed over one character per byte, as some drivers do.
QString AsSingleBytes(const QString &AText)
{
    // Each UTF-8 byte becomes the character of the same number, so é (C3 A9) turns into the two
    // characters Ã and ©, and the four letters of "Café" come out as five.
    return QString::fromLatin1(AText.toUtf8());
}

class BatchExternal : public vtest::BatchFixture
{
protected:
    void SetUp() override
    {
        FSource.Run(QStringLiteral("CREATE TABLE SPECIMEN (CODE VARCHAR(40), NAME VARCHAR(255), "
                                   "FAMILY VARCHAR(255), NOTE VARCHAR(255))"));
        // The rows are picked for the tests below: "ab" occurs in the codes AB and xab and in the
        // name "Slab dweller", the note of Q7 holds a quote and a percent sign, and TWIN and twin
        // become equal once lower-cased.
        const QList<QVariantList> rows = {
            {"AB", "Beetle", "Carabidae", "plain"},
            {"xab", "Moth", "Noctuidae", "none"},
            {"Q7", "Slab dweller", "Unknown", "it's 50% off"},
            {"TWIN", "First", "A", ""},
            {"twin", "Second", "B", ""},
        };
        for (const QVariantList &row : rows)
            FSource.Run(QStringLiteral("INSERT INTO SPECIMEN VALUES (?, ?, ?, ?)"), row);
        FSettings.FBatchDataSource = 1;
        FSettings.FBatchDataSourceDSN = FSource.Name();
        // The column aliases decide which batch field a value lands in. Only the CODE side is
        // lower-cased here, so the match relies on :BATCHID arriving in lower case already.
        FSettings.FBatchExternalBatchIDQuery =
            QStringLiteral("SELECT 'Insects' AS JOB, CODE AS BID, NAME AS BD1, FAMILY AS BD2 FROM SPECIMEN "
                           "WHERE LOWER(CODE) = :BATCHID");
    }

    // Runs one activation with the text the host is to hand over. Just the outcome is returned;
    // the batch fields and the shown results stay behind for ActiveBatch() and Result() to read.
    TOutcome Activate(const QString &ATyped)
    {
        FHost.FEntered = ATyped;
        return FShooting->btnBatchActivateClick(false).FOutcome;
    }

    vtest::OdbcBatchSource FSource;
};

TEST_F(BatchExternal, TheUsersQueryFindsTheRowByTheLowerCasedBatchId)
{
    // The blanks have to be trimmed and the text lower-cased to "q7" before it equals LOWER(CODE).
    // The active BID is then the stored "Q7", not what was typed.
    EXPECT_EQ(Activate(QStringLiteral(" Q7 ")), TOutcome::Activated);
    EXPECT_EQ(ActiveBatch(), QStringList({"Insects", "Q7", "Slab dweller", "Unknown", "", "", "", "", "", "", ""}));
    EXPECT_EQ(FShooting->connBatch().Provider(), brxTDBProvider::ODBC);
}

TEST_F(BatchExternal, OptionalColumnsFillOnlyWhatTheResultHas)
{
    // JOB, BID, BD8 and BD9 are left out on purpose. Their places must stay empty although a row
    // is found; the typed "ab" must not stand in for the missing BID.
    FSettings.FBatchExternalBatchIDQuery =
        QStringLiteral("SELECT NAME AS BD1, FAMILY AS BD2, NOTE AS BD3, 'd4' AS BD4, 'd5' AS BD5, 'd6' AS BD6, "
                       "'d7' AS BD7 FROM SPECIMEN WHERE LOWER(CODE) = :BATCHID");
    EXPECT_EQ(Activate(QStringLiteral("ab")), TOutcome::Activated);
    EXPECT_EQ(ActiveBatch(),
              QStringList({"", "", "Beetle", "Carabidae", "plain", "d4", "d5", "d6", "d7", "", ""}));
    EXPECT_EQ(Result(QStringLiteral("BID:")), QString());
    EXPECT_EQ(Result(QStringLiteral("BD7:")), QStringLiteral("d7"));
    EXPECT_EQ(Result(QStringLiteral("BD8:")), QString());
}

TEST_F(BatchExternal, TwoRowsAreMultipleResultsAndNoBatch)
{
    // A first batch is made active so that the second activation has something to clear. Without
    // it, the eleven empty fields expected at the end would prove nothing.
    ASSERT_EQ(Activate(QStringLiteral("ab")), TOutcome::Activated);
    EXPECT_EQ(Activate(QStringLiteral("twin")), TOutcome::Multiple);
    EXPECT_EQ(Result(QStringLiteral("Job:")), QStringLiteral("Returned multiple results"));
    EXPECT_EQ(ActiveBatch(), QStringList(11, QString()));
}

// "BatchID Datatype" types the BATCHID parameter as the driver receives it: a string of any
// length, or a long text (memo) of any length; any other value leaves it to the driver.
TEST_F(BatchExternal, TheBatchIdDatatypeTypesTheParameterTheSourceReceives)
{
    // The trace is started on the handle of the open connection, so connecting has to come first.
    ASSERT_TRUE(FShooting->BatchSetConnection());
    const OdbcTrace trace(FShooting->connBatch().Factory()->Connection().Database());
    ASSERT_TRUE(trace.Started());
    const struct
    {
        // FType is the setting's value, FTyped the batch ID entered and FBound the type name
        // expected in the trace. The long IDs are Q and 199 sevens, 200 characters, to show that
        // length does not change the type.
        const char *FType;
        QString FTyped;
        const char *FBound;
    } cases[] = {
        {"ftString", QStringLiteral("ab"), "SQL_WVARCHAR"},
        {"ftString", QStringLiteral("Q") + QString(199, QLatin1Char('7')), "SQL_WVARCHAR"},
        {"ftMemo", QStringLiteral("ab"), "-10"}, // SQL_WLONGVARCHAR, which the trace names by number
        {"ftMemo", QStringLiteral("Q") + QString(199, QLatin1Char('7')), "-10"},
        {"ftWideString", QStringLiteral("ab"), "SQL_WVARCHAR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.FType) + " " + std::to_string(c.FTyped.size()));
        FSettings.FBatchExternalBIDDataType = QLatin1String(c.FType);
        // The trace keeps adding to one list. Remembering its size beforehand lets mid(before)
        // return just what this activation bound, which must be exactly one parameter.
        const qsizetype before = trace.BoundTypes().size();
        const TOutcome found = Activate(c.FTyped);
        // No row has the 200-character code, so that lookup ends in NotFound, yet its parameter is
        // bound and traced all the same.
        EXPECT_EQ(found, c.FTyped == QLatin1String("ab") ? TOutcome::Activated : TOutcome::NotFound);
        const QStringList bound = trace.BoundTypes().mid(before);
        EXPECT_EQ(bound, QStringList{QLatin1String(c.FBound)});
    }
}

TEST_F(BatchExternal, NoDataSourceOrABrokenQueryFindsNothing)
{
    vtest::NoteRecorder notes(FMonitor);
    // "---" is the entry that closes the data source list and stands for no source. Activation
    // then reports NotFound and leaves the connection closed.
    FSettings.FBatchDataSourceDSN = QStringLiteral("---");
    EXPECT_EQ(Activate(QStringLiteral("ab")), TOutcome::NotFound);
    EXPECT_FALSE(FShooting->connBatch().Connected());

    // The working source is put back so that the next failure can come from the query alone. The
    // outcome is NotFound again, as for an unknown ID; the note beginning with "Error: " is what
    // tells the two apart.
    FSettings.FBatchDataSourceDSN = FSource.Name();
    FSettings.FBatchExternalBatchIDQuery = QStringLiteral("SELECT * FROM NO_SUCH_TABLE WHERE X = :BATCHID");
    EXPECT_EQ(Activate(QStringLiteral("ab")), TOutcome::NotFound);
    EXPECT_EQ(Result(QStringLiteral("Job:")), QStringLiteral("Not found"));
    // Stops the test here if there are no notes, since last() must not be called on an empty list.
    ASSERT_FALSE(notes.Notes().isEmpty());
    EXPECT_TRUE(notes.Notes().last().startsWith(QStringLiteral("Error: ")));
}

TEST_F(BatchExternal, Utf8HandedOverAsSingleBytesIsRepairedAndRealUnicodeKept)
{
    struct Case
    {
        QString stored;
        bool decode;
        QString active;
    };
    const QString cafe = QStringLiteral("Café");
    // The first two cases store the same text and differ only in the setting, so the repair must
    // depend on it. "Grüße" and "日本 🎉" are stored as real Unicode and must come through unchanged
    // even with decoding on.
    const Case cases[] = {
        {AsSingleBytes(cafe), true, cafe},
        {AsSingleBytes(cafe), false, AsSingleBytes(cafe)},
        {AsSingleBytes(QStringLiteral("Œuvre €5")), true, QStringLiteral("Œuvre €5")},
        {QStringLiteral("Grüße"), true, QStringLiteral("Grüße")},
        {QStringLiteral("日本 🎉"), true, QStringLiteral("日本 🎉")},
        {QStringLiteral("plain"), true, QStringLiteral("plain")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Each case gets its own code, U1 to U6. A repeated code would match two rows and end in
        // Multiple instead of Activated.
        const QString code = QStringLiteral("U%1").arg(++n);
        FSource.Run(QStringLiteral("INSERT INTO SPECIMEN VALUES (?, ?, 'F', 'N')"), {code, c.stored});
        FSettings.FBatchDoUTF8Decode = c.decode;
        ASSERT_EQ(Activate(code), TOutcome::Activated);
        // Index 0 is BD1, which the fixture's query fills from NAME, the column holding the stored
        // text.
        EXPECT_EQ(FStorage.FBatchDesc[0], c.active);
    }
}

TEST(brxTUtf8Repair, DecodesOnlyTextThatIsUtf8ReadByteByByte)
{
    struct Case
    {
        QString in;
        QString out;
    };
    // In "â‚¬" the characters stand for the Windows-1252 bytes E2 82 AC, which are the UTF-8 form
    // of €. The Latin-1 case holds the same bytes, but 82 is a control character there, so both
    // readings must be recognised. Text that fails to decode as a whole is returned as it came.
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("ASCII only"), QStringLiteral("ASCII only")},
        {QStringLiteral("CafÃ©"), QStringLiteral("Café")},               // Windows-1252 reading
        {QStringLiteral("â‚¬"), QStringLiteral("€")},                     // its 0x80..0x9F range
        {QString::fromLatin1("\xE2\x82\xAC"), QStringLiteral("€")},        // Latin-1 reading
        {QStringLiteral("Café"), QStringLiteral("Café")},                  // é alone is no UTF-8
        {QStringLiteral("Ã"), QStringLiteral("Ã")},                        // a sequence cut short
        {QStringLiteral("é日"), QStringLiteral("é日")},                    // 日 is no single byte
    };
    for (const Case &c : cases)
        EXPECT_EQ(brxTUtf8Repair::Repair(c.in), c.out) << c.in.toStdString();
}

TEST_F(BatchExternal, ThePrintQueryFillsTheGridAndTheSearchKeepsToTheDatabasesRules)
{
    // The constant JOB and the NULL column show that the grid takes computed columns too. SQLite
    // compares text by bytes by default, so capitals sort first and "TWIN" comes before "twin" and
    // "xab".
    FSettings.FBatchExternalPrintQuery = QStringLiteral(
        "SELECT 'Insects' AS JOB, CODE AS BID, NAME AS BD1, NOTE AS BD2, NULL AS BD3 FROM SPECIMEN ORDER BY CODE");
    ASSERT_TRUE(FShooting->BatchSetConnection());
    ASSERT_TRUE(FShooting->Setup().LoadExternalSetup()) << FShooting->Setup().LastError().toStdString();
    EXPECT_EQ(GridBIDs(), QStringList({"AB", "Q7", "TWIN", "twin", "xab"}));

    struct Case
    {
        // "ab" finds Q7 through "Slab dweller", so descriptions count as well as BIDs. "it's" must
        // survive its quote, and the text with OR must be taken literally: as part of the
        // statement it would return every row instead of none.
        const char *search;
        QStringList bids;
    };
    // Any part of BID or a description, by SQLite's LIKE (which ignores ASCII case).
    const Case cases[] = {
        {"ab", {"AB", "Q7", "xab"}},
        {"it's", {"Q7"}},
        {"50%", {"Q7"}},
        {"%' OR '1'='1", {}},
        {"tw", {"TWIN", "twin"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search);
        // The change handler refreshes the grid itself, with no further load. Each search replaces
        // the one before, so "tw" finds rows right after a search that found none.
        FShooting->edtBatchSearchChange(QLatin1String(c.search));
        EXPECT_EQ(GridBIDs(), c.bids);
        // An empty grid could also come from a failed statement; the empty error text rules that
        // out.
        EXPECT_TRUE(FShooting->Setup().LastError().isEmpty()) << FShooting->Setup().LastError().toStdString();
    }

    // A statement that cannot be split is searched as a whole.
    FShooting->btnClearFilterClick();
    // The first half yields AB, Q7 and TWIN, as lower-case codes sort after 'U', and the second
    // adds EXTRA. Searching "ab" must reach both halves: EXTRA matches by "Abbey", while TWIN,
    // named "First", drops out.
    FSettings.FBatchExternalPrintQuery = QStringLiteral(
        "SELECT CODE AS BID, NAME AS BD1 FROM SPECIMEN WHERE CODE < 'U' UNION SELECT 'EXTRA', 'Abbey' ORDER BY 1;");
    ASSERT_TRUE(FShooting->Setup().LoadExternalSetup()) << FShooting->Setup().LastError().toStdString();
    FShooting->edtBatchSearchChange(QStringLiteral("ab"));
    EXPECT_EQ(GridBIDs(), QStringList({"AB", "EXTRA", "Q7"}));
}

TEST(brxTODBCDataSources, ListsUserThenSystemSourcesThenNone)
{
    const vtest::OdbcBatchSource sources;
    // The order is part of the check: the two user sources, then the system source, and "---"
    // last, the value that means no source when stored as the DSN.
    EXPECT_EQ(brxTODBCDataSources::ListODBCDataSources(),
              QStringList({vtest::OdbcBatchSource::BatchSource, vtest::OdbcBatchSource::ImportSource,
                           vtest::OdbcBatchSource::SystemSource, "---"}));
}

} // namespace
