#pragma once

#include "simulators/maid/SimMaidBody.h"

#include <string>
#include <vector>

// The texts a body's settings list, as its module supplies them.
namespace SimMaidSettingLists {

// "1/8000" .. "1/2.5", "1\"" .. "30\"" in third stops from the body's fastest speed, then "Bulb".
std::vector<std::string> ShutterSpeeds(const SimMaidBody &ABody);
// The speeds a movie records at: from the body's fastest down to 1/30.
std::vector<std::string> MovieShutterSpeeds(const SimMaidBody &ABody);
// "1.8" .. "22" in third stops: the lens on the body.
std::vector<std::string> Apertures();
// The body's ISO range in third stops.
std::vector<std::string> IsoSpeeds(const SimMaidBody &ABody);
std::vector<std::string> WhiteBalances();
// JPEG grades, TIFF where the body saves it, RAW and RAW + JPEG.
std::vector<std::string> ImageQualities(const SimMaidBody &ABody);
std::vector<std::string> ImageSizes();

// The exposure time of a shutter-speed text in seconds; 0 for "Bulb" and texts that are
// no time.
double Seconds(const std::string &AText);
// The number an aperture or ISO text starts with, whatever the locale; 0 for none.
double Number(const std::string &AText);

} // namespace SimMaidSettingLists
