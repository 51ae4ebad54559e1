#pragma once

#include "simulators/rig/SimRigShotInfo.h"
#include "simulators/rig/SimRigView.h"

#include <cstdint>
#include <vector>

// The files one exposure produces, rendered from the scene as the camera saw it.
namespace SimRigCapture {

enum class RawKind
{
    CR2,
    NEF
};

// A JPEG of the given size and quality with the shot's EXIF.
std::vector<std::uint8_t> Jpeg(const SimRigView &AView, const SimRigShotInfo &AShot, int AWidth, int AHeight,
                               int AQuality);

// An uncompressed RGB TIFF of the given size with the shot's EXIF.
std::vector<std::uint8_t> Tiff(const SimRigView &AView, const SimRigShotInfo &AShot, int AWidth, int AHeight);

// A raw file of the given sensor size with its full-size JPEG rendering and EXIF.
std::vector<std::uint8_t> Raw(RawKind AKind, const SimRigView &AView, const SimRigShotInfo &AShot, int AWidth,
                              int AHeight);

} // namespace SimRigCapture
