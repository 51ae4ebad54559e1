#pragma once

#include "liveview/viewer/brxTLayerTimer.h"

#include <QTimer>

// The layer timer of the program: a single-shot QTimer of the main thread.
class brxTQtLayerTimer : public brxTLayerTimer
{
public:
    brxTQtLayerTimer();

    void Start(int AIntervalMs) override;
    void Stop() override { FTimer.stop(); }
    bool Active() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};
