#pragma once

#include "catalogue/thumbnails/brxTThumbnailProcessItem.h"

#include <QString>

// The messages of the thumbnail pipeline. The numbers are the ones the debug tools and
// logs have always shown.
enum class brxTThumbnailMessageCode : int
{
    Clear = 1,            // processor -> dispatcher: drop the queued items of priority 0
    ShutDown = 5,         // processor -> dispatcher: stop every worker, hand out nothing more
    Stop = 6,             // dispatcher -> worker: end the loop
    Add = 8,              // processor -> dispatcher: queue the item
    Bake = 10,            // dispatcher -> worker: bake the item
    Answer = 11,          // worker -> dispatcher -> main thread: the baked (or failed) item
    DispatcherEnded = 20, // dispatcher -> main thread: the pipeline has ended
    Debug = 100,          // worker -> dispatcher -> main thread: a debug line
    WorkerEnded = 101,    // worker -> dispatcher: the worker's thread is about to end
    WorkerReady = 220,    // worker -> dispatcher: connected and probed, ready for work
    QueueEmpty = 221,     // dispatcher -> main thread: the last item in flight came back written
};

struct brxTThumbnailMessage
{
    brxTThumbnailMessageCode FCode = brxTThumbnailMessageCode::Clear;
    brxTThumbnailProcessItemPtr FItem; // owned by whoever holds the message
    QString FText;
    qint64 FTaskId = 0;

    static brxTThumbnailMessage Make(brxTThumbnailMessageCode ACode, brxTThumbnailProcessItemPtr AItem = {},
                                     QString AText = {}, qint64 ATaskId = 0)
    {
        brxTThumbnailMessage message;
        message.FCode = ACode;
        message.FItem = std::move(AItem);
        message.FText = std::move(AText);
        message.FTaskId = ATaskId;
        return message;
    }
};
