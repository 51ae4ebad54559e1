#pragma once

#include "simulators/edsdk/SimEdsBody.h"
#include "simulators/edsdk/SimEdsSettings.h"
#include "simulators/rig/SimRigShotInfo.h"

#include <optional>
#include <string>

// The light meter and what an exposure records. The scene is lit so that ISO 100,
// f/5.6 and 1/125 s expose it correctly.
namespace SimEdsExposure {

// In the automatic modes the camera picks the values the photographer does not set;
// returns true when Tv or Av changed.
bool Meter(SimEdsSettings &ASettings);

// The ISO speed used: automatic ISO picks one for a correct exposure in manual mode.
std::uint32_t EffectiveIso(const SimEdsSettings &ASettings);

// Stops over (positive) or under the correct exposure; a bulb exposure passes its time.
double Stops(const SimEdsSettings &ASettings, std::optional<double> ABulbSeconds = std::nullopt);

SimRigShotInfo ShotInfo(const SimEdsSettings &ASettings, const SimEdsBody &ABody,
                        const std::string &ADateTime, std::optional<double> ABulbSeconds = std::nullopt);

} // namespace SimEdsExposure
