#pragma once

#include "simulators/rig/SimRigImage.h"

#include <cstdint>
#include <vector>

// JPEG encoding and decoding through libjpeg-turbo's TurboJPEG interface.
namespace SimRigJpeg {

// Encodes the picture with 4:2:0 chroma; an empty result means the encoder failed.
std::vector<std::uint8_t> Encode(const SimRigImage &AImage, int AQuality);

// Reads the picture size from the JPEG header; false when the bytes are no JPEG.
bool ReadSize(const std::uint8_t *AData, std::size_t ASize, int &AWidth, int &AHeight);

// Decodes to RGB; an empty picture when the bytes are no JPEG.
SimRigImage Decode(const std::uint8_t *AData, std::size_t ASize);

} // namespace SimRigJpeg
