#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

// A locked FIFO between threads: any thread posts, one thread takes. Messages are moved
// in and out, so an item inside a message has exactly one owner at every moment.
template <typename TMessage> class brxTMessageQueue
{
public:
    void Post(TMessage AMessage)
    {
        {
            const std::lock_guard lock(FLock);
            FMessages.push_back(std::move(AMessage));
        }
        FWake.notify_one();
    }

    // The oldest message, waiting at most ATimeout for one.
    std::optional<TMessage> Take(std::chrono::milliseconds ATimeout)
    {
        std::unique_lock lock(FLock);
        if (!FWake.wait_for(lock, ATimeout, [this] { return !FMessages.empty(); }))
            return std::nullopt;
        return PopFront();
    }

    // The oldest message, waiting as long as it takes.
    TMessage Take()
    {
        std::unique_lock lock(FLock);
        FWake.wait(lock, [this] { return !FMessages.empty(); });
        return *PopFront();
    }

    std::optional<TMessage> TryTake()
    {
        const std::lock_guard lock(FLock);
        if (FMessages.empty())
            return std::nullopt;
        return PopFront();
    }

    // Every waiting message, oldest first.
    std::deque<TMessage> TakeAll()
    {
        const std::lock_guard lock(FLock);
        return std::exchange(FMessages, {});
    }

    // Posts and tells whether the queue was empty before, so a sender can wake its reader
    // once per batch instead of once per message.
    bool PostAndWasEmpty(TMessage AMessage)
    {
        bool wasEmpty = false;
        {
            const std::lock_guard lock(FLock);
            wasEmpty = FMessages.empty();
            FMessages.push_back(std::move(AMessage));
        }
        FWake.notify_one();
        return wasEmpty;
    }

private:
    std::optional<TMessage> PopFront()
    {
        std::optional<TMessage> message(std::move(FMessages.front()));
        FMessages.pop_front();
        return message;
    }

    std::mutex FLock;
    std::condition_variable FWake;
    std::deque<TMessage> FMessages;
};
