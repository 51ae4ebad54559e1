#pragma once

class QWidget;

// Screen facts the views size themselves by.
class brxTMonitorMetrics
{
public:
    // The pixels per inch of the monitor that shows most of the widget's window (96 at
    // 100 % scaling); 96 when the widget is on no screen.
    static int PixelsPerInch(const QWidget *AWidget);
};
