/*
 * Tests the thumbnail work item, the queue that orders such items and the cache that holds back
 * repeated reports of one file. The queue tests add items with a path and a priority, then empty
 * the queue and compare file names, so one expectation covers the whole order. The bounce cache
 * takes its time from a local counter that the test moves on, so nothing here has to sleep.
 */
#include "catalogue/thumbnails/brxTThumbnailQueue.h"
#include "catalogue/thumbnails/brxTBounceCache.h"

#include <gtest/gtest.h>

namespace {

brxTThumbnailProcessItemPtr Item(const QString &APath, int APriority)
{
    auto item = brxTThumbnailProcessItem::ForPath(APath);
    item->FPriority = APriority;
    return item;
}

QStringList Drain(brxTThumbnailQueue &AQueue)
{
    QStringList order;
    // TakeFirst returns null once the queue is empty, which ends the loop. The queue is used up
    // afterwards.
    while (auto item = AQueue.TakeFirst())
        order << item->FFileName;
    return order;
}

TEST(ThumbnailProcessItem, SplitsThePathKeepingLetterCase)
{
    const auto item = brxTThumbnailProcessItem::ForPath(QStringLiteral("  /Shoot/Day 1/IMG_0001.JPG "));
    EXPECT_EQ(item->FFullPath, "/Shoot/Day 1/IMG_0001.JPG");
    EXPECT_EQ(item->FPath, "/Shoot/Day 1/");
    EXPECT_EQ(item->FFileName, "IMG_0001.JPG");
    EXPECT_EQ(item->FExt, "jpg");
}

TEST(ThumbnailProcessItem, CopiesCarryEveryFieldAndTheTimings)
{
    auto item = Item("/a/b.nef", 1);
    item->FPerfProfiler << "nef: 0"
                        << "After Save to DB: 3";
    item->FDBID = 42;
    item->FLastDebugMsg = "x";
    brxTThumbnailProcessItem copy;
    item->CopyTo(copy);
    EXPECT_EQ(copy.FPerfProfiler, item->FPerfProfiler);
    EXPECT_EQ(copy.FDBID, 42);
    EXPECT_EQ(copy.FPriority, 1);
    EXPECT_EQ(copy.FLastDebugMsg, "x");
}

TEST(ThumbnailProcessItem, EveryItemIsCounted)
{
    // LiveCount is static and may already include items from elsewhere, so the test compares with
    // the value at its start.
    const int before = brxTThumbnailProcessItem::LiveCount();
    {
        auto item = Item("/a/b.jpg", 0);
        auto copy = item->Clone();
        EXPECT_EQ(brxTThumbnailProcessItem::LiveCount(), before + 2);
    }
    EXPECT_EQ(brxTThumbnailProcessItem::LiveCount(), before);
}

TEST(ThumbnailQueue, CapturesOvertakeFolderWorkNewestFirst)
{
    brxTThumbnailQueue queue;
    queue.Add(Item("/f/a.jpg", 0));
    queue.Add(Item("/f/b.jpg", 0));
    queue.Add(Item("/f/c1.jpg", 1));
    queue.Add(Item("/f/c2.jpg", 1));
    queue.Add(Item("/f/d.jpg", 0));
    EXPECT_EQ(Drain(queue), QStringList({"c2.jpg", "c1.jpg", "a.jpg", "b.jpg", "d.jpg"}));
}

TEST(ThumbnailQueue, APathIsQueuedOnceAndUnknownPrioritiesNotAtAll)
{
    brxTThumbnailQueue queue;
    EXPECT_TRUE(queue.Add(Item("/f/a.jpg", 0)));
    // The path alone decides: a different priority does not let a queued path in a second time.
    EXPECT_FALSE(queue.Add(Item("/f/a.jpg", 1)));
    EXPECT_TRUE(queue.Add(Item("/f/A.jpg", 0))); // another file on Linux
    EXPECT_FALSE(queue.Add(Item("/f/b.jpg", 2)));
    EXPECT_FALSE(queue.Add(nullptr));
    EXPECT_EQ(queue.Count(), 2);
    // Once handed out, the same path may queue again.
    queue.TakeFirst();
    // Priority 0 leaves in arrival order, so the TakeFirst above removed a.jpg and left A.jpg
    // queued.
    EXPECT_TRUE(queue.Add(Item("/f/a.jpg", 0)));
}

TEST(ThumbnailQueue, ClearingFolderWorkKeepsQueuedCaptures)
{
    brxTThumbnailQueue queue;
    queue.Add(Item("/f/a.jpg", 0));
    queue.Add(Item("/f/capture.nef", 1));
    queue.Add(Item("/f/b.jpg", 0));
    queue.ClearFolderWork();
    EXPECT_EQ(Drain(queue), QStringList({"capture.nef"}));
}

TEST(ThumbnailQueue, TheHandedOutItemKnowsWhatIsLeft)
{
    brxTThumbnailQueue queue;
    for (const char *name : {"/f/1.jpg", "/f/2.jpg", "/f/3.jpg"})
        queue.Add(Item(name, 0));
    // FRemaining does not count the item itself: with three queued, the first one taken reports 2.
    EXPECT_EQ(queue.TakeFirst()->FRemaining, 2);
    EXPECT_EQ(queue.TakeFirst()->FRemaining, 1);
    EXPECT_EQ(queue.TakeFirst()->FRemaining, 0);
    EXPECT_EQ(queue.TakeFirst(), nullptr);
}

TEST(BounceCache, TheSameFileWithinASecondIsLetThroughOnce)
{
    qint64 now = 5000;
    brxTBounceCache cache([&now] { return now; });
    EXPECT_TRUE(cache.Admit("/f/a.jpg"));
    now += 400;
    EXPECT_FALSE(cache.Admit("/f/a.jpg"));
    EXPECT_TRUE(cache.Admit("/f/b.jpg"));
    EXPECT_TRUE(cache.Admit("/f/A.jpg"));
    now += 600; // exactly one second after the first: still bouncing
    EXPECT_FALSE(cache.Admit("/f/a.jpg"));
    now += 500; // 1.5 s after the first
    // The clock stands at 6500. The refusals at 5400 and 6000 did not restart the wait, or this
    // call, 500 ms after the last one, would be refused too.
    EXPECT_TRUE(cache.Admit("/f/a.jpg"));
    // Old entries are purged, so the cache does not grow with every file ever seen.
    now += 5000;
    // At 11500 this Admit drops a.jpg (admitted again at 6500), b.jpg and A.jpg (both 5400), so
    // c.jpg alone is left.
    cache.Admit("/f/c.jpg");
    EXPECT_EQ(cache.Count(), 1);
}

} // namespace
