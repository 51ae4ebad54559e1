#pragma once

#include <QtGlobal>

#include <functional>

// Measures the time between Start and Stop on a monotonic counter, in whole milliseconds.
// The counter is injectable so that tests can run it without waiting.
class TStopWatch
{
public:
    // A counter: its reading and how many counts make a second.
    struct TCounter
    {
        std::function<qint64()> FRead;
        qint64 FFrequency = 1;
        bool FHighResolution = false;
    };

    // The system's monotonic clock in nanoseconds; it never runs backwards.
    static TCounter SystemCounter();

    explicit TStopWatch(bool AStartOnCreate = false, TCounter ACounter = SystemCounter());

    void Start();
    // Stopping a watch that is not running keeps its last measurement.
    void Stop();

    bool IsRunning() const { return fIsRunning; }
    bool IsHighResolution() const { return fIsHighResolution; }
    qint64 Frequency() const { return fFrequency; }
    // (stop - start) * 1000 / frequency; while running, up to now.
    qint64 ElapsedMilliseconds() const;

private:
    std::function<qint64()> FRead;
    qint64 fFrequency;
    bool fIsRunning = false;
    bool fIsHighResolution;
    qint64 fStartCount = 0;
    qint64 fStopCount = 0;
};
