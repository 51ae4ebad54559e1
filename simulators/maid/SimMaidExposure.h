#pragma once

#include "simulators/maid/SimMaidBody.h"
#include "simulators/maid/SimMaidProperties.h"
#include "simulators/rig/SimRigShotInfo.h"
#include "simulators/rig/SimRigView.h"

#include <optional>
#include <string>

// What the camera's settings do to a picture, and what a capture records about them. The
// scene is lit so that ISO 100, f/5.6 and 1/125 s expose it correctly; the automatic modes
// meter it correctly and follow only the compensation.
namespace SimMaidExposure {

// Exposure and white balance of the view; a bulb exposure passes its time.
void Apply(const SimMaidProperties &ASettings, SimRigView &AView, std::optional<double> ABulbSeconds);

SimRigShotInfo ShotInfo(const SimMaidProperties &ASettings, const SimMaidBody &ABody,
                        const std::string &ADateTime, std::optional<double> ABulbSeconds);

} // namespace SimMaidExposure
