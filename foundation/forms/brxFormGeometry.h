#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Where windows may be placed, as pure functions over rectangles so they can be checked
// without monitors. Rectangles are Qt's: the right edge of a window is x() + width().

// How far a stored position may lie left of and above a monitor's work area and still
// count as on it. A tool window may stick out a little, as one dragged against the top
// or left edge does; the main window may not.
struct brxTPositionTolerance
{
    int FLeft = 0;
    int FTop = 0;
};
inline constexpr brxTPositionTolerance MainFormTolerance{0, 0};
inline constexpr brxTPositionTolerance ToolFormTolerance{20, 30};

// The place a window goes when its stored position lies on no monitor.
inline constexpr QPoint FallbackFormPosition{50, 50};

// APosition when its top-left corner lies on one of the work areas (left - tolerance <=
// x < right, top - tolerance <= y < bottom), else FallbackFormPosition. Width and height
// play no part: a window whose corner is visible can be dragged back.
QPoint ValidateFormPosition(const QPoint &APosition, const QList<QRect> &AWorkAreas,
                            brxTPositionTolerance ATolerance);

// The work areas of the connected monitors (the screens without panels and task bars).
QList<QRect> MonitorWorkAreas();

// The same check against the connected monitors, on a stored left and top in place.
void ValidateFormPosition(int &ALeft, int &ATop, brxTPositionTolerance ATolerance);

// Where a window dropped at AWindow goes beside AHost: its left edge within AMargin of the
// host's right edge docks it on the right, else its right edge within AMargin of the host's
// left edge docks it on the left; only a docked window then also lines up its top (or else
// its bottom) with the host's when within the margin. A window that does not dock keeps
// its place.
QPoint SnapToHost(const QRect &AHost, const QRect &AWindow, int AMargin);
