#pragma once

#include <cstdint>
#include <vector>

class TBitmap32;

// The picture motion detection compares: the frame's grey, blurred three times with the
// 5 x 5 binomial kernel (1 4 6 4 1 by 1 4 6 4 1, divisor 256) and then run through the
// 3 x 3 vertical gradient (1 2 1 / 0 0 0 / -1 -2 -1) with a bias, every value clamped to
// 0..255. A flat area becomes the bias; edges across the rows move away from it.
//
// The result equals, value for value, the red channel of the same chain run through the
// graphics library's 32-bit convolution (each pass keeping its border pixels unfiltered),
// but works on one byte per pixel and splits each kernel into a row and a column pass:
// the grey frame has the same value in all three colour channels, and the binomial and
// gradient kernels are products of a row and a column, so the integer sums are the same.
class TBRXMotionDetectFilter
{
public:
    static constexpr int BlurPasses = 3;

    // Filters ASource into Plane() (Width() x Height() bytes, row by row).
    void Apply(const TBitmap32 &ASource, int ABias);
    // The same for the rows y with ARows[y] set only (ARows holds one entry per row of
    // ASource): they get exactly the values Apply gives them; the other rows of Plane()
    // hold no defined values. Only the last two steps skip rows: the blur under a row
    // reaches many rows up and down.
    void Apply(const TBitmap32 &ASource, int ABias, const std::vector<std::uint8_t> &ARows);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const std::vector<std::uint8_t> &Plane() const { return FPlane; }
    std::uint8_t At(int AX, int AY) const { return FPlane[std::size_t(AY) * std::size_t(FWidth) + std::size_t(AX)]; }
    // The filtered picture as opaque grey pixels (for showing it), ADest taking its size.
    void ToBitmap(TBitmap32 &ADest) const;

private:
    void Grey(const TBitmap32 &ASource);
    // One blur pass; with ARows, only the rows y with ARows[y] set are blurred.
    void Blur(const std::uint8_t *ARows);
    void Gradient(int ABias, const std::uint8_t *ARows);

    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint8_t> FPlane;
    std::vector<std::uint8_t> FWork;
    std::vector<std::uint16_t> FRowSums;
    std::vector<std::uint8_t> FBlurredRows;
    std::vector<std::uint8_t> FHeld; // two rows of gradient results
};
