#pragma once

#include "camera/canon/edsdk/brxEdsdkApi.h"
#include "simulators/edsdk/SimEdsBody.h"

#include <vector>

// What one exposure writes for an image-quality code. The code holds two images: the
// upper half the first (size byte, format byte), the lower half the second, 0xFF0F when
// there is none. Format 0x64 is RAW, 0x13 a fine JPEG, 0x12 a normal JPEG.
struct SimEdsOutput
{
    bool FRaw = false;
    int FWidth = 0;
    int FHeight = 0;
    int FJpegQuality = 0;
};

namespace SimEdsImageQuality {

// Raw first, as the camera writes them; empty for a code the camera does not know.
std::vector<SimEdsOutput> Outputs(EdsUInt32 ACode, const SimEdsBody &ABody);

} // namespace SimEdsImageQuality
