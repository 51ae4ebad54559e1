/*
 * Connects batch shooting with the main window in both directions: it creates the shooting object
 * and its tab page, and serves as the host that the shooting object calls back. Host calls about
 * the batch tab go through FTab, and those about the scanner through the preferences window; each
 * copes with its window being gone.
 */
#include "mainwindow/frmmain/brxTMainBatch.h"

#include "catalogue/storage/brxTImageStorage.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsEdit.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "mainwindow/preferences/TfrmPreferences.h"
#include "workflows/batch/TfrmBatchEditor.h"
#include "workflows/batch/brxTBatchShooting.h"
#include "workflows/batch/brxTBatchTab.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>

// The window's settings, image storage and page control must exist by now. FShooting is built
// before FTab, in member order, so no host method that reads FTab may run from its constructor.
brxTMainBatch::brxTMainBatch(TfrmMain &AMain)
    : FMain(AMain), FShooting(std::make_unique<brxTBatchShooting>(*AMain.Settings(), *AMain.ImageStorage(), *this,
                                                                    brxTDBConnectionInfo()))
{
    FShooting->setObjectName(QStringLiteral("BatchShooting"));
    FTab = new brxTBatchTab(*FShooting, &FMain, FMain.pcTabs);
    FMain.pcTabs->addTab(FTab, QStringLiteral("Batch"));
    // The page fills itself with the skin's form colours, as the window's other pages do.
    BRXTsSkinManager::SetSkinSection(FTab, QStringLiteral("FORM"));
}

brxTMainBatch::~brxTMainBatch()
{
    // FShooting is freed only after this body has run. Either pointer may be null here, as
    // deleting null does nothing.
    delete frmBatchEditor();
    delete FTab.data();
}

brxTBatchTab *brxTMainBatch::Tab() const
{
    return FTab;
}

QString brxTMainBatch::EnteredBatchID() const
{
    return FTab ? FTab->EnteredBatchID() : QString();
}

void brxTMainBatch::SetEnteredBatchID(const QString &AText)
{
    if (FTab)
        FTab->SetEnteredBatchID(AText);
}

void brxTMainBatch::ClearBatchSearchText()
{
    if (FTab)
        FTab->ClearBatchSearchText();
}

QString brxTMainBatch::FolderTemplate() const
{
    return FMain.edtFolder->text();
}

void brxTMainBatch::FocusBatchControl(TFocus AControl)
{
    if (FTab)
        FTab->FocusBatchControl(AControl);
}

void brxTMainBatch::ShootNoAF()
{
    FMain.btnShootNoAFClick();
}

bool brxTMainBatch::PreferencesOpen() const
{
    const TfrmPreferences *preferences = FMain.Preferences();
    return preferences && preferences->isVisible();
}

bool brxTMainBatch::ScannerLogHasLines() const
{
    const TfrmPreferences *preferences = FMain.Preferences();
    return preferences && !preferences->memScannerLog->document()->isEmpty();
}

// The newest line stands at the top.
void brxTMainBatch::InsertScannerLogLine(const QString &ALine)
{
    TfrmPreferences *preferences = FMain.Preferences();
    if (!preferences)
        return;
    QPlainTextEdit *log = preferences->memScannerLog;
    // Emptiness is read before inserting, so the first line gets no trailing line break. With "A"
    // in the log, adding "B" gives "B", a break, then "A".
    const bool empty = log->document()->isEmpty();
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(empty ? ALine : ALine + QLatin1Char('\n'));
}

// As a click on the box would: the setting goes off and the scanner stops.
void brxTMainBatch::UncheckScannerEnabled()
{
    TfrmPreferences *preferences = FMain.Preferences();
    if (!preferences || !preferences->cbScannerEnabled->isChecked())
        return;
    // Setting the state from code emits no clicked signal in Qt, so the click handler is called by
    // hand.
    preferences->cbScannerEnabled->setChecked(false);
    preferences->cbScannerEnabledClick();
}
