#pragma once

#include "platform/db/brxTDBConnectionInfo.h"
#include "platform/db/brxTDBMonitor.h"
#include "workflows/batch/brxTBatchResults.h"

#include <QObject>
#include <QString>

class TSettings;
class brxTBatchConnection;
class brxTBatchHost;
struct brxTBatchRow;
class brxTBatchScanner;
class brxTBatchSetup;
class brxTCaptureStorage;
class brxTPropertyValues;

// Batch shooting, the part of the main window behind the batch tab: a typed, picked or
// scanned BatchID is looked up in the batch data source and its job, id and descriptions
// become the image storage's active batch, which the folder, name and IPTC templates of
// the next captures insert (@JOB, @BID, @BD1 to @BD9); a capture may follow at once.
// It owns the connection to the batch data source, the Data grid's data set, the results
// list and the barcode scanner. Main thread only.
class brxTBatchShooting : public QObject
{
    Q_OBJECT

public:
    enum class TOutcome
    {
        Activated, // one row found: its values are active
        Direct,    // lookups are off: the typed text is the batch id
        NotFound,  // no row, or the lookup failed: no batch is active
        Multiple   // two or more rows: no batch is active
    };

    struct TActivation
    {
        TOutcome FOutcome = TOutcome::NotFound;
        bool FShot = false; // a capture was asked for
    };

    // ALocalRecipe: how the program attaches to its own databases.
    brxTBatchShooting(TSettings &ASettings, brxTCaptureStorage &AStorage, brxTBatchHost &AHost,
                      brxTDBConnectionInfo ALocalRecipe, brxTDBMonitor &AMonitor = brxTDBMonitor::Global(),
                      QObject *AOwner = nullptr);
    ~brxTBatchShooting() override;

    brxTBatchConnection &connBatch() const { return *FConnection; }
    brxTBatchSetup &Setup() const { return *FSetup; }
    brxTBatchScanner &Scanner() const { return *FScanner; }
    brxTBatchResults &Results() { return FResults; }
    TSettings &Settings() const { return FSettings; }

    // The list the results show in (pvBatchResults); none while the tab is not built.
    void SetResultsList(brxTPropertyValues *AList) { FResults.SetList(AList); }
    void InitBatchResults() { FResults.InitBatchResults(); }
    void ClearBatchResults() { FResults.ClearBatchResults(); }
    void ResetBatchResultsFormat() { FResults.ResetBatchResultsFormat(); }

    // Empties the results and connects to the source the settings choose.
    bool BatchSetConnection();
    // The first selection of the batch workflow in a run: connects when not connected
    // and, with the internal source, loads the Data grid.
    void BatchWorkflowSelected();

    // Looks the entered BatchID up and activates it (btnBatchActivateClick). AFromButton:
    // the Activate button itself was clicked, which decides where the focus goes.
    TActivation btnBatchActivateClick(bool AFromButton);
    // Clears the active batch and the entered BatchID (btnBatchClearClick).
    void btnBatchClearClick();

    // The search edits of the batch tab and the batch editor (edtBatchSearchChange and
    // the editor's edtSearchChange); a blank text clears the search.
    void edtBatchSearchChange(const QString &AText);
    // Leaving a search edit with a blank text clears the search.
    void edtBatchSearchExit(const QString &AText);
    // Empties both search edits and shows every row again (btnClearFilterClick).
    void btnClearFilterClick();
    // Double click or Enter on the Data grid: activates the current row's BID. False when
    // the grid has no rows.
    bool ActivateCurrentRow();

Q_SIGNALS:
    // The search was cleared: the batch editor empties its search edit.
    void SearchCleared();

private:
    TOutcome Lookup(const QString &ABatchID);
    void Activate(const brxTBatchRow &ARow);

    TSettings &FSettings;
    brxTCaptureStorage &FStorage;
    brxTBatchHost &FHost;
    brxTBatchConnection *FConnection; // owned through this object
    brxTBatchSetup *FSetup;           // owned through this object
    brxTBatchScanner *FScanner;       // owned through this object
    brxTBatchResults FResults;
};
