#pragma once

#include "camera/canon/edsdk/brxEdsdkApi.h"

#include <cstdint>
#include <vector>

// The camera's value codes: which values it offers and what they mean physically.
// Exposure codes count eighths of a stop; the low three bits mark a third (3, 5) or a
// half (4) step. Lists follow the exposure-level-increments custom function.
namespace SimEdsCodes {

struct Rational
{
    std::uint32_t FNumerator;
    std::uint32_t FDenominator;
};

std::vector<EdsInt32> TvList(bool AHalfSteps);   // 30 s .. 1/8000 s
std::vector<EdsInt32> AvList(bool AHalfSteps);   // f/2.8 .. f/22 of the mounted 24-70 mm zoom
std::vector<EdsInt32> CompList(bool AHalfSteps); // -5 .. +5 stops
std::vector<EdsInt32> IsoList();                 // Auto, L (50), 100 .. 25600, H (51200)
std::vector<EdsInt32> WhiteBalanceList();
std::vector<EdsInt32> AEModeList();
std::vector<EdsInt32> SaveToList();
std::vector<EdsInt32> ImageQualityList();

// Time value in stops (APEX Tv: 0 = 1 s, 7 = 1/125 s).
double TvApex(EdsUInt32 ACode);
// Aperture value in stops (APEX Av: 0 = f/1, 5 = f/5.6).
double AvApex(EdsUInt32 ACode);
// Exposure compensation in stops.
double CompStops(EdsUInt32 ACode);
// ISO speed of an ISO code; 0 for Auto.
std::uint32_t IsoSpeed(EdsUInt32 ACode);
// The nominal exposure time and f-number, as a camera writes them into EXIF.
Rational ExposureTime(EdsUInt32 ATvCode);
Rational FNumber(EdsUInt32 AAvCode);

// The code of the list nearest to a value in stops.
EdsUInt32 NearestTv(double AApex, bool AHalfSteps);
EdsUInt32 NearestAv(double AApex, bool AHalfSteps);
EdsUInt32 NearestComp(double AStops, bool AHalfSteps);

struct Gains
{
    double FRed, FGreen, FBlue;
};
// How a white-balance setting tints a daylight scene.
Gains WhiteBalanceGains(EdsUInt32 ACode);

} // namespace SimEdsCodes
