#pragma once

#include "platform/gfx32/TCustomKernel.h"

// The windowed sinc of three lobes: sharp when enlarging and without the moire of simpler
// filters when shrinking. The reference filter for photographs.
class TLanczosKernel : public TCustomKernel
{
public:
    static constexpr int Lobes = 3;

    double Filter(double AValue) const override;
    double GetWidth() const override { return Lobes; }
};
