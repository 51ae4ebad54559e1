// The External page (the user's activation and print queries, tried on the batch data
// source) and the print menu.

#include "workflows/batch/TfrmBatchEditor.h"

#include "foundation/forms/brxTMainForm.h"
#include "foundation/reports/TfrmReportPreview.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsEdit.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/report/brxTReport.h"
#include "workflows/batch/brxTBatchConnection.h"
#include "workflows/batch/brxTBatchDatabase.h"
#include "workflows/batch/brxTBatchLookup.h"
#include "workflows/batch/brxTBatchReports.h"
#include "workflows/batch/brxTBatchSetup.h"
#include "workflows/batch/brxTBatchShooting.h"

#include <QPlainTextEdit>

bool TfrmBatchEditor::EnsureBatchConnection()
{
    brxTBatchConnection &connection = FShooting.connBatch();
    if (!connection.Connected())
        connection.Connect();
    for (brxTDataSet *query : {qryExternalActivateQuery, qryExternaPrintQuery})
        query->SetConnection(connection.Factory());
    return connection.Connected();
}

void TfrmBatchEditor::ReleaseQueryTests()
{
    for (brxTDataSet *query : {qryExternalActivateQuery, qryExternaPrintQuery}) {
        query->Close();
        query->SetConnection(nullptr);
    }
}

bool TfrmBatchEditor::RunQueryTest(brxTDataSet &AQuery, const QString &ASql, bool AWithBatchID)
{
    AQuery.Close();
    if (!EnsureBatchConnection())
        return false;
    AQuery.SetSQL(ASql);
    // The test BatchID goes in as typed: the lookup lower-cases it, the test shows what
    // the statement does with the text itself. Its data type is the lookup's.
    if (AWithBatchID)
        AQuery.SetParam(QStringLiteral("BATCHID"),
                        brxTBatchLookup::BatchIDParam(FSettings.FBatchExternalBIDDataType,
                                                      edtExternalActivateQuery->text().trimmed()));
    if (AQuery.Open())
        return true;
    brxTBatchDatabase::ReportError(FShooting.connBatch().Monitor(), AQuery.LastError());
    return false;
}

void TfrmBatchEditor::btnExternalActivateExecuteClick()
{
    RunQueryTest(*qryExternalActivateQuery, memExternalActivateQuery->toPlainText().trimmed(), true);
}

void TfrmBatchEditor::btnExternalActivateSaveClick()
{
    FSettings.FBatchExternalBatchID = edtExternalActivateQuery->text().trimmed();
    FSettings.FBatchExternalBatchIDQuery = memExternalActivateQuery->toPlainText().trimmed();
}

void TfrmBatchEditor::btnExternalPrintExecuteClick()
{
    RunQueryTest(*qryExternaPrintQuery, memExternalPrintQuery->toPlainText().trimmed(), false);
}

void TfrmBatchEditor::btnExternalPrintSaveClick()
{
    FSettings.FBatchExternalPrintQuery = memExternalPrintQuery->toPlainText().trimmed();
}

void TfrmBatchEditor::PrintReport(int AIndex)
{
    const auto items = brxTBatchReports::Items();
    if (AIndex < 0 || AIndex >= int(items.size()))
        return;
    // The report reads a copy of the rows, which stays unchanged while the preview is open.
    const brxTReportTableSource rows = brxTBatchReports::Rows(FShooting.Setup().qrySetup());
    frxBatchReport->SetRowSource(QLatin1String(brxTBatchReports::SourceName), &rows);
    ShowReportPreview(FHost, FSettings, *frxBatchReport, FSettings.FRootPath + QLatin1String(items[AIndex].FTemplate));
    frxBatchReport->SetRowSource(QLatin1String(brxTBatchReports::SourceName), nullptr);
}
