#include "camera/core/TThreadJpeg.h"

#include <QColor>
#include <QPainter>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

QByteArray SampleJpeg(int AWidth, int AHeight)
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 30));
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
