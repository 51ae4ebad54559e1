#pragma once

#include "camera/core/brxTCamLogItem.h"

#include <deque>
#include <memory>

// The controller's command and event log: command entries appended at the end, event
// entries put at the top. Entries keep their address while they are in the log, so the
// log viewer may be handed a pointer for the duration of one update.
class brxTCamLog
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const brxTCamLogItem &At(int AIndex) const { return *FItems.at(static_cast<size_t>(AIndex)); }
    brxTCamLogItem &At(int AIndex) { return *FItems.at(static_cast<size_t>(AIndex)); }

    // Returns the position of the new entry.
    int Append(std::unique_ptr<brxTCamLogItem> AItem);
    void Prepend(std::unique_ptr<brxTCamLogItem> AItem);
    // The position of the command entry of that id; -1 when none. Event entries never
    // match.
    int FindCommand(qint32 ACommandID) const;
    void Clear() { FItems.clear(); }

private:
    std::deque<std::unique_ptr<brxTCamLogItem>> FItems;
};
