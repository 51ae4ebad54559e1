/*
 * Preview and Capture queue a whole stack in one go, and the builder then only listens. As the
 * controller reports commands complete, the handlers update the slice count, the lens offset and
 * whether live view is off, and Cancel and the cancel event decide from that state how to bring
 * the focus back. Begin resets this state for each stack. The mode gates the handlers, so commands
 * completed while idle leave the count and the offset alone.
 */
#include "workflows/sequences/brxTFocusStackBuilder.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamClock.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "foundation/delphi/DelphiMath.h"
#include "workflows/sequences/brxSequenceTime.h"
#include "workflows/sequences/brxShutterWait.h"
#include "workflows/sequences/brxTISOPin.h"

#include <QLocale>

using brxSequenceTime::AddMs;

namespace {
// The near and far values travel as the drive command's integer and are compared again when it
// completes; -1 never reaches the camera.
constexpr qint32 DriveNear = 0;
constexpr qint32 DriveFar = 1;
constexpr qint32 DriveNone = -1; // only set the step
} // namespace

// Passing this as the context object makes Qt drop the connections when the builder is destroyed,
// so no lambda runs on a dead object.
brxTFocusStackBuilder::brxTFocusStackBuilder(brxTCamController &AController, const brxTCamClock &AClock,
                                             brxTImageStorage *AStorage, QObject *AParent)
    : QObject(AParent), FController(AController), FClock(AClock), FStorage(AStorage)
{
    connect(&FController, &brxTCamController::OnCounterClear, this,
            [this](brxTCamController *, brxTCommand *ACmd) { OnCounterClear(ACmd); });
    connect(&FController, &brxTCamController::OnCounterIncBy, this,
            [this](brxTCamController *, brxTCommand *ACmd) { OnCounterIncBy(ACmd); });
    connect(&FController, &brxTCamController::OnCommandUpdate, this, [this](brxTCamController *, brxTCommand *ACmd) {
        if (ACmd->FCommandStatus == brxComplete)
            OnCommandCompleted(*ACmd);
    });
    // This event also arrives for cancels queued elsewhere. FCancelRequested tells them apart: a
    // foreign cancel resets the state but moves nothing. The return drive is queued before the
    // mode becomes Idle, and its completion is then ignored, so it cannot disturb the offset.
    connect(&FController, &brxTCamController::OnCancel, this, [this] {
        // Every drive of the stack has been reported by now, the one that ran when Cancel
        // was clicked included.
        if (FCancelRequested && !FUseRail)
            DriveBack();
        FCancelRequested = false;
        FCancelPending = false;
        FLiveViewOff = false;
        FMode = Mode::Idle;
    });
    connect(&FController, &brxTCamController::OnBatchEnd, this, [this](brxTCamController *, brxTCommand *ACmd) {
        // Other sequences end their groups on the same controller, for example type 41 for an HDR
        // set, and must not end a stack.
        if (ACmd->FParamValInt != BatchType)
            return;
        // A cancel that waited for a toggle the group no longer finishes runs now.
        if (FCancelPending)
            QueueCancel();
        // A preview ends with its group; a capture only once its last slice is saved.
        if (FMode == Mode::Preview)
            FMode = Mode::Idle;
    });
}

// Rebuilds the lens position from completed commands. A drive command carries only its direction,
// so the amount comes from the step set before it. With step 100, two far drives give 200, and a
// return of 210 near leaves -10. A failed drive changes nothing.
void brxTFocusStackBuilder::OnCommandCompleted(const brxTCommand &ACmd)
{
    if (FMode == Mode::Idle)
        return;
    const QString &word = ACmd.FCommand;
    if (word == QLatin1String("LIVEVIEWFOCUSSTEP_SET")) {
        FDriveStep = static_cast<qint32>(ACmd.FParamValDouble);
    } else if (word == QLatin1String("LIVEVIEWFOCUSDRIVE_SET")) {
        if (ACmd.FSuccess && ACmd.FParamValInt == DriveFar)
            FLensOffset += FDriveStep;
        else if (ACmd.FSuccess && ACmd.FParamValInt == DriveNear)
            FLensOffset -= FDriveStep;
    } else if (word == QLatin1String("LIVEVIEW_DISABLE")) {
        // A preview keeps live view on throughout, so only a capture may make Cancel wait.
        FLiveViewOff = FMode == Mode::Capture;
    } else if (word == QLatin1String("LIVEVIEW_ENABLE")) {
        FLiveViewOff = false;
        // Live view is back: the click kept during the toggle is acted on before the
        // next command of the stack runs.
        if (FCancelPending)
            QueueCancel();
    }
}

// The decimal sign follows the default locale, so this text is for reading only; the distance
// itself is passed to the rail as a number.
QString brxTFocusStackBuilder::RailText(double ADistance)
{
    return QLocale().toString(ADistance, 'f', 3);
}

// FDriveStep is not reset here because DriveFocus queues a step before every drive.
void brxTFocusStackBuilder::Begin(Mode AMode, const brxTFocusStackInputs &AInputs)
{
    FMode = AMode;
    FUseRail = AInputs.UseRail;
    FStackNum = 0;
    FStackStep = AInputs.Step;
    FLensOffset = 0;
    FLiveViewOff = false;
    FCancelPending = false;
    FCancelRequested = false;
    if (FStorage) {
        FStorage->FStackStarted = FClock.Now();
        FStorage->FStackSlices = AInputs.Slices;
        FStorage->FStackStep = AInputs.Step;
    }
}

// The step must be queued ahead of the drive, since the drive moves by whatever step was last set.
// DriveNone stops after the step, so nothing moves.
void brxTFocusStackBuilder::DriveFocus(double ADate, qint32 ADirection, qint32 ASteps)
{
    const QString steps = QString::number(ASteps);
    FController.Queue(QStringLiteral("LIVEVIEWFOCUSSTEP_SET"), ADate, {.Double = double(ASteps), .Readable = steps});
    if (ADirection == DriveNone)
        return;
    const QString way = ADirection == DriveFar ? QStringLiteral("Far ") : QStringLiteral("Near ");
    FController.Queue(QStringLiteral("LIVEVIEWFOCUSDRIVE_SET"), ADate, {.Int = ADirection, .Readable = way + steps});
}

// Slices fall due DelayMs apart, starting one second from now. With 3 slices and a delay of 2000
// ms they are due at 1, 3 and 5 s, and the reset at 8 s.
void brxTFocusStackBuilder::Preview(const brxTFocusStackInputs &AInputs)
{
    const qint32 step = AInputs.Step;
    const qint32 slices = AInputs.Slices;
    Begin(Mode::Preview, AInputs);
    double t = AddMs(FClock.Now(), 1000);

    FController.BatchBegin(BatchType);
    FController.CounterClear(0, -1);
    FController.SessionMsg(0, AInputs.PreviewingSliceText + QStringLiteral(" 1"), -1);
    FController.LiveViewImageGet(t, -1);
    if (FUseRail)
        FController.StackShotRailSetZero(0, -1);
    for (qint32 i = 1; i <= slices; ++i) {
        FController.SessionMsg(t, AInputs.PreviewingSliceText + QLatin1Char(' ') + QString::number(i), -1);
        if (FUseRail) {
            FController.StackshotRailMove(0, float(RailDistance(step)), false, RailText(RailDistance(step)), -1);
            FController.Pause(0, AInputs.DelayMs, -1);
        } else {
            DriveFocus(t, DriveFar, step);
        }
        if (AInputs.SaveLiveViewImages)
            FController.LiveViewImageSave(0, -1);
        FController.LiveViewImageGet(t, -1);
        FController.CounterIncBy(0, 1, -1);
        t = AddMs(t, AInputs.DelayMs);
    }
    t = AddMs(t, 1000);
    FController.SessionMsg(t, AInputs.ResettingText + QStringLiteral("..."), -1);
    // Every slice drove far once before its frame, so the way back is all slices plus the
    // hysteresis: step 100 and 3 slices with hysteresis 10 give 310. The product has to fit a
    // qint32.
    if (FUseRail)
        FController.StackshotRailReturnToZero(0, -1);
    else
        DriveFocus(t, DriveNear, step * slices + AInputs.Hysteresis);
    // The return drive left its large amount as the camera's step; this puts the slice step back
    // without moving.
    DriveFocus(t, DriveNone, step);
    FController.Pause(t, 1000, -1);
    FController.SessionMsg(t, QString(), -1);
    FController.BatchEnd(BatchType);
}

void brxTFocusStackBuilder::Capture(const brxTFocusStackInputs &AInputs)
{
    const qint32 step = AInputs.Step;
    const qint32 slices = AInputs.Slices;
    const qint32 padding = AInputs.LVTogglePaddingMs;
    const bool toggleLiveView = !AInputs.CanShootInLiveView;
    // The pin keeps a reference to AInputs.ISOPin, so it must not outlive the inputs.
    const brxTISOPin pin(FController, AInputs.ISOPin, true);
    double t = FClock.Now();

    FController.BatchBegin(BatchType);
    FController.CounterClear(0, -1);
    FController.SessionMsg(0, AInputs.CapturingText + QStringLiteral("..."), -1);
    Begin(Mode::Capture, AInputs);
    // The exposure wait is cut to whole milliseconds. It is queued between shot and unpin, so that
    // the ISO is not changed back while the shutter may still be open.
    const qint32 waitMs =
        static_cast<qint32>(delphi::Trunc(brxShutterWait::ShutterWaitSeconds(AInputs.ShutterSpeed,
                                                                             FController.Manufacturer()) *
                                          1000.0));
    if (FUseRail)
        FController.StackShotRailSetZero(0, -1);
    for (qint32 i = 1; i <= slices; ++i) {
        // Live view goes off for the shot and comes back before the focus drive, which needs it.
        // The pauses give the body time to settle on both sides of each switch.
        if (toggleLiveView) {
            FController.Pause(0, padding, -1);
            FController.LiveViewDisable(t, -1);
            FController.Pause(0, padding, -1);
        }
        FController.SessionMsg(t, AInputs.CapturingSliceText + QLatin1Char(' ') + QString::number(i), -1);
        pin.Pin();
        FController.ShootNoAF(t, 0, -1);
        FController.Pause(0, waitMs, -1);
        pin.Unpin();
        if (toggleLiveView) {
            FController.Pause(0, padding, -1);
            FController.LiveViewEnable(t, -1);
            FController.Pause(0, padding, -1);
        }
        // The first slice is shot where the focus stands, so there is one move fewer than slices;
        // the return below counts slices - 1 for the same reason (step 100, 3 slices: 200 plus
        // hysteresis).
        if (i < slices) {
            if (FUseRail) {
                FController.StackshotRailMove(t, float(RailDistance(step)), false, RailText(RailDistance(step)),
                                              -1);
                FController.Pause(0, AInputs.DelayMs, -1);
            } else {
                DriveFocus(t, DriveFar, step);
            }
            FController.Pause(0, padding, -1);
        }
        FController.LiveViewImageGet(0, -1);
        FController.CounterIncBy(0, 1, -1);
        // Only DelayMs moves the due time on; the pauses of the slice are not added to it.
        t = AddMs(t, AInputs.DelayMs);
    }
    t = AddMs(t, 1000);
    FController.SessionMsg(t, AInputs.ResettingText + QStringLiteral("..."), -1);
    if (FUseRail)
        FController.StackshotRailReturnToZero(0, -1);
    else
        DriveFocus(t, DriveNear, step * (slices - 1) + AInputs.Hysteresis);
    FController.Pause(0, padding, -1);
    DriveFocus(t, DriveNone, step);
    FController.SessionMsg(t, QString(), -1);
    FController.BatchEnd(BatchType);
}

bool brxTFocusStackBuilder::Cancel()
{
    // A second click after the cancel was queued is ignored, so the lens is not driven back twice.
    if (FMode == Mode::Idle || FCancelRequested)
        return false;
    if (FLiveViewOff) {
        FCancelPending = true;
        return false;
    }
    QueueCancel();
    return true;
}

// The flag is set before the controller is called, so the cancel event finds it whenever it
// arrives. The rail commands follow the cancel, which drops only what was queued earlier.
void brxTFocusStackBuilder::QueueCancel()
{
    FCancelPending = false;
    FCancelRequested = true;
    FController.Cancel(-1);
    // The rail returns to the position it was zeroed at, wherever a slice left it.
    if (FUseRail) {
        FController.StackShotRailStop(0, -1);
        FController.StackshotRailReturnToZero(0, -1);
    }
}

// An offset of 200 gives a near drive of 200, while -10 gives none. The lens must wait for the
// cancel event, because a drive still running at the click would be missing from the offset.
void brxTFocusStackBuilder::DriveBack()
{
    // No hysteresis and no step reset afterwards; nothing when the lens is not farther
    // than where the stack began (the return drive has already brought it back).
    if (FLensOffset > 0)
        DriveFocus(0, DriveNear, FLensOffset);
    FLensOffset = 0;
}

qint32 brxTFocusStackBuilder::ManualAmount(qint32 AStep, double AFactor)
{
    return static_cast<qint32>(delphi::Trunc(AStep * AFactor));
}

void brxTFocusStackBuilder::RailMove(qint32 AAmount)
{
    const double distance = RailDistance(AAmount);
    FController.StackshotRailMove(0, float(distance), true, RailText(distance), -1);
}

void brxTFocusStackBuilder::RailSetZero()
{
    FController.StackShotRailSetZero(0, -1);
}

void brxTFocusStackBuilder::RailReturn()
{
    FController.StackshotRailReturnToZero(0, -1);
}

void brxTFocusStackBuilder::RailStop()
{
    FController.StackShotRailStop(0, -1);
}

void brxTFocusStackBuilder::AdjustStackShot(bool AUseRail)
{
    if (AUseRail)
        FController.StackShotOpen(0, -1);
    else
        FController.StackShotClose(0, -1);
}

void brxTFocusStackBuilder::OnCounterClear(brxTCommand *)
{
    if (FMode != Mode::Idle)
        FStackNum = 0;
}

void brxTFocusStackBuilder::OnCounterIncBy(brxTCommand *ACmd)
{
    // Takes the controller's resulting count rather than adding to its own, so the two cannot
    // drift apart.
    if (FMode != Mode::Idle)
        FStackNum = ACmd->FResValInt;
}
