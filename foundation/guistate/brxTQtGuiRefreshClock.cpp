/*
 * Drives the refresh clock from Qt timers, forwarding each timeout to Tick().
 */
#include "foundation/guistate/brxTQtGuiRefreshClock.h"

brxTQtGuiRefreshClock::brxTQtGuiRefreshClock()
{
    FElapsed.start();
    FTimer.setSingleShot(false);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
}

qint64 brxTQtGuiRefreshClock::NowMs() const
{
    return FElapsed.elapsed();
}

void brxTQtGuiRefreshClock::StartTimer(int AIntervalMs)
{
    // Starting an active QTimer restarts its interval, so repeated calls would keep postponing the
    // tick.
    if (!FTimer.isActive())
        FTimer.start(AIntervalMs);
}

void brxTQtGuiRefreshClock::StopTimer()
{
    FTimer.stop();
}

bool brxTQtGuiRefreshClock::TimerActive() const
{
    return FTimer.isActive();
}
