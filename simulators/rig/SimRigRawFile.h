#pragma once

#include "simulators/rig/SimRigImage.h"
#include "simulators/rig/SimRigShotInfo.h"

#include <cstdint>
#include <vector>

// Raw captures as TIFF-based files in the two makers' layouts. Each carries the sensor
// plane (a half-size 16-bit colour-filter mosaic of the picture), the shot's EXIF and a
// full-size JPEG rendering where catalogue readers look for it:
// - CR2-like: little-endian, "CR" 2.0 after the TIFF header, the JPEG as the single
//   strip of directory 0 (tags 273/279), a thumbnail in directory 1, the mosaic in directory 2.
// - NEF-like: big-endian, directory 0 with two sub-directories (tag 330): the JPEG in the
//   first (tags 513/514), the mosaic in the second.
// Cameras that save TIFF write the rendered picture itself: big-endian, 8-bit RGB in one
// uncompressed strip, with the shot's EXIF.
namespace SimRigRawFile {

std::vector<std::uint8_t> BuildCR2(const SimRigShotInfo &AShot, const SimRigImage &APicture,
                                   const std::vector<std::uint8_t> &AFullJpeg);
std::vector<std::uint8_t> BuildNEF(const SimRigShotInfo &AShot, const SimRigImage &APicture,
                                   const std::vector<std::uint8_t> &AFullJpeg);
std::vector<std::uint8_t> BuildRgbTiff(const SimRigShotInfo &AShot, const SimRigImage &APicture);

} // namespace SimRigRawFile
