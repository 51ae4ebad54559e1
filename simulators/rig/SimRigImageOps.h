#pragma once

#include "simulators/rig/SimRigImage.h"

// Pixel operations the renderer applies after sampling the scene.
namespace SimRigImageOps {

// Scales linear light by 2^stops and the channel gains, in a display-gamma picture.
void Expose(SimRigImage &AImage, double AStops, double AGainRed, double AGainGreen, double AGainBlue);

// Draws the number as seven-segment digits in a dark box at the bottom right corner.
void DrawCounter(SimRigImage &AImage, int AValue);

} // namespace SimRigImageOps

namespace SimRigImageOps {

// A smaller copy by area sampling of nearest pixels (thumbnails, embedded previews).
SimRigImage Downscale(const SimRigImage &AImage, int AWidth, int AHeight);

} // namespace SimRigImageOps
