/*
 * Checks the integer helpers Round, Trunc and MulDiv, whose treatment of halves and of results
 * that do not fit differs. Round and Trunc return 64 bits and throw EInvalidOp when no integer can
 * hold the value; MulDiv works on 32-bit integers and answers -1 instead.
 */
#include "foundation/delphi/DelphiMath.h"
#include "foundation/delphi/DelphiErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(DelphiMath, RoundTakesHalvesToTheEvenNeighbour)
{
    // A half goes to the even side, so 499.5 and 500.5 both give 500. The row near 1e15 is still
    // exact in a double, so it is a true half.
    const struct
    {
        double value;
        std::int64_t rounded;
    } cases[] = {
        {0.5, 0},   {1.5, 2},  {2.5, 2},     {3.5, 4},     {-0.5, 0},      {-1.5, -2},
        {-2.5, -2}, {0.49, 0}, {0.51, 1},    {-0.51, -1},  {2.4999999, 2}, {1e15 + 0.5, 1000000000000000},
        {0.0, 0},   {-0.0, 0}, {499.5, 500}, {500.5, 500}, {-7.0, -7},     {1e18, 1000000000000000000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(delphi::Round(c.value), c.rounded) << c.value;
}

TEST(DelphiMath, TruncGoesTowardZero)
{
    const struct
    {
        double value;
        std::int64_t truncated;
    } cases[] = {{1.9, 1}, {-1.9, -1}, {0.99, 0}, {-0.99, 0}, {5.0, 5}, {-1e12 - 0.5, -1000000000000}};
    for (const auto &c : cases)
        EXPECT_EQ(delphi::Trunc(c.value), c.truncated) << c.value;
}

TEST(DelphiMath, ValuesWithoutIntegerCounterpartThrow)
{
    // 1e19 is finite but above the 64-bit limit of about 9.22e18, while 1e18 in the Round table
    // still fits.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 1e19, -1e19}) {
        EXPECT_THROW(delphi::Round(bad), delphi::EInvalidOp) << bad;
        EXPECT_THROW(delphi::Trunc(bad), delphi::EInvalidOp) << bad;
    }
}

TEST(DelphiMath, MulDivRoundsHalvesAwayFromZeroWithWideIntermediate)
{
    // The quotient's sign comes from all three inputs, and the half then moves away from zero.
    // 100000 * 100000 is 10^10, too big for 32 bits, yet dividing by 100000 brings it back into
    // range. The failure value -1 looks the same as a real quotient of -1.
    const struct
    {
        int a, b, c, result;
    } cases[] = {
        {18, 144, 96, 27},                // 27 exactly
        {16, 120, 96, 20},                // 20 exactly
        {116, 100, 96, 121},              // 120.83 -> 121
        {5, 1, 2, 3},                     // 2.5 -> 3
        {-5, 1, 2, -3},                   // -2.5 -> -3
        {5, -1, 2, -3},                   // -2.5 -> -3
        {5, 1, -2, -3},                   // -2.5 -> -3
        {-5, -1, -2, -3},                 // -2.5 -> -3
        {7, 1, 4, 2},                     // 1.75 -> 2
        {5, 1, 4, 1},                     // 1.25 -> 1
        {100000, 100000, 100000, 100000}, // product beyond 32 bits
        {2000000000, 2, 4, 1000000000},
        {10, 10, 0, -1},        // no denominator
        {2000000000, 4, 2, -1}, // result beyond 32 bits
    };
    for (const auto &c : cases)
        EXPECT_EQ(delphi::MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

} // namespace
