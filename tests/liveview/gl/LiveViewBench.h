#pragma once

#include <QByteArray>
#include <QtGlobal>

// What the live-view benchmarks share: the 960 x 640 frame every one of them works on, and
// the ratios to the bare decode of that frame printed after the run.
namespace vbench {

constexpr int FrameWidth = 960;
constexpr int FrameHeight = 640;

// A frame with texture and edges, so peaking, motion detection and the JPEG coder all have
// work; AShift moves its checkerboard to the right (a frame with motion in it).
QByteArray FrameJpeg(int AShift = 0);

struct TRatio
{
    const char *Benchmark;
    const char *Label;
    double Goal; // 0: none
};

inline constexpr TRatio Ratios[] = {
    {"BM_GLLVDisplayFrameAllLayers1000x700", "GPU display frame", 0},
    {"BM_MotionDetectionPerFrame", "Motion detection per frame", 1.0},
    {"BM_CameraToScreenSoftware", "Camera to screen, software viewer", 2.0},
    {"BM_CameraToScreenGPU", "Camera to screen, GPU display without the draw", 2.0},
};

} // namespace vbench
