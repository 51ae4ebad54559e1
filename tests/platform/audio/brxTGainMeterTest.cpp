/*
 * Feeds hand-made samples straight into the gain meter, with no audio device, and compares the
 * percentages its callback collects. Each whole block yields one value, its highest absolute
 * sample against full scale. Samples short of a block are held over to the next Consume, until
 * Begin drops them.
 */
#include "platform/audio/brxTGainMeter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TGainCase
{
    const char *FName;
    std::vector<qint16> FSamples;
    std::vector<int> FGains;
};

TEST(GainMeter, ReportsThePeakOfEveryWholeBlockAsAPercentage)
{
    // Blocks hold two samples here: 100 and -16384 peak at 16384 of 32768, giving 50, while 5 and
    // 3 round down to 0.
    const TGainCase cases[] = {
        {"silence", {0, 0, 0, 0}, {0, 0}},
        {"full scale either way", {32767, 0, 0, -32768}, {100, 100}},
        {"half scale, negative peak", {100, -16384, 5, 3}, {50, 0}},
        {"a partial block waits", {32767, 1, 2}, {100}},
        {"one sample short of a report", {9000}, {}},
    };
    for (const TGainCase &c : cases) {
        std::vector<int> gains;
        brxTGainMeter meter(2, [&](int AGain) { gains.push_back(AGain); });
        meter.Begin();
        meter.Consume(c.FSamples);
        EXPECT_EQ(gains, c.FGains) << c.FName;
    }
}

TEST(GainMeter, BlocksRunAcrossChunksAndBeginStartsAfresh)
{
    std::vector<int> gains;
    brxTGainMeter meter(4, [&](int AGain) { gains.push_back(AGain); });
    // The first block is 0, 3277, 0 plus one sample of the next chunk, so its peak gives 10. Four
    // zeros follow, and 32767 stays pending.
    const std::vector<qint16> first{0, 3277, 0};
    const std::vector<qint16> second{0, 0, 0, 0, 0, 32767};
    meter.Consume(first);
    EXPECT_TRUE(gains.empty());
    meter.Consume(second);
    EXPECT_EQ(gains, (std::vector<int>{10, 0})) << "the peak of a block that spans two chunks";
    meter.Begin();
    const std::vector<qint16> third{0, 0, 0, 0};
    meter.Consume(third);
    EXPECT_EQ(gains, (std::vector<int>{10, 0, 0})) << "the loud sample left before Begin is forgotten";
}

} // namespace
