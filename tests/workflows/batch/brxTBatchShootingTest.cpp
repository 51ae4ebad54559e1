// Activation, clearing, the Data grid and its search, on a private copy of the internal
// batch database.

#include "platform/dataset/brxTDataSet.h"
#include "tests/support/QtPrinters.h"
#include "tests/workflows/batch/BatchFixture.h"
#include "workflows/batch/brxTBatchConnection.h"
#include "workflows/batch/brxTBatchSetup.h"
#include "workflows/batch/brxTBatchShooting.h"

#include <gtest/gtest.h>

namespace {

using TOutcome = brxTBatchShooting::TOutcome;
using TFocus = brxTBatchHost::TFocus;

// Seeds the private database before each test. Five rows belong to SCH078, the job the lookups run
// under, and one to OTHER, which must stay out of lookups and grid. The texts serve the cases: the
// spaces around Red show the trimming, Slab hides an ab inside a word, and Q8 holds a quote and a
// percent sign.
class BatchShooting : public vtest::BatchFixture
{
protected:
    void SetUp() override
    {
        AddRow(QStringLiteral("SCH078"), QStringLiteral("ABC"), {QStringLiteral(" Red "), QStringLiteral("Large")});
        AddRow(QStringLiteral("SCH078"), QStringLiteral("AB"), {QStringLiteral("plain")});
        AddRow(QStringLiteral("SCH078"), QStringLiteral("xab"), {QStringLiteral("none")});
        AddRow(QStringLiteral("SCH078"), QStringLiteral("Q7"), {QStringLiteral("Slab of stone")});
        AddRow(QStringLiteral("SCH078"), QStringLiteral("Q8"), {QStringLiteral("it's 50% off")});
        AddRow(QStringLiteral("OTHER"), QStringLiteral("ELSEWHERE"), {QStringLiteral("other job")});
    }

    // Stands for the user typing ATyped and pressing Activate: the host hands the text back when
    // the click handler asks for the entered id. AFromButton false stands for an activation from
    // elsewhere, which must not move the focus.
    brxTBatchShooting::TActivation Activate(const QString &ATyped, bool AFromButton = true)
    {
        FHost.FEntered = ATyped;
        return FShooting->btnBatchActivateClick(AFromButton);
    }
};

TEST_F(BatchShooting, ATypedBatchIdFindsItsRowWithoutRegardToCaseAndBecomesTheActiveBatch)
{
    const auto result = Activate(QStringLiteral(" abc "));
    EXPECT_EQ(result.FOutcome, TOutcome::Activated);
    EXPECT_FALSE(result.FShot);
    // The row's own values, trimmed: the BID as the row holds it.
    EXPECT_EQ(ActiveBatch(), QStringList({"SCH078", "ABC", "Red", "Large", "", "", "", "", "", "", ""}));
    EXPECT_EQ(FStorage.FNextFolder, QStringLiteral("/captures/@JOB"));
    EXPECT_EQ(Result(QStringLiteral("BID:")), QStringLiteral("ABC"));
    EXPECT_EQ(Result(QStringLiteral("Job:")), QStringLiteral("SCH078"));
    EXPECT_EQ(Result(QStringLiteral("BD1:")), QStringLiteral("Red"));
    EXPECT_EQ(Result(QStringLiteral("BD3:")), QString());
    EXPECT_TRUE(FShooting->connBatch().Connected());
}

TEST_F(BatchShooting, ABatchIdOfAnotherJobIsNotFoundAndClearsTheActiveBatch)
{
    // A batch has to be active first, or the empty values checked below would prove nothing.
    ASSERT_EQ(Activate(QStringLiteral("abc")).FOutcome, TOutcome::Activated);
    const auto result = Activate(QStringLiteral("ELSEWHERE"));
    EXPECT_EQ(result.FOutcome, TOutcome::NotFound);
    EXPECT_EQ(Result(QStringLiteral("Job:")), QStringLiteral("Not found"));
    EXPECT_EQ(Result(QStringLiteral("BID:")), QString());
    EXPECT_EQ(ActiveBatch(), QStringList(11, QString()));

    // A job matches exactly: the same BatchID under the job's name in other letters is
    // another job.
    FSettings.FBatchDataSourceJob = QStringLiteral("sch078");
    EXPECT_EQ(Activate(QStringLiteral("ABC")).FOutcome, TOutcome::NotFound);
}

TEST_F(BatchShooting, WithLookupsOffTheTypedTextIsTheBatchId)
{
    FSettings.FBatchDisableQuery = true;
    FSettings.FPathData = QStringLiteral("/nonexistent/"); // no lookup, so no database needed
    const auto result = Activate(QStringLiteral("  Never-Stored 1 "));
    EXPECT_EQ(result.FOutcome, TOutcome::Direct);
    // Only the outer spaces go; the inner space and the letter case stay. The job is blank too,
    // since no row was read to supply it.
    EXPECT_EQ(ActiveBatch(), QStringList({"", "Never-Stored 1", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(FStorage.FNextFolder, QStringLiteral("/captures/@JOB"));
    EXPECT_EQ(Result(QStringLiteral("BID:")), QString()) << "the results list stays empty";
    EXPECT_FALSE(FShooting->connBatch().Connected());
}

TEST_F(BatchShooting, ACaptureFollowsOnlyAnActivationThatSetABatch)
{
    FSettings.FBatchShootAfterActivation = true;
    struct Case
    {
        const char *typed;
        bool disableQuery;
        bool shot;
    };
    // The third case finds no row either, but with lookups off the text itself becomes the batch,
    // and that is enough for a capture.
    const Case cases[] = {{"abc", false, true}, {"missing", false, false}, {"anything", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        FSettings.FBatchDisableQuery = c.disableQuery;
        const int before = FHost.FShots;
        EXPECT_EQ(Activate(QLatin1String(c.typed)).FShot, c.shot);
        EXPECT_EQ(FHost.FShots - before, c.shot ? 1 : 0);
    }
}

TEST_F(BatchShooting, TheFocusMovesOnlyForTheButtonWhileThePreferencesAreClosed)
{
    struct Case
    {
        bool fromButton;
        bool preferencesOpen;
        bool moveFocus;
        std::optional<TFocus> focus;
    };
    // With the preferences closed, the button's activation sends the focus to the entry, or to the
    // button itself if FBatchMoveFocus is set. Open preferences or another source of the
    // activation leave the focus alone, even with that setting on.
    const Case cases[] = {
        {true, false, false, TFocus::BatchIDEdit},
        {true, false, true, TFocus::ActivateButton},
        {true, true, true, std::nullopt},
        {false, false, true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromButton << c.preferencesOpen << c.moveFocus);
        // FFocus keeps the last request, so without the reset the cases that expect none would see
        // the one from the case before.
        FHost.FFocus.reset();
        FHost.FPreferencesOpen = c.preferencesOpen;
        FSettings.FBatchMoveFocus = c.moveFocus;
        Activate(QStringLiteral("abc"), c.fromButton);
        EXPECT_EQ(FHost.FFocus, c.focus);
    }
}

TEST_F(BatchShooting, ClearEmptiesTheBatchTheResultsAndTheEntry)
{
    ASSERT_EQ(Activate(QStringLiteral("abc")).FOutcome, TOutcome::Activated);
    FShooting->btnBatchClearClick();
    EXPECT_EQ(ActiveBatch(), QStringList(11, QString()));
    EXPECT_EQ(FHost.FEntered, QString());
    EXPECT_EQ(FHost.FFocus, TFocus::BatchIDEdit);
    EXPECT_EQ(Result(QStringLiteral("BID:")), QString());
    EXPECT_EQ(Result(QStringLiteral("Job:")), QString());
}

TEST_F(BatchShooting, AMissingDatabaseFindsNothingAndTellsTheMonitor)
{
    vtest::NoteRecorder notes(FMonitor);
    FSettings.FPathData = QStringLiteral("/nonexistent/");
    // The failed connection shows up as NotFound, the same outcome as a missing row; the monitor's
    // note is what tells the two apart.
    EXPECT_EQ(Activate(QStringLiteral("abc")).FOutcome, TOutcome::NotFound);
    EXPECT_EQ(Result(QStringLiteral("Job:")), QStringLiteral("Not found"));
    ASSERT_FALSE(notes.Notes().isEmpty());
    EXPECT_TRUE(notes.Notes().first().startsWith(QStringLiteral("Error: "))) << notes.Notes().first().toStdString();
    EXPECT_TRUE(notes.Notes().first().contains(QStringLiteral("brxBatch.fdb")));
}

TEST_F(BatchShooting, TheDataGridListsTheJobsRowsAndActivatesTheCurrentOne)
{
    FShooting->BatchWorkflowSelected();
    EXPECT_EQ(GridBIDs(), QStringList({"AB", "ABC", "Q7", "Q8", "xab"}));
    brxTDataSet &rows = FShooting->Setup().qrySetup();
    // Locate makes Q7 the current row of the data set behind the grid, and ActivateCurrentRow
    // works from that row.
    ASSERT_TRUE(rows.Locate(QStringLiteral("BID"), QStringLiteral("Q7")));
    EXPECT_TRUE(FShooting->ActivateCurrentRow());
    EXPECT_EQ(FHost.FEntered, QStringLiteral("Q7"));
    EXPECT_EQ(FStorage.FBatchID, QStringLiteral("Q7"));
    EXPECT_FALSE(FHost.FFocus.has_value()) << "the grid is no Sender";

    // A job without rows leaves no current row, so there is nothing to activate and the call
    // returns false. The new job takes effect at the reload.
    FSettings.FBatchDataSourceJob = QStringLiteral("EMPTY");
    ASSERT_TRUE(FShooting->Setup().LoadInternalSetup());
    EXPECT_FALSE(FShooting->ActivateCurrentRow());
}

TEST_F(BatchShooting, SearchMatchesTheWholeBidOrAnyPartOfADescription)
{
    FShooting->BatchWorkflowSelected();
    struct Case
    {
        const char *search;
        QStringList bids;
    };
    // The text is trimmed and then used as a pattern: against the BID as a whole, and anywhere
    // inside a description. AB% takes in ABC through the BID, while ab does not, and _B needs
    // exactly two characters in a BID, so xab with three fails.
    const Case cases[] = {
        {"ab", {"AB", "Q7"}},            // BID AB whole; "Slab" contains ab; not xab
        {" AB% ", {"AB", "ABC", "Q7"}},  // the user's own wildcard
        {"_B", {"AB", "Q7"}},           // "_" is one character, in "Slab" too
        {"it's", {"Q8"}},                // a quote stays data
        {"50%", {"Q8"}},
        {"%' OR '1'='1", {}},            // no row holds this text
        {"red", {"ABC"}},                // descriptions match in any case
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search);
        FShooting->edtBatchSearchChange(QLatin1String(c.search));
        EXPECT_EQ(GridBIDs(), c.bids);
        // A failed query could also leave an empty grid, so the case that expects no rows counts
        // only if no error was raised.
        EXPECT_TRUE(FShooting->Setup().LastError().isEmpty()) << FShooting->Setup().LastError().toStdString();
    }

    // The search survives a reload, and clearing it shows every row and empties the edits.
    FShooting->edtBatchSearchChange(QStringLiteral("ab"));
    ASSERT_TRUE(FShooting->Setup().LoadInternalSetup());
    EXPECT_EQ(GridBIDs(), QStringList({"AB", "Q7"}));
    int cleared = 0;
    QObject::connect(FShooting.get(), &brxTBatchShooting::SearchCleared, [&] { ++cleared; });
    // Two spaces count as an empty search: the filter goes, the signal fires once and the host is
    // asked once to empty its edit.
    FShooting->edtBatchSearchExit(QStringLiteral("  "));
    EXPECT_EQ(GridBIDs(), QStringList({"AB", "ABC", "Q7", "Q8", "xab"}));
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(FHost.FSearchClears, 1);
}

TEST_F(BatchShooting, ReconnectingLetsTheGridGoAndTheNextLoadReadsAgain)
{
    FShooting->BatchWorkflowSelected();
    ASSERT_EQ(GridBIDs().size(), 5);
    // Reconnecting closes the grid's data set, so the row added next is seen only after another
    // load: 5 rows become 6.
    ASSERT_TRUE(FShooting->BatchSetConnection());
    EXPECT_FALSE(FShooting->Setup().qrySetup().Active());
    AddRow(QStringLiteral("SCH078"), QStringLiteral("NEW"));
    ASSERT_TRUE(FShooting->Setup().LoadInternalSetup());
    EXPECT_EQ(GridBIDs().size(), 6);
}

} // namespace
