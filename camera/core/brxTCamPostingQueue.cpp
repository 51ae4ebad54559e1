/*
 * Hands command records between threads in posting order. Writers change the queue or a flag under
 * the mutex and then notify; the loop sleeps in Wait and afterwards drains records with Take,
 * which never blocks. A stop request is not reset, so every later Wait returns at once.
 */
#include "camera/core/brxTCamPostingQueue.h"

void brxTCamPostingQueue::Post(TVZNCommandRecord ARecord)
{
    {
        const std::lock_guard lock(FMutex);
        FRecords.push_back(std::move(ARecord));
    }
    FChanged.notify_one();
}

std::optional<TVZNCommandRecord> brxTCamPostingQueue::Take()
{
    const std::lock_guard lock(FMutex);
    if (FRecords.empty())
        return std::nullopt;
    TVZNCommandRecord record = std::move(FRecords.front());
    FRecords.pop_front();
    return record;
}

void brxTCamPostingQueue::DiscardAll()
{
    const std::lock_guard lock(FMutex);
    FRecords.clear();
}

void brxTCamPostingQueue::RequestStop()
{
    {
        const std::lock_guard lock(FMutex);
        FStop = true;
    }
    FChanged.notify_one();
}

bool brxTCamPostingQueue::StopRequested() const
{
    const std::lock_guard lock(FMutex);
    return FStop;
}

void brxTCamPostingQueue::Wake()
{
    {
        const std::lock_guard lock(FMutex);
        FWake = true;
    }
    FChanged.notify_one();
}

void brxTCamPostingQueue::Wait(std::optional<std::chrono::nanoseconds> ATimeout, bool AWakeOnPost)
{
    std::unique_lock lock(FMutex);
    // Testing state rather than the notification keeps a signal sent before the wait from being
    // lost.
    const auto ready = [&] { return FStop || FWake || (AWakeOnPost && !FRecords.empty()); };
    if (!ATimeout)
        FChanged.wait(lock, ready);
    else if (ATimeout->count() > 0)
        FChanged.wait_for(lock, *ATimeout, ready);
    // One wake call ends one wait, even if that wait timed out or had a zero timeout.
    FWake = false;
}
