// Batch shooting: its tab on the page control, the handlers the action dispatcher runs by
// name, the results list at start and the barcode scanner, which the preferences window's
// scanner box switches.

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/settings/TSettings.h"
#include "mainwindow/frmmain/brxTMainBatch.h"
#include "workflows/batch/TfrmBatchEditor.h"
#include "workflows/batch/brxTBatchScanner.h"
#include "workflows/batch/brxTBatchShooting.h"
#include "workflows/batch/brxTBatchTab.h"

void TfrmMain::CreateBatch()
{
    FBatch = std::make_unique<brxTMainBatch>(*this);
    // The tab's Images section shows the batch workflow's thumbnail strip.
    if (brxTBatchTab *tab = FBatch->Tab())
        BuildBatchStrip(tab->ImagesHost());
}

// A trigger's activation is no click on the Activate button: the focus stays where it is.
void TfrmMain::btnBatchActivateClick()
{
    if (FBatch)
        FBatch->Shooting().btnBatchActivateClick(false);
}

void TfrmMain::btnBatchClearClick()
{
    if (FBatch)
        FBatch->Shooting().btnBatchClearClick();
}

void TfrmMain::btnBatchSourceClick()
{
    if (FBatch && FBatch->Tab())
        FBatch->Tab()->btnBatchSourceClick();
}

void TfrmMain::InitBatchResults()
{
    if (FBatch)
        FBatch->Shooting().InitBatchResults();
}

void TfrmMain::StartScanner()
{
    if (FBatch)
        FBatch->Shooting().Scanner().StartScanner();
}

void TfrmMain::StopScanner()
{
    if (FBatch)
        FBatch->Shooting().Scanner().StopScanner();
}

void TfrmMain::SetBarcodeScanner(bool AOn)
{
    if (AOn)
        StartScanner();
    else
        StopScanner();
}

void TfrmMain::CloseBatchEditorOnShutdown()
{
    TfrmBatchEditor *editor = frmBatchEditor();
    FSettings->FfrmBatchEditorVisible = editor != nullptr;
    delete editor;
}
