/*
 * Implements the layer timer with a QTimer whose timeout calls Fire.
 */
#include "liveview/viewer/brxTQtLayerTimer.h"

brxTQtLayerTimer::brxTQtLayerTimer()
{
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Fire(); });
}

void brxTQtLayerTimer::Start(int AIntervalMs)
{
    FTimer.start(AIntervalMs);
}
