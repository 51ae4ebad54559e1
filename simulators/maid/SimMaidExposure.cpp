/*
 * Turns the camera's settings into the exposure offset and channel gains the renderer applies, and
 * into the data a capture records. Apply and ShotInfo take time, f-number and sensitivity from the
 * same helpers, which put a standard value in place of a setting that gives no positive number.
 * Apply changes only exposure and gains, so the rest of the view stays as the caller set it.
 */
#include "simulators/maid/SimMaidExposure.h"

#include "simulators/maid/SimMaidSettingLists.h"

#include <algorithm>
#include <cmath>

namespace SimMaidExposure {
namespace {

constexpr double SceneSeconds = 1.0 / 125.0;
constexpr double SceneFNumber = 5.6;
constexpr std::uint32_t ManualMode = 3;

// Exposure programmes in the order of the exposure-mode choices: programme, aperture
// priority, speed priority, manual.
constexpr std::uint16_t ExifPrograms[] = {2, 3, 4, 1};

// Channel gains of the white-balance choices on the daylight scene.
struct Gains
{
    double FRed, FGreen, FBlue;
};
constexpr Gains WhiteBalanceGains[] = {
    {1.0, 1.0, 1.0}, {0.75, 1.0, 1.35}, {0.85, 1.0, 1.2}, {1.0, 1.0, 1.0}, {1.05, 1.0, 0.95},
    {1.1, 1.0, 0.9}, {1.2, 1.0, 0.8},   {1.0, 1.0, 1.0},  {1.0, 1.0, 1.0},
};

// A bulb time takes precedence over the shutter setting. Its floor of 0.1 ms keeps the logarithm
// in Apply finite.
double Seconds(const SimMaidProperties &ASettings, std::optional<double> ABulbSeconds)
{
    if (ABulbSeconds)
        return std::max(*ABulbSeconds, 1e-4);
    const double seconds = SimMaidSettingLists::Seconds(ASettings.Text(brxMaidCap_ShutterSpeed));
    return seconds > 0.0 ? seconds : SceneSeconds;
}

double FNumber(const SimMaidProperties &ASettings)
{
    const double f = SimMaidSettingLists::Number(ASettings.Text(brxMaidCap_Aperture));
    return f > 0.0 ? f : SceneFNumber;
}

double Iso(const SimMaidProperties &ASettings)
{
    const double iso = SimMaidSettingLists::Number(ASettings.Text(brxMaidCap_Sensitivity));
    return iso > 0.0 ? iso : 100.0;
}

// A bulb exposure counts as manual in whichever mode the camera is, and so does a body without an
// exposure mode.
bool Manual(const SimMaidProperties &ASettings, std::optional<double> ABulbSeconds)
{
    return ABulbSeconds || ASettings.Value(brxMaidCap_ExposureMode).value_or(ManualMode) == ManualMode;
}

} // namespace

void Apply(const SimMaidProperties &ASettings, SimRigView &AView, std::optional<double> ABulbSeconds)
{
    // The sum is in stops, the aperture counting twice because light falls with the square of the
    // f-number. 1/250 s, f/8 and ISO 400 give about -1 - 1.03 + 2 = -0.03.
    if (Manual(ASettings, ABulbSeconds))
        AView.FExposureStops = std::log2(Seconds(ASettings, ABulbSeconds) / SceneSeconds) +
                               2.0 * std::log2(SceneFNumber / FNumber(ASettings)) +
                               std::log2(Iso(ASettings) / 100.0);
    else
        AView.FExposureStops = ASettings.RangeValue(brxMaidCap_Compensation).value_or(0.0);
    const std::uint32_t wb = ASettings.Value(brxMaidCap_WhiteBalance).value_or(0);
    // A choice past the table uses its last row, which is neutral.
    const Gains &gains = WhiteBalanceGains[std::min<std::size_t>(wb, std::size(WhiteBalanceGains) - 1)];
    AView.FGainRed = gains.FRed;
    AView.FGainGreen = gains.FGreen;
    AView.FGainBlue = gains.FBlue;
}

SimRigShotInfo ShotInfo(const SimMaidProperties &ASettings, const SimMaidBody &ABody,
                        const std::string &ADateTime, std::optional<double> ABulbSeconds)
{
    SimRigShotInfo shot;
    shot.FMake = "NIKON CORPORATION";
    shot.FModel = ABody.FModel;
    shot.FSoftware = "Ver.1.00";
    shot.FDateTime = ADateTime;
    shot.SetExposureSeconds(Seconds(ASettings, ABulbSeconds));
    // Tenths: f/5.6 becomes 56/10. Rounding keeps a product just below 56 from being cut to 55.
    shot.FFNumberNumerator = std::uint32_t(std::lround(FNumber(ASettings) * 10.0));
    shot.FFNumberDenominator = 10;
    shot.FISO = std::uint32_t(Iso(ASettings));
    // Sixths hold both third and half stops exactly: +1/3 becomes 2/6 and -0.5 becomes -3/6.
    shot.FBiasNumerator =
        std::int32_t(std::lround(ASettings.RangeValue(brxMaidCap_Compensation).value_or(0.0) * 6.0));
    shot.FBiasDenominator = 6;
    const std::uint32_t mode = ASettings.Value(brxMaidCap_ExposureMode).value_or(ManualMode);
    // A mode beyond the table is recorded as its last entry, manual.
    shot.FExposureProgram = ExifPrograms[std::min<std::size_t>(mode, std::size(ExifPrograms) - 1)];
    shot.FWhiteBalance = ASettings.Value(brxMaidCap_WhiteBalance).value_or(0) == 0 ? 0 : 1;
    shot.FFocalLength = 50;
    return shot;
}

} // namespace SimMaidExposure
