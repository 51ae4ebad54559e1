#pragma once

#include "workflows/sequences/brxTSequenceInputs.h"

#include <QObject>

class brxTBulbExposure;
class brxTCamClock;
class brxTCamController;
class brxTImageStorage;

// Queues an HDR image set: one timed shot per entry, each speed set just before its shot,
// bulb entries held open for their seconds; in one command group of type 41 starting a
// second after the click. The time-lapse queues a set per slot through QueueHDRSequence.
class brxTHDRSequenceBuilder : public QObject
{
    Q_OBJECT

public:
    enum class Outcome : quint8
    {
        Queued,
        Empty,   // nothing to shoot
        Refused, // bulb entries on a Nikon body without tethered bulb: RefusalLines
    };

    static constexpr qint32 BatchType = 41;
    static constexpr qint32 GapMs = 2000;
    static constexpr qint32 TailMs = 3000;
    static constexpr qint32 MissingEntryMs = 1000;
    static constexpr qint32 NikonBulbSetMs = 1000;

    brxTHDRSequenceBuilder(brxTCamController &AController, const brxTCamClock &AClock,
                           brxTBulbExposure &ABulb, brxTImageStorage *AStorage = nullptr,
                           QObject *AParent = nullptr);

    Outcome Capture(const brxTHDRInputs &AInputs);
    // Queues the set from the due time AStart on; gives the due time after its last gap.
    double QueueHDRSequence(double AStart, const brxTHDRInputs &AInputs);
    // Only while a set runs: ends a bulb entry or drops the rest of the set.
    void Cancel(const brxTHDRInputs &AInputs);
    // The capture handler has saved every image of the set.
    void CaptureFinished() { FRunning = false; }

    bool Running() const { return FRunning; }
    bool StartedInLiveView() const { return FStartedInLiveView; }
    static bool RefusesBulb(const brxTHDRInputs &AInputs, brxTManufacturer AManufacturer);

private:
    brxTCamController &FController;
    const brxTCamClock &FClock;
    brxTBulbExposure &FBulb;
    brxTImageStorage *FStorage;
    bool FRunning = false;
    bool FStartedInLiveView = false;
};
