#pragma once

#include <QtGlobal>

#include <functional>

// The clock and timer behind the state manager's coalesced refresh. The manager reads the
// time from it and arms, stops and tests one repeating timer through it, so tests can
// drive the 100 ms coalescing without sleeping.
class brxTGuiRefreshClock
{
public:
    virtual ~brxTGuiRefreshClock() = default;

    // Milliseconds on a clock that only moves forward.
    virtual qint64 NowMs() const = 0;
    // Starts the repeating timer; a timer that is already running keeps its phase.
    virtual void StartTimer(int AIntervalMs) = 0;
    virtual void StopTimer() = 0;
    virtual bool TimerActive() const = 0;

    // Called on every tick of the timer.
    void SetOnTimer(std::function<void()> AOnTimer) { FOnTimer = std::move(AOnTimer); }

protected:
    void Tick()
    {
        if (FOnTimer)
            FOnTimer();
    }

private:
    std::function<void()> FOnTimer;
};
