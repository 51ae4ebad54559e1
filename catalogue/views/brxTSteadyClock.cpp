/*
 * Reads the monotonic clock; only differences between two readings carry meaning.
 */
#include "catalogue/views/brxTSteadyClock.h"

#include <chrono>

qint64 brxTSteadyClock::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
