#pragma once

#include <QByteArray>
#include <QtGlobal>

// What the live-view benchmarks share: the 960 x 640 frame every one of them works on. Their
// ratios to the bare decode of that frame are printed after the run, from the medians.
namespace vbench {

constexpr int FrameWidth = 960;
constexpr int FrameHeight = 640;

// A frame with texture and edges, so peaking, motion detection and the JPEG coder all have
// work; AShift moves its checkerboard to the right (a frame with motion in it).
QByteArray FrameJpeg(int AShift = 0);

} // namespace vbench
