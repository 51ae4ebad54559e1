#pragma once

#include "workflows/sequences/brxTSequenceInputs.h"
#include "workflows/sequences/brxTTimeLapsePlan.h"

#include <QObject>

class brxTBulbExposure;
class brxTCamClock;
class brxTCamController;
class brxTHDRSequenceBuilder;
class brxTImageStorage;

// Queues a whole time-lapse at once in one command group of type 17: a shot (or a bulb
// exposure in bulb mode, or an HDR set with "Chain HDR") per slot, every slot with its
// absolute due time; the program runs no timer of its own.
class brxTTimeLapseBuilder : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 BatchType = 17;
    static constexpr qint32 BulbOpeningDelayMs = 2000;
    static constexpr qint32 BulbClosingMarginMs = 100;
    static constexpr double BulbFallbackSeconds = 3.0;

    brxTTimeLapseBuilder(brxTCamController &AController, const brxTCamClock &AClock, brxTHDRSequenceBuilder &AHDR,
                         brxTBulbExposure &ABulb, brxTImageStorage *AStorage = nullptr, QObject *AParent = nullptr);

    // Queues the run; the plan's Shots is 0 when nothing was queued.
    brxTTimeLapsePlan Capture(const brxTTimeLapseInputs &AInputs);
    void Cancel(const brxTTimeLapseInputs &AInputs);

    // The progress bar's maximum: a set's entries per slot with "Chain HDR".
    static qint32 ProgressMaximum(const brxTTimeLapsePlan &APlan, const brxTTimeLapseInputs &AInputs);
    // The seconds a bulb shot stays open: the time box, or 3 when it does not read or is
    // below 2.
    static double BulbSeconds(const QString &AExposureTime);

    qint32 TotalToShoot() const { return FTotalToShoot; }
    bool StartedInLiveView() const { return FStartedInLiveView; }

private:
    brxTCamController &FController;
    const brxTCamClock &FClock;
    brxTHDRSequenceBuilder &FHDR;
    brxTBulbExposure &FBulb;
    brxTImageStorage *FStorage;
    qint32 FTotalToShoot = 0;
    bool FStartedInLiveView = false;
};
