/*
 * Sends burst counts to the camera and starts or cancels the pulse. A count goes out at once or,
 * for Nikon, through FPendingCount and a single-shot timer. FPulseRunning decides whether
 * PulseCancel reaches the controller.
 */
#include "workflows/sequences/brxTBurstPulse.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamClock.h"
#include "workflows/sequences/brxTISOPin.h"

brxTBurstPulse::brxTBurstPulse(brxTCamController &AController, const brxTCamClock &AClock, QObject *AParent)
    : QObject(AParent), FController(AController), FClock(AClock)
{
    FNikonCountTimer.setObjectName(QStringLiteral("tmrBurstSlider"));
    FNikonCountTimer.setSingleShot(true);
    FNikonCountTimer.setInterval(NikonCountDelayMs);
    connect(&FNikonCountTimer, &QTimer::timeout, this, [this] { SendCount(FPendingCount); });
    // PulseCancel does not clear the flag itself but relies on this signal.
    connect(&FController, &brxTCamController::OnCancel, this, [this] { FPulseRunning = false; });
}

void brxTBurstPulse::SendCount(qint32 ACount)
{
    FController.Queue(QStringLiteral("CONTINUOUSSHOOTINGNUM_SET"), 0, {.Int = ACount});
}

void brxTBurstPulse::SetBurstEnabled(bool AOn)
{
    if (AOn) {
        FController.SetInContinuousMode(true);
        return;
    }
    // A count still waiting would otherwise go out after the reset and undo it.
    FNikonCountTimer.stop();
    SendCount(FController.Manufacturer() == brxNikon ? 1 : -1);
    FController.SetInContinuousMode(false);
}

void brxTBurstPulse::BurstCountChanged(qint32 APosition)
{
    if (FController.Manufacturer() == brxNikon) {
        FPendingCount = APosition;
        // Starting a running timer begins its wait anew: positions 3, 5 and 8 in quick succession
        // send only 8.
        FNikonCountTimer.start();
    } else {
        SendCount(APosition);
    }
}

void brxTBurstPulse::PulseCapture(qint32 AIntervalSeconds, const brxTISOPinInputs &AISOPin)
{
    FPulseRunning = true;
    const brxTISOPin pin(FController, AISOPin, true);
    FController.BatchBegin(PulseBatchType);
    FController.CounterClear(0, -1);
    pin.Pin();
    // PulseShots bounds the run: at 5 s apart, 10000 shots take about 50000 s, nearly 14 hours.
    FController.ShootNoAFRepeat(FClock.Now(), -1, PulseShots, double(AIntervalSeconds));
    pin.Unpin();
    FController.BatchEnd(PulseBatchType);
}

void brxTBurstPulse::PulseCancel()
{
    if (FPulseRunning)
        FController.Cancel(-1);
}
