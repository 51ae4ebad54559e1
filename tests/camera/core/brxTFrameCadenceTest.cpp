#include "camera/core/brxTFrameCadence.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameCadence, BeforeTwoFramesItAsksInShortStepsUpToTheLongestWait)
{
    brxTFrameCadence cadence;
    EXPECT_FALSE(cadence.IntervalMs());
    EXPECT_EQ(cadence.NextWait(1000, 1000), brxTFrameCadence::PollStepMs);
    EXPECT_EQ(cadence.NextWait(1000, 1000 + brxTFrameCadence::MaxWaitMs - 1), 1);
    EXPECT_FALSE(cadence.NextWait(1000, 1000 + brxTFrameCadence::MaxWaitMs));
}

TEST(FrameCadence, SleepsUntilThreeQuartersOfTheCamerasIntervalThenPolls)
{
    brxTFrameCadence cadence;
    for (const int at : {0, 33, 66, 100})
        cadence.FrameArrived(at);
    ASSERT_EQ(cadence.IntervalMs(), 33);
    // Asked at once after the last frame: sleeps to three quarters of the gap (100 + 24).
    EXPECT_EQ(cadence.NextWait(101, 101), 23);
    // Past that point it polls in short steps...
    EXPECT_EQ(cadence.NextWait(101, 125), brxTFrameCadence::PollStepMs);
    // ...and gives up after two intervals, so a stalled camera still answers "not ready".
    EXPECT_EQ(cadence.NextWait(101, 166), 1);
    EXPECT_FALSE(cadence.NextWait(101, 167));
}

TEST(FrameCadence, APauseInLiveViewTeachesNothingAndTheShortestRecentGapCounts)
{
    brxTFrameCadence cadence;
    cadence.FrameArrived(0);
    cadence.FrameArrived(40);
    cadence.FrameArrived(40 + brxTFrameCadence::LongestIntervalMs + 1); // paused
    EXPECT_EQ(cadence.IntervalMs(), 40);
    cadence.FrameArrived(40 + brxTFrameCadence::LongestIntervalMs + 1 + 33);
    EXPECT_EQ(cadence.IntervalMs(), 33);
    // The interval stays within the bounds of a wait even for a very slow camera.
    brxTFrameCadence slow;
    slow.FrameArrived(0);
    slow.FrameArrived(900);
    EXPECT_FALSE(slow.NextWait(1000, 1000 + brxTFrameCadence::MaxWaitMs));
}

} // namespace
