/*
 * Works directly on the bytes of RGB pictures: brightness and colour gains, a number drawn into
 * the lower right corner, and a reduced copy. The counter is built in layers, with DrawCounter
 * laying out the box, DrawDigit choosing the bars of each digit and FillRect painting them. Since
 * FillRect does the clipping, the layers above it may pass rectangles that reach outside the
 * picture.
 */
#include "simulators/rig/SimRigImageOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace SimRigImageOps {
namespace {

// Seven-segment patterns of the digits 0-9: bits a b c d e f g from bit 0.
constexpr std::array<std::uint8_t, 10> Segments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                   0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The rectangle is cut to the picture before any pixel is written; one that lies wholly outside,
// or has no width or height, leaves the loops with nothing to do.
void FillRect(SimRigImage &AImage, int AX, int AY, int AW, int AH, int AR, int AG, int AB)
{
    const int x0 = std::max(AX, 0), y0 = std::max(AY, 0);
    const int x1 = std::min(AX + AW, AImage.FWidth), y1 = std::min(AY + AH, AImage.FHeight);
    for (int y = y0; y < y1; ++y) {
        std::uint8_t *p = AImage.Row(y) + std::size_t(x0) * 3;
        for (int x = x0; x < x1; ++x, p += 3) {
            p[0] = std::uint8_t(AR);
            p[1] = std::uint8_t(AG);
            p[2] = std::uint8_t(AB);
        }
    }
}

// ADigit must be 0 to 9, as it indexes Segments unchecked. Digit 1 has the pattern 0x06, bits 1
// and 2, so only the two right-hand bars are painted. The lower bars take AH - half, which gives
// them the extra row when the height is odd.
void DrawDigit(SimRigImage &AImage, int AX, int AY, int AW, int AH, int ADigit)
{
    const int t = std::max(1, AW / 5); // stroke
    const int half = AH / 2;
    const std::uint8_t bits = Segments[std::size_t(ADigit)];
    struct Bar
    {
        int x, y, w, h;
    };
    const Bar bars[7] = {
        {AX, AY, AW, t},                        // a: top
        {AX + AW - t, AY, t, half},             // b: upper right
        {AX + AW - t, AY + half, t, AH - half}, // c: lower right
        {AX, AY + AH - t, AW, t},               // d: bottom
        {AX, AY + half, t, AH - half},          // e: lower left
        {AX, AY, t, half},                      // f: upper left
        {AX, AY + half - t / 2, AW, t},         // g: middle
    };
    for (int s = 0; s < 7; ++s)
        if (bits & (1u << s))
            FillRect(AImage, bars[s].x, bars[s].y, bars[s].w, bars[s].h, 255, 210, 40);
}

} // namespace

// Gains apply to light, not to stored values: each value is decoded with gamma 2.2, multiplied,
// clipped at 1.0 and encoded again. One stop up with gains of 1 turns 128 into 175, and values
// from about 187 upwards end at 255.
void Expose(SimRigImage &AImage, double AStops, double AGainRed, double AGainGreen, double AGainBlue)
{
    const double gains[3] = {AGainRed, AGainGreen, AGainBlue};
    if (AStops == 0.0 && gains[0] == 1.0 && gains[1] == 1.0 && gains[2] == 1.0)
        return;
    // The costly pow calls run once for each of the 768 table entries instead of for each byte of
    // the picture.
    std::uint8_t lut[3][256];
    const double factor = std::exp2(AStops);
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v) {
            const double linear = std::pow(v / 255.0, 2.2) * factor * gains[c];
            lut[c][v] = std::uint8_t(std::lround(255.0 * std::pow(std::min(linear, 1.0), 1.0 / 2.2)));
        }
    std::uint8_t *p = AImage.FPixels.data();
    const std::size_t n = AImage.FPixels.size();
    for (std::size_t i = 0; i + 2 < n; i += 3) {
        p[i] = lut[0][p[i]];
        p[i + 1] = lut[1][p[i + 1]];
        p[i + 2] = lut[2][p[i + 2]];
    }
}

void DrawCounter(SimRigImage &AImage, int AValue)
{
    // A negative value must stop here: its minus sign would reach DrawDigit as a digit of -3.
    if (AValue < 0 || AImage.FWidth < 16 || AImage.FHeight < 16)
        return;
    const std::string digits = std::to_string(AValue);
    const int h = std::max(7, AImage.FHeight / 12);
    const int w = h / 2 + 1;
    const int gap = std::max(2, w / 3);
    const int pad = gap;
    // Each digit takes w + gap, less the gap after the last one, plus padding on both sides. In a
    // 640x480 picture h is 40, w 21 and gap 7, so the value 12 gets a box 2 * 28 - 7 + 14 = 63
    // wide, starting at x = 570.
    const int boxW = int(digits.size()) * (w + gap) - gap + 2 * pad;
    const int boxH = h + 2 * pad;
    const int boxX = AImage.FWidth - boxW - pad;
    const int boxY = AImage.FHeight - boxH - pad;
    FillRect(AImage, boxX, boxY, boxW, boxH, 0, 0, 0);
    int x = boxX + pad;
    for (const char ch : digits) {
        DrawDigit(AImage, x, boxY + pad, w, h, ch - '0');
        x += w + gap;
    }
}

} // namespace SimRigImageOps

namespace SimRigImageOps {

// Picks the nearest source pixel without averaging. Adding 0.5 samples at the centre of each
// output pixel: going from 6 columns to 3 takes columns 1, 3 and 5. The output is at least 1x1,
// and the source must have at least one pixel, because the upper clamp would otherwise give index
// -1.
SimRigImage Downscale(const SimRigImage &AImage, int AWidth, int AHeight)
{
    SimRigImage out(std::max(AWidth, 1), std::max(AHeight, 1));
    for (int y = 0; y < out.FHeight; ++y) {
        const std::uint8_t *src =
            AImage.Row(std::min(AImage.FHeight - 1, int((y + 0.5) * AImage.FHeight / out.FHeight)));
        std::uint8_t *dst = out.Row(y);
        for (int x = 0; x < out.FWidth; ++x) {
            const int sx = std::min(AImage.FWidth - 1, int((x + 0.5) * AImage.FWidth / out.FWidth));
            std::copy_n(src + std::size_t(sx) * 3, 3, dst + std::size_t(x) * 3);
        }
    }
    return out;
}

} // namespace SimRigImageOps
