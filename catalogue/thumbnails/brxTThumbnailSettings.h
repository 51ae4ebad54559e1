#pragma once

#include "platform/db/brxTDBConnectionInfo.h"

#include <QString>

// What the repository hands to its processor and the processor to every item and worker.
struct brxTThumbnailSettings
{
    int FMaxThreads = 1;            // bake workers; fewer than 1 counts as 1
    bool FDebug = false;            // workers report every step as a debug line
    brxTDBConnectionInfo FDatabase; // the repository each worker opens for itself
    QString FMapFile; // maker-note map of the metadata reader; empty: the one beside the program
    int FPreviewMaxWidth = 512;
    int FPreviewMaxHeight = 512;
    int FThumbnailMaxWidth = 100;
    int FThumbnailMaxHeight = 100;
    int FPreviewCompressionQuality = 75;
    int FThumbnailCompressionQuality = 75;
    int FLiveViewCompressionQuality = 75;
};
