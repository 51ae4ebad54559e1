/*
 * Works out a plan of slots, then queues every slot inside one command group. Each slot becomes a
 * plain shot, a bulb exposure or a whole HDR set handed to the HDR builder. Cancelling has to
 * follow the same distinction, because an open bulb exposure must be ended as well as the queue
 * dropped.
 */
#include "workflows/sequences/brxTTimeLapseBuilder.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamClock.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "foundation/delphi/DelphiMath.h"
#include "workflows/sequences/brxSequenceTime.h"
#include "workflows/sequences/brxShutterWait.h"
#include "workflows/sequences/brxTBulbExposure.h"
#include "workflows/sequences/brxTCaptureBatch.h"
#include "workflows/sequences/brxTHDRSequenceBuilder.h"
#include "workflows/sequences/brxTHDRSet.h"

using brxSequenceTime::AddMs;

brxTTimeLapseBuilder::brxTTimeLapseBuilder(brxTCamController &AController, const brxTCamClock &AClock,
                                           brxTHDRSequenceBuilder &AHDR, brxTBulbExposure &ABulb,
                                           brxTImageStorage *AStorage, QObject *AParent)
    : QObject(AParent), FController(AController), FClock(AClock), FHDR(AHDR), FBulb(ABulb), FStorage(AStorage)
{
}

// 10 slots with 3 entries each give 30.
qint32 brxTTimeLapseBuilder::ProgressMaximum(const brxTTimeLapsePlan &APlan, const brxTTimeLapseInputs &AInputs)
{
    return AInputs.ChainHDR ? APlan.Shots * qint32(AInputs.HDR.Entries.size()) : APlan.Shots;
}

double brxTTimeLapseBuilder::BulbSeconds(const QString &AExposureTime)
{
    const std::optional<float> seconds = brxShutterWait::TryParseSeconds(AExposureTime);
    // The missing value is tested first, so it is never dereferenced. A time of 2 is kept, while
    // 1.5 becomes 3.
    return !seconds || *seconds < 2 ? BulbFallbackSeconds : double(*seconds);
}

brxTTimeLapsePlan brxTTimeLapseBuilder::Capture(const brxTTimeLapseInputs &AInputs)
{
    const brxTTimeLapsePlan plan = brxTTimeLapsePlan::Make(AInputs, FClock.Now());
    if (plan.Shots < 1)
        return plan;
    FTotalToShoot = plan.Shots;

    if (FStorage)
        FStorage->FTLStarted = FClock.Now();
    brxTCaptureBatch batch(FController, BatchType, AInputs.CapturingText, AInputs.LVTogglePaddingMs,
                           AInputs.ISOPin);
    FStartedInLiveView = batch.StartedInLiveView();

    // Chained sets carry their own bulb entries, so the camera's bulb mode matters only without
    // them.
    const bool bulb = !AInputs.ChainHDR && FController.InBulbMode();
    const double bulbMs = double(delphi::Round(BulbSeconds(AInputs.ExposureTimeText) * 1000.0));
    double t = plan.FirstDue;
    for (qint32 i = 1; i <= plan.Shots; ++i) {
        if (AInputs.ChainHDR) {
            // The returned end time is not used: slots stay one interval apart however long a set
            // takes.
            FHDR.QueueHDRSequence(t, AInputs.HDR);
        } else if (bulb) {
            // A 10 s exposure in a slot at t opens at t + 2 s and ends at t + 12.1 s. These
            // offsets stay local, so the next slot is still counted from t.
            const double open = AddMs(t, BulbOpeningDelayMs);
            FController.ShootNoAF(open, 1, -1);
            FController.Queue(QStringLiteral("TERMINATECAPTURE"), AddMs(open, bulbMs + BulbClosingMarginMs));
        } else {
            FController.ShootNoAF(t, 0, -1);
        }
        // Multiplying as double keeps long intervals from overflowing a qint32.
        if (i < plan.Shots)
            t = AddMs(t, double(AInputs.IntervalSeconds) * 1000.0);
    }

    batch.Close();
    return plan;
}

void brxTTimeLapseBuilder::Cancel(const brxTTimeLapseInputs &AInputs)
{
    if (AInputs.ChainHDR) {
        if (brxTHDRSet::ContainsBulb(AInputs.HDR.Entries))
            FBulb.Cancel();
        FController.Cancel(-1);
        return;
    }
    FController.Cancel(-1);
    // Queued after the cancel, which would otherwise drop it with the remaining slots. The bulb
    // mode is read now, not as it was when the run was queued.
    if (FController.InBulbMode())
        FController.Queue(QStringLiteral("TERMINATECAPTURE"), 0);
}
