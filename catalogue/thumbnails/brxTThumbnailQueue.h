#pragma once

#include "catalogue/thumbnails/brxTThumbnailProcessItem.h"

#include <deque>

// The dispatcher's queue of items waiting for a worker. Each full path is queued at most
// once; priority 1 (a fresh capture) goes to the head, priority 0 (folder work) to the tail.
class brxTThumbnailQueue
{
public:
    // Queues the item, or frees it when its path is already queued or its priority is
    // neither 0 nor 1. True when it was queued.
    bool Add(brxTThumbnailProcessItemPtr AItem);
    // The head of the queue, with FRemaining set to what is left behind it.
    brxTThumbnailProcessItemPtr TakeFirst();
    // Drops the folder work (priority 0) and keeps the captures: a switch of folders must
    // never lose a capture that is waiting to be baked.
    void ClearFolderWork();
    // Frees everything.
    void Clear() { FItems.clear(); }

    bool IsEmpty() const { return FItems.empty(); }
    int Count() const { return int(FItems.size()); }
    bool Contains(const QString &AFullPath) const;

private:
    std::deque<brxTThumbnailProcessItemPtr> FItems;
};
