#pragma once

#include "workflows/sequences/brxTBulbExposure.h"
#include "workflows/sequences/brxTFocusStackBuilder.h"
#include "workflows/sequences/brxTHDRSequenceBuilder.h"
#include "workflows/sequences/brxTTimeLapseBuilder.h"

class brxTCamClock;
class brxTCamController;
class brxTImageStorage;

// The timed sequences of one camera controller, built on each other: the HDR set and the
// time-lapse end bulb exposures through the bulb routine, the time-lapse queues HDR sets.
// The storage gets each run's start time; it must outlive the sequences.
struct brxTTimedSequences
{
    brxTTimedSequences(brxTCamController &AController, const brxTCamClock &AClock, brxTImageStorage *AStorage)
        : Bulb(AController, AClock), HDR(AController, AClock, Bulb, AStorage),
          TimeLapse(AController, AClock, HDR, Bulb, AStorage), FocusStack(AController, AClock, AStorage)
    {
    }

    brxTBulbExposure Bulb;
    brxTHDRSequenceBuilder HDR;
    brxTTimeLapseBuilder TimeLapse;
    brxTFocusStackBuilder FocusStack;
};
