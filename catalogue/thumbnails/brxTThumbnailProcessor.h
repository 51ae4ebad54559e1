#pragma once

#include "catalogue/thumbnails/brxTMessageQueue.h"
#include "catalogue/thumbnails/brxTThumbnailMessage.h"
#include "catalogue/thumbnails/brxTThumbnailSettings.h"

#include <QObject>

#include <memory>

class brxTDBConnectionFactory;
class brxTThumbnailProcessorWorker;

// The main thread's end of the thumbnail pipeline: starts the dispatcher, queues work and
// turns the pipeline's messages into signals, all raised on the thread that owns it.
// Shut-down is orderly: ShutDown() asks, the dispatcher ends once every worker has ended,
// and DispatcherEnded() tells; from then on HasDispatcher() is false and Add does nothing.
class brxTThumbnailProcessor : public QObject
{
    Q_OBJECT

public:
    explicit brxTThumbnailProcessor(QObject *AOwner = nullptr);
    // Shuts the pipeline down and waits for it, should no one have done so.
    ~brxTThumbnailProcessor() override;

    // Read by Startup and Add; change them before Startup.
    brxTThumbnailSettings &Settings() { return FSettings; }
    const brxTThumbnailSettings &Settings() const { return FSettings; }

    // Starts the dispatcher and its workers once; false when already started.
    bool Startup();
    // Queues a file: priority 0 at the tail, 1 at the head. False when the pipeline is
    // not running (before Startup, after its end).
    bool Add(const QString &AFullPath, bool AOverwrite, int AQuality, int APriority);
    // Drops the queued folder work (priority 0); queued captures and items being baked stay.
    void Clear();
    // Stops the workers after the item each one holds; queued items are freed unbaked.
    void ShutDown();
    // Whether the dispatcher still runs (its "task controller" is set).
    bool HasDispatcher() const { return FDispatcher != nullptr; }

Q_SIGNALS:
    void OnEvent(const brxTThumbnailProcessItem &AItem);
    void OnDebug(const QString &AMsg);
    void OnQueueEmpty();
    void DispatcherEnded();

private:
    void Post(brxTThumbnailMessage AMessage);
    // Called on any thread: keeps the message for the owner's thread.
    void Deliver(brxTThumbnailMessage AMessage);
    void Drain();

    brxTThumbnailSettings FSettings;
    std::unique_ptr<brxTDBConnectionFactory> FFactory;
    std::unique_ptr<brxTThumbnailProcessorWorker> FDispatcher;
    brxTMessageQueue<brxTThumbnailMessage> FOutbox;
    bool FStarted = false;
};
