#pragma once

#include <QString>

// A file a thumbnail controller holds back: a change waiting to settle, or a capture the
// program queued itself and the folder watch must not queue again.
struct brxTDirWatchCacheItem
{
    QString FFullPath;
    QString FFilename;
    qint64 FTimeStamp = 0; // milliseconds on the controller's clock
};
