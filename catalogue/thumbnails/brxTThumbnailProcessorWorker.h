#pragma once

#include "catalogue/thumbnails/brxTMessageQueue.h"
#include "catalogue/thumbnails/brxTThumbnailMessage.h"
#include "catalogue/thumbnails/brxTThumbnailProcessItemWorker.h"
#include "catalogue/thumbnails/brxTThumbnailQueue.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class brxTDBConnectionFactory;

// The dispatcher ("ThumbnailProcessor"): one thread that keeps the queue, runs at most
// MaxThreads bake workers and hands one item at a time to each idle worker. Workers
// report to it directly, so it keeps count of its workers and ends by itself: only when
// it was told to shut down and every worker has ended. Answers, debug lines, the empty
// queue and its own end go on to the main thread through ADeliver.
class brxTThumbnailProcessorWorker
{
public:
    using TDeliver = std::function<void(brxTThumbnailMessage)>;

    struct TParams
    {
        int FMaxThreads = 1;
        bool FDebug = false;
        QString FMapFile;
    };

    // After a worker ended while items wait, a replacement starts no sooner than this.
    static constexpr std::chrono::milliseconds ReplacementPause{1000};

    brxTThumbnailProcessorWorker(TParams AParams, brxTDBConnectionFactory &AFactory, TDeliver ADeliver);
    // Shuts down and waits, should the owner go first.
    ~brxTThumbnailProcessorWorker();
    brxTThumbnailProcessorWorker(const brxTThumbnailProcessorWorker &) = delete;
    brxTThumbnailProcessorWorker &operator=(const brxTThumbnailProcessorWorker &) = delete;

    void Start();
    void Post(brxTThumbnailMessage AMessage) { FInbox.Post(std::move(AMessage)); }
    void Join();

private:
    using TWorkers = std::vector<std::unique_ptr<brxTThumbnailProcessItemWorker>>;

    void Run();
    void Handle(brxTThumbnailMessage AMessage);
    void StartWorker(const QString &AName);
    void WorkerEnded(qint64 ATaskId);
    TWorkers::iterator Find(qint64 ATaskId);
    brxTThumbnailProcessItemWorker *Worker(qint64 ATaskId);
    void HandOut();
    void StopWorkers();

    TParams FParams;
    brxTDBConnectionFactory &FFactory;
    TDeliver FDeliver;
    brxTMessageQueue<brxTThumbnailMessage> FInbox;
    std::thread FThread;

    // Dispatcher thread only.
    TWorkers FWorkers; // newest first
    brxTThumbnailQueue FQueue;
    int FHandedOut = 0;
    int FCameBack = 0;
    bool FStopping = false;
    std::chrono::steady_clock::time_point FLastStart;
};
