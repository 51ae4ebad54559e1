#include "camera/core/brxTSystemCamClock.h"

#include <QDateTime>

double brxTSystemCamClock::Now() const
{
    // Local time expressed as if it were UTC, so whole days fall on local midnight.
    constexpr double UnixEpochDays = 25569.0; // 1970-01-01 counted from 1899-12-30
    constexpr double MsPerDay = 86400000.0;
    const QDateTime local = QDateTime::currentDateTime();
    const qint64 ms = local.toMSecsSinceEpoch() + qint64{local.offsetFromUtc()} * 1000;
    return UnixEpochDays + static_cast<double>(ms) / MsPerDay;
}

std::chrono::nanoseconds brxTSystemCamClock::Monotonic() const
{
    return std::chrono::steady_clock::now().time_since_epoch();
}
