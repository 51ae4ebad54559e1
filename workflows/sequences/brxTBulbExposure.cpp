/*
 * Plans a timed exposure and queues its opening and closing on the controller in one go.
 * CaptureBulb and CaptureLongExposure reset the progress, close live view and pass their seconds
 * to Expose, which fixes start and end as clock times. The commands and ProgressAt both use these
 * two times, while the timer only triggers the reports. Cancel stops the reports and sends the
 * closing command at time 0.
 */
#include "workflows/sequences/brxTBulbExposure.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamClock.h"
#include "foundation/delphi/DelphiMath.h"
#include "workflows/sequences/brxSequenceTime.h"
#include "workflows/sequences/brxShutterWait.h"
#include "workflows/sequences/brxTISOPin.h"

#include <algorithm>

using brxSequenceTime::AddMs;

brxTBulbExposure::brxTBulbExposure(brxTCamController &AController, const brxTCamClock &AClock, QObject *AParent)
    : QObject(AParent), FController(AController), FClock(AClock)
{
    FTimer.setObjectName(QStringLiteral("tmrBulb"));
    FTimer.setInterval(1000);
    // The position comes from the clock, not from counted ticks, so a late tick does not shift it.
    connect(&FTimer, &QTimer::timeout, this, [this] { Q_EMIT ProgressChanged(ProgressAt(FClock.Now())); });
}

QStringList brxTBulbExposure::RefusalLines(const QString &ATitle)
{
    return {ATitle, tr("The connected body model is not tethered-bulb-compatible."),
            tr("Bulb control is possible with a DSUSB device."),
            tr("See Help/Tutorials/Bulb for more information.")};
}

bool brxTBulbExposure::IsBulbMode(brxTManufacturer AManufacturer, const QString &ASpeed, qint32 AExposureMode)
{
    if (ASpeed.isEmpty())
        return false;
    // The empty check above comes first, so even a Canon body in mode 4 is not in bulb mode while
    // no speed is selected.
    if (AManufacturer == brxCanon && AExposureMode == 4)
        return true;
    return ASpeed.toLower() == QLatin1String("bulb");
}

void brxTBulbExposure::CloseLiveView()
{
    if (!FController.LiveViewEnabled())
        return;
    if (FCloseLiveView)
        FCloseLiveView();
    else
        FController.LiveViewDisable(0, -1);
}

brxTBulbExposure::Outcome brxTBulbExposure::CaptureBulb(const brxTBulbInputs &AInputs)
{
    Q_EMIT ProgressChanged(0);
    CloseLiveView();
    return Expose(AInputs.DurationSeconds, AInputs, false);
}

brxTBulbExposure::Outcome brxTBulbExposure::CaptureLongExposure(const QString &AExposureTime,
                                                                const brxTBulbInputs &AInputs)
{
    const std::optional<float> seconds = brxShutterWait::TryParseSeconds(AExposureTime);
    // Checked before anything is touched: "1,9" is rejected with progress and live view left as
    // they were.
    if (!seconds || *seconds < LongExposureMinSeconds)
        return Outcome::Rejected;
    Q_EMIT ProgressChanged(0);
    CloseLiveView();
    return Expose(*seconds, AInputs, true);
}

brxTBulbExposure::Outcome brxTBulbExposure::Expose(double ASeconds, const brxTBulbInputs &AInputs,
                                                   bool AWithSessionMsg)
{
    const bool nikon = FController.Manufacturer() == brxNikon;
    // A Nikon body needs either its own bulb ability or the ticked DSUSB option. The timer is
    // stopped as no new exposure follows; FBulbStart and FBulbEnd keep their former values.
    if (nikon && !AInputs.CanDoBulb && !AInputs.DSUSBTicked) {
        FTimer.stop();
        return Outcome::Refused;
    }
    const double start = AddMs(FClock.Now(), OpeningDelayMs);
    // For 30 s asked at time T, start is T + 2000 ms and end is T + 2000 + 30000 + 250 = T + 32250
    // ms.
    const double end = AddMs(start, double(delphi::Round(ASeconds * 1000.0)) + ClosingMarginMs);
    FBulbStart = start;
    FBulbEnd = end;
    FTimer.start();

    FController.BatchBegin(BatchType);
    // Nikon opens with a shot and needs TERMINATECAPTURE at the end time, while other bodies take
    // the BulbStart and BulbEnd pair. Pin and Unpin must enclose the shot and its termination, and
    // the batch encloses them all.
    if (nikon) {
        const brxTISOPin pin(FController, AInputs.ISOPin, false);
        pin.Pin();
        FController.ShootNoAF(start, 1, -1);
        FController.Queue(QStringLiteral("TERMINATECAPTURE"), end);
        pin.Unpin();
    } else {
        if (AWithSessionMsg)
            FController.SessionMsg(0, tr("Capturing..."), -1);
        FController.BulbStart(start, -1);
        FController.BulbEnd(end, -1);
    }
    FController.BatchEnd(BatchType);
    return Outcome::Queued;
}

// FController.Cancel comes before the closing command, so that the latter is queued after the
// cancel. Nikon needs nothing more and returns; the remaining steps are for the other bodies.
void brxTBulbExposure::Cancel()
{
    FTimer.stop();
    FController.Cancel(-1);
    if (FController.Manufacturer() == brxNikon) {
        FController.Queue(QStringLiteral("TERMINATECAPTURE"), 0);
        return;
    }
    FController.BulbEnd(0, -1);
    if (FController.LiveViewEnabled())
        FController.LiveViewEnable(0, -1);
    FController.SessionMsg(0, QString(), -1);
    FController.BatchEnd(CancelBatchType);
}

int brxTBulbExposure::ProgressAt(double ANow) const
{
    // Both times are 0 until the first exposure, which would divide by zero below.
    if (FBulbEnd <= FBulbStart)
        return 0;
    // With a span of 30.25 s, 15 s after the start gives 49.59, cut to 49. During the opening
    // delay the share is negative and is held at 0.
    const double share = (ANow - FBulbStart) / (FBulbEnd - FBulbStart) * 100.0;
    return static_cast<int>(std::clamp(share, 0.0, 100.0));
}
