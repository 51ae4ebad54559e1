// The camera panel's shoot, autofocus and live-view buttons, the live-view frame loop,
// and the camera tools of the menus (release cable, exposure preview, camera clock, the
// camera-service restart and the live-view quality).

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxCamFeatures.h"
#include "camera/core/brxTBody.h"
#include "camera/core/brxTCommand.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsPanel.h"
#include "liveview/frame/TframeLiveView.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QProcess>
#include <QTimer>

#include <functional>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

constexpr int FeatureTetheredBulb = 3;
constexpr int ExposureModeBulbIndex = 4;
constexpr int HalfPressDelayMs = 100;

// Runs a function when the mouse moves onto the watched widget.
class TEnterWatcher : public QObject
{
public:
    TEnterWatcher(QObject *AOwner, std::function<void()> AOnEnter) : QObject(AOwner), FOnEnter(std::move(AOnEnter)) {}

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Enter)
            FOnEnter();
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    std::function<void()> FOnEnter;
};

// Nikon bodies that offer other apertures and compensations in live view.
constexpr brxTBody LiveViewListBodies[] = {
    brxNikon1V3, brxNikonD4,   brxNikonD4S,  brxNikonD5,   brxNikonD500,  brxNikonD6,  brxNikonD600,
    brxNikonD610, brxNikonD750, brxNikonD780, brxNikonD800, brxNikonD800E, brxNikonD810, brxNikonD810A,
    brxNikonD850, brxNikonD7100, brxNikonD7200, brxNikonD7500, brxNikonZ5, brxNikonZ50, brxNikonZ6,
    brxNikonZ6II, brxNikonZ7, brxNikonZ7II,
};

// Nikon bodies whose live view can preview the exposure.
constexpr brxTBody ExposurePreviewBodies[] = {
    brxNikonD5,   brxNikonD6,    brxNikonD780, brxNikonD800, brxNikonD800E, brxNikonD810, brxNikonD810A,
    brxNikonD850, brxNikonD7500, brxNikonZ6,   brxNikonZ6II, brxNikonZ7,    brxNikonZ7II,
};

template <std::size_t N> bool Among(const brxTBody (&ABodies)[N], brxTManufacturer AMaker, brxTBody ABody)
{
    return AMaker == brxNikon && std::find(std::begin(ABodies), std::end(ABodies), ABody) != std::end(ABodies);
}

// The live-view quality items and what each asks of the camera.
const struct
{
    const char *FItem;
    const char *FReadable;
} LiveViewSizes[] = {
    {"mnuViewLVImageSizeQVGA", "QVGA"},
    {"mnuViewLVImageSizeVGA", "VGA"},
    {"mnuViewLVImageSizeXGA", "XGA"},
};

} // namespace

void TfrmMain::BuildCameraPanel()
{
    FBodySettings = new brxTBodySettingsPanel(*this);
    FShotSequencer = std::make_unique<brxTShotSequencer>(*CamController);
    // After a pin-off the panel goes on showing the capture ISO.
    FShotSequencer->FOnPinOff = [this] { cbISO->setCurrentIndex(FSettings->FISOPinIndex); };
    tmrEDSShootHalfway = NewTimer("tmrEDSShootHalfway", HalfPressDelayMs, &TfrmMain::tmrEDSShootHalfwayTimer);
}

void TfrmMain::WireShooting()
{
    using C = brxTCamController;
    connect(CamController, &C::OnShootAF, this, &TfrmMain::CamcontrollerOnShootAF);
    connect(CamController, &C::OnAutoFocusSet, this,
            [this](C *, brxTCommand *) { CamController->SetInPhaseAutoFocusing(false); });
    connect(CamController, &C::OnTerminateCapture, this, &TfrmMain::CamcontrollerOnTerminateCapture);
    connect(CamController, &C::OnLiveViewEnable, this, &TfrmMain::CamcontrollerOnLiveViewEnable);
    connect(CamController, &C::OnLiveViewDisable, this, &TfrmMain::CamcontrollerOnLiveViewDisable);
    connect(CamController, &C::OnLiveViewImageGet, this, &TfrmMain::CamcontrollerOnLiveViewImageGet);
    connect(CamController, &C::OnDSUSBConnected, this, &TfrmMain::CamcontrollerOnDSUSBConnected);
    connect(CamController, &C::OnClockSet, this, &TfrmMain::CamControllerClockSet);

    connect(btnShootAF, &QPushButton::clicked, this, &TfrmMain::btnShootAFClick);
    connect(btnAFOnly, &QPushButton::clicked, this, &TfrmMain::btnAFOnlyClick);
    connect(btnLiveView, &QPushButton::clicked, this, &TfrmMain::btnLiveViewClick);
    auto *watcher = new TEnterWatcher(this, [this] { btnShootMouseEnter(); });
    btnShootNoAF->installEventFilter(watcher);
    btnShootAF->installEventFilter(watcher);

    const auto on = [this](const char *AName, auto AHandler) {
        if (QAction *item = MenuItem(QLatin1String(AName)))
            connect(item, &QAction::triggered, this, AHandler);
    };
    on("mnuToolsDSUSB", [this] { mnuToolsDSUSBClick(); });
    on("mnuToolsExposurePreview", [this] { mnuToolsExposurePreviewClick(); });
    on("mnuToolsSetClock", [this] { mnuToolsSetClockClick(); });
    on("mnuFileRestartWIA", [this] { actFileRestartWiaExecute(); });
    on("mnuLiveViewMonitor", [this] { mnuLiveViewMonitorClick(); });
    for (int size = 0; size < int(std::size(LiveViewSizes)); ++size)
        on(LiveViewSizes[size].FItem, [this, size] { mnuViewLVImageSizeClick(size); });
}

brxTShotChoices TfrmMain::ShotChoices() const
{
    brxTShotChoices choices;
    choices.FNow = Now();
    choices.FSpeedSelected = cbShutterSpeed->currentIndex() >= 0;
    choices.FSpeed = choices.FSpeedSelected ? cbShutterSpeed->currentText() : QString();
    choices.FDelayIndex = cbExposureDelay->currentIndex();
    choices.FDelayText = cbExposureDelay->currentText();
    choices.FISOPinning = IsISOPinningActive();
    choices.FISOPinIndex = FSettings->FISOPinIndex;
    choices.FISOPinText = cbISO->itemText(FSettings->FISOPinIndex);
    choices.FISOPinFakeIndex = FSettings->FISOPinFakeIndex;
    choices.FISOPinFakeText = cbISO->itemText(FSettings->FISOPinFakeIndex);
    choices.FLVTogglePaddingMs = FSettings->FFocusStackLVTogglePadding;
    choices.FTetheredBulb = CamHasFeature(CamController->Manufacturer(), CamController->Body(), FeatureTetheredBulb);
    choices.FReleaseCable = MenuItem(QStringLiteral("mnuToolsDSUSB"))->isChecked();
    return choices;
}

// ---- shooting -----------------------------------------------------------------------------

void TfrmMain::btnShootAFClick()
{
    FShotSequencer->ShootAF(ShotChoices());
}

void TfrmMain::btnAFOnlyClick()
{
    FShotSequencer->AutoFocusOnly();
}

void TfrmMain::btnShootMouseEnter()
{
    if (CamController->Manufacturer() != brxCanon || cbExposureMode->currentIndex() == ExposureModeBulbIndex)
        return;
    tmrEDSShootHalfway->stop();
    tmrEDSShootHalfway->start();
}

void TfrmMain::tmrEDSShootHalfwayTimer()
{
    tmrEDSShootHalfway->stop();
    CamController->Queue(QStringLiteral("SHUTTERBUTTONHALFWAYNOAF"), 0);
}

void TfrmMain::CamcontrollerOnShootAF(brxTCamController *, brxTCommand *ACmd)
{
    if (ACmd->FCommandStatus == brxComplete && !ACmd->FSuccess)
        States().RemoveAddRefreshState(gsCamBusy, gsNone);
}

void TfrmMain::CamcontrollerOnTerminateCapture(brxTCamController *, brxTCommand *)
{
    States().RemoveAddState(gsWorkflowBulbActive, gsWorkflowBulbInActive);
    States().RemoveAddRefreshState(gsCamBusy, gsNone);
}

// ---- live view ------------------------------------------------------------------------------

void TfrmMain::btnLiveViewClick()
{
    // The click also comes from actions ("Toggle IB/LV"), which do not ask whether the
    // button is enabled: with no camera there is no live view to open.
    if (!CamController->Active())
        return;
    FLVFirstFrame = true;
    if (!CamController->LiveViewEnabled())
        LiveViewOpen();
}

void TfrmMain::LiveViewOpen()
{
    // The window moves to live view before the camera answers.
    CamController->SetLiveViewEnabled(true);
    if (CamController->Manufacturer() == brxCanon && cbExposureDelay->currentIndex() != 0 &&
        cbExposureDelay->count() > 0) {
        // Live view runs without exposure delay.
        cbExposureDelay->setCurrentIndex(0);
        FBodySettings->UserChange(QStringLiteral("cbExposureDelay"));
        cbExposureDelay->setEnabled(false);
        CamController->Pause(0, 1000, -1);
    }
    FShotSequencer->LiveViewOn();
    AdjustGLDisplayForLiveView();
    if (FSettings->FLVAutoShowLayers && !States().InState(gsToolsLayersTabVisible)) {
        QAction *layers = MenuItem(QStringLiteral("mnuViewLayers"));
        layers->setChecked(true);
        ViewTabChanged(layers);
    }
}

void TfrmMain::LiveViewClose()
{
    SendLiveViewBack();
    if (btnShootNoAF->isEnabled())
        btnShootNoAF->setFocus();
    // The window leaves live view before the camera answers, as it enters it: a frame
    // already on its way is not shown and asks for no other.
    CamController->SetLiveViewEnabled(false);
    FShotSequencer->LiveViewOff();
    if (TframeLiveView *frame = LiveViewFrame())
        frame->hide();
    // Without live view the camera stays at the capture ISO.
    if (IsISOPinningActive())
        CamController->ISOSet(0, FSettings->FISOPinIndex, cbISO->itemText(FSettings->FISOPinIndex), -1);
}

void TfrmMain::CamcontrollerOnLiveViewEnable(brxTCamController *, brxTCommand *ACmd)
{
    if (!ACmd->FSuccess) {
        // A camera that refused live view gets no frame requests, which would only fail in turn.
        CamController->SetLiveViewEnabled(false);
        return;
    }
    CamController->SetLiveViewEnabled(true);
    if (States().InState(gsInProcessBracketingCapture)) {
        // An HDR series that left live view has finished.
        States().RemoveState(gsInProcessBracketingCapture);
        States().RemoveAddRefreshState(gsCamBusy, gsNone);
        FImageStorage->SetIsBracketing(false);
    }
    if (States().InState(gsInProcessStackingCapture))
        return;
    CamController->Queue(QStringLiteral("SHUTTERSPEEDLIST_GET"), 0);
    if (Among(LiveViewListBodies, CamController->Manufacturer(), CamController->Body())) {
        CamController->Queue(QStringLiteral("APERTURELIST_GET"), 0);
        CamController->Queue(QStringLiteral("COMPENSATIONLIST_GET"), 0);
    }
    const int padding = FSettings->FFocusStackLVFocusPadding;
    CamController->Queue(QStringLiteral("LIVEVIEWFOCUSPADDING_SET"), 0,
                         {.Int = padding, .Readable = QString::number(padding)});
    LiveViewStarted();
    CamController->LiveViewImageGet(0, -1); // the first frame request
}

void TfrmMain::CamcontrollerOnLiveViewDisable(brxTCamController *, brxTCommand *)
{
    LiveViewStopped();
    CamController->SetLiveViewEnabled(false);
    if (States().InState(gsInProcessStackingCapture))
        return;
    if (CamController->Manufacturer() == brxNikon)
        CamController->Queue(QStringLiteral("SHUTTERSPEEDLIST_GET"), 0); // back to the full list
    HideLiveViewMonitor();
}

void TfrmMain::CamcontrollerOnLiveViewImageGet(brxTCamController *, brxTCommand *ACmd)
{
    if (!CamController->LiveViewEnabled())
        return;
    ShowLiveViewImage(ACmd);
    if (FLVFirstFrame) {
        AdjustExposurePreview();
        BringLiveViewForward();
        FLVFirstFrame = false;
    }
    // One request per answer: the loop ends when live view is switched off (also by the
    // frame itself, when the camera's live-view time runs out).
    if (CamController->LiveViewEnabled())
        CamController->LiveViewImageGet(0, -1);
}

void TfrmMain::AdjustExposurePreview()
{
    if (!CamController->LiveViewEnabled() ||
        !Among(ExposurePreviewBodies, CamController->Manufacturer(), CamController->Body()))
        return;
    const bool on = FSettings->FExposurePreview;
    CamController->Queue(QStringLiteral("LIVEVIEWEXPOSUREPREVIEW_SET"), 0,
                         {.Int = on ? 1 : 0, .Readable = on ? QStringLiteral("1") : QStringLiteral("0")});
}

void TfrmMain::mnuViewLVImageSizeClick(int ASize)
{
    CamController->Queue(QStringLiteral("LIVEVIEWIMAGESIZE_SET"), 0,
                         {.Int = ASize, .Readable = QLatin1String(LiveViewSizes[ASize].FReadable)});
}

void TfrmMain::mnuLiveViewMonitorClick()
{
    // The monitor window shows with the next frame.
    FSettings->FfrmMonitorVisible = true;
}

// ---- tools ----------------------------------------------------------------------------------

void TfrmMain::mnuToolsDSUSBClick()
{
    // The item has taken its new tick already; the notice may still take it back.
    QAction *item = MenuItem(QStringLiteral("mnuToolsDSUSB"));
    if (!FSettings->FAskAgainDSUSBTrigger) {
        ToggleDSUSB();
        AdjustBulbMode();
        return;
    }
    bool doNotShow = false;
    const QStringList lines{
        TranslateText("DSUSB Trigger"),
        TranslateText("A DSUSB trigger is a wired or infrared remote shutter trigger from"),
        QStringLiteral("https://www.shoestringfoto.com"),
        TranslateText("It is popular for tethered bulb shots and is very useful in timelapse and astrophotography "
                      "workflows."),
        TranslateText("Please ensure that your have installed the DSUSB device and confirmed that it is working with "
                      "the \"DSUSB Check\" utility before using it here."),
        TranslateText("Click Continue if it is working or Cancel if you are unsure.  Check the help for more "
                      "information on working with the DSUSB."),
    };
    if (DlgShowNotice(lines, QStringLiteral("DSUSB_TRIGGER"), doNotShow)) {
        ToggleDSUSB();
        FSettings->FAskAgainDSUSBTrigger = !doNotShow;
    } else {
        item->setChecked(false);
    }
}

void TfrmMain::ToggleDSUSB()
{
    const bool on = MenuItem(QStringLiteral("mnuToolsDSUSB"))->isChecked();
    FSettings->FTriggerDSUSB = on;
    if (on)
        CamController->DSUSBConnect(0, FSettings->FTriggerDSUSBModel, -1);
    else
        CamController->DSUSBDisconnect(0, -1);
}

void TfrmMain::CamcontrollerOnDSUSBConnected(brxTCamController *, brxTCommand *ACmd)
{
    if (ACmd->FCommandStatus != brxComplete || ACmd->FSuccess)
        return;
    MenuItem(QStringLiteral("mnuToolsDSUSB"))->setChecked(false);
    AdjustBulbMode();
    DlgShowMessage({TranslateText("DSUSB"),
                    TranslateText("Unable to connect to the DSUSB.  Check that it working with the DSUSB utility.")},
                   CallerRect());
}

void TfrmMain::mnuToolsExposurePreviewClick()
{
    FSettings->FExposurePreview = MenuItem(QStringLiteral("mnuToolsExposurePreview"))->isChecked();
    AdjustExposurePreview();
}

void TfrmMain::mnuToolsSetClockClick()
{
    if (DlgConfirm({TranslateText("Camera Clock"),
                    TranslateText("Are you sure you would set the camera clock to the same date/time as your "
                                  "computer?")},
                   CallerRect()))
        CamController->Queue(QStringLiteral("CLOCK_SET"), 0);
}

void TfrmMain::CamControllerClockSet(brxTCamController *, brxTCommand *ACmd)
{
    DlgShowMessage({TranslateText("Camera Clock"), ACmd->FSuccess ? TranslateText("The camera clock was set successfully.")
                                                                  : TranslateText("Unable to set camera clock.")},
                   CallerRect());
}

void TfrmMain::actFileRestartWiaExecute()
{
    // What the script beside the program does on Linux: the desktop's own camera services
    // may hold the camera, and ending them frees it.
    if (!DlgConfirm({TranslateText("Restart WIA"), TranslateText("Unable to connect to your camera?"),
                     TranslateText("Stopping the desktop's camera services, which may be holding the camera, "
                                   "may fix the problem"),
                     TranslateText("Would you like to stop them now?")},
                    CallerRect()))
        return;
    // The script frees the camera from the desktop's own camera services; its path is
    // passed as one argument, never through a command line.
    const QString script = QDir(ProgramFolder()).filePath(QLatin1String(RestartCameraScript));
    if (!QFile::exists(script) || !QProcess::startDetached(QStringLiteral("/bin/sh"), {script}))
        DlgShowMessage({TranslateText("Restart WIA"), TranslateText("The restart script could not be started:"), script},
                       CallerRect());
}
