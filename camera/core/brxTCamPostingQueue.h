#pragma once

#include "camera/core/TVZNCommandRecord.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

// The one lock of the camera thread: a FIFO of posted command records that any thread
// may fill, and the wait of the thread's loop, which posting, a stop request or a wake
// call ends early.
class brxTCamPostingQueue
{
public:
    void Post(TVZNCommandRecord ARecord);
    std::optional<TVZNCommandRecord> Take();
    void DiscardAll();

    void RequestStop();
    bool StopRequested() const;

    // Ends the current or next wait without posting (after a test moved its clock).
    void Wake();

    // Waits up to ATimeout (none: without limit) for a stop request or a wake call, and
    // also for a posted record when AWakeOnPost is set.
    void Wait(std::optional<std::chrono::nanoseconds> ATimeout, bool AWakeOnPost);

private:
    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<TVZNCommandRecord> FRecords;
    bool FStop = false;
    bool FWake = false;
};
