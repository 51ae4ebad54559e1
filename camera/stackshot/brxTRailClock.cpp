/*
 * Tells time from the steady clock, which changes to the wall clock cannot move, and puts the
 * calling thread to sleep.
 */
#include "camera/stackshot/brxTRailClock.h"

#include <chrono>
#include <thread>

std::int64_t brxTRailSystemClock::NowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void brxTRailSystemClock::SleepMs(int AMs)
{
    if (AMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(AMs));
}
