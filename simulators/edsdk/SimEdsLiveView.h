#pragma once

#include "simulators/edsdk/SimEdsLens.h"
#include "simulators/edsdk/SimEdsSettings.h"
#include "simulators/rig/SimRigView.h"

#include <cstdint>
#include <vector>

// Live-view geometry and frames. Focus positions and the zoom position are given in the
// live-view coordinate system, five times the size of a whole-view frame; the x5
// magnified area is a fifth of it wide and high, its top-left corner the zoom position,
// and the autofocus frame covers that area.
namespace SimEdsLiveView {

constexpr int FrameWidth = 960;
constexpr int FrameHeight = 640;
constexpr int ZoomedFrameWidth = 1024;
constexpr int ZoomedFrameHeight = 680;
constexpr int CoordinateScale = 5;

EdsRect ImageRect();
// Keeps the x5 area inside the image.
EdsPoint ClampZoomPosition(EdsPoint APosition);
EdsRect ZoomArea(const SimEdsSettings &ASettings);
EdsFocusInfo FocusInfo(const SimEdsSettings &ASettings, const SimEdsLens &ALens);

// The part of the scene a frame shows at the current zoom.
SimRigView View(const SimEdsSettings &ASettings);
// One frame as JPEG, with the frame counter drawn in.
std::vector<std::uint8_t> Frame(const SimEdsSettings &ASettings, const SimEdsLens &ALens, int ACounter);
// The CPU time all frames made so far took (rendering and encoding), in nanoseconds: what a
// real camera spends in its own hardware, kept apart from the host program's.
std::int64_t FrameCpuNs();

} // namespace SimEdsLiveView
