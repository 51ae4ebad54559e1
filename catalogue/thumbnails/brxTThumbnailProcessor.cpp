/*
 * Bridges the owner's thread and the dispatcher. Calls become messages posted to the dispatcher;
 * its replies gather in FOutbox on the dispatcher's thread, and Drain turns them into signals on
 * the owner's thread. The dispatcher borrows FFactory and calls back into this object, so both
 * must stay alive until its thread is joined.
 */
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"

#include "catalogue/metadata/brxTExiv2.h"
#include "catalogue/metadata/brxTMetaData.h"
#include "catalogue/thumbnails/brxTThumbnailProcessorWorker.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/qt/brxThreadHandOff.h"

#include <algorithm>

brxTThumbnailProcessor::brxTThumbnailProcessor(QObject *AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("ThumbnailProcessor"));
}

brxTThumbnailProcessor::~brxTThumbnailProcessor()
{
    // The dispatcher must go here, not with the members: FOutbox is declared after FDispatcher and
    // would be destroyed first, while the ending thread still delivers into it.
    if (FDispatcher) {
        Post(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::ShutDown));
        FDispatcher->Join();
        FDispatcher.reset();
    }
    FOutbox.TakeAll(); // answers no one will read: free their items
}

bool brxTThumbnailProcessor::Startup()
{
    if (FStarted)
        return false;
    // Stays set after the pipeline has ended, so one processor runs one pipeline in its life.
    FStarted = true;
    // exiv2 must be made thread-safe before the first worker reads metadata.
    brxTExiv2::Initialize();
    // Zero or a negative count becomes 1, and the corrected value is written back to the settings.
    FSettings.FMaxThreads = std::max(1, FSettings.FMaxThreads);
    FFactory = std::make_unique<brxTDBConnectionFactory>(FSettings.FDatabase);
    brxTThumbnailProcessorWorker::TParams params;
    params.FMaxThreads = FSettings.FMaxThreads;
    params.FDebug = FSettings.FDebug;
    params.FMapFile = FSettings.FMapFile.isEmpty() ? brxTMetaData::DefaultMapFile() : FSettings.FMapFile;
    FDispatcher = std::make_unique<brxTThumbnailProcessorWorker>(
        params, *FFactory, [this](brxTThumbnailMessage AMessage) { Deliver(std::move(AMessage)); });
    FDispatcher->Start();
    return true;
}

void brxTThumbnailProcessor::Post(brxTThumbnailMessage AMessage)
{
    // Without a dispatcher the message is dropped here, and an item inside it is freed.
    if (FDispatcher)
        FDispatcher->Post(std::move(AMessage));
}

bool brxTThumbnailProcessor::Add(const QString &AFullPath, bool AOverwrite, int AQuality, int APriority)
{
    // True means handed to the dispatcher, not baked: between ShutDown() and the handling of
    // DispatcherEnded an item is still accepted, then freed unbaked.
    if (!FDispatcher)
        return false;
    brxTThumbnailProcessItemPtr item = brxTThumbnailProcessItem::ForPath(AFullPath);
    item->FOverwrite = AOverwrite;
    item->FQuality = AQuality;
    item->FPriority = APriority;
    // The limits are copied into the item, so the workers never read FSettings across threads.
    item->FPreviewMaxWidth = FSettings.FPreviewMaxWidth;
    item->FPreviewMaxHeight = FSettings.FPreviewMaxHeight;
    item->FThumbnailMaxWidth = FSettings.FThumbnailMaxWidth;
    item->FThumbnailMaxHeight = FSettings.FThumbnailMaxHeight;
    item->FPreviewCompressionQuality = FSettings.FPreviewCompressionQuality;
    item->FThumbnailCompressionQuality = FSettings.FThumbnailCompressionQuality;
    item->FLiveViewCompressionQuality = FSettings.FLiveViewCompressionQuality;
    Post(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::Add, std::move(item)));
    return true;
}

void brxTThumbnailProcessor::Clear()
{
    Post(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::Clear));
}

void brxTThumbnailProcessor::ShutDown()
{
    Post(brxTThumbnailMessage::Make(brxTThumbnailMessageCode::ShutDown));
}

void brxTThumbnailProcessor::Deliver(brxTThumbnailMessage AMessage)
{
    // One wake-up per batch: the owner's thread drains whatever has gathered.
    if (FOutbox.PostAndWasEmpty(std::move(AMessage)))
        brx::PostCall(this, [this] { Drain(); });
}

void brxTThumbnailProcessor::Drain()
{
    // The whole batch is taken at once, so a message arriving during the loop finds the outbox
    // empty and schedules another Drain.
    for (brxTThumbnailMessage &message : FOutbox.TakeAll()) {
        switch (message.FCode) {
        case brxTThumbnailMessageCode::Answer:
            // The item is freed with the batch, so a directly connected slot that wants to keep it
            // must copy it.
            if (message.FItem)
                Q_EMIT OnEvent(*message.FItem);
            break;
        case brxTThumbnailMessageCode::Debug:
            Q_EMIT OnDebug(message.FText);
            break;
        case brxTThumbnailMessageCode::QueueEmpty:
            Q_EMIT OnQueueEmpty();
            break;
        case brxTThumbnailMessageCode::DispatcherEnded:
            // The order matters: join the thread, free the dispatcher, then the factory it refers
            // to. The signal comes last so that its slots already see HasDispatcher() as false.
            if (FDispatcher) {
                FDispatcher->Join();
                FDispatcher.reset();
            }
            FFactory.reset();
            Q_EMIT DispatcherEnded();
            break;
        default:
            break;
        }
    }
}
