#pragma once

#include <QString>

// What batch shooting needs of the window that hosts it: the batch tab's controls, the
// folder template, the capture button and the scanner box and log of the preferences
// window. The main window implements it; batch shooting never reaches into its controls.
class brxTBatchHost
{
public:
    // Where an activation leaves the focus when it came from the Activate button.
    enum class TFocus
    {
        ActivateButton, // btnBatchActivate
        BatchIDEdit     // edtEnterBatchID
    };

    virtual ~brxTBatchHost() = default;

    // edtEnterBatchID: the typed, picked or scanned BatchID.
    virtual QString EnteredBatchID() const = 0;
    virtual void SetEnteredBatchID(const QString &AText) = 0;
    // Empties the batch tab's search edit (edtBatchSearch) without running its handler.
    virtual void ClearBatchSearchText() = 0;
    // The text of the folder template edit (edtFolder).
    virtual QString FolderTemplate() const = 0;
    virtual void FocusBatchControl(TFocus AControl) = 0;
    // A capture through the shoot-without-autofocus button's handler (btnShootNoAFClick).
    virtual void ShootNoAF() = 0;

    // The preferences window is open: it shows the scanner log and its scanner box.
    virtual bool PreferencesOpen() const = 0;
    // The scanner log holds lines; inserts a line at its top (memScannerLog).
    virtual bool ScannerLogHasLines() const = 0;
    virtual void InsertScannerLogLine(const QString &ALine) = 0;
    // Unchecks the preferences' scanner-enabled box (cbScannerEnabled).
    virtual void UncheckScannerEnabled() = 0;
};
