#pragma once

#include "simulators/rig/SimRigShotInfo.h"

#include <cstdint>
#include <vector>

// Writes a capture's EXIF into a JPEG with exiv2.
namespace SimRigExif {

// Replaces the JPEG's EXIF with the shot's; false (and the bytes unchanged) on failure.
bool Write(std::vector<std::uint8_t> &AJpeg, const SimRigShotInfo &AShot);

} // namespace SimRigExif
