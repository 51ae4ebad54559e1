#pragma once

#include "foundation/guistate/brxTGuiRefreshClock.h"

#include <QElapsedTimer>
#include <QTimer>

// The program's refresh clock: a monotonic elapsed timer and a QTimer on the main thread.
class brxTQtGuiRefreshClock : public brxTGuiRefreshClock
{
public:
    brxTQtGuiRefreshClock();

    qint64 NowMs() const override;
    void StartTimer(int AIntervalMs) override;
    void StopTimer() override;
    bool TimerActive() const override;

private:
    QElapsedTimer FElapsed;
    QTimer FTimer;
};
