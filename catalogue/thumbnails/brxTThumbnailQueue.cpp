/*
 * Keeps the waiting thumbnail items in one deque whose order is the order of work; Add refuses
 * paths already queued, and TakeFirst passes ownership of the head to the caller.
 */
#include "catalogue/thumbnails/brxTThumbnailQueue.h"

#include <algorithm>

bool brxTThumbnailQueue::Contains(const QString &AFullPath) const
{
    return std::any_of(FItems.cbegin(), FItems.cend(),
                       [&AFullPath](const auto &AItem) { return AItem->FFullPath == AFullPath; });
}

bool brxTThumbnailQueue::Add(brxTThumbnailProcessItemPtr AItem)
{
    if (!AItem || Contains(AItem->FFullPath))
        return false;
    switch (AItem->FPriority) {
    case 0:
        FItems.push_back(std::move(AItem));
        return true;
    case 1:
        // Captures waiting together come out newest first: with A and then B pushed here,
        // TakeFirst gives B.
        FItems.push_front(std::move(AItem));
        return true;
    default:
        return false;
    }
}

brxTThumbnailProcessItemPtr brxTThumbnailQueue::TakeFirst()
{
    if (FItems.empty())
        return {};
    brxTThumbnailProcessItemPtr item = std::move(FItems.front());
    FItems.pop_front();
    item->FRemaining = int(FItems.size());
    return item;
}

void brxTThumbnailQueue::ClearFolderWork()
{
    std::erase_if(FItems, [](const auto &AItem) { return AItem->FPriority == 0; });
}
