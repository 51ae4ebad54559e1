#pragma once

#include <chrono>

// Where the camera thread reads the time: the wall clock for the date-times it stamps
// and compares with due times given as dates, and a monotonic clock for every wait it
// measures. Tests inject a clock they advance by hand.
class brxTCamClock
{
public:
    virtual ~brxTCamClock() = default;

    // Local wall-clock time in days since 1899-12-30.
    virtual double Now() const = 0;

    // A clock that only moves forward, whatever happens to the wall clock.
    virtual std::chrono::nanoseconds Monotonic() const = 0;
};
