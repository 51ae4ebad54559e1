/*
 * Rounds the logical dots per inch of the widget's screen; a null widget gets 96.
 */
#include "catalogue/views/brxTMonitorMetrics.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

int brxTMonitorMetrics::PixelsPerInch(const QWidget *AWidget)
{
    const QScreen *screen = AWidget ? AWidget->screen() : nullptr;
    return screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;
}
