#pragma once

#include <QTimer>

#include <functional>

// The timer that steps a strip's playback: each Start counts down once. The strip takes
// it as a replaceable part, so tests step playback on a clock of their own.
class brxTStepTimer
{
public:
    virtual ~brxTStepTimer() = default;

    // (Re)starts the countdown; a running countdown starts over.
    virtual void Start(int AIntervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;

    // Called once when a countdown ends.
    void SetOnStep(std::function<void()> AOnStep) { FOnStep = std::move(AOnStep); }

protected:
    void Step()
    {
        if (FOnStep)
            FOnStep();
    }

private:
    std::function<void()> FOnStep;
};

// The step timer of the running program.
class brxTQtStepTimer : public brxTStepTimer
{
public:
    brxTQtStepTimer()
    {
        FTimer.setSingleShot(true);
        // Playback's cadence: the default coarse timer may be 5 % late or early each step.
        FTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Step(); });
    }
    void Start(int AIntervalMs) override { FTimer.start(AIntervalMs); }
    void Stop() override { FTimer.stop(); }
    bool Active() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};
