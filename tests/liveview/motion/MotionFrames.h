#pragma once

#include <QImage>

namespace vtest {

// Live-view frames of the simulated camera's scene, 960 x 640, through its JPEG coder and
// our decoder as a camera frame goes; the frame counter sits in its lower-right corner.
QImage SceneFrame(int ACounter);
// Where the counter is drawn (pixels of the frame).
QRect CounterArea();

} // namespace vtest
