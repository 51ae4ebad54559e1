#pragma once

#include "simulators/rig/SimRigImage.h"
#include "simulators/rig/SimRigView.h"

// The believable scene in front of the simulated camera: a colour chart, a ring target,
// a resolution wedge and a chequered floor under a graded sky. Small views are sampled
// from a cached rendering so that live view stays cheap; views that need more detail
// than the cache holds (captures, magnified live view) are computed per pixel.
class SimRigScene
{
public:
    // Scene aspect is 3:2, like the sensor.
    static constexpr int CacheWidth = 1920;
    static constexpr int CacheHeight = 1280;

    static const SimRigScene &Instance();

    // Renders the view at the given size: crop, defocus, exposure, white balance, counter.
    SimRigImage Render(const SimRigView &AView, int AWidth, int AHeight) const;

private:
    SimRigScene();
    void Sample(const SimRigView &AView, SimRigImage &AOut) const;

    SimRigImage FCache;
};
