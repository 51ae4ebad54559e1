#pragma once

#include <QtGlobal>

#include <functional>
#include <mutex>

// Local wall-clock time from one cached zone.
//
// Without TZ in the environment the C library looks at /etc/localtime again for every
// local-time conversion (Qt's included), a system call each; the camera thread stamps every
// command it is given, and live view alone gives it dozens a second. Here the offset from
// UTC is worked out once and kept with the minute it holds for (zones change their offset
// only at the start of a minute); it is worked out again when that minute is over, and at
// once after Reload, which the program calls at start and whenever the system's zone
// changes (brxTLocalZoneWatch).
class brxTLocalZone
{
public:
    // Milliseconds since 1970-01-01T00:00 UTC.
    using TUtcClock = std::function<qint64()>;

    // The zone every part of the program reads the local time from.
    static brxTLocalZone &System();

    // Without a clock the zone reads the system's real-time clock.
    explicit brxTLocalZone(TUtcClock AClock = {});
    brxTLocalZone(const brxTLocalZone &) = delete;
    brxTLocalZone &operator=(const brxTLocalZone &) = delete;

    // The local wall-clock time now, as milliseconds since 1970-01-01T00:00 counted as if
    // the local time were UTC (so whole days fall on local midnight).
    qint64 NowLocalMSecs();

    // Takes the system's zone again: the one TZ names, else /etc/localtime.
    void Reload();
    // How many times the zone has been taken again.
    quint64 Reloads() const;

private:
    // The offset in seconds at AUtcMSecs, from the C library's zone as last loaded.
    static int OffsetAt(qint64 AUtcMSecs);

    TUtcClock FClock;
    mutable std::mutex FLock;
    qint64 FValidFrom = 0; // UTC milliseconds: the minute the offset holds for
    qint64 FValidUntil = 0;
    int FOffsetSeconds = 0;
    quint64 FReloads = 0;
};
