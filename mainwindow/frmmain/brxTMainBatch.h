#pragma once

#include "workflows/batch/brxTBatchHost.h"

#include <QPointer>

#include <memory>

class TfrmMain;
class brxTBatchShooting;
class brxTBatchTab;

// The main window's side of batch shooting: owns batch shooting for the window's life,
// puts its tab ("Batch", tsBatch) on the window's page control, and answers what batch
// shooting asks of its host from the batch tab, the folder template, the shoot button and
// the preferences window's scanner box and log.
class brxTMainBatch : public brxTBatchHost
{
public:
    explicit brxTMainBatch(TfrmMain &AMain);
    // The batch editor and the tab let go of batch shooting's data before it goes.
    ~brxTMainBatch() override;
    brxTMainBatch(const brxTMainBatch &) = delete;
    brxTMainBatch &operator=(const brxTMainBatch &) = delete;

    brxTBatchShooting &Shooting() const { return *FShooting; }
    // Null once the window freed it.
    brxTBatchTab *Tab() const;

    // ---- brxTBatchHost ----
    QString EnteredBatchID() const override;
    void SetEnteredBatchID(const QString &AText) override;
    void ClearBatchSearchText() override;
    QString FolderTemplate() const override;
    void FocusBatchControl(TFocus AControl) override;
    void ShootNoAF() override;
    bool PreferencesOpen() const override;
    bool ScannerLogHasLines() const override;
    void InsertScannerLogLine(const QString &ALine) override;
    void UncheckScannerEnabled() override;

private:
    TfrmMain &FMain;
    std::unique_ptr<brxTBatchShooting> FShooting;
    QPointer<brxTBatchTab> FTab; // a page of the window's page control
};
