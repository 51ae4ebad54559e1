// Bulb, long exposure, burst and pulse: the bulb-mode tracking the timed sequences read,
// bulb and long exposures through the bulb routine with their progress bars, the long
// exposure's metering and calculation, the burst count and the pulse.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "workflows/sequences/brxLongExposureCalc.h"
#include "workflows/sequences/brxTBurstPulse.h"
#include "workflows/sequences/brxTTimedSequences.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

namespace {

// The manager is dereferenced unchecked, so it has to exist before a handler here runs.
BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

// The states of the light and dark frames and the bulb tab, each running / not running.
constexpr int ExposureStates[][2] = {
    {gsWorkflowBulbActive, gsWorkflowBulbInActive},
    {gsBulbModeCapLightActive, gsBulbModeCapLightInActive},
    {gsBulbModeCapDarkActive, gsBulbModeCapDarkInActive},
};

// No exposure runs any more; the camera is free.
void EndExposureStates()
{
    // All three pairs go to rest whichever exposure was running, so a caller need not know which
    // one ended.
    for (const auto &pair : ExposureStates)
        States().RemoveAddState(pair[0], pair[1]);
    States().RemoveAddRefreshState(gsCamBusy, gsNone);
}

} // namespace

// Runs at the end of the connect batch, after the profile is applied, because it reads the mode
// from the shutter speed and exposure mode boxes rather than from the camera.
void TfrmMain::AdjustBulbMode()
{
    const brxTManufacturer maker = CamController->Manufacturer();
    const int speed = cbShutterSpeed->currentIndex();
    // An empty speed list has index -1 and counts as not in bulb, without asking IsBulbMode.
    const bool inBulb = speed >= 0 && brxTBulbExposure::IsBulbMode(maker, cbShutterSpeed->currentText(),
                                                                   cbExposureMode->currentIndex());
    CamController->SetInBulbMode(inBulb);
    if (inBulb)
        States().RemoveAddRefreshState(gsInBulbModeNot, gsInBulbMode);
    else
        States().RemoveAddRefreshState(gsInBulbMode, gsInBulbModeNot);
    if (!inBulb || cbExposureDelay->count() == 0)
        return;
    // A bulb exposure opens when asked: the exposure delay goes off.
    const int off = maker == brxNikon ? cbExposureDelay->findText(QStringLiteral("Off")) : 0;
    // On a Nikon body findText gives -1 when the list has no "Off" entry, and the delay then stays
    // as it is. Other makers use entry 0.
    if (off < 0)
        return;
    cbExposureDelay->setCurrentIndex(off);
    // An index set in code does not emit the box's activated signal, so the change is reported
    // here by the box's name, as SelectWBMode does.
    FBodySettings->UserChange(QStringLiteral("cbExposureDelay"));
}

// Takes the menu tick, the camera's ability and the ISO pin as they are at the call. A long
// exposure passes 0 seconds, since its time travels separately as text.
brxTBulbInputs TfrmMain::BulbInputs(double ASeconds) const
{
    brxTBulbInputs in;
    in.DurationSeconds = ASeconds;
    in.CanDoBulb = CamController->CanDo_Bulb();
    in.DSUSBTicked = MenuItem(QStringLiteral("mnuToolsDSUSB"))->isChecked();
    in.ISOPin = ISOPinInputs();
    return in;
}

void TfrmMain::ShowBulbRefusal(const QString &ATitle)
{
    DlgShowMessage(brxTBulbExposure::RefusalLines(ATitle), CallerRect());
}

// The three bars move together, so one timer serves the light frame, the dark frame and the bulb
// tab.
void TfrmMain::SetBulbProgress(int APosition)
{
    for (const char *bar : {"pbLEProgressLight", "pbLEProgressDark", "pbBulb"})
        WorkflowControl<QProgressBar>(bar)->setValue(APosition);
}

void TfrmMain::tmrBulbTimer()
{
    // The position is derived from the clock, not from counting ticks, so a late tick does not
    // make the bar lag.
    SetBulbProgress(FSequences->Bulb.ProgressAt(Now()));
}

// ---- bulb -------------------------------------------------------------------------------------

void TfrmMain::btnBulbCaptureClick()
{
    // The states are set before the request and stay on after a successful one. The end of the
    // bulb batch or a cancel takes them off.
    States().RemoveAddState(gsWorkflowBulbInActive, gsWorkflowBulbActive);
    States().RemoveAddRefreshState(gsNone, gsCamBusy);
    brxTBulbExposure &bulb = FSequences->Bulb;
    const double seconds = WorkflowControl<QSpinBox>("spnBulbDuration")->value();
    if (bulb.CaptureBulb(BulbInputs(seconds)) == brxTBulbExposure::Outcome::Refused) {
        // The states are undone before the message, so the camera no longer counts as busy while
        // the user reads it.
        EndExposureStates();
        ShowBulbRefusal(TranslateText(QStringLiteral("Long Exposure")));
        return;
    }
    FBulbStart = bulb.BulbStart();
    FBulbEnd = bulb.BulbEnd();
}

void TfrmMain::btnBulbCancelClick()
{
    CancelBulbExposure();
}

void TfrmMain::CancelBulbExposure()
{
    FSequences->Bulb.Cancel();
    // A Nikon body reports the end of its exposure; a Canon body's is ended here.
    if (CamController->Manufacturer() != brxNikon)
        EndExposureStates();
}

// ---- long exposure ----------------------------------------------------------------------------

void TfrmMain::btnLECaptureClick()
{
    // Added before the shot is requested, so the state is already in place for whatever the shot
    // sets off. If the session ends first, EndSessionRuns removes it.
    States().AddState(gsWorkflowLongExposureCap);
    btnShootNoAFClick();
}

QString TfrmMain::ReadLastShutterSpeed()
{
    // An error reaches the SQL monitor through the connection; the box then stays empty.
    if (!FBConnRepository)
        return QString();
    // The newest image is the one with the highest ID, not the latest capture time. An empty table
    // gives an empty string.
    return FBConnRepository->Connection()
        .Scalar(QStringLiteral("SELECT EXIF_SHUTTER_SPEED FROM IMAGE ORDER BY ID DESC ROWS 1"), {}, QString())
        .toString();
}

void TfrmMain::btnLECalculateClick()
{
    const qint64 seconds = brxLongExposureCalc::ExposureSeconds(edtLEShutterSpeed->text(), edtLESFstop->text());
    // Nothing is exposed here: the light and dark captures read the time back from this box.
    WorkflowControl<QLineEdit>("edtLESExposureTime")->setText(QString::number(seconds));
}

void TfrmMain::btnLECaptureLightClick()
{
    States().RemoveAddState(gsBulbModeCapLightInActive, gsBulbModeCapLightActive);
    States().RemoveAddRefreshState(gsNone, gsCamBusy);
    CaptureLongExposure();
}

void TfrmMain::btnLECaptureDarkClick()
{
    States().RemoveAddState(gsBulbModeCapDarkInActive, gsBulbModeCapDarkActive);
    States().RemoveAddRefreshState(gsNone, gsCamBusy);
    // Differs from the light frame only in its state pair; both expose for the time in the same
    // box.
    CaptureLongExposure();
}

void TfrmMain::btnLECancelLightClick()
{
    CancelBulbExposure();
}

void TfrmMain::btnLECancelDarkClick()
{
    CancelBulbExposure();
}

void TfrmMain::CaptureLongExposure()
{
    brxTBulbExposure &bulb = FSequences->Bulb;
    const QString time = WorkflowControl<QLineEdit>("edtLESExposureTime")->text();
    // Queued leaves the states on for the batch end to clear. Refused and Rejected both clear them
    // at once, but only Refused shows a message.
    switch (bulb.CaptureLongExposure(time, BulbInputs(0))) {
    case brxTBulbExposure::Outcome::Queued:
        FBulbStart = bulb.BulbStart();
        FBulbEnd = bulb.BulbEnd();
        break;
    case brxTBulbExposure::Outcome::Refused:
        EndExposureStates();
        ShowBulbRefusal(TranslateText(QStringLiteral("Long Exposure")));
        break;
    case brxTBulbExposure::Outcome::Rejected:
        EndExposureStates();
        break;
    }
}

// ---- burst ------------------------------------------------------------------------------------

void TfrmMain::tbBurstShootingNumChange()
{
    const int position = WorkflowControl<QSlider>("tbBurstShootingNum")->value();
    FBurstPulse->BurstCountChanged(position);
    WorkflowControl<QLabel>("lblBurstShootingNum")->setText(QString::number(position));
}

void TfrmMain::btnBurstCaptureClick()
{
    // Every burst files into a folder and numbering of its own.
    FImageStorage->SetIsBurst(false);
    // A burst is requested like a single shot, because the count was already handed over when the
    // slider moved.
    btnShootNoAFClick();
}

void TfrmMain::SetBurstCapacity(int ACapacity)
{
    // A negative capacity becomes 0, which ApplyBurstMaximum treats as unknown.
    FBurstCapacity = std::max(0, ACapacity);
    ApplyBurstMaximum();
}

void TfrmMain::ApplyBurstMaximum()
{
    // Lowering the maximum below the position moves the bar, whose change handler then
    // sends the count the camera can shoot.
    auto *bar = WorkflowControl<QSlider>("tbBurstShootingNum");
    // With capacity 8 and the bar at 12, the maximum becomes 8 and the bar moves to 8. With
    // capacity 0 and the bar at 12, the maximum is 12, so the position survives. The outer max
    // matters because Qt lowers a slider's minimum along with a maximum set below it.
    bar->setMaximum(std::max(bar->minimum(), FBurstCapacity > 0 ? FBurstCapacity : bar->value()));
}

// ---- pulse ------------------------------------------------------------------------------------

void TfrmMain::btnPulseCaptureClick()
{
    States().RemoveAddState(gsWorkflowPulseInActive, gsWorkflowPulseActive);
    States().RemoveAddRefreshState(gsNone, gsCamBusy);
    if (CamController->LiveViewEnabled())
        LiveViewClose();
    // Read once before the capture, so the pulse and the ISO box below act on the same pin values.
    const brxTISOPinInputs pin = ISOPinInputs();
    FBurstPulse->PulseCapture(WorkflowControl<QSpinBox>("spnPulseInterval")->value(), pin);
    // Only the box is set to the pinned ISO; no UserChange follows, so it is not reported as the
    // user's choice.
    if (pin.Active && pin.BodyCanPin)
        cbISO->setCurrentIndex(FSettings->FISOPinIndex);
}

void TfrmMain::btnPulseCancelClick()
{
    // A click with no pulse running is ignored. The states are not touched here;
    // CamcontrollerOnCancel resets them.
    if (States().InState(gsWorkflowPulseActive))
        FBurstPulse->PulseCancel();
}
