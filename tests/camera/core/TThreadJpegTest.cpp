#include "camera/core/TThreadJpeg.h"

#include <QColor>
#include <QPainter>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

QByteArray SampleJpeg(int AWidth, int AHeight, const QColor &ARight = QColor(200, 40, 30))
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(ARight);
    QPainter(&image).fillRect(0, 0, AWidth / 2, AHeight, QColor(20, 60, 220));
    TThreadJpeg jpeg;
    jpeg.SetBitmap(image);
    return jpeg.SaveToData(90);
}

TEST(TThreadJpeg, EncodesAndDecodesAtFullAndReducedScale)
{
    const QByteArray data = SampleJpeg(160, 96);
    ASSERT_TRUE(data.startsWith("\xFF\xD8"));

    const struct
    {
        int denominator;
        int width;
        int height;
    } cases[] = {{1, 160, 96}, {2, 80, 48}, {8, 20, 12}};
    for (const auto &c : cases) {
        TThreadJpeg jpeg;
        ASSERT_TRUE(jpeg.LoadFromData(data, c.denominator)) << c.denominator;
        EXPECT_EQ(jpeg.Bitmap().size(), QSize(c.width, c.height)) << c.denominator;
        const QColor left = jpeg.Bitmap().pixelColor(1, c.height / 2);
        const QColor right = jpeg.Bitmap().pixelColor(c.width - 2, c.height / 2);
        EXPECT_GT(left.blue(), 180) << c.denominator;
        EXPECT_GT(right.red(), 170) << c.denominator;
        EXPECT_LT(right.blue(), 80) << c.denominator;
    }
}

TEST(TThreadJpeg, RefusesWhatItCannotDecode)
{
    TThreadJpeg jpeg;
    jpeg.SetBitmap(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(jpeg.LoadFromData(QByteArray("not a jpeg at all")));
    EXPECT_TRUE(jpeg.Bitmap().isNull());
    EXPECT_FALSE(jpeg.LoadFromData(QByteArray()));
    EXPECT_FALSE(jpeg.LoadFromData(SampleJpeg(16, 16), 3));
    EXPECT_TRUE(jpeg.SaveToData(80).isEmpty());
}

// A stream of frames as live view decodes it: the view holds the frame shown while the
// next one decodes. The decoder writes into the memory of an earlier frame once the view
// has let it go, and never into a frame that is still held.
TEST(TThreadJpeg, AStreamOfFramesDecodesIntoFreedMemoryAndNeverIntoAHeldFrame)
{
    const QByteArray frames[] = {SampleJpeg(96, 64, QColor(200, 40, 30)), SampleJpeg(96, 64, QColor(30, 200, 40)),
                                 SampleJpeg(96, 64, QColor(240, 240, 20))};
    TThreadJpeg jpeg;
    QImage shown; // what the view holds
    // Which image memory a frame is in: the serial number of its image data, the high half
    // of the cache key (an address would not tell, as the allocator hands a freed block out
    // again).
    std::vector<qint64> memory;
    for (int i = 0; i < 7; ++i) {
        const QImage before = shown.copy();
        ASSERT_TRUE(jpeg.LoadFromData(frames[i % 3])) << i;
        EXPECT_EQ(shown, before) << "frame " << i << " was decoded into the one shown";
        shown = jpeg.Bitmap();
        memory.push_back(shown.cacheKey() >> 32);
    }
    // From the third frame on, two blocks of memory take turns.
    for (std::size_t i = 2; i < memory.size(); ++i)
        EXPECT_EQ(memory[i], memory[i - 2]) << "frame " << i;

    // A frame someone keeps (a saved still) stays as it was while later frames decode.
    const QImage kept = jpeg.Bitmap();
    const QImage keptBefore = kept.copy();
    shown = QImage();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(jpeg.LoadFromData(frames[i % 3]));
    EXPECT_EQ(kept, keptBefore);

    // Another size gets memory of its own.
    ASSERT_TRUE(jpeg.LoadFromData(SampleJpeg(48, 32, QColor(10, 10, 10))));
    EXPECT_EQ(jpeg.Bitmap().size(), QSize(48, 32));
}

TEST(TThreadJpeg, LockFencesConcurrentDecodes)
{
    const QByteArray data = SampleJpeg(64, 64);
    TThreadJpeg shared;
    std::vector<std::thread> workers;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                const std::lock_guard fence(shared);
                const int denominator = (t % 2) ? 2 : 1;
                if (!shared.LoadFromData(data, denominator) || shared.Bitmap().width() != 64 / denominator)
                    ++failures;
            }
        });
    for (auto &w : workers)
        w.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
