/*
 * Runs the life of one bake thread: connect, probe the catalogue, work through the inbox, close
 * the connection and sign off. Orders come in through FInbox and results leave through
 * FToDispatcher, with each item handed over whole. Work must wait for WorkerReady, because the
 * probe reads the same inbox and keeps nothing it takes from it. A failed connection skips the
 * loop but still ends with WorkerEnded, so the dispatcher can release the worker.
 */
#include "catalogue/thumbnails/brxTThumbnailProcessItemWorker.h"

#include "catalogue/thumbnails/brxTThumbnailBaker.h"
#include "platform/db/brxTDBConnectionFactory.h"

#include <QThread>

namespace {
const QString ProbeStatement = QStringLiteral("select id from image where id = 0");
} // namespace

brxTThumbnailProcessItemWorker::brxTThumbnailProcessItemWorker(TParams AParams,
                                                               brxTDBConnectionFactory &AFactory,
                                                               TPost AToDispatcher)
    : FParams(std::move(AParams)), FFactory(AFactory), FToDispatcher(std::move(AToDispatcher))
{}

brxTThumbnailProcessItemWorker::~brxTThumbnailProcessItemWorker()
{
    // After Join() the thread is no longer joinable, so a worker that was already collected is not
    // joined twice. Otherwise Run still posts its last messages during the join, so the target of
    // FToDispatcher must outlive this object.
    if (FThread.joinable()) {
        Post(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::Stop));
        FThread.join();
    }
}

void brxTThumbnailProcessItemWorker::Start()
{
    FThread = std::thread([this] { Run(); });
}

void brxTThumbnailProcessItemWorker::Join()
{
    if (FThread.joinable())
        FThread.join();
}

void brxTThumbnailProcessItemWorker::Debug(const QString &AText)
{
    // AText goes in last, so a percent sign followed by a digit inside it is not taken for a
    // placeholder.
    const QString line = QStringLiteral("ThumbnailProcessItemWorker [%1]. %2")
                             .arg(quintptr(QThread::currentThreadId()))
                             .arg(AText);
    FToDispatcher(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::Debug, {}, line, FParams.FTaskId));
}

bool brxTThumbnailProcessItemWorker::Probe(brxTDBConnection &AConnection, bool &AStop)
{
    // With ProbeTries 10 and ProbePause 1000 ms, a catalogue that does not answer is given about
    // ten seconds plus the time of the statements. Only the success of the statement counts; its
    // rows are not looked at.
    for (int attempt = 0; attempt < ProbeTries; ++attempt) {
        if (AConnection.Exec(ProbeStatement).has_value())
            return true;
        // The pause listens to the channel, so a stop never waits for the tries to run out.
        if (auto message = FInbox.Take(ProbePause);
            message && message->FCode == brxTThumbnailMessageCode::Stop) {
            AStop = true;
            return false;
        }
    }
    return false;
}

void brxTThumbnailProcessItemWorker::Run()
{
    {
        brxTDBConnection connection = FFactory.Connection();
        if (!connection.IsOpen()) {
            // Said whatever the debug flag: without it no one would learn why nothing bakes.
            FToDispatcher(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::Debug, {},
                                                     connection.LastError(), FParams.FTaskId));
        } else {
            bool stop = false;
            if (Probe(connection, stop))
                FToDispatcher(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::WorkerReady, {}, {},
                                                         FParams.FTaskId));
            brxTThumbnailBaker baker(
                connection,
                [this](const QString &AText) {
                    if (FParams.FDebug)
                        Debug(AText);
                },
                FParams.FMapFile);
            // Messages are read in order, so an item sent before the stop is baked first.
            while (!stop) {
                brxTThumbnailMessage message = FInbox.Take();
                if (message.FCode == brxTThumbnailMessageCode::Stop) {
                    stop = true;
                } else if (message.FCode == brxTThumbnailMessageCode::Bake && message.FItem) {
                    // The item leaves the message here and goes back in the answer, so one owner
                    // holds it throughout.
                    brxTThumbnailProcessItemPtr item = std::move(message.FItem);
                    // Set before the answer goes out: the dispatcher finds the worker to mark idle
                    // by this id.
                    item->FOTLRegisteredTask = FParams.FTaskId;
                    baker.Bake(*item);
                    FToDispatcher(
                        brxTThumbnailMessage::Make(brxTThumbnailMessageCode::Answer, std::move(item)));
                }
            }
        }
    }
    // Every handle of this thread's connection is gone; close it before the thread ends.
    FFactory.CloseThisThread();
    auto last = std::make_unique<brxTThumbnailProcessItem>();
    last->FOTLRegisteredTask = FParams.FTaskId;
    // Nothing may follow this post, because the dispatcher joins the thread as soon as it handles
    // the message.
    FToDispatcher(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::WorkerEnded, std::move(last), {},
                                             FParams.FTaskId));
}
