#pragma once

#include <cstdint>
#include <vector>

// Events wait here until the client polls; the module then hands each to the event
// procedure of its object (module or source) on the polling thread, outside its lock.
class SimMaidEvents
{
public:
    struct Event
    {
        std::uint32_t FTarget; // brxMaidObject_Module or brxMaidObject_Source
        std::uint32_t FEvent;
        std::intptr_t FData;
    };

    void Push(std::uint32_t ATarget, std::uint32_t AEvent, std::intptr_t AData = 0)
    {
        FPending.push_back({ATarget, AEvent, AData});
    }
    std::vector<Event> Take()
    {
        std::vector<Event> taken;
        taken.swap(FPending);
        return taken;
    }
    void Clear() { FPending.clear(); }
    std::size_t Pending() const { return FPending.size(); }

private:
    std::vector<Event> FPending;
};
