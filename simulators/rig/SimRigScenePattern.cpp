/*
 * Colours one scene point by asking the chart, the rings and the wedge in turn, each of which
 * returns false and writes nothing when the point lies outside it. The background answers for
 * whatever is left. There is no shared state, so points can be computed in any order.
 */
#include "simulators/rig/SimRigScenePattern.h"

#include <cmath>

namespace {

struct Rgb
{
    std::uint8_t r, g, b;
};

// The familiar 24-patch colour chart, row by row.
constexpr Rgb ChartColours[24] = {
    {115, 82, 68},   {194, 150, 130}, {98, 122, 157},  {87, 108, 67},   {133, 128, 177}, {103, 189, 170},
    {214, 126, 44},  {80, 91, 166},   {193, 90, 99},   {94, 60, 108},   {157, 188, 64},  {224, 163, 46},
    {56, 61, 150},   {70, 148, 73},   {175, 54, 60},   {231, 199, 31},  {187, 86, 149},  {8, 133, 161},
    {243, 243, 242}, {200, 200, 200}, {160, 160, 160}, {122, 122, 121}, {85, 85, 85},    {52, 52, 52},
};

// Fraction of the scene height, counted from the top, where the sky ends and the floor begins.
constexpr double Horizon = 0.62;

// Narrows without clamping, so callers must pass values in 0..255.
void Put(std::uint8_t *ARgb, int AR, int AG, int AB)
{
    ARgb[0] = std::uint8_t(AR);
    ARgb[1] = std::uint8_t(AG);
    ARgb[2] = std::uint8_t(AB);
}

bool ColourChart(double AU, double AV, std::uint8_t *ARgb)
{
    constexpr double Left = 0.06, Top = 0.14, Width = 0.42, Height = 0.30, Gap = 0.12;
    if (AU < Left || AU >= Left + Width || AV < Top || AV >= Top + Height)
        return false;
    // Position in cells, 6 across and 4 down: u 0.30, v 0.20 gives cu 3.43, cv 0.8, so column 3,
    // row 0 and ChartColours[3].
    const double cu = (AU - Left) / Width * 6.0, cv = (AV - Top) / Height * 4.0;
    const int col = int(cu), row = int(cv);
    const double fu = cu - col, fv = cv - row;
    // The dark strip runs along a cell's left and top. Cells are 0.07 scene widths wide but only
    // 0.05 high, so the larger vertical share makes both strips about equally thick.
    if (fu < Gap || fv < Gap * 1.5) {
        Put(ARgb, 20, 20, 22); // the chart's black frame
        return true;
    }
    const Rgb &c = ChartColours[row * 6 + col];
    Put(ARgb, c.r, c.g, c.b);
    return true;
}

bool RingTarget(double AU, double AV, std::uint8_t *ARgb)
{
    constexpr double Cu = 0.74, Cv = 0.32, Radius = 0.17;
    // Dividing by 1.5 turns scene heights into widths, without which the rings would be ellipses.
    const double du = AU - Cu, dv = (AV - Cv) / 1.5; // scene is 3:2
    const double r2 = du * du + dv * dv;
    if (r2 > Radius * Radius)
        return false;
    // Even rings are dark, odd ones light: 0.08 widths from the centre gives 5.6, ring 5, light.
    const int ring = int(std::sqrt(r2) / Radius * 12.0);
    const int level = (ring & 1) ? 235 : 30;
    Put(ARgb, level, level, ring == 0 ? 40 : level);
    return true;
}

// Bars that get finer to the right: they wash out first when the lens is out of focus.
bool ResolutionWedge(double AU, double AV, std::uint8_t *ARgb)
{
    constexpr double Left = 0.55, Top = 0.53, Width = 0.38, Height = 0.06;
    if (AU < Left || AU >= Left + Width || AV < Top || AV >= Top + Height)
        return false;
    const double t = (AU - Left) / Width;          // 0..1
    const double period = 0.012 * (1.0 - 0.9 * t); // scene widths per bar pair
    const bool dark = std::fmod(AU - Left, period) < period * 0.5;
    const int level = dark ? 25 : 240;
    Put(ARgb, level, level, level);
    return true;
}

void Background(double AU, double AV, std::uint8_t *ARgb)
{
    if (AV < Horizon) {
        const double t = AV / Horizon;
        Put(ARgb, int(120 + 70 * t), int(160 + 50 * t), int(215 + 20 * t));
        return;
    }
    // A chequered floor that recedes towards the horizon.
    const double depth = (AV - Horizon) / (1.0 - Horizon); // 0 far .. 1 near
    const double scale = 0.25 + depth * 1.5;
    // Cells widen from 0.01 scene widths at the horizon to 0.07 at the bottom edge. The added 1000
    // is even, so it leaves the chequer parity alone.
    const int cu = int(std::floor((AU - 0.5) / (0.04 * scale) + 1000.0));
    // The logarithm makes rows taller towards the viewer: row 0 at the horizon, row 14 at depth 1.
    const int cv = int(std::floor(std::log(depth * 40.0 + 1.0) * 4.0));
    const bool light = ((cu + cv) & 1) != 0;
    const int shade = int(40 * depth);
    if (light)
        Put(ARgb, 180 + shade / 2, 160 + shade / 2, 130 + shade / 2);
    else
        Put(ARgb, 90 + shade, 70 + shade, 55 + shade);
}

} // namespace

void SimRigScenePixel(double AU, double AV, std::uint8_t *ARgb)
{
    // Order matters: the rings reach down to v 0.575, past the wedge's top at 0.53, and cover it
    // there.
    if (ColourChart(AU, AV, ARgb) || RingTarget(AU, AV, ARgb) || ResolutionWedge(AU, AV, ARgb))
        return;
    Background(AU, AV, ARgb);
}
