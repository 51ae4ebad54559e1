// The camera session as the main window runs it: connecting with its progress line and
// time-out, the first queries of a connection, the events that bracket every queued
// sequence, disconnecting, and the shot without autofocus.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/canon/brxTCanon.h"
#include "camera/controller/brxTCamController.h"
#include "camera/core/brxCamFeatures.h"
#include "camera/core/brxTBody.h"
#include "camera/core/brxTCamClock.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/debuglog/TfrmDebugLogViewer.h"
#include "camera/stackshot/brxTD2XXBackends.h"
#include "camera/nikon/brxTNikon.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "foundation/app/brxTAppContext.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/brxTDivider.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/glpanel/brxTGLLVDisplayProperties.h"
#include "mainwindow/calibratewb/TfrmCalibrateWB.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QLocale>

#include <cmath>
#include <QProgressBar>
#include <QTimer>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

// Batch types of the sequences this window queues and handles.
enum TBatchType
{
    btConnect = 1,
    btFocusStack = 3,
    btAutoFocus = 9,
    btShootNoAF = 12,
    btShootAF = 13,
    btLiveView = 14,
    btTCPIP = 15,
    btBulb = 16,
    btTimeLapse = 17,
    btHDR = 41,
};

// Camera features the connection and the shot ask about.
enum TFeature
{
    ftLiveView = 0,
    ftExposureIndicator = 4,
    ftExposureDelay1 = 5,
    ftExposureDelay2 = 6,
    ftBuiltInFlash = 7,
    ftMovie = 8,
    ftSaveMedia = 9,
    ftExposureStatus = 16,
};

const char *const ExposureDelayLists[] = {"cbExposureDelay"};

// The lines of the message shown when no camera answers in time; both editions use them.
constexpr const char *NoCameraLines[] = {
    "VantorixNikon is unable to find the camera.",
    "Try the following",
    "1) Shut down VantorixNikon",
    "2) Turn the camera power off.",
    "3) Remove any images that are stored on the camera memory card.",
    "4) Turn the camera power on.",
    "5) Start VantorixNikon and try to connect again.",
    "Be sure to read the help for more connection tips.",
};

// What a session runs, each with the state that stands for its rest (none when it has
// none). A session that ends in the middle (a cable pulled during a shot) never runs the
// batch ends and completions that would leave them.
constexpr int SessionRunStates[][2] = {
    {gsCamBusy, gsNone},
    {gsInProcessStackingPreview, gsNone},
    {gsInProcessStackingCapture, gsNone},
    {gsInProcessBracketingCapture, gsNone},
    {gsBulbModeCapLightActive, gsBulbModeCapLightInActive},
    {gsBulbModeCapDarkActive, gsBulbModeCapDarkInActive},
    {gsWorkflowBulbActive, gsWorkflowBulbInActive},
    {gsWorkflowPulseActive, gsWorkflowPulseInActive},
    {gsWorkflowTLCaptureActive, gsWorkflowTLCaptureInActive},
    {gsWorkflowLongExposureCap, gsNone},
    {gsRecordingMovie, gsRecordingMovieNot},
    {gsMovieTransferring, gsNone},
    {gsContrastFocusInTransit, gsContrastFocusIdle},
};

} // namespace

void TfrmMain::WireCameraController()
{
    using C = brxTCamController;
    connect(CamController, &C::OnStateChangeEvent, this, &TfrmMain::CamControllerStateChangeEvent);
    connect(CamController, &C::OnConnected, this, &TfrmMain::CamcontrollerOnConnected);
    connect(CamController, &C::OnDisconnected, this, &TfrmMain::CamcontrollerOnDisconnected);
    connect(CamController, &C::OnThreadTerminated, this, &TfrmMain::CamcontrollerOnThreadTerminated);
    connect(CamController, &C::OnConnectionChange, this, &TfrmMain::CamcontrollerOnConnectionChange);
    connect(CamController, &C::OnBatchBegin, this, &TfrmMain::CamcontrollerOnBatchBegin);
    connect(CamController, &C::OnBatchEnd, this, &TfrmMain::CamcontrollerOnBatchEnd);
    connect(CamController, &C::OnCancel, this, &TfrmMain::CamcontrollerOnCancel);
    connect(CamController, &C::OnShootNoAF, this, &TfrmMain::CamcontrollerOnShootNoAF);
    connect(CamController, &C::OnImageTransferProgress, this, &TfrmMain::CamcontrollerOnImageTransferProgress);
    connect(CamController, &C::OnImageTransferComplete, this, &TfrmMain::CamcontrollerOnImageTransferComplete);
    connect(CamController, &C::OnImageTransferFailed, this, &TfrmMain::CamcontrollerOnImageTransferFailed);
    connect(CamController, &C::OnMovieTransferFailed, this, &TfrmMain::CamControllerMovieTransferFailed);
    connect(CamController, &C::OnCounterClear, this, &TfrmMain::CamControllerCounterClear);
    connect(CamController, &C::OnCounterIncBy, this, &TfrmMain::CamControllerCounterIncBy);
    connect(brxThumbRepository, &brxTThumbRepository::OnValidateAllProgress, this,
            &TfrmMain::brxThumbRepositoryValidateAllProgress);
    connect(brxThumbRepository, &brxTThumbRepository::OnProcessorDebug, this,
            [this](brxTThumbnailProcessor *, const QString &AMsg) { brxThumbRepositoryProcessorDebug(AMsg); });

    connect(btnConnect, &QPushButton::clicked, this, &TfrmMain::btnConnectClick);
    connect(btnDisconnect, &QPushButton::clicked, this, &TfrmMain::btnDisconnectClick);
    connect(btnShootNoAF, &QPushButton::clicked, this, &TfrmMain::btnShootNoAFClick);
    connect(cbCamera, &QComboBox::activated, this, &TfrmMain::cbCameraClick);
}

double TfrmMain::Now() const
{
    return FClock->Now();
}

brxTCamThread::DriverFactory TfrmMain::DriverFactory() const
{
    if (FSetup.FDriverFactory)
        return FSetup.FDriverFactory;
    return EditionDriverFactory(FSettings->FPathModules);
}

brxTCamThread::DriverFactory TfrmMain::EditionDriverFactory(const QString &AModules,
                                                            std::shared_ptr<brxTRailClock> ARailClock)
{
    // The body chosen decides the maker, and the maker the driver; both find their
    // libraries in the program's modules folder, and the rail runs on the bridge the
    // folder configures, as the cameras run on the libraries it holds.
    const QString rail = brxTD2XXBackends::Configured(AModules);
    brxTCanonSetup canon;
    canon.FPathModules = AModules;
    canon.FRailBackend = rail;
    canon.FClock = ARailClock;
    brxTNikonSetup nikon;
    nikon.FPathModules = AModules;
    nikon.FRailBackend = rail;
    nikon.FClock = ARailClock;
    return [canon, nikon](brxTManufacturer AMaker) -> std::unique_ptr<brxTCamDriver> {
        if (AMaker == brxCanon)
            return brxTCanon::Create(AMaker, canon);
        return brxTNikon::Create(AMaker, nikon);
    };
}

// ---- connecting ------------------------------------------------------------------------

void TfrmMain::btnConnectClick()
{
    States().RemoveState(gsDisconnecting);
    States().RemoveState(gsConnecting);
    States().RemoveState(gsConnected);
    States().RemoveAddRefreshState(gsDisconnected, gsConnecting);

    FConnectionStarted = Now();
    SetConnectionProgress(0);
    tmrConnect->start();
    tmrConnectTimer();
    if (TfrmDebugLogViewer *log = frmDebugLogViewer())
        log->btnClearClick(); // the command stack starts with the new session

    CamController->SetUseOldNikonLib(FSettings->FUseOldNikonSDK);
    CamController->SetDriverFactory(DriverFactory());
    CamController->Init(cbCamera->currentText());
    CamController->SetPollFreqHZ(FSettings->FBodyPollHz);
    CamController->SetThreadWaitMS(FSettings->FThreadDelayMs);
}

void TfrmMain::tmrConnectTimer()
{
    tmrConnect->stop();
    // Whole seconds, from a date difference taken to the millisecond first: a day's
    // fraction carries rounding noise that would cut a full second short.
    const double elapsedMs = std::round((Now() - FConnectionStarted) * 86400000.0);
    const auto elapsed = static_cast<int>(delphi::Trunc(elapsedMs / 1000.0));
    const auto ticks = static_cast<int>(delphi::Trunc(1000.0 / tmrConnect->interval()));
    const int wait = std::max(1, FSettings->FConnectionWait);
    SetConnectionProgress(static_cast<int>(delphi::Trunc(100.0 * elapsed * ticks / (wait * ticks))));
    if (elapsed > FSettings->FConnectionWait) {
        CamController->KillThreadDead();
        QStringList lines{TranslateText("Connection")};
        for (const char *line : NoCameraLines)
            lines << TranslateText(line);
        DlgShowMessage(lines, CallerRect());
        States().RemoveAddRefreshState(gsConnecting, gsDisconnected);
        return;
    }
    tmrConnect->start();
}

void TfrmMain::tmrAutoConnectTimer()
{
    tmrAutoConnect->stop();
    btnConnectClick();
}

void TfrmMain::SetConnectionProgress(int APosition)
{
    ccBodyConnection->SetPosition(APosition);
    ccBodyConnection->repaint();
}

void TfrmMain::CamcontrollerOnConnected(brxTCamController *, brxTCommand *ACmd)
{
    SetConnectionProgress(100);
    if (ACmd->FCommandStatus == brxStarted)
        TCPIPConnectStarted();
    if (ACmd->FCommandStatus != brxComplete)
        return;
    tmrConnect->stop();
    if (!ACmd->FSuccess) {
        CloseCameraSession();
        return;
    }
    lblBatteryPerc->setVisible(true);
    AdjustLiveView();
    QueueConnectBatch();
}

void TfrmMain::QueueConnectBatch()
{
    brxTCamController &cam = *CamController;
    const auto has = [&cam](int AFeature) { return CamHasFeature(cam.Manufacturer(), cam.Body(), AFeature); };
    const auto query = [&cam](const char *AWord) { cam.Queue(QLatin1String(AWord), 0); };

    cam.BatchBegin(btConnect);
    cam.BatteryLevelGet(0);
    FBodySettings->ClearShutterSpeedListFull();
    for (const char *word : {"SHUTTERSPEEDLIST_GET", "APERTURELIST_GET", "COMPENSATIONLIST_GET", "ISOLIST_GET",
                             "EXPOSUREMODELIST_GET", "WBMODELIST_GET"})
        query(word);
    if (has(ftSaveMedia))
        cam.SaveMediaListGet(0);
    else
        States().RemoveAddRefreshState(gsSaveToCardExclusive, gsSaveToCardExclusiveNot);
    // A body with both exposure-delay features is asked twice, as it always was; one
    // without either does not offer the last body's list.
    for (int feature : {ftExposureDelay1, ftExposureDelay2}) {
        if (has(feature)) {
            query("EXPOSUREDELAYLIST_GET");
            query("EXPOSUREDELAY_GET");
        }
    }
    if (!has(ftExposureDelay1) && !has(ftExposureDelay2))
        FBodySettings->ClearLists(ExposureDelayLists);
    if (has(ftMovie))
        States().RemoveAddRefreshState(gsHasMovieNot, gsHasMovie);
    else
        States().RemoveAddRefreshState(gsHasMovie, gsHasMovieNot);
    if (has(ftExposureIndicator))
        query("EXPOSUREINDICATORDISPLAY_GET");
    if (has(ftBuiltInFlash)) {
        States().RemoveAddRefreshState(gsHasInternalFlashNot, gsHasInternalFlash);
        cam.IFStatusGet(0);
        query("INTERNALFLASHMODELIST_GET");
        query("INTERNALFLASHMODETTLLIST_GET");
        FBodySettings->QueueFlashModeListsAtConnect();
    } else {
        States().RemoveAddRefreshState(gsHasInternalFlash, gsHasInternalFlashNot);
        FBodySettings->ClearFlashLists();
    }
    if (has(ftExposureStatus))
        cam.ExposureStatusGet(0);
    if (has(ftLiveView))
        cam.LiveViewZoomListGet(0);
    query("IMAGEQUALITYFORMATLIST_GET");
    query("IMAGEQUALITYSIZELIST_GET");
    // Every body says how many frames a burst can hold, so the burst bar reaches that far
    // (also where no image-size change ever asks again).
    query("CONTINUOUSSHOOTINGREMAININGNUM_GET");
    if (FSettings->FTriggerDSUSB)
        cam.DSUSBConnect(0, FSettings->FTriggerDSUSBModel, -1);
    AdjustStackShot();
    cam.BatchEnd(btConnect);
    if (cam.Manufacturer() == brxNikon) {
        // Nikon bodies have no depth-of-field preview in live view.
        if (FLiveViewFrame)
            FLiveViewFrame->Button(QStringLiteral("btnDOFPreview"))->setVisible(false);
        MenuItem(QStringLiteral("mnuToolsDSUSB"))->setEnabled(true);
    } else
        FBodySettings->pnlBodyStorageResize();
}

void TfrmMain::CamcontrollerOnBatchBegin(brxTCamController *, brxTCommand *ACmd)
{
    CamController->SuppressExposureStatusEventEvent();
    switch (ACmd->FParamValInt) {
    case btAutoFocus:
        CamController->SetInPhaseAutoFocusing(true);
        break;
    case btShootNoAF:
        CamController->SetInShootNoAF(true);
        break;
    case btShootAF:
        CamController->SetInShootAF(true);
        break;
    case btLiveView:
        CamController->SetInLiveViewTransition(true);
        break;
    case btBulb:
        CamController->SessionMsg(0, TranslateText("Capturing..."), -1);
        break;
    case btTCPIP:
        TCPIPBatchBegin();
        break;
    default:
        break;
    }
}

void TfrmMain::CamcontrollerOnBatchEnd(brxTCamController *, brxTCommand *ACmd)
{
    switch (ACmd->FParamValInt) {
    case btConnect:
        // What the user typed while connecting (templates, IPTC texts) is kept: the
        // profile takes it before it is applied for the camera. Saved while still
        // connecting, so that the camera's current values do not replace the stored
        // Body choices the apply sends to the camera.
        ProfileSave();
        States().AddState(SelectedBodyState());
        States().RemoveAddRefreshState(gsConnecting, gsConnected);
        ProfileApply();
        AdjustBulbMode();
        if (brxDBProfile()->GetKeyValBool(QStringLiteral("LV.cbMiscEnableLiveViewAfterConnect"), false))
            btnLiveViewClick();
        break;
    case btFocusStack:
        // A capture's state lasts until its last slice is filed.
        States().RemoveAddRefreshState(gsInProcessStackingPreview, gsNone);
        States().RemoveAddRefreshState(gsCamBusy, gsNone);
        FImageStorage->SetIsStacking(false);
        CamController->LiveViewImageGet(0, -1);
        RestoreFocusBox();
        break;
    case btAutoFocus:
        CamController->SetInPhaseAutoFocusing(false);
        break;
    case btShootNoAF:
        CamController->SetInShootNoAF(false);
        break;
    case btShootAF:
        CamController->SetInShootAF(false);
        break;
    case btLiveView:
        CamController->SetInLiveViewTransition(false);
        HideLiveViewMonitor();
        break;
    case btTCPIP:
        TCPIPBatchEnd();
        break;
    case btBulb:
        CamController->SessionMsg(0, QString(), -1);
        States().RemoveAddState(gsBulbModeCapLightActive, gsBulbModeCapLightInActive);
        States().RemoveAddState(gsBulbModeCapDarkActive, gsBulbModeCapDarkInActive);
        States().RemoveAddState(gsWorkflowBulbActive, gsWorkflowBulbInActive);
        States().RemoveAddRefreshState(gsCamBusy, gsNone);
        break;
    case btTimeLapse:
        if (FTLStartedInLiveView)
            RestartLiveView();
        break;
    case btHDR:
        if (FHDRStartedInLiveView)
            RestartLiveView();
        break;
    default:
        break;
    }
    CamController->UnsuppressExposureStatusEventEvent();
    if (CamHasFeature(CamController->Manufacturer(), CamController->Body(), ftExposureStatus))
        CamController->ExposureStatusGet(0);
}

void TfrmMain::CamcontrollerOnCancel(brxTCamController *)
{
    if (States().InState(gsInProcessStackingCapture)) {
        for (int state : {gsInProcessStackingCapture, gsInProcessStackingPreview, gsCamBusy})
            States().RemoveAddRefreshState(state, gsNone);
        FImageStorage->SetIsStacking(false);
        CamController->SessionMsg(0, QString(), -1);
        // Its answer asks for the first frame (the stack's state is gone by then).
        CamController->LiveViewEnable(0, -1);
    } else if (States().InState(gsInProcessStackingPreview)) {
        for (int state : {gsInProcessStackingPreview, gsCamBusy, gsInProcessStackingCapture})
            States().RemoveAddRefreshState(state, gsNone);
        FImageStorage->SetIsStacking(false);
        CamController->SessionMsg(0, QString(), -1);
        CamController->LiveViewImageGet(0, -1);
    } else if (States().InState(gsBulbModeCapLightActive)) {
        States().RemoveAddRefreshState(gsBulbModeCapLightActive, gsBulbModeCapLightInActive);
        States().RemoveAddRefreshState(gsCamBusy, gsNone);
    } else if (States().InState(gsBulbModeCapDarkActive)) {
        States().RemoveAddRefreshState(gsBulbModeCapDarkActive, gsBulbModeCapDarkInActive);
        States().RemoveAddRefreshState(gsCamBusy, gsNone);
    }
    TCPIPCancelled();
    if (States().InState(gsInProcessBracketingCapture) && FHDRStartedInLiveView) {
        // The completion of LIVEVIEW_ENABLE ends the series' states.
        RestartLiveView();
    } else if (States().InState(gsInProcessBracketingCapture)) {
        CamController->SessionMsg(0, QString(), -1);
        States().RemoveAddRefreshState(gsInProcessBracketingCapture, gsNone);
        States().RemoveAddRefreshState(gsCamBusy, gsNone);
        FImageStorage->SetIsBracketing(false);
    }
    if (States().InState(gsWorkflowPulseActive)) {
        States().RemoveAddState(gsWorkflowPulseActive, gsWorkflowPulseInActive);
        States().RemoveAddRefreshState(gsCamBusy, gsNone);
        FImageStorage->SetIsPulse(false);
    }
    if (States().InState(gsWorkflowTLCaptureActive) && FTLStartedInLiveView) {
        RestartLiveView();
    } else if (States().InState(gsWorkflowTLCaptureActive)) {
        CamController->SessionMsg(0, QString(), -1);
        States().RemoveAddState(gsWorkflowTLCaptureActive, gsWorkflowTLCaptureInActive);
        States().RemoveAddRefreshState(gsCamBusy, gsNone);
        FImageStorage->SetIsTLing(false);
    }
    EndCancelledBatches();
}

void TfrmMain::EndCancelledBatches()
{
    // A cancel drops every batch end queued before it (also the one the camera thread
    // queues after a command stayed busy too long, a live-view start the camera kept
    // refusing): the camera would stay busy for good.
    CamController->SetInPhaseAutoFocusing(false);
    CamController->SetInShootNoAF(false);
    CamController->SetInShootAF(false);
    CamController->SetInLiveViewTransition(false);
    CamController->UnsuppressExposureStatusEventEvent();
}

// ---- focus-stack counter -----------------------------------------------------

void TfrmMain::CamControllerCounterClear(brxTCamController *, brxTCommand *)
{
    if (States().InState(gsInProcessStackingPreview) || States().InState(gsInProcessStackingCapture))
        FStackNum = 0;
}

void TfrmMain::CamControllerCounterIncBy(brxTCamController *, brxTCommand *ACmd)
{
    if (States().InState(gsInProcessStackingPreview) || States().InState(gsInProcessStackingCapture))
        FStackNum = ACmd->FResValInt;
}

void TfrmMain::RestartLiveView()
{
    // A workflow that left live view for its exposures brings it back. The first frame
    // request comes from the LIVEVIEW_ENABLE answer (after the pause, which is queued
    // first): one of our own as well would run two frame loops side by side.
    CamController->SessionMsg(0, QString(), -1);
    CamController->LiveViewEnable(0, -1);
    CamController->Pause(0, FSettings->FFocusStackLVTogglePadding, -1);
}

// ---- disconnecting ------------------------------------------------------------------------

void TfrmMain::btnDisconnectClick()
{
    States().RemoveState(gsDisconnecting);
    States().RemoveState(gsConnecting);
    States().RemoveAddRefreshState(gsConnected, gsDisconnecting);
    ProfileSave();
    CamController->Cancel(-1);
    if (States().InState(gsInLiveView))
        CloseLiveViewFrame();
    CamController->Disconnect(0, -1);
}

void TfrmMain::CamcontrollerOnDisconnected(brxTCamController *, brxTCommand *)
{
    CloseCameraSession();
    lblBatteryPerc->setVisible(false);
    ProfileSave();
}

void TfrmMain::CamcontrollerOnThreadTerminated(brxTCamController *)
{
    EndLiveViewWithSession();
    FPairFirstExtension.clear(); // a pair cut short by the session's end is not completed by the next one
    States().RemoveState(gsConnected);
    States().RemoveState(gsDisconnecting);
    EndSessionRuns();
    States().RemoveAddRefreshState(gsConnecting, gsDisconnected);
    States().RemoveAddRefreshState(gsSaveToCardExclusive, gsSaveToCardExclusiveNot);
    States().RemoveState(SelectedBodyState());
}

void TfrmMain::EndSessionRuns()
{
    // Nothing of the session runs any more: the user can connect again at once.
    for (const auto &run : SessionRunStates)
        if (States().InState(run[0]))
            States().RemoveAddState(run[0], run[1]);
    FImageStorage->SetIsStacking(false);
    FImageStorage->SetIsBracketing(false);
    FImageStorage->SetIsPulse(false);
    FImageStorage->SetIsTLing(false);
    SetTransferProgress(0, false);
    if (FLiveViewFrame) {
        if (TsSpeedButton *record = FLiveViewFrame->Button(QStringLiteral("btnRecord")))
            record->setChecked(false);
    }
    if (frmCalibrateWB)
        frmCalibrateWB->SessionEnded();
}

void TfrmMain::CamcontrollerOnConnectionChange(brxTCamController *)
{
    CamController->Cancel(-1);
    CamController->Disconnect(0, -1);
    if (States().InState(gsInLiveView))
        CloseLiveViewFrame();
}

void TfrmMain::CloseCameraSession()
{
    if (frmCalibrateWB && frmCalibrateWB->isVisible())
        frmCalibrateWB->btnCloseClick();
    SetConnectionProgress(100);
    CamController->UnInit();
}

void TfrmMain::cbCameraClick()
{
    brxDBProfile()->SetKeyValInt(QStringLiteral("Body"), cbCamera->currentIndex());
}

int TfrmMain::SelectedBodyState() const
{
    return BRXGuiStateManager()->ConvertBodyStringToBody(cbCamera->currentText());
}

bool TfrmMain::BodyHasFeature(int AFeature) const
{
    const std::optional<brxTBody> body = ConvertStringToBody(cbCamera->currentText());
    return body && CamHasFeature(ConvertBodyToManufacturer(*body), *body, AFeature);
}

void TfrmMain::AdjustLiveView()
{
    // Live view is offered by the bodies that have it; the live-view frame and its
    // placement come with the live-view panels.
    const int index = brxDBProfile() ? brxDBProfile()->GetKeyValInt(QStringLiteral("Body"), 0) : 0;
    const std::optional<brxTBody> body = ConvertStringToBody(cbCamera->itemText(index));
    if (body && CamHasFeature(ConvertBodyToManufacturer(*body), *body, ftLiveView)) {
        States().RemoveAddRefreshState(gsHasLiveViewNot, gsHasLiveView);
    } else {
        FSettings->FfrmLiveViewMode = LiveViewAttached;
        States().RemoveAddRefreshState(gsHasLiveView, gsHasLiveViewNot);
    }
    PlaceLiveView();
}

void TfrmMain::AdjustStackShot()
{
    if (FSettings->FFSUseStackshot)
        CamController->StackShotOpen(0, -1);
    else
        CamController->StackShotClose(0, -1);
    States().RemoveAddRefreshState(gsNone, gsNone);
}

// ---- shooting -----------------------------------------------------------------------------

void TfrmMain::btnShootNoAFClick()
{
    if (FShotSequencer->ShootNoAF(ShotChoices()) != brxTShotSequencer::TResult::BulbRefused)
        return;
    DlgShowMessage({TranslateText("Bulb Mode"), TranslateText("The connected body model is not tethered-bulb-compatible."),
                    TranslateText("Bulb control is possible with a DSUSB device."),
                    TranslateText("See Help/Tutorials/Bulb for more information.")},
                   CallerRect());
}

void TfrmMain::CamcontrollerOnShootNoAF(brxTCamController *, brxTCommand *ACmd)
{
    if (ACmd->FCommandStatus == brxComplete && !ACmd->FSuccess && ACmd->FParamValInt != 1)
        States().RemoveAddRefreshState(gsCamBusy, gsNone);
}

void TfrmMain::CamcontrollerOnImageTransferProgress(brxTCamController *, const QString &, brxTCamEventData *AData)
{
    SetTransferProgress(AData->FEventValInt, true);
}

int TfrmMain::ShutterWaitSeconds(const QString &ASpeed) const
{
    return brxTShotSequencer::ShutterWaitSeconds(ASpeed, CamController->Manufacturer());
}

bool TfrmMain::TryParseSeconds(const QString &AText, float &AValue)
{
    return brxTShotSequencer::TryParseSeconds(AText, AValue);
}

bool TfrmMain::ExposureDelayIsOff() const
{
    return brxTShotSequencer::ExposureDelayIsOff(cbExposureDelay->currentIndex(), cbExposureDelay->currentText(),
                                                 CamController->Manufacturer());
}

bool TfrmMain::IsISOPinningActive() const
{
    // With the GPU display a brightness away from its default pins the ISO; with the
    // software viewer the pinning switch on the live-view layers tab.
    if (FSettings && FSettings->FUseLiveViewGL && GLLVViewerProperties)
        return brxTTrackBar::Whole(GLLVViewerProperties->ImageBrightness()) !=
               brxTTrackBar::Whole(GLLVViewerProperties->ImageBrightnessDefault());
    const auto *pin = findChild<QAbstractButton *>(QStringLiteral("cbISOPin"));
    return pin && pin->isChecked();
}
