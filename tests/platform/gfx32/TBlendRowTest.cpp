/*
 * Checks the row-at-a-time blends against the single-pixel BlendConstAlpha, once with one alpha
 * for the row and once with an alpha per pixel.
 */
#include "platform/gfx32/TBlendRow.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cstdint>
#include <vector>

// The vector rows against BlendConstAlpha pixel by pixel, on random pixels, colours and
// alphas (0 and 255 among them), in rows of odd and even length.
TEST(TBlendRowTest, RowsEqualBlendConstAlphaPixelByPixel)
{
    QRandomGenerator random(17);
    for (const int count : {0, 1, 2, 7, 64, 1001}) {
        SCOPED_TRACE(count);
        // One pixel more than count: row.back() lies just past the blended range, and data()
        // points at a real element even for count 0.
        std::vector<TColor32> row(std::size_t(count) + 1);
        std::vector<std::uint8_t> alphas(row.size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            row[i] = random.generate();
            // Indexes 0, 5, 10 get alpha 0 and 1, 6, 11 get 255; the other three in five are
            // random from 0 to 255.
            alphas[i] = std::uint8_t(i % 5 == 0 ? 0 : (i % 5 == 1 ? 255 : random.bounded(256)));
        }
        const TColor32 colour = random.generate();
        const TColor32 guard = row.back();
        for (const int alpha : {0, 1, 100, 254, 255}) {
            // Blending writes in place, so it gets a copy; row keeps the old backgrounds for the
            // expected values.
            std::vector<TColor32> blended = row;
            TBlendRow::ConstAlpha(blended.data(), count, colour, alpha);
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(blended[std::size_t(i)], BlendConstAlpha(colour, row[std::size_t(i)], alpha))
                    << "alpha " << alpha << " at " << i;
            // A change here means a write past count.
            EXPECT_EQ(blended.back(), guard);
        }
        std::vector<TColor32> blended = row;
        TBlendRow::PerPixelAlpha(blended.data(), alphas.data(), count, colour);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(blended[std::size_t(i)], BlendConstAlpha(colour, row[std::size_t(i)], alphas[std::size_t(i)]))
                << "at " << i;
        EXPECT_EQ(blended.back(), guard);
    }
}
