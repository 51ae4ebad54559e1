/*
 * Makes a batch active: the id is read from the host, looked up in the chosen source, and the
 * values of the row found are written to the capture storage, after which a capture may follow.
 * Entered ids, grid rows and scans all pass through btnBatchActivateClick, so an id must be in the
 * host's entry edit before the call. Each activation first clears the results and the storage's
 * batch, so a failed lookup does not leave the previous batch in use. The search functions keep
 * the search edits in step with the setup's filter.
 */
#include "workflows/batch/brxTBatchShooting.h"

#include "catalogue/storage/brxTCaptureStorage.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/settings/TSettings.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "workflows/batch/brxTBatchConnection.h"
#include "workflows/batch/brxTBatchHost.h"
#include "workflows/batch/brxTBatchLookup.h"
#include "workflows/batch/brxTBatchRow.h"
#include "workflows/batch/brxTBatchScanner.h"
#include "workflows/batch/brxTBatchSetup.h"
#include "workflows/batch/brxTUtf8Repair.h"

// FConnection must stay declared before FSetup: members are initialised in the order of their
// declaration, and the setup is given a reference to the connection.
brxTBatchShooting::brxTBatchShooting(TSettings &ASettings, brxTCaptureStorage &AStorage, brxTBatchHost &AHost,
                                     brxTDBConnectionInfo ALocalRecipe, brxTDBMonitor &AMonitor, QObject *AOwner)
    : QObject(AOwner), FSettings(ASettings), FStorage(AStorage), FHost(AHost),
      FConnection(new brxTBatchConnection(ASettings, std::move(ALocalRecipe), AMonitor, this)),
      FSetup(new brxTBatchSetup(*FConnection, this)), FScanner(new brxTBatchScanner(ASettings, AHost, this))
{
    FConnection->setObjectName(QStringLiteral("connBatch"));
    connect(FScanner, &brxTBatchScanner::BatchIDScanned, this, [this](const QString &ABatchID) {
        FHost.SetEnteredBatchID(ABatchID);
        btnBatchActivateClick(false);
    });
}

brxTBatchShooting::~brxTBatchShooting() = default;

bool brxTBatchShooting::BatchSetConnection()
{
    FResults.ClearBatchResults();
    return FConnection->Connect();
}

void brxTBatchShooting::BatchWorkflowSelected()
{
    if (!FConnection->Connected())
        BatchSetConnection();
    // 0 stands for the internal source and 1 for the external one; the external rows are not
    // loaded here.
    if (FSettings.FBatchDataSource == 0)
        FSetup->LoadInternalSetup();
}

brxTBatchShooting::TActivation brxTBatchShooting::btnBatchActivateClick(bool AFromButton)
{
    TActivation result;
    FResults.ClearBatchResults();
    FStorage.BatchClear();
    const QString batchID = FHost.EnteredBatchID().trimmed();
    if (FSettings.FBatchDisableQuery) {
        FStorage.FNextFolder = FHost.FolderTemplate().trimmed();
        FStorage.SetBatchID(batchID);
        result.FOutcome = TOutcome::Direct;
    } else {
        result.FOutcome = Lookup(batchID);
    }
    // NotFound and Multiple never lead to a capture, since the image would be taken without a
    // batch.
    const bool active = result.FOutcome == TOutcome::Activated || result.FOutcome == TOutcome::Direct;
    if (active && FSettings.FBatchShootAfterActivation) {
        FHost.ShootNoAF();
        result.FShot = true;
    }
    // Enter in the edit, a scan and a grid row pass false and leave the focus where it is.
    if (AFromButton && !FHost.PreferencesOpen())
        FHost.FocusBatchControl(FSettings.FBatchMoveFocus ? brxTBatchHost::TFocus::ActivateButton
                                                          : brxTBatchHost::TFocus::BatchIDEdit);
    return result;
}

brxTBatchShooting::TOutcome brxTBatchShooting::Lookup(const QString &ABatchID)
{
    if (!FConnection->Connected())
        BatchSetConnection();
    brxTBatchLookup::TResult found;
    if (brxTDBConnectionFactory *factory = FConnection->Factory()) {
        found = FSettings.FBatchDataSource == 1
                    ? brxTBatchLookup::QueryBatchExternal(*factory, FSettings.FBatchExternalBatchIDQuery, ABatchID,
                                                          FSettings.FBatchExternalBIDDataType)
                    : brxTBatchLookup::QueryBatchInternal(*factory, FSettings.FBatchDataSourceJob, ABatchID);
    }
    FResults.ClearBatchResults();
    if (found.FRowCount == 0) {
        FResults.ShowJobMessage(TranslateText(QStringLiteral("Not found")));
        return TOutcome::NotFound;
    }
    if (found.FRowCount > 1) {
        FResults.ShowJobMessage(TranslateText(QStringLiteral("Returned multiple results")));
        return TOutcome::Multiple;
    }
    Activate(found.FRow);
    return TOutcome::Activated;
}

void brxTBatchShooting::Activate(const brxTBatchRow &ARow)
{
    FStorage.FNextFolder = FHost.FolderTemplate().trimmed();
    // The repair setting counts for the external source alone; values from the internal database
    // are just trimmed.
    const bool decode = FSettings.FBatchDataSource == 1 && FSettings.FBatchDoUTF8Decode;
    const brxTBatchRow row = ARow.Mapped([decode](const QString &AValue) {
        const QString trimmed = AValue.trimmed();
        return decode ? brxTUtf8Repair::Repair(trimmed) : trimmed;
    });
    // A column missing from the result leaves its storage field as the clearing left it, whereas a
    // null arrives as empty text and is written. A result with just BID and BD1 therefore sets the
    // id and FBatchDesc[0] and nothing else.
    if (row.FJob)
        FStorage.FJob = *row.FJob;
    for (int i = 0; i < brxTBatchRow::DescCount; ++i) {
        if (row.FDesc[i])
            FStorage.FBatchDesc[i] = *row.FDesc[i];
    }
    if (row.FBID)
        FStorage.SetBatchID(*row.FBID);
    // Comes last because the results are taken from the storage, not from the row.
    FResults.ShowBatchResults(FStorage);
}

void brxTBatchShooting::btnBatchClearClick()
{
    FResults.ClearBatchResults();
    FHost.SetEnteredBatchID(QString());
    FHost.FocusBatchControl(brxTBatchHost::TFocus::BatchIDEdit);
    FStorage.BatchClear();
}

void brxTBatchShooting::edtBatchSearchChange(const QString &AText)
{
    // A text of blanks counts as empty and takes the path of the Clear button, so the search edits
    // are emptied along with the filter.
    if (AText.trimmed().isEmpty())
        btnClearFilterClick();
    else
        FSetup->SetSearch(AText);
}

// The change handler has usually cleared the search by now. Doing it again costs no reload,
// because ClearFilter reopens nothing without a search.
void brxTBatchShooting::edtBatchSearchExit(const QString &AText)
{
    if (AText.trimmed().isEmpty())
        btnClearFilterClick();
}

// The host has to empty its edit without a change signal: a blank text reported to
// edtBatchSearchChange would call this function again.
void brxTBatchShooting::btnClearFilterClick()
{
    FHost.ClearBatchSearchText();
    Q_EMIT SearchCleared();
    FSetup->ClearFilter();
}

bool brxTBatchShooting::ActivateCurrentRow()
{
    if (!FSetup->HasRows())
        return false;
    // The BID goes through the entry edit as if typed. With lookups on it is searched for again,
    // so the values come from the lookup rather than the grid row, and a BID found twice ends as
    // Multiple.
    FHost.SetEnteredBatchID(FSetup->CurrentBID());
    btnBatchActivateClick(false);
    return true;
}
