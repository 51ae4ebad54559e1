/*
 * Turns an image-quality code into the list of pictures one exposure writes, with pixel sizes
 * scaled from the body's sensor. Outputs splits the code into halves and Decode resolves each; one
 * unknown half makes the whole code unknown.
 */
#include "simulators/edsdk/SimEdsImageQuality.h"

#include <cmath>

namespace SimEdsImageQuality {
namespace {

constexpr unsigned RawFormat = 0x64;
constexpr unsigned FineJpeg = 0x13;
constexpr unsigned NormalJpeg = 0x12;
constexpr unsigned NoImage = 0xFF0F;

// Width of each picture size as a share of the sensor width.
struct SizeShare
{
    unsigned FSize;
    double FJpegShare;
    double FRawShare;
};

constexpr SizeShare Shares[] = {
    {0x00, 1.0, 1.0},     // Large / RAW
    {0x01, 0.664, 0.75},  // Medium / mRAW
    {0x02, 0.5, 0.5},     // Small / sRAW
    {0x05, 0.75, 0.75},   // Medium 1
    {0x06, 0.6, 0.6},     // Medium 2
    {0x0E, 0.5, 0.5},     // Small 1
    {0x0F, 0.357, 0.357}, // Small 2
    {0x10, 0.107, 0.107}, // Small 3
};

// AOut is filled in only when both the format and the size are known.
bool Decode(unsigned AHalf, const SimEdsBody &ABody, SimEdsOutput &AOut)
{
    const unsigned format = AHalf & 0xFF;
    unsigned size = AHalf >> 8;
    if (size >= 0xF0) // a second image's size carries a marker nibble
        size &= 0x0F;
    if (format != RawFormat && format != FineJpeg && format != NormalJpeg)
        return false;
    for (const SizeShare &share : Shares) {
        if (share.FSize != size)
            continue;
        AOut.FRaw = format == RawFormat;
        AOut.FJpegQuality = format == FineJpeg ? 92 : 80;
        const double ratio = AOut.FRaw ? share.FRawShare : share.FJpegShare;
        // Halving before rounding and doubling after keeps both sides even: a 5184 wide sensor at
        // 0.664 gives 3442.2, stored as 3442. The height follows from the rounded width, to keep
        // the sensor's proportions.
        AOut.FWidth = int(std::lround(ABody.FSensorWidth * ratio / 2.0)) * 2;
        AOut.FHeight =
            int(std::lround(double(AOut.FWidth) * ABody.FSensorHeight / ABody.FSensorWidth / 2.0)) * 2;
        return true;
    }
    return false;
}

} // namespace

std::vector<SimEdsOutput> Outputs(EdsUInt32 ACode, const SimEdsBody &ABody)
{
    std::vector<SimEdsOutput> outputs;
    SimEdsOutput first, second;
    if (!Decode(ACode >> 16, ABody, first))
        return {};
    outputs.push_back(first);
    const unsigned lower = ACode & 0xFFFF;
    // Only the lower half may be empty; the same marker in the upper half fails in Decode.
    if (lower != NoImage) {
        if (!Decode(lower, ABody, second))
            return {};
        outputs.push_back(second);
    }
    if (outputs.size() == 2 && !outputs[0].FRaw && outputs[1].FRaw)
        std::swap(outputs[0], outputs[1]);
    return outputs;
}

} // namespace SimEdsImageQuality
