/*
 * Works out exposure in stops, by adding aperture and time values and comparing the sum with one
 * fixed scene brightness. Meter uses this to fill in the values a mode leaves to the camera, Stops
 * turns the settings into an over- or underexposure, and ShotInfo writes them out as picture data.
 * All three take the ISO speed from EffectiveIso, so metering, brightness and recorded data agree.
 */
#include "simulators/edsdk/SimEdsExposure.h"

#include "simulators/edsdk/SimEdsCodes.h"

#include <algorithm>
#include <cmath>

namespace SimEdsExposure {
namespace {

// Exposure value at ISO 100 that renders the scene correctly (f/5.6 at 1/125 s).
const double SceneEv100 = SimEdsCodes::AvApex(0x30) + SimEdsCodes::TvApex(0x70);
constexpr std::uint32_t AutoIsoInAutoModes = 400;

double IsoStops(std::uint32_t AIso)
{
    return std::log2(AIso / 100.0);
}

// Exposure value that the meter aims at with compensation applied.
double TargetEv(const SimEdsSettings &ASettings, std::uint32_t AIso)
{
    // Positive compensation lowers the target, which asks for more light: with the scene at about
    // 12, ISO 400 raises the target to 14 and +1 stop brings it back to 13.
    return SceneEv100 + IsoStops(AIso) - SimEdsCodes::CompStops(ASettings.FComp);
}

} // namespace

std::uint32_t EffectiveIso(const SimEdsSettings &ASettings)
{
    const std::uint32_t iso = SimEdsCodes::IsoSpeed(ASettings.FIso);
    if (iso != 0)
        return iso;
    if (ASettings.FAEMode != kEdsAEMode_Manual)
        return AutoIsoInAutoModes;
    // Manual mode with automatic ISO makes up for the chosen Tv and Av: an exposure value two
    // stops above the scene's gives 100 * 4 = ISO 400. The result is rounded to tens and held
    // between 100 and 25600, beyond which the picture does go dark or bright.
    const double ev = SimEdsCodes::AvApex(ASettings.FAv) + SimEdsCodes::TvApex(ASettings.FTv);
    const double wanted = 100.0 * std::exp2(ev - SceneEv100);
    return std::uint32_t(std::clamp(std::lround(wanted / 10.0) * 10, 100L, 25600L));
}

bool Meter(SimEdsSettings &ASettings)
{
    const EdsUInt32 tv = ASettings.FTv, av = ASettings.FAv;
    const bool halves = ASettings.HalfSteps();
    const double target = TargetEv(ASettings, EffectiveIso(ASettings));
    switch (ASettings.FAEMode) {
    case kEdsAEMode_Program:
        // Splits the target between aperture and time: 12 gives 12 / 2 - 1 = 5 for the aperture
        // and leaves 7 for the time. The time is computed from the aperture already rounded to its
        // step, so it absorbs that rounding.
        ASettings.FAv = SimEdsCodes::NearestAv(std::clamp(target / 2.0 - 1.0, 3.0, 9.0), halves);
        ASettings.FTv = SimEdsCodes::NearestTv(target - SimEdsCodes::AvApex(ASettings.FAv), halves);
        break;
    case kEdsAEMode_Tv:
        ASettings.FAv = SimEdsCodes::NearestAv(target - SimEdsCodes::TvApex(ASettings.FTv), halves);
        break;
    case kEdsAEMode_Av:
        ASettings.FTv = SimEdsCodes::NearestTv(target - SimEdsCodes::AvApex(ASettings.FAv), halves);
        break;
    case kEdsAEMode_Bulb:
        ASettings.FTv = kEdsTv_Bulb;
        break;
    default:
        break;
    }
    return tv != ASettings.FTv || av != ASettings.FAv;
}

double Stops(const SimEdsSettings &ASettings, std::optional<double> ABulbSeconds)
{
    // A bulb time becomes a negative time value, 8 s giving -3; the lower bound keeps the
    // logarithm finite for a time of zero. Bulb without a known time, as in live view, counts as
    // one second.
    const double tvApex = ABulbSeconds                   ? -std::log2(std::max(*ABulbSeconds, 1e-4))
                          : ASettings.FTv == kEdsTv_Bulb ? 0.0
                                                         : SimEdsCodes::TvApex(ASettings.FTv);
    const double ev = SimEdsCodes::AvApex(ASettings.FAv) + tvApex;
    return SceneEv100 + IsoStops(EffectiveIso(ASettings)) - ev;
}

SimRigShotInfo ShotInfo(const SimEdsSettings &ASettings, const SimEdsBody &ABody,
                        const std::string &ADateTime, std::optional<double> ABulbSeconds)
{
    SimRigShotInfo shot;
    shot.FMake = "Canon";
    shot.FModel = ABody.FProductName;
    shot.FSoftware = std::string("Firmware Version ") + ABody.FFirmware;
    shot.FDateTime = ADateTime;
    if (ABulbSeconds) {
        shot.SetExposureSeconds(*ABulbSeconds);
    } else {
        const SimEdsCodes::Rational time = SimEdsCodes::ExposureTime(ASettings.FTv);
        shot.FExposureNumerator = time.FNumerator;
        shot.FExposureDenominator = time.FDenominator;
    }
    const SimEdsCodes::Rational f = SimEdsCodes::FNumber(ASettings.FAv);
    shot.FFNumberNumerator = f.FNumerator;
    shot.FFNumberDenominator = f.FDenominator;
    shot.FISO = EffectiveIso(ASettings);
    const double comp = SimEdsCodes::CompStops(ASettings.FComp);
    // Sixths hold both half stops (3/6) and third stops (2/6) as whole numbers.
    shot.FBiasNumerator = std::int32_t(std::lround(comp * 6.0));
    shot.FBiasDenominator = 6;
    switch (ASettings.FAEMode) {
    case kEdsAEMode_Program:
        shot.FExposureProgram = 2;
        break;
    case kEdsAEMode_Tv:
        shot.FExposureProgram = 4;
        break;
    case kEdsAEMode_Av:
        shot.FExposureProgram = 3;
        break;
    // Bulb ends up here together with manual.
    default:
        shot.FExposureProgram = 1;
        break;
    }
    shot.FWhiteBalance = ASettings.FWhiteBalance == 0 ? 0 : 1;
    shot.FFocalLength = 50;
    return shot;
}

} // namespace SimEdsExposure
