#pragma once

#include "catalogue/thumbnails/brxTMessageQueue.h"
#include "catalogue/thumbnails/brxTThumbnailMessage.h"

#include <QString>

#include <chrono>
#include <functional>
#include <thread>

class brxTDBConnectionFactory;

// A bake worker: one thread with its own connection to the repository that bakes one
// item at a time. It opens the connection, probes the catalogue, reports ready (220),
// then bakes every item it is sent (10) and answers each with 11, until told to stop (6);
// its last word is 101. Everything it says goes to the dispatcher.
class brxTThumbnailProcessItemWorker
{
public:
    using TPost = std::function<void(brxTThumbnailMessage)>;

    struct TParams
    {
        QString FName;
        qint64 FTaskId = 0;
        bool FDebug = false;
        QString FMapFile;
    };

    static constexpr int ProbeTries = 10;
    static constexpr std::chrono::milliseconds ProbePause{1000};

    brxTThumbnailProcessItemWorker(TParams AParams, brxTDBConnectionFactory &AFactory, TPost AToDispatcher);
    ~brxTThumbnailProcessItemWorker();
    brxTThumbnailProcessItemWorker(const brxTThumbnailProcessItemWorker &) = delete;
    brxTThumbnailProcessItemWorker &operator=(const brxTThumbnailProcessItemWorker &) = delete;

    void Start();
    void Post(brxTThumbnailMessage AMessage) { FInbox.Post(std::move(AMessage)); }
    // Waits for the thread; call after its 101 or after sending 6.
    void Join();

    const QString &Name() const { return FParams.FName; }
    qint64 TaskId() const { return FParams.FTaskId; }

    // The dispatcher's busy flag: set from start and from each hand-out until the answer.
    bool FBaking = true;

private:
    void Run();
    // Runs the connection's probe until it answers; false when told to stop meanwhile or
    // when every try failed.
    bool Probe(class brxTDBConnection &AConnection, bool &AStop);
    void Debug(const QString &AText);

    TParams FParams;
    brxTDBConnectionFactory &FFactory;
    TPost FToDispatcher;
    brxTMessageQueue<brxTThumbnailMessage> FInbox;
    std::thread FThread;
};
