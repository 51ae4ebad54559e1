#pragma once

#include "catalogue/metadata/brxTGenericMetaData.h"
#include "platform/gfx32/TColor32.h"

#include <QImage>
#include <QString>

namespace vtest {

// The overlay tests' frame, 960 x 640: the top half a grey ramp whose level at column x is
// x x 256 / 960 (0 .. 255), the bottom half grey 60 left of column 480 and grey 200 from
// it, so the highlights have every level and the edge filter one sharp vertical edge.
constexpr int OverlayFrameWidth = 960;
constexpr int OverlayFrameHeight = 640;
constexpr int OverlayEdgeX = 480;
constexpr int OverlayDarkGrey = 60;
constexpr int OverlayLightGrey = 200;
QImage OverlayFrame();
// The ramp's level at column AX.
int RampLevel(int AX);

// Frame metadata with an AF frame of AWidth x AHeight centred at (ACentreX, ACentreY).
brxTGenericMetaData AFMeta(int ACentreX, int ACentreY, int AWidth, int AHeight, int ADriveState, int AResult,
                           float AZoom);

// A picture of one colour.
QImage SolidImage(int AWidth, int AHeight, TColor32 AColour);

} // namespace vtest
