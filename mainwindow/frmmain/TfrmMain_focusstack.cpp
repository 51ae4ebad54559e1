// Focus stacking: preview and capture of a stack queued through the focus-stack builder,
// the cancel that brings the focus back, the manual focus buttons, the rail buttons and
// drag bar, and the export of a stack folder to the focus-stacking program.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxCamFeatures.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/overlays/BRXGR32OverlayFocus.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "workflows/sequences/brxTTimedSequences.h"
#include "workflows/tabs/brxTWorkflowStrip.h"
#include "catalogue/views/brxTThumbnailController.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSpinBox>
#include <QTimer>

namespace {

// A stack run starts from a button handler that sets the GUI state, hides the focus box and hands
// a fresh snapshot of controls and settings to FSequences->FocusStack; cancelling goes to the same
// object and puts the box back as it was saved. Manual buttons and the drag bar turn input into
// signed amounts for either the rail or the live-view focus, chosen by FFSUseStackshot. A drag
// passes through tbAdjustEnter, tbAdjustChange, the timer and tbAdjustMouseUp, which share
// FStackShotLastAdjust and a lock that mutes changes made by code.
BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

// The body feature of pinning the ISO around the shots.
constexpr int FeatureISOPin = 14;

// Null when the frame or its viewer is absent, so callers test the result before touching the
// layer.
BRXGR32OverlayFocus *FocusBoxLayer(const TframeLiveView *AFrame)
{
    return AFrame && AFrame->ImageViewer() ? AFrame->ImageViewer()->FocusLayer() : nullptr;
}

} // namespace

// Both the focus stack and the HDR set take their pinning data from here. An index with no item
// gives an empty text, since QComboBox::itemText returns an empty string out of range.
brxTISOPinInputs TfrmMain::ISOPinInputs() const
{
    brxTISOPinInputs pin;
    pin.Active = IsISOPinningActive();
    pin.BodyCanPin = CamHasFeature(CamController->Manufacturer(), CamController->Body(), FeatureISOPin);
    pin.PinIndex = FSettings->FISOPinIndex;
    pin.PinText = cbISO->itemText(FSettings->FISOPinIndex);
    pin.FakeIndex = FSettings->FISOPinFakeIndex;
    pin.FakeText = cbISO->itemText(FSettings->FISOPinFakeIndex);
    return pin;
}

brxTFocusStackInputs TfrmMain::FocusStackInputs() const
{
    brxTFocusStackInputs in;
    in.Step = WorkflowControl<QSpinBox>("seFSStep")->value();
    in.Slices = WorkflowControl<QSpinBox>("seFSSlices")->value();
    in.DelayMs = WorkflowControl<QSpinBox>("sefSDelay")->value();
    in.UseRail = FSettings->FFSUseStackshot;
    in.Hysteresis = FSettings->FStackingFocusMotorHysteresis;
    in.LVTogglePaddingMs = FSettings->FFocusStackLVTogglePadding;
    in.SaveLiveViewImages = FSettings->FStackingLiveViewSaveImage;
    in.CanShootInLiveView = CamController->CanDo_SmartLiveView();
    in.ShutterSpeed = cbShutterSpeed->currentIndex() >= 0 ? cbShutterSpeed->currentText() : QString();
    in.PreviewingSliceText = TranslateText(QStringLiteral("Previewing slice"));
    in.CapturingSliceText = TranslateText(QStringLiteral("Capturing slice"));
    in.CapturingText = TranslateText(QStringLiteral("Capturing"));
    in.ResettingText = TranslateText(QStringLiteral("Resetting"));
    in.ISOPin = ISOPinInputs();
    return in;
}

void TfrmMain::SaveFocusBox()
{
    BRXGR32OverlayFocus *layer = FocusBoxLayer(FLiveViewFrame);
    // The flag is read before the layer is switched off, otherwise the restore would bring back a
    // hidden box. Without a layer it is stored as false.
    FFocusBoxEnabled = layer && layer->Enabled();
    if (layer)
        layer->SetEnabled(false);
}

void TfrmMain::RestoreFocusBox()
{
    if (BRXGR32OverlayFocus *layer = FocusBoxLayer(FLiveViewFrame))
        layer->SetEnabled(FFocusBoxEnabled);
}

void TfrmMain::btnFSPreviewClick()
{
    // The opposite stacking state is dropped first, so preview and capture are not both set.
    States().RemoveState(gsInProcessStackingCapture);
    States().AddState(gsInProcessStackingPreview);
    States().RemoveAddRefreshState(gsNone, gsCamBusy);
    SaveFocusBox();
    FStackNum = 0;
    FSequences->FocusStack.Preview(FocusStackInputs());
}

void TfrmMain::btnFSCaptureClick()
{
    States().RemoveState(gsInProcessStackingPreview);
    States().AddState(gsInProcessStackingCapture);
    States().RemoveAddRefreshState(gsNone, gsCamBusy);
    SaveFocusBox();
    FStackNum = 0;
    // One snapshot serves both the builder and the ISO step below, so they decide on the same pin
    // values.
    const brxTFocusStackInputs in = FocusStackInputs();
    FSequences->FocusStack.Capture(in);
    if (in.ISOPin.Active && in.ISOPin.BodyCanPin)
        cbISO->setCurrentIndex(FSettings->FISOPinIndex);
}

void TfrmMain::btnFSCancelClick()
{
    if (States().InState(gsInProcessStackingPreview) || States().InState(gsInProcessStackingCapture))
        FSequences->FocusStack.Cancel();
    RestoreFocusBox();
}

void TfrmMain::FocusManual(double AFactor)
{
    // The sign carries the direction: near buttons pass -10, -1 or -0.1 and far buttons the
    // positive twins.
    const qint32 amount =
        brxTFocusStackBuilder::ManualAmount(WorkflowControl<QSpinBox>("seFSStep")->value(), AFactor);
    if (FSettings->FFSUseStackshot)
        FSequences->FocusStack.RailMove(amount);
    else if (FLiveViewFrame)
        FLiveViewFrame->AdjustFocus(amount);
}

void TfrmMain::btnFSFocusNearX10Click()
{
    FocusManual(-10);
}

void TfrmMain::btnFSFocusNearX1Click()
{
    FocusManual(-1);
}

void TfrmMain::btnFSFocusNeard10Click()
{
    FocusManual(-0.1);
}

void TfrmMain::btnFSFocusFard10Click()
{
    FocusManual(0.1);
}

void TfrmMain::btnFSFocusFarX1Click()
{
    FocusManual(1);
}

void TfrmMain::btnFSFocusFarX10Click()
{
    FocusManual(10);
}

void TfrmMain::btnFSStackShotZeroClick()
{
    if (FSettings->FFSUseStackshot)
        FSequences->FocusStack.RailSetZero();
}

void TfrmMain::btnFSStackShotReturnClick()
{
    if (FSettings->FFSUseStackshot)
        FSequences->FocusStack.RailReturn();
}

void TfrmMain::btnFSStackShoStopClick()
{
    if (FSettings->FFSUseStackshot)
        FSequences->FocusStack.RailStop();
}

void TfrmMain::tbAdjustEnter()
{
    auto *bar = WorkflowControl<TsTrackBar>("tbAdjust");
    // A range change during a drag could clamp the value under the user's hand, so a held bar
    // keeps its range.
    if (bar->isSliderDown())
        return;
    const int step = WorkflowControl<QSpinBox>("seFSStep")->value();
    // setRange may change the value and raise a change report; the lock keeps tbAdjustChange from
    // starting the timer for it.
    FStackShotAdjustLock = true;
    // The rail gets a fixed span; lens focus gets two steps each way, so a step of 50 gives -100
    // to 100.
    if (FSettings->FFSUseStackshot)
        bar->setRange(-10000, 10000);
    else
        bar->setRange(-2 * step, 2 * step);
    FStackShotAdjustLock = false;
}

void TfrmMain::tbAdjustChange()
{
    // Starting a running timer restarts its interval, so quick changes are gathered and sent as
    // one move.
    if (!FStackShotAdjustLock)
        tmrStackShotAdjust->start();
}

void TfrmMain::tmrStackShotAdjustTimer()
{
    tmrStackShotAdjust->stop();
    const int position = WorkflowControl<TsTrackBar>("tbAdjust")->value();
    // Moves are relative: with 10 already sent, a bar at 30 sends 20, a tick with no movement
    // sends nothing, and going back to 5 sends -25.
    const int delta = position - FStackShotLastAdjust;
    if (delta != 0) {
        if (FSettings->FFSUseStackshot)
            FSequences->FocusStack.RailMove(delta);
        else if (FLiveViewFrame)
            FLiveViewFrame->AdjustFocus(delta);
    }
    FStackShotLastAdjust = position;
    // Ticks on while the bar is held.
    tmrStackShotAdjust->start();
}

void TfrmMain::tbAdjustMouseUp()
{
    tmrStackShotAdjust->stop();
    // Recentring must not count as a drag, or the timer would start again and send the return as a
    // move.
    FStackShotAdjustLock = true;
    WorkflowControl<TsTrackBar>("tbAdjust")->setValue(0);
    FSequences->FocusStack.RailStop();
    // The next drag is measured from the centre; a leftover 30 here would turn a drag to 5 into
    // -25.
    FStackShotLastAdjust = 0;
    FStackShotAdjustLock = false;
}

void TfrmMain::cbStackingPreviewImageClick()
{
    FSettings->FStackingLiveViewSaveImage = cbStackingPreviewImage->isChecked();
}

void TfrmMain::mnuFSExportZSClick()
{
    // The program must exist as a file and subfolder filing must be on, or the click does nothing.
    if (QFileInfo(FSettings->FFocusStackZSPath).isFile() && FWorkflowTabs.FFSSubfolders)
        StartFocusStacker();
}

void TfrmMain::StartFocusStacker()
{
    // The folder the stacking strip shows is the one the stack's slices were filed into;
    // before the strip has one, the folder the templates give now. The program gets it as
    // an argument of its own, never through a shell.
    const brxTWorkflowStrip *strip = WorkflowStrip(QStringLiteral("FocusStacking"));
    QString folder = strip ? strip->Controller()->Path() : QString();
    if (folder.isEmpty())
        folder = FImageStorage->CalcPath(edtFolder->text().trimmed(), QStringLiteral("jpg"));
    folder = QDir::cleanPath(folder);
    QProcess::startDetached(FSettings->FFocusStackZSPath, {QStringLiteral("-noSplashScreen"), folder});
}
