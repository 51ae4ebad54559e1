/*
 * Schedules the bakes on one thread that owns the queue and the list of workers. Owner and workers
 * post into the same FInbox; Run drains it through Handle, then HandOut gives waiting items to
 * idle workers. The queue, counters and busy flags therefore need no locks. Shut-down takes two
 * steps: StopWorkers asks, and the loop ends once each worker's WorkerEnded has been handled.
 */
#include "catalogue/thumbnails/brxTThumbnailProcessorWorker.h"

#include <algorithm>
#include <atomic>

namespace {

// Shared by the whole process, so ids do not repeat between dispatchers. It starts at 1, which
// leaves 0, the default FTaskId of a message, matching no worker.
std::atomic<qint64> NextTaskId{1};

// How long the loop may wait for a message before it looks at its workers again.
constexpr std::chrono::milliseconds IdleWait{200};

} // namespace

brxTThumbnailProcessorWorker::brxTThumbnailProcessorWorker(TParams AParams, brxTDBConnectionFactory &AFactory,
                                                           TDeliver ADeliver)
    : FParams(std::move(AParams)), FFactory(AFactory), FDeliver(std::move(ADeliver))
{
    FParams.FMaxThreads = std::max(1, FParams.FMaxThreads);
}

brxTThumbnailProcessorWorker::~brxTThumbnailProcessorWorker()
{
    if (FThread.joinable()) {
        Post(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::ShutDown));
        FThread.join();
    }
}

void brxTThumbnailProcessorWorker::Start()
{
    FThread = std::thread([this] { Run(); });
}

void brxTThumbnailProcessorWorker::Join()
{
    if (FThread.joinable())
        FThread.join();
}

void brxTThumbnailProcessorWorker::StartWorker(const QString &AName)
{
    brxTThumbnailProcessItemWorker::TParams params;
    params.FName = AName;
    params.FTaskId = NextTaskId++;
    params.FDebug = FParams.FDebug;
    params.FMapFile = FParams.FMapFile;
    auto worker = std::make_unique<brxTThumbnailProcessItemWorker>(
        std::move(params), FFactory, [this](brxTThumbnailMessage AMessage) { Post(std::move(AMessage)); });
    // Busy until it reports ready: it receives no work before its connection answers.
    worker->FBaking = true;
    worker->Start();
    // The worker is already running, but its first message waits in FInbox until this thread
    // returns to the loop, so Find will see it in the list by then.
    FWorkers.insert(FWorkers.begin(), std::move(worker));
    FLastStart = std::chrono::steady_clock::now();
}

brxTThumbnailProcessorWorker::TWorkers::iterator brxTThumbnailProcessorWorker::Find(qint64 ATaskId)
{
    return std::find_if(FWorkers.begin(), FWorkers.end(),
                        [ATaskId](const auto &AWorker) { return AWorker->TaskId() == ATaskId; });
}

brxTThumbnailProcessItemWorker *brxTThumbnailProcessorWorker::Worker(qint64 ATaskId)
{
    const auto found = Find(ATaskId);
    return found == FWorkers.end() ? nullptr : found->get();
}

void brxTThumbnailProcessorWorker::WorkerEnded(qint64 ATaskId)
{
    const auto found = Find(ATaskId);
    // An unknown id is ignored. For a known one the worker is joined before it is erased, which
    // frees its place for a replacement.
    if (found == FWorkers.end())
        return;
    (*found)->Join(); // its 101 was its last act
    FWorkers.erase(found);
}

void brxTThumbnailProcessorWorker::StopWorkers()
{
    // The stop lands behind an item already sent, so a busy worker finishes that one first.
    // FStopping then keeps Run from handing out items or starting replacements.
    for (const auto &worker : FWorkers)
        worker->Post(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::Stop));
    FStopping = true;
}

void brxTThumbnailProcessorWorker::Handle(brxTThumbnailMessage AMessage)
{
    using Code = brxTThumbnailMessageCode;
    switch (AMessage.FCode) {
    case Code::Clear:
        FQueue.ClearFolderWork();
        break;
    case Code::ShutDown:
        StopWorkers();
        break;
    case Code::Add:
        // Items still queue while stopping; they are freed with the queue at the end.
        FQueue.Add(std::move(AMessage.FItem));
        break;
    case Code::Answer: {
        if (!AMessage.FItem)
            break;
        if (brxTThumbnailProcessItemWorker *worker = Worker(AMessage.FItem->FOTLRegisteredTask))
            worker->FBaking = false;
        // Counts failed and skipped items too; otherwise FCameBack would never catch up with
        // FHandedOut again.
        ++FCameBack;
        // Read before the item is moved away. With 3 items handed out and the third coming back as
        // -1, the counts match but no QueueEmpty is sent, because that last answer wrote no row.
        const bool written = AMessage.FItem->FDBResultType >= 0;
        FDeliver(std::move(AMessage));
        // Only the end of the work: with items still waiting, an idle moment between two
        // hand-outs is not an empty queue, and the views would refresh after every file.
        if (written && FCameBack == FHandedOut && FQueue.IsEmpty())
            FDeliver(brxTThumbnailMessage::Make(Code::QueueEmpty));
        break;
    }
    case Code::Debug:
        FDeliver(std::move(AMessage));
        break;
    case Code::WorkerReady:
        if (brxTThumbnailProcessItemWorker *worker = Worker(AMessage.FTaskId))
            worker->FBaking = false;
        break;
    case Code::WorkerEnded:
        WorkerEnded(AMessage.FTaskId);
        break;
    default:
        break;
    }
}

void brxTThumbnailProcessorWorker::HandOut()
{
    // Newest worker first, one item each.
    for (const auto &worker : FWorkers) {
        // With 5 items waiting and 2 of 4 workers idle, two items go out and three stay queued for
        // a later pass.
        if (FQueue.IsEmpty())
            return;
        if (worker->FBaking)
            continue;
        // Set before the post, so the worker gets no second item until its answer has been
        // handled.
        worker->FBaking = true;
        ++FHandedOut;
        worker->Post(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::Bake, FQueue.TakeFirst()));
    }
}

void brxTThumbnailProcessorWorker::Run()
{
    for (int i = 0; i < FParams.FMaxThreads; ++i)
        StartWorker(QStringLiteral("ProcessItemWorkerX") + QString::number(i));

    // Both conditions are needed: an empty list alone may just mean that the workers failed to
    // connect and await replacement.
    while (!(FStopping && FWorkers.empty())) {
        std::chrono::milliseconds wait = IdleWait;
        const bool shortOfWorkers =
            !FStopping && !FQueue.IsEmpty() && int(FWorkers.size()) < FParams.FMaxThreads;
        if (shortOfWorkers) {
            // The pause runs from the last start, not from the worker's end: one that started 5 s
            // ago is replaced at once, one that started 850 ms ago in about 150 ms. The wait is
            // then 151 ms instead of 200; the extra millisecond makes up for the cast rounding
            // down, which could wake the loop just too early. Each start renews FLastStart, so
            // several missing workers return one by one.
            const auto due = FLastStart + ReplacementPause;
            const auto now = std::chrono::steady_clock::now();
            if (now >= due)
                StartWorker(QStringLiteral("ProcessItemWorkerY"));
            else
                wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(due - now) +
                                          std::chrono::milliseconds(1));
        }
        // All waiting messages are handled before anything is handed out, so a Clear, a ShutDown
        // or an urgent item already in the inbox takes effect before the next bake starts.
        if (auto message = FInbox.Take(wait)) {
            Handle(std::move(*message));
            while (auto more = FInbox.TryTake())
                Handle(std::move(*more));
        }
        if (!FStopping)
            HandOut();
    }

    FQueue.Clear();
    // Messages that came after the last worker ended carry items that must not outlive us.
    while (auto late = FInbox.TryTake())
        late.reset();
    // Must be the last delivery, since the owner joins this thread and frees the dispatcher when
    // it handles it.
    FDeliver(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::DispatcherEnded));
}
