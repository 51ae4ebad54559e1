#pragma once

#include "camera/core/brxTManufacturer.h"

#include <QString>

#include <optional>

// How long a shot of a given shutter-speed text keeps the camera busy, as the timed
// sequences plan it.
namespace brxShutterWait {

// A number of seconds with "," or "." as the decimal separator; none for anything else.
std::optional<float> TryParseSeconds(const QString &AText);

// Whole seconds to wait after firing: 2 for a fraction, 1 for "bulb", "lo" or a text that
// does not read, else the seconds plus a margin (Nikon 1, Canon 2).
int ShutterWaitSeconds(const QString &ASpeed, brxTManufacturer AManufacturer);

} // namespace brxShutterWait
