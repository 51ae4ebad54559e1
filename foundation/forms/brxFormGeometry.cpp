/*
 * Checks and corrects window positions. The overload for a stored left and top collects the
 * monitors' work areas and passes them to the pure check; SnapToHost works on rectangles alone.
 */
#include "foundation/forms/brxFormGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

namespace {

// QRect::right() is x + width - 1 for historical reasons, so the true edge is computed here.
int RightOf(const QRect &ARect)
{
    return ARect.x() + ARect.width();
}

int BottomOf(const QRect &ARect)
{
    return ARect.y() + ARect.height();
}

bool Within(int AValue, int ATarget, int AMargin)
{
    // The margin itself is excluded: with 20, a distance of 19 snaps and 20 does not.
    return std::abs(AValue - ATarget) < AMargin;
}

} // namespace

QPoint ValidateFormPosition(const QPoint &APosition, const QList<QRect> &AWorkAreas,
                            brxTPositionTolerance ATolerance)
{
    for (const QRect &area : AWorkAreas) {
        // With a tolerance of 20 and an area from 0 to 1920, x may be -20 to 1919.
        const bool horizontal = area.x() - ATolerance.FLeft <= APosition.x() && APosition.x() < RightOf(area);
        const bool vertical = area.y() - ATolerance.FTop <= APosition.y() && APosition.y() < BottomOf(area);
        if (horizontal && vertical)
            return APosition;
    }
    // Also reached when the list of areas is empty.
    return FallbackFormPosition;
}

QList<QRect> MonitorWorkAreas()
{
    QList<QRect> areas;
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        areas.append(screen->availableGeometry());
    return areas;
}

void ValidateFormPosition(int &ALeft, int &ATop, brxTPositionTolerance ATolerance)
{
    const QPoint position = ValidateFormPosition(QPoint(ALeft, ATop), MonitorWorkAreas(), ATolerance);
    ALeft = position.x();
    ATop = position.y();
}

QPoint SnapToHost(const QRect &AHost, const QRect &AWindow, int AMargin)
{
    QPoint position = AWindow.topLeft();
    if (Within(AWindow.x(), RightOf(AHost), AMargin))
        position.setX(RightOf(AHost));
    else if (Within(RightOf(AWindow), AHost.x(), AMargin))
        position.setX(AHost.x() - AWindow.width());
    else
        return position;

    // The top is tried first, so a window within the margin at both ends lines up its top.
    if (Within(AWindow.y(), AHost.y(), AMargin))
        position.setY(AHost.y());
    else if (Within(BottomOf(AWindow), BottomOf(AHost), AMargin))
        position.setY(BottomOf(AHost) - AWindow.height());
    return position;
}
