#pragma once

class QWidget;

// Where the time of a start goes, for the developer chasing a slow start: with the
// environment variable VANTORIX_STARTUP_TRACE set, each step prints to standard error the
// milliseconds since the process started (as the kernel recorded it, so the time before
// main() counts too). Without the variable nothing is printed.
class brxTStartupTrace
{
public:
    static bool Enabled();
    static void Mark(const char *AStep);
    // Marks "first paint" when the window is first painted.
    static void MarkFirstPaint(QWidget *AWindow);
    // Milliseconds since the process started; -1 where the system does not tell.
    static double SinceProcessStart();
};
