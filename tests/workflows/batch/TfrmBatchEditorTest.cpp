// The batch editor on a private copy of the internal batch database: sources and jobs,
// the rows of a job, the imports from text and ODBC and their post, the query tests and
// the print menu.

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/reports/TfrmReportPreview.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsRadioButton.h"
#include "platform/dataset/brxTDBEdit.h"
#include "platform/dataset/brxTDBGrid.h"
#include "platform/dataset/brxTDataGridModel.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/report/brxTReport.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"
#include "tests/support/forms/ToolWindowHost.h"
#include "tests/workflows/batch/BatchFixture.h"
#include "workflows/batch/TfrmBatchEditor.h"
#include "workflows/batch/brxTBatchConnection.h"
#include "workflows/batch/brxTBatchReports.h"
#include "workflows/batch/brxTBatchSetup.h"
#include "workflows/batch/brxTBatchShooting.h"

#include <QPlainTextEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The form StoredRows gives a null column; "" in the same lists means a stored empty text.
const QVariant Null;

// Adds the editor window and scripted dialog answers to the batch fixture. An answer is queued
// just before the click that asks for it, and the editor works on the fixture's FShooting, so
// database rows, settings and grid can be checked from outside the window.
class BatchEditor : public vtest::BatchFixture
{
protected:
    // The closing slash matters, as template names are appended to this path directly.
    void SetUp() override { FSettings.FRootPath = QStringLiteral(VANTORIX_SOURCE_DIR "/data/reports/"); }

    void TearDown() override
    {
        // A test may have closed and freed the editor itself; the QPointer is null then. Closing
        // here, not in a destructor, means FShooting still exists while the editor shuts down.
        if (FEditor)
            FEditor->close();
        vtest::ToolWindowHost::FreeClosedWindows();
    }

    TfrmBatchEditor &Open()
    {
        FEditor = ShowBatchEditor(FWindow.Host(), *FShooting);
        return *FEditor;
    }

    // Validates the text and posts it under the job AAnswer; the editor's text log.
    QStringList ImportText(const QString &AText, const QString &AAnswer)
    {
        // Setting the text disables the post, so Validate has to follow. The answer is queued only
        // when validation enabled the post; otherwise it would be left over for a later dialog.
        FEditor->memInternalFile->setPlainText(AText);
        FEditor->btnInternalValidateClick();
        if (FEditor->btnInternalTextPost->isEnabled()) {
            FDialogs->AnswerString(AAnswer);
            FEditor->btnInternalTextPostClick();
        }
        return FEditor->memImportTextLog->toPlainText().split(QLatin1Char('\n'));
    }

    QStringList Jobs() const
    {
        QStringList jobs;
        // The order of the list is kept, so a comparison also checks where a new job was put.
        for (int i = 0; i < FEditor->cbSourceJob->count(); ++i)
            jobs << FEditor->cbSourceJob->itemText(i);
        return jobs;
    }

    QStringList Messages() const
    {
        QStringList messages;
        for (const auto &asked : FDialogs->Asked()) {
            // Confirmations and text questions are passed over, as their requests are of other
            // types. A message of the lines "Error" and "No data" would read "Error|No data".
            if (asked.FKind == vtest::AnsweringDialogService::TKind::Message)
                messages << std::get<brxTMessageRequest>(asked.FRequest).FLines.join(QLatin1Char('|'));
        }
        return messages;
    }

    vtest::DialogServiceScope<vtest::AnsweringDialogService> FDialogs;
    vtest::ToolWindowHost FWindow;
    // Becomes null by itself once the window is deleted, which TearDown depends on.
    QPointer<TfrmBatchEditor> FEditor;
};

// A value missing from the line must end as null, while a value that is present but empty must end
// as empty text. The answers also show that the job name is trimmed and put in upper case.
TEST_F(BatchEditor, ATextImportKeepsNullApartFromEmptyAndStoresTheJobInUpperCase)
{
    Open();
    struct Case
    {
        const char *line;
        const char *answer;
        const char *job;
        QVariantList stored; // BID, BD1 .. BD9
    };
    // "A1|Red|Large" splits into three values, so BD3 is null. One more delimiter at the end makes
    // a fourth, empty value, so BD3 is "". The last two answers, "  open  " and "Open", lead to
    // the same job.
    const Case cases[] = {
        {"A1|Red|Large", "closed", "CLOSED", {"A1", "Red", "Large", Null, Null, Null, Null, Null, Null, Null}},
        {"A1|Red|Large|", "  open  ", "OPEN", {"A1", "Red", "Large", "", Null, Null, Null, Null, Null, Null}},
        {"A2|", "Open", "OPEN", {"A2", "", Null, Null, Null, Null, Null, Null, Null, Null}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const QStringList log = ImportText(QLatin1String(c.line), QLatin1String(c.answer));
        EXPECT_TRUE(log.contains(QStringLiteral("Import complete."))) << log.join(QLatin1Char('\n')).toStdString();
        const QList<QVariantList> rows = StoredRows(QLatin1String(c.job));
        // last() on an empty list is undefined, so the test stops here if nothing was stored.
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.last(), c.stored);
        EXPECT_FALSE(FEditor->btnInternalTextPost->isEnabled()) << "a post ends disabled";
    }
    EXPECT_EQ(Jobs(), QStringList({"CLOSED", "OPEN"}));
    // The posted job becomes the current one, and the grid shows its rows.
    EXPECT_EQ(FSettings.FBatchDataSourceJob, QStringLiteral("OPEN"));
    EXPECT_EQ(FEditor->cbSourceJob->currentText(), QStringLiteral("OPEN"));
    // A1 and A2 came from two separate posts, so the second added to the job and did not replace
    // its rows. A1 is also stored under CLOSED, which is allowed because a BID has to be unique
    // within its job only.
    EXPECT_EQ(GridBIDs(), QStringList({"A1", "A2"}));
}

// One bad line rejects the whole text: the good lines around it are not kept as pending rows
// either.
TEST_F(BatchEditor, ALineWithoutTheDelimiterBlocksThePost)
{
    Open();
    struct Case
    {
        const char *text;
        const char *error;
    };
    // The first text has B2 without a delimiter, the second an empty line in the middle. The last
    // has eleven values, one more than BID and BD1 to BD9 can take.
    const Case cases[] = {
        {"B1|x\nB2\nB3|y\n", "Error: Delimiter not found."},
        {"B1|x\n\nB3|y", "Error: Delimiter not found."},
        {"", "Error: No data to process."},
        {"1|2|3|4|5|6|7|8|9|10|11", "Error: Too many values in a line: 1|2|3|4|5|6|7|8|9|10|11"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        FEditor->memInternalFile->setPlainText(QLatin1String(c.text));
        FEditor->btnInternalValidateClick();
        const QStringList log = FEditor->memImportTextLog->toPlainText().split(QLatin1Char('\n'));
        // Comparing the whole log shows that Validate starts it afresh and that a single error is
        // reported.
        EXPECT_EQ(log, QStringList({"Processing...", "Processing Complete.", QLatin1String(c.error)}));
        EXPECT_FALSE(FEditor->btnInternalTextPost->isEnabled());
        EXPECT_TRUE(FEditor->PendingRows().isEmpty());
    }

    // A good text enables the post; any change of it disables it again.
    FEditor->edtDelimiter->setText(QStringLiteral(";"));
    // The line break at the end must not count as an empty third line. The second value is 300
    // characters long, to go over the limit checked below.
    FEditor->memInternalFile->setPlainText(QStringLiteral("C1;x\nC2;%1\n").arg(QString(300, QLatin1Char('y'))));
    FEditor->btnInternalValidateClick();
    EXPECT_TRUE(FEditor->btnInternalTextPost->isEnabled());
    ASSERT_EQ(FEditor->PendingRows().size(), 2);
    // FValues starts with the BID, so index 1 is BD1.
    EXPECT_EQ(FEditor->PendingRows()[1].FValues[1]->size(), 255) << "values are cut to 255 characters";
    EXPECT_EQ(FSettings.FBatchEditorInternalDelimiter, QStringLiteral(";"));
    // The added line is valid in itself, yet the post stays off until the text is validated again.
    FEditor->memInternalFile->appendPlainText(QStringLiteral("C3;z"));
    EXPECT_FALSE(FEditor->btnInternalTextPost->isEnabled());
}

// A post is all or nothing: a row that went in before the failure is taken out again.
TEST_F(BatchEditor, ADuplicateBidAbortsTheWholePost)
{
    AddRow(QStringLiteral("JOB1"), QStringLiteral("D2"), {QStringLiteral("original")});
    Open();
    // " job1 " becomes JOB1, the job that already holds D2, so the second of the three rows
    // collides.
    const QStringList log = ImportText(QStringLiteral("D1|a\nD2|b\nD3|c"), QStringLiteral(" job1 "));
    EXPECT_TRUE(log.contains(QStringLiteral("Aborted"))) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Import complete.")));
    EXPECT_EQ(log.filter(QStringLiteral("Success")).size(), 1) << "D1 went in before D2 failed";
    // D1 was logged as a success but is not stored, and the existing D2 keeps its old description.
    EXPECT_EQ(StoredRows(QStringLiteral("JOB1")),
              QList<QVariantList>({{"D2", "original", Null, Null, Null, Null, Null, Null, Null, Null}}));
    EXPECT_FALSE(FEditor->btnInternalTextPost->isEnabled());
    EXPECT_EQ(FEditor->PendingRows().size(), 3) << "the rows wait for the next Validate";

    // A cancelled answer posts nothing and keeps the post possible.
    FEditor->btnInternalValidateClick();
    // An empty optional plays the user cancelling the input box.
    FDialogs->AnswerString(std::nullopt);
    FEditor->btnInternalTextPostClick();
    EXPECT_TRUE(FEditor->btnInternalTextPost->isEnabled());

    // A blank job name (the input box itself refuses one) posts nothing either: rows under
    // an empty job could never be chosen again, as choosing a job needs a name.
    const auto storedCount = [this] {
        // Counts over all jobs, so a row stored under an empty job name would be noticed.
        return FDatabase.Connection().Scalar(QStringLiteral("SELECT COUNT(*) FROM DATA")).toInt();
    };
    const int before = storedCount();
    FDialogs->AnswerString(QStringLiteral("   "));
    // No new Validate is needed, because the cancelled attempt left the post enabled.
    FEditor->btnInternalTextPostClick();
    EXPECT_EQ(storedCount(), before);
    EXPECT_TRUE(FEditor->btnInternalTextPost->isEnabled());
}

// Running the query again must replace the pending rows, not add to them, or the post would meet
// its own duplicates.
TEST_F(BatchEditor, AnOdbcImportExecutedTwiceThenPostedStoresEachRowOnce)
{
    // Constructed before anything connects: this sets up the ODBC settings and removes the files
    // of earlier tests.
    const vtest::OdbcBatchSource sources;
    const QString source = QLatin1String(vtest::OdbcBatchSource::ImportSource);
    // The ten columns an import needs, BID and BD1 to BD9.
    vtest::OdbcBatchSource::RunOn(source, QStringLiteral("CREATE TABLE IMPORT (BID TEXT, BD1 TEXT, BD2 TEXT, BD3 TEXT, "
                                                         "BD4 TEXT, BD5 TEXT, BD6 TEXT, BD7 TEXT, BD8 TEXT, BD9 TEXT)"));
    // Text beyond ASCII goes to the SQLite driver bound, never in the statement.
    vtest::OdbcBatchSource::RunOn(source, QStringLiteral("INSERT INTO IMPORT (BID, BD1) VALUES (?, ?)"),
                                  {QStringLiteral("O1"), QStringLiteral("Réunion 🎉")});
    // O2 has an empty BD1, a filled last column and nulls between them, so a mix-up of null and
    // empty or a shifted column would show.
    vtest::OdbcBatchSource::RunOn(source, QStringLiteral("INSERT INTO IMPORT (BID, BD1, BD9) VALUES ('O2', '', 'z')"));
    Open();
    FEditor->cbInternalImportODBCDSN->setCurrentIndex(FEditor->cbInternalImportODBCDSN->findText(source));
    // Also proves the list offers the source: for an unknown name findText gives -1, which selects
    // nothing.
    ASSERT_EQ(FSettings.FBatchInternalImportDataSourceDSN, source);
    FEditor->memInternalImportODBCQuery->setPlainText(QStringLiteral("SELECT * FROM IMPORT ORDER BY BID"));
    FEditor->btnInternalImportODBCExecuteClick();
    // The second run is the point of the test: still two pending rows and two grid rows.
    FEditor->btnInternalImportODBCExecuteClick();
    EXPECT_EQ(FEditor->PendingRows().size(), 2);
    EXPECT_EQ(FEditor->grdInternalImportODBC->GridModel()->rowCount(), 2);
    ASSERT_TRUE(FEditor->btnInternalImportODBCPost->isEnabled());
    FDialogs->AnswerString(QStringLiteral("odbc"));
    FEditor->btnInternalImportODBCPostClick();
    EXPECT_EQ(StoredRows(QStringLiteral("ODBC")),
              QList<QVariantList>({{"O1", "Réunion 🎉", Null, Null, Null, Null, Null, Null, Null, Null},
                                   {"O2", "", Null, Null, Null, Null, Null, Null, Null, "z"}}));
    EXPECT_FALSE(FEditor->btnInternalImportODBCPost->isEnabled());

    // A query without the ten columns, or without rows, enables no post.
    FEditor->memInternalImportODBCQuery->setPlainText(QStringLiteral("SELECT BID FROM IMPORT"));
    FEditor->btnInternalImportODBCExecuteClick();
    EXPECT_FALSE(FEditor->btnInternalImportODBCPost->isEnabled());
    EXPECT_TRUE(FEditor->PendingRows().isEmpty());
    // This query has the right columns but finds no row, so the refusal has another cause than the
    // one before.
    FEditor->memInternalImportODBCQuery->setPlainText(QStringLiteral("SELECT * FROM IMPORT WHERE BID = 'none'"));
    FEditor->btnInternalImportODBCExecuteClick();
    EXPECT_FALSE(FEditor->btnInternalImportODBCPost->isEnabled());
    EXPECT_TRUE(FEditor->memInternalImportODBCLog->toPlainText().endsWith(QStringLiteral("Error: No data to process.")));

    // "N/A" names no data source: nothing is run.
    FEditor->cbInternalImportODBCDSN->setCurrentIndex(-1);
    // The log is emptied first, so finding it still empty after Execute shows that nothing was
    // run.
    FEditor->btnInternalImportODBCClearClick();
    FEditor->btnInternalImportODBCExecuteClick();
    EXPECT_EQ(FEditor->memInternalImportODBCLog->toPlainText(), QString());
}

// A job can be in the list without any stored row, and deleting a job removes both its rows and
// its name.
TEST_F(BatchEditor, JobsAreAddedInUpperCaseAndDeletingTheLastOneEmptiesListAndGrid)
{
    AddRow(QStringLiteral("ONLY"), QStringLiteral("R1"));
    AddRow(QStringLiteral("ONLY"), QStringLiteral("R2"));
    // Set before opening, so the editor starts on this job and its rows.
    FSettings.FBatchDataSourceJob = QStringLiteral("ONLY");
    Open();
    EXPECT_EQ(Jobs(), QStringList{"ONLY"});
    EXPECT_EQ(GridBIDs(), QStringList({"R1", "R2"}));
    ASSERT_NE(BRXGuiStateManager(), nullptr);
    EXPECT_TRUE(BRXGuiStateManager()->InState(gsBatchInternal));

    FDialogs->AnswerString(QStringLiteral(" fresh "));
    FEditor->btnNewJobClick();
    // The new job is appended after the existing one, not sorted in, and becomes the current job.
    EXPECT_EQ(Jobs(), QStringList({"ONLY", "FRESH"}));
    EXPECT_EQ(FSettings.FBatchDataSourceJob, QStringLiteral("FRESH"));
    EXPECT_TRUE(GridBIDs().isEmpty()) << "a new job has no rows";

    // Goes back to ONLY, as the delete acts on the current job.
    FEditor->cbSourceJob->setCurrentIndex(0);
    EXPECT_EQ(GridBIDs(), QStringList({"R1", "R2"}));
    FDialogs->AnswerConfirm(true);
    FEditor->btnDeleteJobClick();
    EXPECT_TRUE(StoredRows(QStringLiteral("ONLY")).isEmpty());
    EXPECT_EQ(Jobs(), QStringList{"FRESH"});

    // FRESH became current when ONLY was deleted, so this second delete needs no choice in
    // between.
    FDialogs->AnswerConfirm(true);
    FEditor->btnDeleteJobClick();
    EXPECT_TRUE(Jobs().isEmpty());
    EXPECT_TRUE(GridBIDs().isEmpty());
    EXPECT_FALSE(FEditor->btnSetupAdd->isEnabled()) << "no job to add rows to";
}

// Follows one row through adding, saving, a refused change, cancelling and deleting, and checks
// the buttons against the data set's state.
TEST_F(BatchEditor, RowsAreAddedAndSavedAndADuplicateIsExplained)
{
    AddRow(QStringLiteral("SCH078"), QStringLiteral("E1"), {QStringLiteral("first")});
    Open();
    ASSERT_EQ(Jobs(), QStringList{"SCH078"});
    // Browsing: a current row, nothing to save.
    EXPECT_TRUE(FEditor->btnSetupAdd->isEnabled());
    EXPECT_TRUE(FEditor->btnSetupDelete->isEnabled());
    EXPECT_FALSE(FEditor->btnSetupSave->isEnabled());
    EXPECT_TRUE(FEditor->edtSetupBID->isEnabled());
    EXPECT_EQ(FEditor->edtSetupBID->text(), QStringLiteral("E1"));

    FEditor->btnSetupAddClick();
    EXPECT_FALSE(FEditor->btnSetupAdd->isEnabled());
    EXPECT_TRUE(FEditor->btnSetupSave->isEnabled());
    EXPECT_TRUE(FEditor->btnSetupCancel->isEnabled());
    EXPECT_EQ(FEditor->edtSetupBID->text(), QString()) << "the new row starts empty";
    EXPECT_EQ(FEditor->grdSetup->GridModel()->rowCount(), 2) << "the new row shows below the others";
    FEditor->edtSetupBID->setText(QStringLiteral("E2"));
    // setText does not emit textEdited, which Qt sends for typing only, so the test emits it to
    // have the change reach the data set.
    Q_EMIT FEditor->edtSetupBID->textEdited(QStringLiteral("E2"));
    // The edits count from 0, so index 2 is BD3, and "third" is the fourth value of the stored
    // row.
    FEditor->edtSetupBD[2]->setText(QStringLiteral("third"));
    Q_EMIT FEditor->edtSetupBD[2]->textEdited(QStringLiteral("third"));
    FEditor->btnSetupSaveClick();
    EXPECT_EQ(StoredRows(QStringLiteral("SCH078")).last(),
              QVariantList({"E2", Null, Null, "third", Null, Null, Null, Null, Null, Null}));
    EXPECT_TRUE(Messages().isEmpty());

    // Changing the BID to one the job holds already.
    FEditor->edtSetupBID->setText(QStringLiteral("E1"));
    Q_EMIT FEditor->edtSetupBID->textEdited(QStringLiteral("E1"));
    // Editing the saved row E2 put the data set in edit state without a click on any button.
    EXPECT_EQ(FShooting->Setup().qrySetup().State(), brxTDataSet::dsEdit);
    FEditor->btnSetupSaveClick();
    EXPECT_EQ(Messages(), QStringList{"Error|This JOB and BID combination already exists."});
    EXPECT_EQ(FShooting->Setup().qrySetup().State(), brxTDataSet::dsEdit) << "the row stays for the user to mend";
    // Cancel drops the refused "E1" and brings back the stored BID.
    FEditor->btnSetupCancelClick();
    EXPECT_EQ(FEditor->edtSetupBID->text(), QStringLiteral("E2"));

    FDialogs->AnswerConfirm(true);
    // The current row is E2, so E1 is the one left.
    FEditor->btnSetupDeleteClick();
    EXPECT_EQ(StoredRows(QStringLiteral("SCH078")).size(), 1);
}

// Checks the selection by its pixels, then that Enter on a row makes it the active batch.
TEST_F(BatchEditor, TheGridShowsTheCurrentRowSelectedAndActivatesIt)
{
    for (const char *bid : {"G1", "G2", "G3"})
        AddRow(QStringLiteral("SCH078"), QLatin1String(bid), {QStringLiteral("row %1").arg(QLatin1String(bid))});
    Open();
    FEditor->resize(974, 600);
    // Record 2 is row 1 of the grid's model, which counts from 0.
    FShooting->Setup().qrySetup().SetRecNo(2);
    brxTDBGrid *grid = FEditor->grdSetup;
    const QImage shot = vtest::GrabWidget(grid);
    // visualRect is relative to the viewport, but the picture is of the whole grid with its
    // headers, so the rectangle is moved by the viewport's position.
    const QRect second = grid->visualRect(grid->GridModel()->index(1, 1)).translated(grid->viewport()->pos());
    const QRect first = grid->visualRect(grid->GridModel()->index(0, 1)).translated(grid->viewport()->pos());
    const QColor highlight = grid->palette().color(QPalette::Inactive, QPalette::Highlight);
    const QColor activeHighlight = grid->palette().color(QPalette::Active, QPalette::Highlight);
    // The window may or may not be the active one during a test, so pixels of either highlight
    // colour count.
    const auto highlighted = [&](const QRect &ARect) {
        return vtest::CountPixels(shot, ARect, highlight, 12) + vtest::CountPixels(shot, ARect, activeHighlight, 12);
    };
    // The bounds leave room for text drawn over the highlight: more than half of the selected
    // cell, less than a tenth of the other one.
    EXPECT_GT(highlighted(second), second.width() * second.height() / 2) << "the current row is selected";
    EXPECT_LT(highlighted(first), first.width() * first.height() / 10);

    FShooting->Setup().qrySetup().SetRecNo(3);
    // The signal stands for the key press; the BID must reach both the host's entry field and the
    // storage.
    Q_EMIT grid->EnterPressed();
    EXPECT_EQ(FHost.FEntered, QStringLiteral("G3"));
    EXPECT_EQ(FStorage.FBatchID, QStringLiteral("G3"));
}

// The external source feeds the grid and the query tests, while job handling goes on working on
// the internal database.
TEST_F(BatchEditor, TheExternalSourceRunsTheQueryTestsAndKeepsTheInternalJobs)
{
    const vtest::OdbcBatchSource source;
    source.Run(QStringLiteral("CREATE TABLE INSECTS (ID TEXT, COMMON_NAME TEXT)"));
    // The columns are not named as the program expects, so the queries below rename them to BID
    // and BD1.
    source.Run(QStringLiteral("INSERT INTO INSECTS VALUES ('Ant-1', 'Ant'), ('bee-2', 'Bee')"));
    AddRow(QStringLiteral("KEEP"), QStringLiteral("K1"));
    Open();
    FEditor->cbSourceDSN->setCurrentIndex(FEditor->cbSourceDSN->findText(source.Name()));
    FEditor->rbSourceExternal->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly.
    FEditor->rbSourceExternalClick();
    EXPECT_EQ(FSettings.FBatchDataSource, 1);
    EXPECT_TRUE(BRXGuiStateManager()->InState(gsBatchExternal));
    EXPECT_FALSE(BRXGuiStateManager()->InState(gsBatchInternal));

    // The activation test binds the BatchID as typed, of the chosen data type.
    FEditor->memExternalActivateQuery->setPlainText(
        QStringLiteral("SELECT ID AS BID, COMMON_NAME AS BD1 FROM INSECTS WHERE ID = :BATCHID"));
    // The query compares exactly, so finding one row shows that the blanks are removed and the
    // mixed case is kept.
    FEditor->edtExternalActivateQuery->setText(QStringLiteral(" Ant-1 "));
    FEditor->cbBIDDataType->setCurrentIndex(FEditor->cbBIDDataType->findText(QStringLiteral("ftMemo")));
    ASSERT_EQ(FSettings.FBatchExternalBIDDataType, QStringLiteral("ftMemo"));
    {
        // The trace has to be on the very connection the editor's query will use, and on before
        // Execute. The block ends it, so later statements are not logged.
        const vtest::OdbcTrace trace(FShooting->connBatch().Factory()->Connection().Database());
        ASSERT_TRUE(trace.Started());
        FEditor->btnExternalActivateExecuteClick();
        // A single entry, because the query has one parameter; the trace gives this type by
        // number.
        EXPECT_EQ(trace.BoundTypes(), QStringList{QStringLiteral("-10")}) << "a long text (SQL_WLONGVARCHAR)";
    }
    EXPECT_EQ(FEditor->grdExternalActivateQuery->GridModel()->rowCount(), 1);
    FEditor->btnExternalActivateSaveClick();
    EXPECT_EQ(FSettings.FBatchExternalBatchID, QStringLiteral("Ant-1"));

    FEditor->memExternalPrintQuery->setPlainText(QStringLiteral("SELECT ID AS BID FROM INSECTS ORDER BY ID"));
    FEditor->btnExternalPrintExecuteClick();
    EXPECT_EQ(FEditor->grdExternalPrintQuery->GridModel()->rowCount(), 2);
    FEditor->btnExternalPrintSaveClick();
    EXPECT_EQ(FSettings.FBatchExternalPrintQuery, QStringLiteral("SELECT ID AS BID FROM INSECTS ORDER BY ID"));

    // The print query fills the Data grid; deleting a job still acts on the internal one.
    FEditor->rbSourceExternalClick();
    // The second click on the external source ran the newly saved print query, which the grid now
    // shows.
    EXPECT_EQ(GridBIDs(), QStringList({"Ant-1", "bee-2"}));
    // Choosing a job while the external source is in use keeps it for the internal source
    // only: the Data grid keeps the external rows, which the internal statement would replace.
    FEditor->cbSourceJob->setCurrentIndex(FEditor->cbSourceJob->findText(QStringLiteral("KEEP")));
    EXPECT_EQ(FSettings.FBatchDataSourceJob, QStringLiteral("KEEP"));
    EXPECT_EQ(GridBIDs(), QStringList({"Ant-1", "bee-2"}));
    EXPECT_TRUE(FShooting->connBatch().Connected());
    FDialogs->AnswerConfirm(true);
    // Removes KEEP from the internal database although the grid is showing another source.
    FEditor->btnDeleteJobClick();
    EXPECT_TRUE(StoredRows(QStringLiteral("KEEP")).isEmpty());
    EXPECT_EQ(GridBIDs(), QStringList({"Ant-1", "bee-2"})) << "the external rows stay";
}

// Settings outlive the window, so a second editor must come up as the first was left.
TEST_F(BatchEditor, ClosingStoresTheChoicesAndAReopenedEditorShowsThem)
{
    AddRow(QStringLiteral("J1"), QStringLiteral("X"));
    AddRow(QStringLiteral("J2"), QStringLiteral("Y"));
    Open();
    FEditor->cbSourceJob->setCurrentIndex(FEditor->cbSourceJob->findText(QStringLiteral("J2")));
    FEditor->pcMain->setCurrentIndex(2);
    FEditor->pcExternal->setCurrentIndex(1);
    FEditor->edtDelimiter->setText(QStringLiteral(","));
    // Text that matches no row, so the grid is empty when the editor closes and a search left in
    // force would show afterwards.
    FEditor->edtSearch->setText(QStringLiteral("nothing"));
    FEditor->edtSearchChange();
    EXPECT_TRUE(GridBIDs().isEmpty());
    FEditor->btnCloseClick();
    // A closed window is freed here, after which the global editor pointer must be null. The
    // grid's data set belongs to FShooting and can still be read.
    vtest::ToolWindowHost::FreeClosedWindows();
    EXPECT_EQ(frmBatchEditor(), nullptr);
    EXPECT_EQ(FSettings.FBatchDataSourceJob, QStringLiteral("J2"));
    EXPECT_EQ(FSettings.FBatchDataMainTabRecent, 2);
    EXPECT_EQ(FSettings.FBatchExternalTabRecent, 1);
    EXPECT_EQ(FSettings.FBatchEditorInternalDelimiter, QStringLiteral(","));
    EXPECT_EQ(GridBIDs(), QStringList{"Y"}) << "closing cleared the search";

    Open();
    EXPECT_EQ(FEditor->cbSourceJob->currentText(), QStringLiteral("J2"));
    EXPECT_EQ(FEditor->pcMain->currentIndex(), 2);
    EXPECT_EQ(FEditor->edtDelimiter->text(), QStringLiteral(","));
    EXPECT_GT(FWindow.StoredInteger(QStringLiteral("frmBatchEditorWidth")), 0);
}

// Page counts stand for the layouts: nine rows fill a different number of pages depending on how
// many fit on one.
TEST_F(BatchEditor, EachPrintItemShowsItsReportOfTheGridsRows)
{
    for (int i = 1; i <= 9; ++i)
        AddRow(QStringLiteral("SCH078"), QStringLiteral("P%1").arg(i), {QStringLiteral("desc %1").arg(i)});
    Open();
    struct Case
    {
        int item;
        int pages;
    };
    // Detail portrait: 7 rows a page; landscape 13; barcodes one column 6, two 12, three
    // 21, four per page 4.
    const Case cases[] = {{0, 2}, {1, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // Stays -1 if no preview appears, or if it holds no report, so the comparison below fails
        // then.
        int shownPages = -1;
        // Runs while PrintReport has the preview open, the moment when its prepared pages can be
        // counted.
        FDialogs->AnswerModal([&](QWidget &AWindow) {
            auto &preview = static_cast<TfrmReportPreview &>(AWindow);
            ASSERT_TRUE(preview.FReport);
            shownPages = preview.FReport->PreparedPages();
        });
        FEditor->PrintReport(c.item);
        EXPECT_EQ(shownPages, c.pages);
        EXPECT_EQ(FEditor->Report().FileName(),
                  FSettings.FRootPath + QLatin1String(brxTBatchReports::Items()[c.item].FTemplate));
        vtest::ToolWindowHost::FreeClosedWindows();
    }
    // Checked after the loop, so a message from any of the six reports fails the test.
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

} // namespace
