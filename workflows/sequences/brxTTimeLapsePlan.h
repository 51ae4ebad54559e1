#pragma once

#include "workflows/sequences/brxTSequenceInputs.h"

// The number of time-lapse shots and the due time of the first, from the start and stop
// options. Shots is 0 when nothing is to be shot: no option ticked on a side, a stop not
// after the start, or no shot count.
struct brxTTimeLapsePlan
{
    qint32 Shots = 0;
    double FirstDue = 0;

    static brxTTimeLapsePlan Make(const brxTTimeLapseInputs &AInputs, double ANow);
};
