#include "platform/gfx32/TConvolution32.h"

#include "platform/gfx32/TBitmap32.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <stdexcept>

namespace {

// A pixel's channels are its four bytes, and a pixel's neighbour to the left or right lies
// four bytes away whatever the channel: the filter runs over a row's bytes as they lie,
// all channels at once, with no unpacking.
constexpr int BytesPerPixel = 4;

// Adds one kernel row's weighted sums to a row of sums: ASum[j] += sum over k of
// AWeights[k] x ARow[j + 4 k], j over the bytes of the pixels being filtered. Written for
// the vectoriser: fixed kernel width, no aliasing, and the row's own sum in 16 bits where
// it fits (the vector units multiply 16-bit values fastest).
template<int N, typename TSum, typename TRowSum>
void AccumulateRow(TSum *__restrict ASum, const std::uint8_t *__restrict ARow, const int *AWeights, int ACount)
{
    TRowSum weights[N];
    for (int k = 0; k < N; ++k)
        weights[k] = TRowSum(AWeights[k]);
    for (int j = 0; j < ACount; ++j) {
        TRowSum sum = 0;
        for (int k = 0; k < N; ++k)
            sum = TRowSum(sum + weights[k] * ARow[j + BytesPerPixel * k]);
        ASum[j] = TSum(ASum[j] + sum);
    }
}

// Whether AValues x 255 summed without regard to sign, plus AMore, fits in 16 bits.
bool FitsIn16Bits(const int *AValues, int ACount, int AMore = 0)
{
    const int reach =
        255 * std::accumulate(AValues, AValues + ACount, 0, [](int ASum, int AValue) { return ASum + std::abs(AValue); });
    return reach <= 32767 - AMore;
}

// A row of filtered bytes from the sums: each divided by ADivide, biased and clamped, all
// in TSum (the caller makes sure the biased values fit), so 16-bit sums stay 16-bit lanes.
template<typename TSum, typename TDivide>
void PackRow(std::uint8_t *__restrict AOut, const TSum *__restrict ASums, int ACount, TSum ABias, TDivide ADivide)
{
    for (int j = 0; j < ACount; ++j) {
        const TSum value = TSum(ADivide(ASums[j]) + ABias);
        AOut[j] = std::uint8_t(std::min<TSum>(std::max<TSum>(value, 0), 255));
    }
}

template<typename TSum, typename TRowSum>
void FilterRows(const QImage &ASource, TBitmap32 &ADest, int ASize, const int *AWeights, const std::vector<int> &ARows,
                int ADivisor, int ABias)
{
    const int reach = ASize / 2;
    const int count = (ASource.width() - 2 * reach) * BytesPerPixel;
    const auto accumulate = ASize == 3 ? &AccumulateRow<3, TSum, TRowSum> : &AccumulateRow<5, TSum, TRowSum>;
    std::vector<TSum> sums(static_cast<std::size_t>(count));
    for (int y = reach; y < ASource.height() - reach; ++y) {
        std::fill(sums.begin(), sums.end(), TSum(0));
        for (const int ky : ARows)
            accumulate(sums.data(), ASource.constScanLine(y + ky - reach), AWeights + ky * ASize, count);
        auto *out = reinterpret_cast<std::uint8_t *>(ADest.ScanLine(y) + reach);
        // The division is the costliest step per value: none for a divisor of 1 (the edge
        // filter), a shift for a power of two (the blur's 256), truncating toward zero.
        const TSum bias = TSum(ABias);
        if (ADivisor == 1) {
            PackRow(out, sums.data(), count, bias, [](TSum ASum) { return ASum; });
        } else if (ADivisor > 0 && std::has_single_bit(unsigned(ADivisor))) {
            const int shift = std::countr_zero(unsigned(ADivisor));
            PackRow(out, sums.data(), count, bias,
                    [shift](TSum ASum) { return TSum(ASum >= 0 ? ASum >> shift : -(-ASum >> shift)); });
        } else {
            PackRow(out, sums.data(), count, bias, [ADivisor](TSum ASum) { return TSum(ASum / ADivisor); });
        }
    }
}

} // namespace

TConvolution32::TConvolution32(int ASize, std::vector<int> AWeights, int ADivisor, int ABias)
    : FSize(ASize), FWeights(std::move(AWeights)), FDivisor(ADivisor), FBias(ABias)
{
    if (FSize != 3 && FSize != 5)
        throw std::invalid_argument("a convolution kernel is 3 x 3 or 5 x 5");
    if (int(FWeights.size()) != FSize * FSize)
        throw std::invalid_argument("a convolution kernel needs one weight per cell");
    if (FDivisor == 0)
        throw std::invalid_argument("a convolution divisor must not be 0");
}

TConvolution32 TConvolution32::Kernel3x3(const std::array<int, 9> &AWeights, int ADivisor, int ABias)
{
    return TConvolution32(3, std::vector<int>(AWeights.begin(), AWeights.end()), ADivisor, ABias);
}

TConvolution32 TConvolution32::Kernel5x5(const std::array<int, 25> &AWeights, int ADivisor, int ABias)
{
    return TConvolution32(5, std::vector<int>(AWeights.begin(), AWeights.end()), ADivisor, ABias);
}

void TConvolution32::Apply(TBitmap32 &ADest, const TBitmap32 &ASource) const
{
    // Held while ADest is written: when ADest is ASource, writing detaches ADest's pixels
    // and these stay the unfiltered ones.
    const QImage source = ASource.Image();
    const int width = source.width();
    const int height = source.height();
    if (width < FSize || height < FSize) {
        ADest.Assign(source);
        return;
    }
    // A destination of the right size is written over (a filter run on every frame then
    // allocates nothing); otherwise it takes the source's size.
    if (ADest.Width() != width || ADest.Height() != height)
        ADest.SetSize(width, height);
    const int reach = FSize / 2;
    const auto copyBorder = [&](int AY, int ALeft, int ACount) {
        std::copy_n(reinterpret_cast<const TColor32 *>(source.constScanLine(AY)) + ALeft, ACount,
                    ADest.ScanLine(AY) + ALeft);
    };
    for (int y = 0; y < height; ++y) {
        if (y < reach || y >= height - reach) {
            copyBorder(y, 0, width);
        } else {
            copyBorder(y, 0, reach);
            copyBorder(y, width - reach, reach);
        }
    }

    // Kernel rows of zeros (the gradient's middle row) add nothing.
    std::vector<int> rows;
    for (int ky = 0; ky < FSize; ++ky)
        if (std::any_of(FWeights.begin() + ky * FSize, FWeights.begin() + (ky + 1) * FSize,
                        [](int AWeight) { return AWeight != 0; }))
            rows.push_back(ky);
    // Sums that fit in 16 bits with the bias (the edge and gradient kernels) take half the
    // vector work; so do the rows of the blur, whose total needs 32.
    const bool rowsFit = std::all_of(rows.begin(), rows.end(),
                                     [this](int ARow) { return FitsIn16Bits(FWeights.data() + ARow * FSize, FSize); });
    const int bias = FBias;
    if (bias > -32768 && bias < 32768 && FitsIn16Bits(FWeights.data(), FSize * FSize, std::abs(bias)))
        FilterRows<std::int16_t, std::int16_t>(source, ADest, FSize, FWeights.data(), rows, FDivisor, bias);
    else if (rowsFit)
        FilterRows<std::int32_t, std::int16_t>(source, ADest, FSize, FWeights.data(), rows, FDivisor, bias);
    else
        FilterRows<std::int32_t, std::int32_t>(source, ADest, FSize, FWeights.data(), rows, FDivisor, bias);
}
