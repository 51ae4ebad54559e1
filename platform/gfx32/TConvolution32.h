#pragma once

#include <array>
#include <vector>

class TBitmap32;

// A square convolution filter of 3 x 3 or 5 x 5 weights with a divisor and a bias, as the
// live view's edge highlight (3 x 3) and motion detection (5 x 5 blur, 3 x 3 gradient) use
// it. Every channel, alpha included, is filtered alike:
//
//     out = Trunc(sum of weight x neighbour / Divisor) + Bias, clamped to 0 .. 255
//
// A border of Size / 2 pixels on every side, where the kernel would reach outside the
// bitmap, keeps the unfiltered values.
class TConvolution32
{
public:
    // AWeights row by row, top row first; ASize 3 or 5 and a non-zero divisor are required
    // (std::invalid_argument otherwise).
    TConvolution32(int ASize, std::vector<int> AWeights, int ADivisor, int ABias);
    static TConvolution32 Kernel3x3(const std::array<int, 9> &AWeights, int ADivisor, int ABias);
    static TConvolution32 Kernel5x5(const std::array<int, 25> &AWeights, int ADivisor, int ABias);

    int Size() const { return FSize; }
    const std::vector<int> &Weights() const { return FWeights; }
    int Divisor() const { return FDivisor; }
    int Bias() const { return FBias; }
    void SetBias(int ABias) { FBias = ABias; }

    // Filters ASource into ADest, which takes ASource's size; ADest may be ASource itself.
    void Apply(TBitmap32 &ADest, const TBitmap32 &ASource) const;

private:
    int FSize;
    std::vector<int> FWeights;
    int FDivisor;
    int FBias;
};
