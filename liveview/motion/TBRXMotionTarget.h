#pragma once

#include "platform/gfx32/TPolygon32.h"

#include <QPoint>
#include <QString>

// The area motion detection watches: a closed polygon of points of the unturned picture,
// and the same points as text for the profile, each point "x,y" followed by U+0001
// ("120,80\u0001300,80\u0001").
class TBRXMotionTarget
{
public:
    static constexpr QChar Separator = QChar(0x0001);

    TBRXMotionTarget();

    const TPolygon32 &Polygon() const { return FPolygon; }
    const QString &Text() const { return FText; }
    int Count() const { return FPolygon.Count(); }

    void AddPoint(QPoint APoint);
    void Clear();
    // Keeps AText as it is and takes its points: one per part before the last separator.
    // A part that is not two integers joined by a comma ends the reading there (the
    // points before it stay) and false is returned.
    bool SetText(const QString &AText);

private:
    TPolygon32 FPolygon;
    QString FText;
};
