/*
 * Holds the tables of camera codes and converts between codes, stops and printed values. Exposure
 * lists are generated by walking a code range and keeping the codes on the chosen step size, while
 * ISO, white balance and image quality come straight from tables. The Nearest functions search
 * those same lists, so they return only codes the lists offer. Printed times and f-numbers are
 * looked up as text and parsed into fractions. Apart from the constant tables there is no shared
 * state.
 */
#include "simulators/edsdk/SimEdsCodes.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace SimEdsCodes {
namespace {

// FText must be a form Parse understands: a whole number, "1/n", or a number with exactly one
// decimal digit.
struct NamedCode
{
    EdsUInt32 FCode;
    const char *FText;
};

// Nominal values the camera prints for its exposure codes.
constexpr NamedCode TvNames[] = {
    {0x10, "30"},     {0x13, "25"},     {0x14, "20"},     {0x15, "20"},     {0x18, "15"},
    {0x1B, "13"},     {0x1C, "10"},     {0x1D, "10"},     {0x20, "8"},      {0x23, "6"},
    {0x24, "6"},      {0x25, "5"},      {0x28, "4"},      {0x2B, "3.2"},    {0x2C, "3"},
    {0x2D, "2.5"},    {0x30, "2"},      {0x33, "1.6"},    {0x34, "1.5"},    {0x35, "1.3"},
    {0x38, "1"},      {0x3B, "0.8"},    {0x3C, "0.7"},    {0x3D, "0.6"},    {0x40, "0.5"},
    {0x43, "0.4"},    {0x44, "0.3"},    {0x45, "0.3"},    {0x48, "1/4"},    {0x4B, "1/5"},
    {0x4C, "1/6"},    {0x4D, "1/6"},    {0x50, "1/8"},    {0x53, "1/10"},   {0x54, "1/10"},
    {0x55, "1/13"},   {0x58, "1/15"},   {0x5B, "1/20"},   {0x5C, "1/20"},   {0x5D, "1/25"},
    {0x60, "1/30"},   {0x63, "1/40"},   {0x64, "1/45"},   {0x65, "1/50"},   {0x68, "1/60"},
    {0x6B, "1/80"},   {0x6C, "1/90"},   {0x6D, "1/100"},  {0x70, "1/125"},  {0x73, "1/160"},
    {0x74, "1/180"},  {0x75, "1/200"},  {0x78, "1/250"},  {0x7B, "1/320"},  {0x7C, "1/350"},
    {0x7D, "1/400"},  {0x80, "1/500"},  {0x83, "1/640"},  {0x84, "1/750"},  {0x85, "1/800"},
    {0x88, "1/1000"}, {0x8B, "1/1250"}, {0x8C, "1/1500"}, {0x8D, "1/1600"}, {0x90, "1/2000"},
    {0x93, "1/2500"}, {0x94, "1/3000"}, {0x95, "1/3200"}, {0x98, "1/4000"}, {0x9B, "1/5000"},
    {0x9C, "1/6000"}, {0x9D, "1/6400"}, {0xA0, "1/8000"},
};

// Third and half steps share one table, so neighbouring codes can print the same value: 0x24 and
// 0x25 are both "3.5". A code added to the range of AvList needs a row here, or FNumber gives its
// fallback.
constexpr NamedCode AvNames[] = {
    {0x20, "2.8"}, {0x23, "3.2"}, {0x24, "3.5"}, {0x25, "3.5"}, {0x28, "4"},   {0x2B, "4.5"}, {0x2C, "4.5"},
    {0x2D, "5.0"}, {0x30, "5.6"}, {0x33, "6.3"}, {0x34, "6.7"}, {0x35, "7.1"}, {0x38, "8"},   {0x3B, "9"},
    {0x3C, "9.5"}, {0x3D, "10"},  {0x40, "11"},  {0x43, "13"},  {0x44, "13"},  {0x45, "14"},  {0x48, "16"},
    {0x4B, "18"},  {0x4C, "19"},  {0x4D, "20"},  {0x50, "22"},
};

struct IsoCode
{
    EdsUInt32 FCode;
    std::uint32_t FSpeed;
};

// Row order is also the order in which IsoList offers the codes. Speed 0 stands for Auto.
constexpr IsoCode IsoSpeeds[] = {
    {0x00, 0},    {0x40, 50},   {0x48, 100},  {0x4B, 125},   {0x4D, 160},   {0x50, 200},
    {0x53, 250},  {0x55, 320},  {0x58, 400},  {0x5B, 500},   {0x5D, 640},   {0x60, 800},
    {0x63, 1000}, {0x65, 1250}, {0x68, 1600}, {0x6B, 2000},  {0x6D, 2500},  {0x70, 3200},
    {0x73, 4000}, {0x75, 5000}, {0x78, 6400}, {0x80, 12800}, {0x88, 25600}, {0x90, 51200},
};

// White balance settings and the tint each gives a daylight scene.
struct WhiteBalance
{
    EdsUInt32 FCode;
    Gains FGains;
};

// Green stays at 1.0 in each row, so a setting shifts only red and blue against it.
constexpr WhiteBalance WhiteBalances[] = {
    {0x0, {1.0, 1.0, 1.0}},   // Auto
    {0x1, {1.0, 1.0, 1.0}},   // Daylight
    {0x8, {1.15, 1.0, 0.8}},  // Shade
    {0x2, {1.08, 1.0, 0.9}},  // Cloudy
    {0x3, {0.72, 1.0, 1.4}},  // Tungsten
    {0x4, {0.85, 1.0, 1.2}},  // Fluorescent
    {0x5, {1.05, 1.0, 0.95}}, // Flash
    {0x6, {1.0, 1.0, 1.0}},   // Manual 1
    {0x9, {1.0, 1.0, 1.0}},   // Colour temperature (5200 K)
};

constexpr EdsInt32 ImageQualities[] = {
    0x0013FF0F, 0x0012FF0F, 0x0113FF0F, 0x0112FF0F, 0x0E13FF0F, 0x0E12FF0F, 0x0F13FF0F,
    0x1013FF0F, 0x0064FF0F, 0x0164FF0F, 0x0264FF0F, 0x00640013, 0x00640012, 0x00640113,
    0x00640112, 0x00640E13, 0x00640E12, 0x00640F13, 0x00641013, 0x01640013, 0x01640012,
    0x01640113, 0x01640112, 0x01640E13, 0x01640E12, 0x01640F13, 0x01641013, 0x02640013,
    0x02640012, 0x02640113, 0x02640112, 0x02640E13, 0x02640E12, 0x02640F13, 0x02641013,
};

// The low three bits are not plain eighths for the marked steps: 3 means a third rather than
// 0.375, and 5 means two thirds rather than 0.625.
double Fraction(EdsUInt32 AEighths)
{
    switch (AEighths & 7) {
    case 3:
        return 1.0 / 3.0;
    case 4:
        return 0.5;
    case 5:
        return 2.0 / 3.0;
    default:
        return (AEighths & 7) / 8.0;
    }
}

// The bits above the low three count whole stops. 0x6D is 13 whole stops with low bits 5, so it
// gives 13.667.
double Stops(EdsUInt32 ACode)
{
    return double(ACode >> 3) + Fraction(ACode);
}

// Whole stops belong to both step sizes; 4 appears only in half steps, 3 and 5 only in third
// steps.
bool OnSteps(EdsUInt32 ACode, bool AHalfSteps)
{
    const EdsUInt32 low = ACode & 7;
    return AHalfSteps ? (low == 0 || low == 4) : (low == 0 || low == 3 || low == 5);
}

// Both ends are included. From 0x10 to 0xA0 there are 18 stops, which gives 55 codes in thirds and
// 37 in halves.
std::vector<EdsInt32> Range(EdsUInt32 AFirst, EdsUInt32 ALast, bool AHalfSteps)
{
    std::vector<EdsInt32> codes;
    for (EdsUInt32 code = AFirst; code <= ALast; ++code)
        if (OnSteps(code, AHalfSteps))
            codes.push_back(EdsInt32(code));
    return codes;
}

// "1/125" becomes 1/125, "30" becomes 30/1 and "0.8" becomes 8/10. The denominator of 10 is fixed,
// so a second decimal digit would give a wrong value.
Rational Parse(const char *AText)
{
    const std::string text(AText);
    if (text.rfind("1/", 0) == 0)
        return {1, std::uint32_t(std::stoul(text.substr(2)))};
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return {std::uint32_t(std::stoul(text)), 1};
    return {std::uint32_t(std::stoul(text.substr(0, point)) * 10 + std::stoul(text.substr(point + 1))), 10};
}

template <std::size_t N> Rational Lookup(const NamedCode (&ATable)[N], EdsUInt32 ACode, Rational AFallback)
{
    for (const NamedCode &row : ATable)
        if (row.FCode == ACode)
            return Parse(row.FText);
    return AFallback;
}

// ACodes must not be empty, since the search starts from its first entry. A target beyond the list
// gives the end code: a Tv of 20 gives 0xA0, whose value is 13. The small margin makes a tie keep
// the earlier code despite rounding noise: in third steps a Tv of 6.5 lies midway between 0x6B and
// 0x6D and gives 0x6B.
template <typename Measure>
EdsUInt32 Nearest(const std::vector<EdsInt32> &ACodes, double ATarget, Measure AMeasure)
{
    EdsUInt32 best = EdsUInt32(ACodes.front());
    for (const EdsInt32 code : ACodes)
        if (std::abs(AMeasure(EdsUInt32(code)) - ATarget) < std::abs(AMeasure(best) - ATarget) - 1e-9)
            best = EdsUInt32(code);
    return best;
}

} // namespace

std::vector<EdsInt32> TvList(bool AHalfSteps)
{
    return Range(0x10, 0xA0, AHalfSteps);
}

std::vector<EdsInt32> AvList(bool AHalfSteps)
{
    return Range(0x20, 0x50, AHalfSteps);
}

std::vector<EdsInt32> CompList(bool AHalfSteps)
{
    std::vector<EdsInt32> codes;
    const std::vector<EdsInt32> positive = Range(0x00, 0x28, AHalfSteps);
    // Negative values are the two's complement in one byte: -5 stops is 0x100 - 0x28 = 0xD8.
    // Walking the positive codes backwards puts the list in rising order from -5 to +5, and
    // skipping zero here leaves it to be added once with the positive half.
    for (auto it = positive.rbegin(); it != positive.rend(); ++it)
        if (*it != 0)
            codes.push_back(0x100 - *it);
    codes.insert(codes.end(), positive.begin(), positive.end());
    return codes;
}

std::vector<EdsInt32> IsoList()
{
    std::vector<EdsInt32> codes;
    for (const IsoCode &row : IsoSpeeds)
        codes.push_back(EdsInt32(row.FCode));
    return codes;
}

std::vector<EdsInt32> WhiteBalanceList()
{
    std::vector<EdsInt32> codes;
    for (const WhiteBalance &row : WhiteBalances)
        codes.push_back(EdsInt32(row.FCode));
    return codes;
}

std::vector<EdsInt32> AEModeList()
{
    return {kEdsAEMode_Program, kEdsAEMode_Tv, kEdsAEMode_Av, kEdsAEMode_Manual, kEdsAEMode_Bulb};
}

std::vector<EdsInt32> SaveToList()
{
    return {kEdsSaveTo_Camera, kEdsSaveTo_Host, kEdsSaveTo_Both};
}

std::vector<EdsInt32> ImageQualityList()
{
    return std::vector<EdsInt32>(std::begin(ImageQualities), std::end(ImageQualities));
}

double TvApex(EdsUInt32 ACode)
{
    // The offset puts zero at one second: 0x38 is 7 stops, giving 0, and 0x70 is 14 stops, giving
    // 7, or 1/125 s.
    return Stops(ACode) - 7.0;
}

double AvApex(EdsUInt32 ACode)
{
    // 0x30 is 6 stops, giving an Av of 5, or f/5.6.
    return Stops(ACode) - 1.0;
}

double CompStops(EdsUInt32 ACode)
{
    const EdsUInt32 code = ACode & 0xFF;
    // A negative code is negated before its step bits are read. 0xFD becomes 3 and so -1/3; read
    // directly, its low bits are 5 and would mean two thirds.
    return code & 0x80 ? -Stops(0x100 - code) : Stops(code);
}

std::uint32_t IsoSpeed(EdsUInt32 ACode)
{
    for (const IsoCode &row : IsoSpeeds)
        if (row.FCode == ACode)
            return row.FSpeed;
    // An unknown code counts as ISO 100, not as Auto, which has its own row with speed 0.
    return 100;
}

Rational ExposureTime(EdsUInt32 ATvCode)
{
    return Lookup(TvNames, ATvCode, Rational{1, 125});
}

Rational FNumber(EdsUInt32 AAvCode)
{
    const Rational value = Lookup(AvNames, AAvCode, Rational{56, 10});
    // Whole f-numbers are widened to tenths, so the denominator is always 10: f/8 is returned as
    // 80/10, in line with f/5.6 as 56/10.
    return value.FDenominator == 1 ? Rational{value.FNumerator * 10, 10} : value;
}

EdsUInt32 NearestTv(double AApex, bool AHalfSteps)
{
    return Nearest(TvList(AHalfSteps), AApex, TvApex);
}

EdsUInt32 NearestAv(double AApex, bool AHalfSteps)
{
    return Nearest(AvList(AHalfSteps), AApex, AvApex);
}

EdsUInt32 NearestComp(double AStops, bool AHalfSteps)
{
    return Nearest(CompList(AHalfSteps), AStops, CompStops);
}

Gains WhiteBalanceGains(EdsUInt32 ACode)
{
    for (const WhiteBalance &row : WhiteBalances)
        if (row.FCode == ACode)
            return row.FGains;
    // An unknown code leaves the scene untinted.
    return {1.0, 1.0, 1.0};
}

} // namespace SimEdsCodes
