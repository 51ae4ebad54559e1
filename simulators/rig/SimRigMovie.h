#pragma once

#include <cstdint>
#include <vector>

// A QuickTime movie of Motion-JPEG frames: what a simulated camera records.
namespace SimRigMovie {

// Frames are JPEGs of the given size, shown at AFramesPerSecond.
std::vector<std::uint8_t> Build(const std::vector<std::vector<std::uint8_t>> &AFrames, int AWidth,
                                int AHeight, int AFramesPerSecond);

} // namespace SimRigMovie
