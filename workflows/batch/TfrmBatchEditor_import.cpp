// The Internal page: rows imported from a delimited text or an ODBC query, checked, then
// posted into the internal batch database under a job.

#include "workflows/batch/TfrmBatchEditor.h"

#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/settings/TSettings.h"
#include "foundation/utils/brxDecodeText.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsLabel.h"
#include "workflows/batch/brxTBatchConnection.h"
#include "workflows/batch/brxTBatchDatabase.h"
#include "workflows/batch/brxTBatchJobs.h"
#include "workflows/batch/brxTBatchOdbcImport.h"
#include "workflows/batch/brxTBatchPost.h"
#include "workflows/batch/brxTBatchShooting.h"
#include "workflows/batch/brxTBatchTextImport.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

namespace {

// The largest text file the import reads; anything bigger is no list of batch rows.
constexpr qint64 MaxTextFileSize = 64 * 1024 * 1024;

// Entries are separated by ;; as in Qt's file dialogs.
const QString TextFileFilter =
    QStringLiteral("Comma delimited files (*.csv);;Text files (*.txt);;All Files (*)");

// AText is read as Latin-1, so a literal with characters outside that set would come out wrong.
QString Translated(const char *AText)
{
    return TranslateText(QLatin1String(AText));
}

void AddLines(QPlainTextEdit *ALog, const QStringList &ALines)
{
    for (const QString &line : ALines)
        ALog->appendPlainText(line);
}

} // namespace

// Splits the memo into the rows that Validate() reads. "a\nb\n" gives "a" and "b". Blank lines in
// between are kept: "a\n\nb" gives three lines.
QStringList TfrmBatchEditor::MemoLines(const QPlainTextEdit *AMemo)
{
    // A memo's lines: the line break after the last line opens no line of its own.
    QString text = AMemo->toPlainText();
    // Splitting an empty string would give one empty line, so an empty memo is answered here with
    // no lines.
    if (text.isEmpty())
        return {};
    text.remove(QLatin1Char('\r'));
    // Only one break is dropped: "a\n\n" still ends with an empty second line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// --- import from text -----------------------------------------------------------------------

void TfrmBatchEditor::btnInternalOpenFileClick()
{
    const QString start = QFileInfo(FSettings.FBatchEditorInternalRecentFile).absolutePath();
    const auto file = DlgOpenFile(Translated("Open File"), start, TextFileFilter);
    // A cancelled dialog leaves the remembered file and the memo as they were.
    if (!file)
        return;
    FSettings.FBatchEditorInternalRecentFile = *file;
    LoadTextFile(*file);
}

// Replaces the memo's text with the decoded file. It only fills the memo; the rows come from
// btnInternalValidateClick(), so Post stays disabled until that has run.
void TfrmBatchEditor::LoadTextFile(const QString &AFileName)
{
    btnInternalTextPost->setEnabled(false);
    QFile file(AFileName);
    // A missing file is passed over without a message, unlike one that is too large or cannot be
    // opened.
    if (!file.exists())
        return;
    // The size is tested first, so an oversized file is not even opened. A file of exactly
    // 67108864 bytes still passes.
    if (file.size() > MaxTextFileSize || !file.open(QIODevice::ReadOnly)) {
        DlgShowMessage({Translated("Internal Import from Text"), Translated("Unable to open file.")},
                       DlgCallerRect(this));
        return;
    }
    memInternalFile->setPlainText(DecodeText(file.readAll()));
    lblInternalFile->setText(AFileName);
    btnInternalTextPost->setEnabled(false);
}

void TfrmBatchEditor::btnInternalValidateClick()
{
    // The old rows go before the check, so text that fails leaves nothing pending.
    FSQLList.clear();
    btnInternalTextPost->setEnabled(false);
    memImportTextLog->clear();
    memImportTextLog->appendPlainText(Translated("Processing..."));
    // Validates what the memo holds now, not the file, so changes typed after loading count.
    const brxTBatchTextImport::TResult result =
        brxTBatchTextImport::Validate(MemoLines(memInternalFile), edtDelimiter->text());
    AddLines(memImportTextLog, brxTBatchTextImport::ResultLog(result.FError));
    if (!result.Ok())
        return;
    FSQLList = result.FRows;
    btnInternalTextPost->setEnabled(true);
}

void TfrmBatchEditor::btnInternalClearClick()
{
    memInternalFile->clear();
    memImportTextLog->clear();
    lblInternalFile->clear();
    // btnInternalOpenFileClick() takes its start folder from this setting.
    FSettings.FBatchEditorInternalRecentFile.clear();
}

// --- import from ODBC -----------------------------------------------------------------------

void TfrmBatchEditor::btnInternalImportODBCExecuteClick()
{
    // Stays disabled on each early return below; only a run that delivers rows enables it again.
    btnInternalImportODBCPost->setEnabled(false);
    // Stored before the run, so the query is remembered even when it fails.
    FSettings.FBatchInternalImportDSNQuery = memInternalImportODBCQuery->toPlainText().trimmed();
    // Without a selected entry an empty name is passed, whatever text the box shows.
    const QString dataSource = cbInternalImportODBCDSN->currentIndex() >= 0 ? cbInternalImportODBCDSN->currentText()
                                                                           : QString();
    const brxTBatchOdbcImport::TResult result =
        FODBCImport->Execute(dataSource, FSettings.FBatchInternalImportDataSourceDSNUserName,
                             FSettings.FBatchInternalImportDataSourceDSNPassword,
                             FSettings.FBatchInternalImportDSNQuery);
    // Without a connection FSQLList is left alone, so rows already validated from text stay
    // pending. Once connected, the query's result replaces them, as both imports share this list.
    if (!result.FConnected)
        return;
    FSQLList.clear();
    if (!result.FError.isEmpty())
        return;
    if (result.FNoData) {
        AddLines(memInternalImportODBCLog, brxTBatchTextImport::ResultLog(Translated("No data to process.")));
        return;
    }
    FSQLList = result.FRows;
    AddLines(memInternalImportODBCLog, brxTBatchTextImport::ResultLog(QString()));
    btnInternalImportODBCPost->setEnabled(true);
}

void TfrmBatchEditor::btnInternalImportODBCClearClick()
{
    memInternalImportODBCLog->clear();
    FODBCImport->Close();
    btnInternalImportODBCPost->setEnabled(false);
}

// --- posting ----------------------------------------------------------------------------------

void TfrmBatchEditor::btnInternalTextPostClick()
{
    // Errors of a text import go to its log only, not to the monitor.
    PostPendingRows(btnInternalTextPost, memImportTextLog, false);
}

void TfrmBatchEditor::btnInternalImportODBCPostClick()
{
    PostPendingRows(btnInternalImportODBCPost, memInternalImportODBCLog, true);
}

// Posts FSQLList for both imports: asks for the job, inserts the rows while logging to ALog, then
// makes that job the current one. AReportToMonitor also sends a failure to the connection's
// monitor.
void TfrmBatchEditor::PostPendingRows(TsButton *APostButton, QPlainTextEdit *ALog, bool AReportToMonitor)
{
    QString answer;
    const QStringList lines{Translated("Post"), Translated("Enter a JOB name for this data.") + QLatin1Char('\n') +
                                                    Translated("If you specify an existing JOB name, the data will "
                                                               "be added to it.")};
    if (!DlgInputString(lines, DlgCallerRect(this), PostJobMaxLength, answer, true))
        return;
    // The input box takes no blank answer and no character a folder name may not hold; an
    // answer that has one anyway posts nothing.
    const auto job = brxTBatchJobs::StoredName(answer);
    if (!job)
        return;
    // Disabled before the insert, so a second click cannot post the same rows again. It is not
    // enabled again after a failure: the text must be validated, or the query executed, once more.
    APostButton->setEnabled(false);
    ALog->appendPlainText(QStringLiteral("------------------"));
    ALog->appendPlainText(Translated("Inserting into internal database..."));
    QString error;
    // Without a connection the && skips Post(), so error stays empty and the log gets its own
    // message below.
    const bool posted = FconnBatchEditor && brxTBatchPost::Post(
                                                *FconnBatchEditor, *job, FSQLList,
                                                [ALog](const QString &ALine) { ALog->appendPlainText(ALine); }, &error);
    if (!posted) {
        if (!FconnBatchEditor)
            ALog->appendPlainText(brxTBatchDatabase::ErrorText(Translated("The batch database is not open.")));
        if (AReportToMonitor)
            brxTBatchDatabase::ReportError(FShooting.connBatch().Monitor(), error);
        return;
    }
    // The list is rebuilt first, because SelectJob() can only find a job that is already in the
    // box.
    FillJobList();
    FSettings.FBatchDataSourceJob = *job;
    SelectJob(*job);
    // SelectJob() blocks the box's signals, so the change is run by hand. It reloads the rows if
    // the internal source is in use.
    cbSourceJobChange();
}
