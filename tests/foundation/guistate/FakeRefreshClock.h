#pragma once

#include "foundation/guistate/brxTGuiRefreshClock.h"

// A refresh clock that moves only when the test says so; the timer ticks while time is
// advanced past its due times.
class FakeRefreshClock : public brxTGuiRefreshClock
{
public:
    qint64 NowMs() const override { return FNow; }
    void StartTimer(int AIntervalMs) override
    {
        if (FActive)
            return;
        FActive = true;
        FInterval = AIntervalMs;
        FDue = FNow + AIntervalMs;
        ++FStarts;
    }
    void StopTimer() override { FActive = false; }
    bool TimerActive() const override { return FActive; }

    void Advance(qint64 AMs)
    {
        const qint64 target = FNow + AMs;
        while (FActive && FDue <= target) {
            FNow = FDue;
            FDue += FInterval;
            ++FTicks;
            Tick();
        }
        FNow = target;
    }

    int FTicks = 0;
    int FStarts = 0;

private:
    qint64 FNow = 1'000'000;
    qint64 FDue = 0;
    int FInterval = 0;
    bool FActive = false;
};
