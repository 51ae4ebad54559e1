#include "liveview/motion/TBRXMotionDetectFilter.h"

#include "platform/gfx32/TBitmap32.h"

#include <algorithm>

namespace {

using Byte = std::uint8_t;
using Sum = std::uint16_t;

// The intensity the graphics library's grey conversion gives. The weighted sum is at most
// 255 x 256 and is kept in 16 bits, so the loop runs on 16-bit vector lanes.
inline Byte GreyOf(TColor32 AColor)
{
    const auto red = std::uint16_t((AColor >> 16) & 0xFF);
    const auto green = std::uint16_t((AColor >> 8) & 0xFF);
    const auto blue = std::uint16_t(AColor & 0xFF);
    return Byte(std::uint16_t(red * 61 + green * 174 + blue * 21) >> 8);
}

// One 5-wide binomial row sum per pixel from x = 2 to AWidth - 3: at most 16 x 255 = 4080.
void BinomialRow(Sum *__restrict AOut, const Byte *__restrict AIn, int AWidth)
{
    for (int x = 2; x < AWidth - 2; ++x)
        AOut[x] = Sum(AIn[x - 2] + 4 * AIn[x - 1] + 6 * AIn[x] + 4 * AIn[x + 1] + AIn[x + 2]);
}

// The column pass over five row sums: at most 16 x 4080 = 65280, still 16 bits; / 256.
void BinomialColumn(Byte *__restrict AOut, const Sum *__restrict A0, const Sum *__restrict A1,
                    const Sum *__restrict A2, const Sum *__restrict A3, const Sum *__restrict A4, int AWidth)
{
    for (int x = 2; x < AWidth - 2; ++x)
        AOut[x] = Byte(Sum(A0[x] + 4 * A1[x] + 6 * A2[x] + 4 * A3[x] + A4[x]) >> 8);
}

void GradientRow(Byte *__restrict AOut, const Byte *__restrict AAbove, const Byte *__restrict ABelow, int AWidth,
                 int ABias)
{
    for (int x = 1; x < AWidth - 1; ++x) {
        const int value = (AAbove[x - 1] + 2 * AAbove[x] + AAbove[x + 1]) - (ABelow[x - 1] + 2 * ABelow[x] + ABelow[x + 1])
                          + ABias;
        AOut[x] = Byte(std::clamp(value, 0, 255));
    }
}

} // namespace

void TBRXMotionDetectFilter::Apply(const TBitmap32 &ASource, int ABias)
{
    FWidth = ASource.Width();
    FHeight = ASource.Height();
    Grey(ASource);
    for (int pass = 0; pass < BlurPasses; ++pass)
        Blur(nullptr);
    Gradient(ABias, nullptr);
}

void TBRXMotionDetectFilter::Apply(const TBitmap32 &ASource, int ABias, const std::vector<std::uint8_t> &ARows)
{
    Q_ASSERT(ARows.size() == std::size_t(ASource.Height()));
    FWidth = ASource.Width();
    FHeight = ASource.Height();
    Grey(ASource);
    for (int pass = 0; pass + 1 < BlurPasses; ++pass)
        Blur(nullptr);
    // The gradient of a row reads the rows above and below it: only those need the last
    // blur.
    FBlurredRows.assign(ARows.size(), 0);
    for (int y = 1; y + 1 < FHeight; ++y)
        if (ARows[std::size_t(y)])
            FBlurredRows[std::size_t(y - 1)] = FBlurredRows[std::size_t(y + 1)] = 1;
    Blur(FBlurredRows.data());
    Gradient(ABias, ARows.data());
}

void TBRXMotionDetectFilter::Grey(const TBitmap32 &ASource)
{
    FPlane.resize(std::size_t(FWidth) * std::size_t(FHeight));
    // Local bounds and restrict: a byte store may alias anything, and the loop would
    // otherwise reload the width after every pixel instead of running as vector code.
    const int width = FWidth;
    for (int y = 0; y < FHeight; ++y) {
        const TColor32 *__restrict in = ASource.ScanLine(y);
        Byte *__restrict out = FPlane.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            out[x] = GreyOf(in[x]);
    }
}

void TBRXMotionDetectFilter::Blur(const std::uint8_t *ARows)
{
    // A kernel reaching past the picture leaves the pixel as it was, as the library's does.
    if (FWidth < 5 || FHeight < 5)
        return;
    const std::size_t w = std::size_t(FWidth);
    FWork.resize(FPlane.size());
    // The two rows at the top and bottom and the two columns at each side stay.
    std::copy_n(FPlane.data(), 2 * w, FWork.data());
    std::copy_n(FPlane.data() + (FHeight - 2) * w, 2 * w, FWork.data() + (FHeight - 2) * w);
    // The row sums of the five rows under the kernel, kept in a ring: each row is summed
    // once, and the working set stays in the cache.
    FRowSums.resize(5 * w);
    const auto sums = [&](int ARow) { return FRowSums.data() + std::size_t(ARow % 5) * w; };
    for (int y = 0; y < 4; ++y)
        BinomialRow(sums(y), FPlane.data() + y * w, FWidth);
    for (int y = 2; y < FHeight - 2; ++y) {
        BinomialRow(sums(y + 2), FPlane.data() + (y + 2) * w, FWidth);
        Byte *out = FWork.data() + y * w;
        const Byte *in = FPlane.data() + y * w;
        // The side columns are kept on every row: the gradient keeps them too, and reads
        // them on the rows it is asked for.
        out[0] = in[0];
        out[1] = in[1];
        out[FWidth - 2] = in[FWidth - 2];
        out[FWidth - 1] = in[FWidth - 1];
        if (ARows && !ARows[y])
            continue;
        BinomialColumn(out, sums(y - 2), sums(y - 1), sums(y), sums(y + 1), sums(y + 2), FWidth);
    }
    FPlane.swap(FWork);
}

void TBRXMotionDetectFilter::Gradient(int ABias, const std::uint8_t *ARows)
{
    if (FWidth < 3 || FHeight < 3)
        return;
    // In place, each result held back by one row: the gradient of row y reads rows y - 1
    // and y + 1, so row y - 1 is written once row y is done. The first and last rows and
    // columns stay.
    const std::size_t w = std::size_t(FWidth);
    FHeld.resize(2 * w);
    const auto wanted = [ARows](int AY) { return !ARows || ARows[AY]; };
    const auto held = [&](int AY) { return FHeld.data() + std::size_t(AY % 2) * w; };
    for (int y = 1; y < FHeight - 1; ++y) {
        if (wanted(y)) {
            Byte *out = held(y);
            out[0] = FPlane[y * w];
            out[FWidth - 1] = FPlane[y * w + w - 1];
            GradientRow(out, FPlane.data() + (y - 1) * w, FPlane.data() + (y + 1) * w, FWidth, ABias);
        }
        if (y > 1 && wanted(y - 1))
            std::copy_n(held(y - 1), w, FPlane.data() + (y - 1) * w);
    }
    if (wanted(FHeight - 2))
        std::copy_n(held(FHeight - 2), w, FPlane.data() + (FHeight - 2) * w);
}

void TBRXMotionDetectFilter::ToBitmap(TBitmap32 &ADest) const
{
    ADest.SetSize(FWidth, FHeight);
    for (int y = 0; y < FHeight; ++y) {
        TColor32 *out = ADest.ScanLine(y);
        const Byte *in = FPlane.data() + std::size_t(y) * std::size_t(FWidth);
        for (int x = 0; x < FWidth; ++x)
            out[x] = 0xFF000000u | (TColor32(in[x]) << 16) | (TColor32(in[x]) << 8) | in[x];
    }
}
