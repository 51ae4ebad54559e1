/*
 * Gives local time by adding a cached UTC offset to the clock's reading. NowLocalMSecs asks the C
 * library for the offset only when the clock has left the cached minute, and Reload empties that
 * minute to force a new lookup. FLock guards the minute, the offset and the reload count.
 */
#include "platform/time/brxTLocalZone.h"

#include <chrono>
#include <ctime>

namespace {

constexpr qint64 MSecsPerMinute = 60000;

qint64 SystemUtcMSecs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Rounds down where plain division rounds towards zero: -1 ms belongs to second -1, not 0.
qint64 FloorDiv(qint64 AValue, qint64 ADivisor)
{
    const qint64 quotient = AValue / ADivisor;
    return (AValue % ADivisor != 0 && AValue < 0) ? quotient - 1 : quotient;
}

} // namespace

brxTLocalZone &brxTLocalZone::System()
{
    // Like the C library's own zone, one per process.
    static brxTLocalZone zone;
    return zone;
}

brxTLocalZone::brxTLocalZone(TUtcClock AClock) : FClock(AClock ? std::move(AClock) : TUtcClock(&SystemUtcMSecs))
{
    tzset();
}

int brxTLocalZone::OffsetAt(qint64 AUtcMSecs)
{
    // localtime_r reads the zone the last tzset() loaded and, unlike localtime() and
    // mktime(), does not look at the zone file again.
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(AUtcMSecs, 1000));
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return 0;
    return static_cast<int>(local.tm_gmtoff);
}

qint64 brxTLocalZone::NowLocalMSecs()
{
    const qint64 utc = FClock();
    const std::lock_guard lock(FLock);
    // The lower bound catches a clock set back. A reading of 125000 caches 120000 up to, but not
    // including, 180000.
    if (utc < FValidFrom || utc >= FValidUntil) {
        FValidFrom = FloorDiv(utc, MSecsPerMinute) * MSecsPerMinute;
        FValidUntil = FValidFrom + MSecsPerMinute;
        FOffsetSeconds = OffsetAt(utc);
    }
    return utc + qint64{FOffsetSeconds} * 1000;
}

void brxTLocalZone::Reload()
{
    // The zone is loaded before the cache is emptied; the other way round, a call in between could
    // cache the old offset again.
    tzset();
    const std::lock_guard lock(FLock);
    FValidFrom = FValidUntil = 0;
    ++FReloads;
}

quint64 brxTLocalZone::Reloads() const
{
    const std::lock_guard lock(FLock);
    return FReloads;
}
