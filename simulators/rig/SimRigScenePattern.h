#pragma once

#include <cstdint>

// The scene's content as a pure function of a point: u and v run over 0..1 across the
// width and height of the scene. Writes the colour to ARgb.
void SimRigScenePixel(double AU, double AV, std::uint8_t *ARgb);
