#pragma once

#include "camera/core/brxTBody.h"
#include "camera/core/brxTManufacturer.h"

#include <cstdint>

// What a body can do. Nikon features run 0..19, Canon features 0..17; any other number,
// and a body of the other maker, answers false.
bool CamHasFeature(brxTManufacturer AManufacturer, brxTBody ABody, std::uint32_t AFeature);

// The shooting path questions of the camera controller, asked for its maker and body.
bool CanDo_SmartLiveView(brxTManufacturer AManufacturer, brxTBody ABody);
bool CanDo_Bulb(brxTManufacturer AManufacturer, brxTBody ABody);
