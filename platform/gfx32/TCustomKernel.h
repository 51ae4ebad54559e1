#pragma once

// The weighting function of a kernel resampler: how much a source sample at distance x
// (in source pixels at 1:1, widened when shrinking) counts towards a destination pixel.
// Outside -Width .. Width it counts nothing.
class TCustomKernel
{
public:
    virtual ~TCustomKernel() = default;

    virtual double Filter(double AValue) const = 0;
    virtual double GetWidth() const = 0;
};
