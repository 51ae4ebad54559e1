/*
 * Sets up and takes down the main window, filters the application's events for it, and answers the
 * GUI state manager and the preferences window. The constructor creates the camera controller and
 * the thumbnail repository, builds the controls, wires them and then runs FormCreate; the
 * destructor stops the work that reports back before the fields it uses disappear. The remaining
 * methods mostly pass values between the settings, the controller, the repository and the
 * storages. The answers for the state manager tolerate missing settings, whereas the preferences
 * side needs them loaded.
 */
#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTSystemCamClock.h"
#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "catalogue/storage/brxTMovieStorage.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/app/brxTAppContext.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxTGuiRefreshClock.h"
#include "foundation/help/brxTHelpLinks.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/widgets/TsPanel.h"
#include "mainwindow/ask/TAskList.h"
#include "mainwindow/ask/TProfileAskList.h"
#include "mainwindow/calibratewb/TfrmCalibrateWB.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "mainwindow/frmmain/brxTLayersTab.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "mainwindow/frmmain/brxTMainTriggerHost.h"
#include "mainwindow/frmmain/brxTMainImageBrowserHost.h"
#include "mainwindow/frmmain/brxTMainLiveViewHost.h"
#include "mainwindow/frmmain/brxTMainBatch.h"
#include "mainwindow/preferences/TfrmPreferences.h"
#include "mainwindow/profiles/brxTProfileEngine.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/net/brxTHttpServer.h"
#include "platform/net/brxTLineServer.h"

#include <QAction>
#include "workflows/sequences/brxTBurstPulse.h"
#include "workflows/sequences/brxTHDRSet.h"
#include "workflows/sequences/brxTTimedSequences.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QWheelEvent>
#include <QTimer>

// The base class takes the refresh clock out of the setup before the rest moves into FSetup. The
// shift flag is read from FSetup because ASetup has been emptied by then, which requires FSetup to
// be declared ahead of FShiftHeldAtStart.
TfrmMain::TfrmMain(brxTMainSetup ASetup)
    : brxTMainForm(nullptr, std::move(ASetup.FRefreshClock)), FSetup(std::move(ASetup)),
      FShiftHeldAtStart(FSetup.FShiftHeldAtStart)
{
    // A clock given in the setup takes precedence over the system clock. It is settled first
    // because the controller shares it.
    FClock = FSetup.FClock ? FSetup.FClock : std::make_shared<brxTSystemCamClock>();
    CamController = new brxTCamController(this);
    CamController->setObjectName(QStringLiteral("CamController"));
    CamController->SetClock(FClock);
    brxThumbRepository = new brxTThumbRepository(this);
    brxThumbRepository->setObjectName(QStringLiteral("brxThumbRepository"));

    BuildControls();
    BuildCameraPanel();
    WireMenuHandlers();
    WireCameraController();
    WireShooting();
    WireFiling();
    WireCalibrateWB();
    WireLiveView();
    if (BRXTGuiStateManager *manager = BRXGuiStateManager())
        manager->SetEnvironment(this);
    // The window stays transparent until the fade-in after the start-up timer.
    setWindowOpacity(0.0);
    // A filter on the application sees the events of all objects in the main thread, so
    // eventFilter has to check whom each one concerns. It is installed after the controls are
    // built because eventFilter uses them.
    qApp->installEventFilter(this);
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // Goes first: the deletions below can still cause events, and eventFilter would then use
    // controls that are being removed.
    qApp->removeEventFilter(this);
    // The state manager outlives this call, so it must stop asking this window before the fields
    // behind the answers go.
    if (BRXTGuiStateManager *manager = BRXGuiStateManager())
        manager->SetEnvironment(nullptr);
    // The camera thread and the thumbnail pipeline end before the objects they report to.
    FBurstPulse.reset();
    FSequences.reset();
    // Cuts the signals to this window, so that whatever the controller emits while it shuts down
    // no longer arrives here.
    CamController->disconnect(this);
    delete frmCalibrateWB.data();
    // Deleted by hand although this window is its parent: Qt would delete the child only in the
    // base destructor, after this class's members are gone.
    delete CamController;
    FreeLiveView();
    // The browser frame calls back through its host, which goes with this window's fields.
    delete ImageBrowser();
    brxThumbRepository->disconnect(this);
    delete brxThumbRepository;
    delete frmPreferences.data();
    FreeGlobals();
}

void TfrmMain::SetPreferences(TfrmPreferences *APreferences)
{
    // The destructor deletes the window passed in here. Passing another one does not delete the
    // one before.
    frmPreferences = APreferences;
}

TfrmPreferences *TfrmMain::Preferences() const
{
    return frmPreferences;
}

QAction *TfrmMain::MenuItem(const QString &AName) const
{
    // An unknown name gives null, so callers must check the result.
    return FMenuItems.value(AName);
}

QString TfrmMain::SettingsConnectionName() const
{
    return FBConnSettings ? FBConnSettings->Connection().Name() : QString();
}

void TfrmMain::closeEvent(QCloseEvent *AEvent)
{
    if (FormCloseQuery())
        AEvent->accept();
    else
        AEvent->ignore();
}

void TfrmMain::showEvent(QShowEvent *AEvent)
{
    brxTMainForm::showEvent(AEvent);
    if (!FFormShown) {
        // Show events come again when a hidden window returns, but FormShow runs once. The flag is
        // set before the call, so a show event raised inside FormShow does not start it a second
        // time.
        FFormShown = true;
        FormShow();
    }
}

bool TfrmMain::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Only a mouse event is one: the title bar receives every other kind too.
    const bool leftButton = (AEvent->type() == QEvent::MouseButtonPress ||
                             AEvent->type() == QEvent::MouseButtonDblClick) &&
                            static_cast<QMouseEvent *>(AEvent)->button() == Qt::LeftButton;
    if (AWatched == pnlTitleBar && leftButton) {
        // Qt sends a press before the double click, so the mouse-down handler has already run when
        // the double-click handler is called. The event is not swallowed in either case.
        if (AEvent->type() == QEvent::MouseButtonPress)
            pnlTitleBarMouseDown();
        else
            pnlTitleBarDblClick();
    }
    // A template or IPTC edit left for another control (not for another window).
    if (AEvent->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(AEvent)->reason() != Qt::ActiveWindowFocusReason)
        TemplateEditLeft(AWatched);
    // True ends the event here, and the label itself does not receive the click.
    if (WebLabelClicked(AWatched, AEvent))
        return true;
    // The widget test must precede the cast, since the filter also sees objects that are not
    // widgets. When the scroll box uses the wheel, the control under the pointer does not get the
    // event.
    if (AEvent->type() == QEvent::Wheel && AWatched->isWidgetType() &&
        sScrollBox1->isAncestorOf(static_cast<QWidget *>(AWatched)) &&
        sScrollBox1MouseWheel(static_cast<QWheelEvent *>(AEvent)->angleDelta().y()))
        return true;
    // With hints switched off no control shows its hint.
    if (AEvent->type() == QEvent::ToolTip && FSettings && !FSettings->FShowHints)
        return true;
    return brxTMainForm::eventFilter(AWatched, AEvent);
}

// ---- brxTGuiStateEnvironment ----------------------------------------------------------

bool TfrmMain::HasSettings() const
{
    return FSettings != nullptr;
}

QString TfrmMain::ProgramFolder() const
{
    // Without settings the answer is an empty folder, and the flags below answer false, so the
    // state manager can ask before they are loaded.
    return FSettings ? FSettings->FRootPath : QString();
}

bool TfrmMain::FSUseStackshot() const
{
    return FSettings && FSettings->FFSUseStackshot;
}

bool TfrmMain::UseLiveViewGL() const
{
    return FSettings && FSettings->FUseLiveViewGL;
}

bool TfrmMain::LiveViewEnabled() const
{
    return CamController->LiveViewEnabled();
}

int TfrmMain::Manufacturer() const
{
    return CamController->Manufacturer();
}

// ---- brxTPreferencesHost -----------------------------------------------------------------

TSettings &TfrmMain::HostSettings()
{
    // The settings must be loaded by now; the pointer is dereferenced without a test, as in
    // ApplyCameraTiming.
    return *FSettings;
}

void TfrmMain::ApplyCameraTiming()
{
    CamController->SetPollFreqHZ(FSettings->FBodyPollHz);
    CamController->SetThreadWaitMS(FSettings->FThreadDelayMs);
}

int TfrmMain::CameraManufacturer() const
{
    return CamController->Manufacturer();
}

void TfrmMain::SetCounterLeadingZeroes(int AMCT, int ABatchID)
{
    // Either storage may be absent, in which case its part is skipped. The main counter's zeroes
    // go to the image storage alone, the batch counter's to both.
    if (FImageStorage) {
        FImageStorage->FMCTCounterLeadingZeroes = AMCT;
        FImageStorage->FBatchIDCounterLeadingZeroes = ABatchID;
    }
    if (FMovieStorage)
        FMovieStorage->FBatchIDCounterLeadingZeroes = ABatchID;
}

void TfrmMain::SetThumbnailThreads(int AThreads)
{
    brxThumbRepository->Settings().FMaxThreads = AThreads;
}

void TfrmMain::SetThumbnailQuality(int AQuality)
{
    brxThumbRepository->SetQuality(AQuality);
}

void TfrmMain::ValidateThumbnailCache()
{
    brxThumbRepository->ValidateAll();
}

void TfrmMain::CancelThumbnailCacheValidation()
{
    brxThumbRepository->ValidateAllCancel();
}

void TfrmMain::SetLVIBToggleSeconds(int ASeconds)
{
    // The timer counts in milliseconds: 5 seconds become 5000.
    tmrLVIBToggle->setInterval(ASeconds * 1000);
}

void TfrmMain::SetExposureMeterReverse(bool AReverse)
{
    FBodySettings->SetExposureMeterReverse(AReverse);
}

void TfrmMain::RequestRestart()
{
    // The restart waits for the timer, so this call returns to the preferences window first.
    tmrRestart->start();
}

void TfrmMain::CloseMainWindow()
{
    // Goes through closeEvent, so FormCloseQuery can still keep the window open.
    close();
}
