#pragma once

#include "catalogue/views/brxTFullImageLoader.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <stop_token>

namespace vtest {

// Holds the image loader's tasks at their wait until the test lets each one go. Tasks are
// known by ticket: the order in which they arrived at the gate (1, 2, ...); a test that
// cares about the order waits for each arrival before it starts the next task. A stop (the
// loader going away) lets every task go. Must outlive the loader.
class LoaderGate
{
public:
    brxTFullImageLoader::TWait Wait()
    {
        return [this](std::stop_token AStop) { Enter(AStop); };
    }

    int Arrived() const
    {
        const std::lock_guard lock(FMutex);
        return FArrived;
    }

    void Release(int ATicket)
    {
        {
            const std::lock_guard lock(FMutex);
            FReleased.insert(ATicket);
        }
        FChanged.notify_all();
    }

    void ReleaseAll()
    {
        {
            const std::lock_guard lock(FMutex);
            FAll = true;
        }
        FChanged.notify_all();
    }

private:
    void Enter(std::stop_token AStop)
    {
        std::unique_lock lock(FMutex);
        const int ticket = ++FArrived;
        FChanged.wait(lock, AStop, [&] { return FAll || FReleased.count(ticket) > 0; });
    }

    mutable std::mutex FMutex;
    std::condition_variable_any FChanged;
    int FArrived = 0;
    std::set<int> FReleased;
    bool FAll = false;
};

} // namespace vtest
