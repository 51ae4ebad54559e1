#include "platform/db/brxTDBMonitor.h"

#include <vector>

brxTDBMonitor &brxTDBMonitor::Global()
{
    static brxTDBMonitor monitor;
    return monitor;
}

int brxTDBMonitor::Subscribe(TListener AListener)
{
    const std::lock_guard lock(FLock);
    const int id = FNextId++;
    FListeners.emplace(id, std::move(AListener));
    FCount = static_cast<int>(FListeners.size());
    return id;
}

void brxTDBMonitor::Unsubscribe(int AId)
{
    const std::lock_guard lock(FLock);
    FListeners.erase(AId);
    FCount = static_cast<int>(FListeners.size());
}

void brxTDBMonitor::Report(const brxTDBMonitorEvent &AEvent)
{
    if (!HasListeners())
        return;
    // Held while calling, so that Unsubscribe cannot return while its listener runs. The
    // lock is recursive: a listener may unsubscribe itself.
    const std::lock_guard lock(FLock);
    std::vector<int> ids;
    ids.reserve(FListeners.size());
    for (const auto &entry : FListeners)
        ids.push_back(entry.first);
    for (const int id : ids) {
        const auto found = FListeners.find(id); // a listener may have left meanwhile
        if (found != FListeners.end())
            found->second(AEvent);
    }
}

void brxTDBMonitor::Note(const QString &AText)
{
    brxTDBMonitorEvent event;
    event.FKind = brxTDBMonitorEvent::Note;
    event.FText = AText;
    Report(event);
}
