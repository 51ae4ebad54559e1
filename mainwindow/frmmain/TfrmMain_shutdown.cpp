// Shut-down in two passes: the first close stops every source of work and waits for the
// thumbnail pipeline; the second saves what the window and the settings hold and lets
// the window go. Also the thumbnail-cache reset at exit and the restart timer.

#include "mainwindow/frmmain/TfrmMain.h"

#include "workflows/sequences/brxTHDRSet.h"
#include "workflows/sequences/brxTTimedSequences.h"

#include "camera/controller/brxTCamController.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "catalogue/storage/brxTMovieStorage.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "foundation/app/brxTAppContext.h"
#include "foundation/diagnostics/TfrmPerformance.h"
#include "foundation/diagnostics/brxTPerformance.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/help/brxTHelpLinks.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/reports/TfrmDialogFastReportPrint.h"
#include "foundation/settings/TSettings.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/windows/TfrmAbout.h"
#include "foundation/windows/TfrmLiveViewExt.h"
#include "foundation/windows/TfrmShuttingDown.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "mainwindow/frmmain/brxTMainBatch.h"
#include "mainwindow/preferences/TfrmPreferences.h"
#include "platform/db/brxTDBConnectionFactory.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

bool TfrmMain::FormCloseQuery()
{
    BRXTGuiStateManager *states = BRXGuiStateManager();
    if (states)
        states->RemoveAddRefreshState(gsNone, gsShuttingDown);
    setEnabled(false);
    if (CamController->LiveViewEnabled())
        CloseLiveViewFrame();
    if (!frmShuttingDown())
        ShowShuttingDown(this);

    if (FAppShutdownFlag) {
        SaveAndReleaseOnShutdown();
        return true;
    }
    StopSourcesForShutdown();
    tmrShutDown->start();
    return false;
}

void TfrmMain::StopSourcesForShutdown()
{
    SaveImageBrowserSettings();
    CamController->StackShotClose(0, -1);
    if (brxTThumbnailProcessor *processor = brxThumbRepository->ThumbnailProcessor())
        processor->ShutDown();
    CloseFullScreenViewer();
    StopWebTrigger();
    StopScanner();
    StopSoundTrigger();
    StopSpeech();
    BRXTGuiStateManager *states = BRXGuiStateManager();
    const bool longExposureRunning =
        states && (states->InState(gsBulbModeCapLightActive) || states->InState(gsBulbModeCapDarkActive));
    if (longExposureRunning) {
        // A running long-exposure frame is ended by its own cancel, which closes the
        // shutter, not cut off; the camera gets a moment before the session goes.
        btnLECancelLightClick();
        CamController->Pause(0, 1000, -1);
    } else {
        CloseCameraSession();
    }
}

void TfrmMain::tmrShutDownTimer()
{
    tmrShutDown->stop();
    if (FAppShutdownFlag)
        return;
    brxTThumbnailProcessor *processor = brxThumbRepository->ThumbnailProcessor();
    if (processor && processor->HasDispatcher()) {
        tmrShutDown->start();
        return;
    }
    delete processor;
    FAppShutdownFlag = true;
    close();
}

void TfrmMain::tmrRestartTimer()
{
    tmrRestart->stop();
    close();
}

void TfrmMain::SaveAndReleaseOnShutdown()
{
    ProfileSave();
    FSettings->FShowHints = MenuItem(QStringLiteral("mnuToolsToolTips"))->isChecked();

    // Which tool windows to open again at the next start.
    FSettings->FfrmAboutVisible = frmAbout() != nullptr;
    CloseBatchEditorOnShutdown();
    FSettings->FfrmDBShortcutsVisible = false;
    SaveToolWindows();

    SaveWindowToSettings();
    ReleaseLiveViewOnShutdown();
    if (TfrmLiveViewExt *detached = frmLiveViewExt())
        detached->hide();
    CloseDetachedImageBrowser();
    CloseToolWindowsOnShutdown();
    if (TfrmDialogFastReportPrint *print = frmDialogFastReportPrint())
        print->close();
    FSettings->FTriggerDSUSB = MenuItem(QStringLiteral("mnuToolsDSUSB"))->isChecked();

    // The viewer goes before the settings are saved: a close of it still waiting writes into them.
    FreeFullScreenViewer();
    if (!FSettings->Save())
        DlgShowMessage({TranslateText("Settings"), TranslateText("Unable to save settings."),
                        FSettings->FileName(), FSettings->SaveError()},
                       CallerRect());
    if (FResetThumbnailCacheOnExit)
        ResetThumbnailCache();
}

void TfrmMain::SaveWindowToSettings()
{
    // A maximised window keeps the size it returns to.
    const QRect normal = isMaximized() && normalGeometry().isValid() ? normalGeometry() : geometry();
    FSettings->FfrmMainLeft = normal.x();
    FSettings->FfrmMainTop = normal.y();
    FSettings->FfrmMainHeight = normal.height();
    FSettings->FfrmMainWidth = normal.width();
    FSettings->FfrmMainMaximized = isMaximized();
    FSettings->FfrmMainpnlTabsWidth = pnlTabs->width();

    const char *browserItems[] = {"mnuBrowserAttached", "mnuBrowserDetached", "mnuBrowserHidden"};
    for (int mode = BrowserAttached; mode <= BrowserHidden; ++mode) {
        if (MenuItem(QLatin1String(browserItems[mode]))->isChecked()) {
            FSettings->FfrmImageBrowserMode = mode;
            break;
        }
    }
    if (MenuItem(QStringLiteral("mnuViewLiveViewAttached"))->isChecked())
        FSettings->FfrmLiveViewMode = LiveViewAttached;
    else if (MenuItem(QStringLiteral("mnuViewLiveViewDetached"))->isChecked())
        FSettings->FfrmLiveViewMode = LiveViewDetached;
}

void TfrmMain::FreeGlobals()
{
    brxTDBProfile::DestroyGlobal();
    brxTDBTranslation::DestroyGlobal();
    brxTHelpLinks::DestroyGlobal();
    // The shortcut store reads the settings database.
    FActions.reset();
    // Batch shooting files into the image storage.
    FBatch.reset();
    // The sequences note their start times in the storage.
    FSequences.reset();
    FImageStorage.reset();
    FMovieStorage.reset();
    FBConnRepository.reset();
    FBConnSettings.reset();
    // The performance window writes into the counters while it exists.
    delete frmPerformance();
    brxTPerformance::DestroyGlobal();
}

void TfrmMain::ResetThumbnailCache()
{
    const QString target = FSettings->FPathData + QLatin1String(RepositoryFileName);
    const QString source = FSettings->FPathDataEmpties + QLatin1String(RepositoryFileName);
    // Replacing the catalogue needs write access to its folder; this is the test for
    // the rights the reset needs.
    if (!QFileInfo(FSettings->FPathData).isWritable()) {
        DlgShowMessage({TranslateText("Thumbnail Cache Reset Failed"),
                        TranslateText("You need to run VantorixNikon as Admin to be able to reset the thumbnail cache."),
                        TranslateText("Please run VantorixNikon as admin and try again.")},
                       CallerRect());
        return;
    }
    brxThumbRepository->SetSQLConnection(nullptr);
    FBConnRepository.reset();

    // The empty copy is put beside the catalogue first: when that fails, the old
    // catalogue is still there to be used.
    const QString fresh = target + QStringLiteral(".empty");
    QFile::remove(fresh);
    if (!QFile::copy(source, fresh)) {
        DlgShowMessage({TranslateText("Error"), TranslateText("Unable to reset thumbnail cache."),
                        TranslateText("Copying empty file failed.  You can copy it manually by shutting down "
                                      "VantorixNikon and copying the brqRepository.fdb file from the "
                                      "/data/empties folder to the /data folder.")},
                       CallerRect());
        return;
    }
    QFile old(target);
    if (old.exists() && !old.remove()) {
        QFile::remove(fresh);
        DlgShowMessage({TranslateText("Error"), TranslateText("Unable to reset thumbnail cache."), old.errorString()},
                       CallerRect());
        return;
    }
    if (!QFile::rename(fresh, target))
        DlgShowMessage({TranslateText("Error"), TranslateText("Unable to reset thumbnail cache."),
                        TranslateText("Copying empty file failed.  You can copy it manually by shutting down "
                                      "VantorixNikon and copying the brqRepository.fdb file from the "
                                      "/data/empties folder to the /data folder.")},
                       CallerRect());
}
