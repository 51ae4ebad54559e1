/*
 * Collects a monitor's events for a test to examine, guarding the list with a mutex so that events
 * may arrive from several threads.
 */
#pragma once

#include "platform/db/brxTDBMonitor.h"

#include <QList>

#include <mutex>

namespace vtest {

// Records what a monitor reports while it lives.
class MonitorRecorder
{
public:
    explicit MonitorRecorder(brxTDBMonitor &AMonitor)
        : FMonitor(AMonitor), FId(AMonitor.Subscribe([this](const brxTDBMonitorEvent &AEvent) {
              const std::lock_guard lock(FLock);
              FEvents << AEvent;
          }))
    {}
    // Ends the subscription before the lock and list that its callback uses are destroyed.
    ~MonitorRecorder() { FMonitor.Unsubscribe(FId); }

    QList<brxTDBMonitorEvent> Events() const
    {
        const std::lock_guard lock(FLock);
        return FEvents;
    }
    QList<brxTDBMonitorEvent> OfKind(brxTDBMonitorEvent::TKind AKind) const
    {
        QList<brxTDBMonitorEvent> found;
        // Walks the copy from Events(); holding the lock here as well would deadlock.
        for (const auto &event : Events()) {
            if (event.FKind == AKind)
                found << event;
        }
        return found;
    }

private:
    brxTDBMonitor &FMonitor;
    mutable std::mutex FLock;
    QList<brxTDBMonitorEvent> FEvents;
    // Initialised last, so the lock and list exist before the first event can arrive.
    int FId;
};

} // namespace vtest
