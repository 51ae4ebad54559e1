/*
 * Checks the carriage model's arithmetic on a clock that moves only when told to, so a position
 * can be predicted to the millisecond. A test builds a carriage with a speed, starts a move,
 * advances the clock with SleepMs, then reads Position and Moving, which follow from the time
 * passed since the move began. The clock is declared before the carriage because the carriage goes
 * on reading it.
 */
#include "camera/stackshot/brxTRailMechanics.h"
#include "tests/camera/stackshot/brxTFakeRailClock.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::int64_t StartMs = 5'000;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

TEST(brxTRailMechanicsTest, SpeedMustBeFiniteAndAboveZero)
{
    brxTFakeRailClock clock(StartMs);
    for (const double speed :
         {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(speed);
        EXPECT_THROW(brxTRailMechanics(clock, speed), std::invalid_argument);
    }
    EXPECT_NO_THROW(brxTRailMechanics(clock, 0.001));
}

TEST(brxTRailMechanicsTest, MoveTravelsAtItsSpeedInEitherDirection)
{
    brxTFakeRailClock clock(StartMs);
    brxTRailMechanics carriage(clock, 2.0);
    ASSERT_TRUE(carriage.Move(0, 3.0f));
    EXPECT_TRUE(carriage.Moving());
    clock.SleepMs(750);
    EXPECT_FLOAT_EQ(carriage.Position(), 1.5f);
    clock.SleepMs(750);
    EXPECT_FALSE(carriage.Moving());
    EXPECT_FLOAT_EQ(carriage.Position(), 3.0f);

    // The direction decides the way, never the sign of the distance.
    ASSERT_TRUE(carriage.Move(1, -4.0f));
    // 4 units at 2 per second take 2000 ms, and 3 - 4 gives -1. Had the minus sign counted, the
    // carriage would end at 7.
    clock.SleepMs(2'000);
    EXPECT_FLOAT_EQ(carriage.Position(), -1.0f);
}

TEST(brxTRailMechanicsTest, UntravellableDistanceIsRefusedAndChangesNothing)
{
    // At speed 2 a distance d takes d * 500 ms, so day / 500 lasts exactly MaxMoveMs and is still
    // accepted, while one unit more is refused. The row with speed 1e300 takes next to no time;
    // its end point, FLT_MAX + FLT_MAX, is what no float can hold.
    const double day = brxTRailMechanics::MaxMoveMs;
    struct
    {
        const char *name;
        double speed;
        float start; // reached by a first move up
        float distance;
        bool accepted;
    } const cases[] = {
        {"not a number", 2.0, 1.0f, NaN, false},
        {"negative not a number", 2.0, 1.0f, -NaN, false},
        {"endless", 2.0, 1.0f, Inf, false},
        {"endless down", 2.0, 1.0f, -Inf, false},
        {"largest float", 2.0, 1.0f, FLT_MAX, false},
        {"huge", 2.0, 1.0f, 1e30f, false},
        {"a day of travel", 2.0, 0.0f, static_cast<float>(day / 500.0), true},
        {"beyond a day", 2.0, 0.0f, static_cast<float>(day / 500.0) + 1.0f, false},
        {"past the end of the number range", 1e300, FLT_MAX, FLT_MAX, false},
        {"zero", 2.0, 1.0f, 0.0f, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        brxTFakeRailClock clock(StartMs);
        brxTRailMechanics carriage(clock, c.speed);
        ASSERT_TRUE(carriage.Move(0, c.start));
        clock.SleepMs(1'000'000);
        ASSERT_FALSE(carriage.Moving());

        EXPECT_EQ(carriage.Move(0, c.distance), c.accepted);
        if (!c.accepted) {
            EXPECT_FALSE(carriage.Moving());
            EXPECT_EQ(carriage.Position(), c.start);
        }
    }
}

} // namespace
