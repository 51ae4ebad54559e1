#include "foundation/delphi/DelphiMath.h"

#include "foundation/delphi/DelphiErrors.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace delphi {
namespace {

// 2^63 is exactly representable; every double below it in magnitude fits an int64.
constexpr double Int64Limit = 9223372036854775808.0;

void CheckConvertible(double AValue)
{
    if (!std::isfinite(AValue) || AValue >= Int64Limit || AValue < -Int64Limit)
        throw EInvalidOp("floating-point value has no 64-bit integer counterpart");
}

} // namespace

std::int64_t Round(double AValue)
{
    CheckConvertible(AValue);
    const double lower = std::floor(AValue);
    const double fraction = AValue - lower; // exact for doubles of this range
    double result = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        result = lower + 1.0;
    CheckConvertible(result);
    return static_cast<std::int64_t>(result);
}

std::int64_t Trunc(double AValue)
{
    CheckConvertible(AValue);
    return static_cast<std::int64_t>(std::trunc(AValue));
}

int MulDiv(int ANumber, int ANumerator, int ADenominator)
{
    if (ADenominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(ANumber) * ANumerator;
    const std::int64_t divisor = ADenominator;
    const std::int64_t quotient = product / divisor;
    const std::int64_t remainder = product % divisor;
    std::int64_t result = quotient;
    // |remainder| * 2 >= |divisor| means at least half way: step away from zero.
    if (2 * std::llabs(remainder) >= std::llabs(divisor))
        result += ((product < 0) != (divisor < 0)) ? -1 : 1;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

} // namespace delphi
