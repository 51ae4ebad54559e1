#pragma once

#include "simulators/rig/SimRigImage.h"
#include "simulators/rig/SimRigView.h"

#include <vector>

// The believable scene in front of the simulated camera: a colour chart, a ring target,
// a resolution wedge and a chequered floor under a graded sky. It is rendered once into a
// pyramid of ever smaller copies. Sharp views are sampled from the largest copy, or
// computed per pixel when they need more detail than it holds (captures, magnified live
// view); defocused views blend the two copies whose softness brackets the blur, which
// keeps live view cheap at any focus.
class SimRigScene
{
public:
    // Scene aspect is 3:2, like the sensor.
    static constexpr int CacheWidth = 1920;
    static constexpr int CacheHeight = 1280;
    // Live view shows the whole scene at this size at every focus: kept ready per level.
    static constexpr int FitWidth = 960;
    static constexpr int FitHeight = 640;

    static const SimRigScene &Instance();

    // Renders the view at the given size: crop, defocus, exposure, white balance, counter.
    SimRigImage Render(const SimRigView &AView, int AWidth, int AHeight) const;

private:
    SimRigScene();
    void SampleSharp(const SimRigView &AView, SimRigImage &AOut) const;
    void SampleSoft(const SimRigView &AView, SimRigImage &AOut) const;

    // Level n holds the whole scene at 1/2^n of the cache size.
    std::vector<SimRigImage> FLevels;
    // Each level enlarged to the fit size.
    std::vector<SimRigImage> FFitLevels;
};
