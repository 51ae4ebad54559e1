// The Setup page: the source, the jobs, the rows of the current job and the search.

#include "workflows/batch/TfrmBatchEditor.h"

#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsRadioButton.h"
#include "platform/dataset/brxTDBEdit.h"
#include "platform/dataset/brxTDBGrid.h"
#include "platform/dataset/brxTDataSet.h"
#include "workflows/batch/brxTBatchJobs.h"
#include "workflows/batch/brxTBatchSetup.h"
#include "workflows/batch/brxTBatchShooting.h"

namespace {

// Swaps one GUI state for another in a single call, so the two batch source states change
// together. Does nothing when there is no state manager.
void SwitchStates(int ARemove, int AAdd)
{
    if (BRXTGuiStateManager *manager = BRXGuiStateManager())
        manager->RemoveAddRefreshState(ARemove, AAdd);
}

QString Translated(const char *AText)
{
    return TranslateText(QLatin1String(AText));
}

} // namespace

bool TfrmBatchEditor::LoadInternalSetup(brxTBatchShooting &AShooting)
{
    return AShooting.Setup().LoadInternalSetup();
}

bool TfrmBatchEditor::LoadExternalSetup(brxTBatchShooting &AShooting)
{
    return AShooting.Setup().LoadExternalSetup();
}

// --- the source -------------------------------------------------------------------------

void TfrmBatchEditor::rbSourceInternalClick()
{
    // Set before cbSourceJobChange(), which loads rows only while this is 0. The external source
    // is 1.
    FSettings.FBatchDataSource = 0;
    SwitchStates(gsBatchExternal, gsBatchInternal);
    cbSourceJobChange();
}

void TfrmBatchEditor::rbSourceExternalClick()
{
    // Set before cbSourceDSNChange(), which returns early for any value but 1.
    FSettings.FBatchDataSource = 1;
    SwitchStates(gsBatchInternal, gsBatchExternal);
    cbSourceDSNChange();
}

// A job or data source chosen for the other source is kept for it, without connecting to
// a source that is not in use.
void TfrmBatchEditor::cbSourceJobChange()
{
    const QString job = SelectedJob();
    // No selection keeps the stored job and the rows on show.
    if (job.isEmpty())
        return;
    FSettings.FBatchDataSourceJob = job;
    if (FSettings.FBatchDataSource != 0)
        return;
    // The connection is set for the chosen source before its rows are loaded, and the buttons
    // follow last because they depend on the loaded data set.
    FShooting.BatchSetConnection();
    LoadInternalSetup(FShooting);
    UpdateDBEdits();
}

void TfrmBatchEditor::cbSourceDSNChange()
{
    // With nothing selected the stored data source name is kept, and the reload below uses that
    // one.
    if (cbSourceDSN->currentIndex() >= 0)
        FSettings.FBatchDataSourceDSN = cbSourceDSN->currentText();
    if (FSettings.FBatchDataSource != 1)
        return;
    FShooting.BatchSetConnection();
    LoadExternalSetup(FShooting);
    UpdateDBEdits();
}

// --- jobs -----------------------------------------------------------------------------------

void TfrmBatchEditor::FillJobList()
{
    // Clearing and refilling would otherwise signal index changes, as if the user had picked other
    // jobs.
    const QSignalBlocker blocker(cbSourceJob);
    // Read before clear(), which drops the selection.
    const QString selected = SelectedJob();
    cbSourceJob->clear();
    if (FconnBatchEditor) {
        if (const auto jobs = brxTBatchJobs::List(*FconnBatchEditor))
            cbSourceJob->addItems(*jobs);
    }
    // findText() gives -1 for a job that is no longer listed, which leaves the box without a
    // selection.
    cbSourceJob->setCurrentIndex(cbSourceJob->findText(selected));
}

QString TfrmBatchEditor::SelectedJob() const
{
    return cbSourceJob->currentIndex() >= 0 ? cbSourceJob->currentText() : QString();
}

// Selects without signalling, so no rows are loaded; callers run cbSourceJobChange() themselves.
// An unknown job clears the selection.
void TfrmBatchEditor::SelectJob(const QString &AJob)
{
    const QSignalBlocker blocker(cbSourceJob);
    cbSourceJob->setCurrentIndex(cbSourceJob->findText(AJob));
}

void TfrmBatchEditor::btnNewJobClick()
{
    QString answer;
    if (!DlgInputString({Translated("Add Job"), Translated("Enter a Job name")}, DlgCallerRect(this),
                        brxTBatchJobs::MaxNameLength, answer, true))
        return;
    const auto job = brxTBatchJobs::StoredName(answer);
    // A name that cannot be stored ends here, with the selection unchanged.
    if (!job)
        return;
    // A name already in the box is not added twice; that job is simply selected.
    if (cbSourceJob->findText(*job) < 0) {
        const QSignalBlocker blocker(cbSourceJob);
        cbSourceJob->addItem(*job);
    }
    SelectJob(*job);
    cbSourceJobChange();
}

void TfrmBatchEditor::btnDeleteJobClick()
{
    // Kept in a copy, since the name is needed after the box has changed.
    const QString job = SelectedJob();
    if (job.isEmpty() || !FconnBatchEditor)
        return;
    if (!DlgConfirm({Translated("Delete Job"),
                     Translated("Are you sure you would like to delete the selected Job and linked batch data?  "
                                "Images and thumbnails using this job will not be deleted.")},
                    DlgCallerRect(this)))
        return;
    brxTBatchJobs::Delete(*FconnBatchEditor, job);
    {
        // Removing the current entry moves the selection, which would signal a job change before
        // the new index is settled. The block ends the blocker's scope before the reload.
        const QSignalBlocker blocker(cbSourceJob);
        cbSourceJob->removeItem(cbSourceJob->findText(job));
        // The first remaining job becomes current, or none (-1) when the list is empty.
        cbSourceJob->setCurrentIndex(cbSourceJob->count() > 0 ? 0 : -1);
    }
    // With no job left cbSourceJobChange() would return at once and leave the deleted rows on
    // show, so the data set is refreshed directly.
    if (cbSourceJob->count() == 0)
        FShooting.Setup().qrySetup().Refresh();
    else
        cbSourceJobChange();
    // Needed for the paths that skip the update in cbSourceJobChange(): an empty list, or the
    // external source in use.
    UpdateDBEdits();
}

// --- rows of the current job -------------------------------------------------------------

void TfrmBatchEditor::UpdateDBEdits()
{
    const brxTDataSet &rows = FShooting.Setup().qrySetup();
    const bool editing = rows.State() == brxTDataSet::dsEdit || rows.State() == brxTDataSet::dsInsert;
    // A row being inserted counts as current even if the data set reports no row index, as it may
    // in an empty table.
    const bool current = rows.Active() && (rows.CurrentRow() >= 0 || rows.State() == brxTDataSet::dsInsert);
    // Browsing a row allows Add, Delete and Refresh; editing or inserting one allows only Cancel
    // and Save. Add also needs a job, since the new row is stored under it.
    btnSetupAdd->setEnabled(!editing && !SelectedJob().isEmpty());
    btnSetupDelete->setEnabled(!editing && current);
    btnSetupRefresh->setEnabled(!editing && current);
    btnSetupCancel->setEnabled(editing && current);
    btnSetupSave->setEnabled(editing && current);
    // The edits ask only for a current row, not for an edit in progress.
    edtSetupBID->setEnabled(current);
    for (brxTDBEdit *edit : edtSetupBD)
        edit->setEnabled(edtSetupBID->isEnabled());
}

void TfrmBatchEditor::btnSetupAddClick()
{
    const QString job = SelectedJob();
    brxTDataSet &rows = FShooting.Setup().qrySetup();
    // The job is tested first, so without one no row is appended.
    if (job.isEmpty() || !rows.Append())
        return;
    // The page has no edit for JOB, so the new row gets it from the job box.
    rows.SetFieldValue(QStringLiteral("JOB"), job);
    edtSetupBID->setFocus();
}

void TfrmBatchEditor::btnSetupCancelClick()
{
    FShooting.Setup().qrySetup().Cancel();
}

void TfrmBatchEditor::btnSetupRefreshClick()
{
    FShooting.Setup().qrySetup().Refresh();
}

void TfrmBatchEditor::btnSetupDeleteClick()
{
    if (!DlgConfirm({Translated("Delete"), Translated("Are you sure you would like to delete the selected record?")},
                    DlgCallerRect(this)))
        return;
    brxTDataSet &rows = FShooting.Setup().qrySetup();
    // Delete() can return false without an error text; then no message is shown.
    if (!rows.Delete() && !rows.LastError().isEmpty())
        DlgShowMessage({Translated("Error"), TranslateText(rows.LastError())}, DlgCallerRect(this));
    UpdateDBEdits();
}

void TfrmBatchEditor::btnSetupSaveClick()
{
    brxTDataSet &rows = FShooting.Setup().qrySetup();
    // Without an edit or insert in progress there is nothing to post.
    if (rows.State() != brxTDataSet::dsEdit && rows.State() != brxTDataSet::dsInsert)
        return;
    if (rows.Post())
        return;
    // -803 is Firebird's SQL code for a duplicate key value, and gets a clearer message than the
    // database's own text. The code is compared as text.
    const QString message = rows.LastErrorCode() == QLatin1String("-803")
                                ? Translated("This JOB and BID combination already exists.")
                                : TranslateText(rows.LastError());
    DlgShowMessage({Translated("Error"), message}, DlgCallerRect(this));
}

void TfrmBatchEditor::grdSetupActivate()
{
    // Activating a row in this grid goes through the batch tab, which holds the rows.
    FShooting.ActivateCurrentRow();
}

// --- search --------------------------------------------------------------------------------

void TfrmBatchEditor::edtSearchChange()
{
    FShooting.edtBatchSearchChange(edtSearch->text());
}

void TfrmBatchEditor::btnClearFilterClick()
{
    FShooting.btnClearFilterClick();
}

void TfrmBatchEditor::btnCloseClick()
{
    // The filter is applied through FShooting, not this window, so it is cleared before close(),
    // which ends the window.
    btnClearFilterClick();
    close();
}
