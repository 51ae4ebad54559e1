/*
 * Weights a distance by sinc(x) times sinc(x / Lobes), and by 0 from Lobes outwards.
 */
#include "platform/gfx32/TLanczosKernel.h"

#include <cmath>
#include <numbers>

namespace {

double Sinc(double AX)
{
    // Zero divided by zero would give NaN; 1 is the limit.
    if (AX == 0.0)
        return 1.0;
    const double x = std::numbers::pi * AX;
    return std::sin(x) / x;
}

} // namespace

double TLanczosKernel::Filter(double AValue) const
{
    return std::abs(AValue) < Lobes ? Sinc(AValue) * Sinc(AValue / Lobes) : 0.0;
}
