/*
 * Adds one step to the monotonic nanoseconds and, as a fraction of a day, to the wall date.
 */
#include "tests/camera/fakes/brxTFakeCamClock.h"

void brxTFakeCamClock::Advance(std::chrono::milliseconds AStep)
{
    FMonotonicNs += std::chrono::nanoseconds(AStep).count();
    double now = FNow.load();
    // A failed exchange reloads now, so a SetNow made meanwhile is added to, not overwritten.
    while (!FNow.compare_exchange_weak(now, now + static_cast<double>(AStep.count()) / 86400000.0)) {
    }
}
