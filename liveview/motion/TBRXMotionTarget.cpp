/*
 * Holds a target area as polygon and text: AddPoint and Clear change both together, while SetText
 * stores the text and rebuilds the polygon from it.
 */
#include "liveview/motion/TBRXMotionTarget.h"

#include <QStringList>

TBRXMotionTarget::TBRXMotionTarget()
{
    FPolygon.SetClosed(true);
    FPolygon.SetAntialiased(true);
    FPolygon.SetSubsamples(TPolygon32::DefaultSubsamples);
    FPolygon.SetFillMode(TPolyFillMode::pfWinding);
}

void TBRXMotionTarget::AddPoint(QPoint APoint)
{
    FPolygon.Add(APoint);
    FText += QString::number(APoint.x()) + QLatin1Char(',') + QString::number(APoint.y()) + Separator;
}

void TBRXMotionTarget::Clear()
{
    FPolygon.Clear();
    FText.clear();
}

bool TBRXMotionTarget::SetText(const QString &AText)
{
    FText = AText;
    FPolygon.Clear();
    const QStringList parts = AText.split(Separator);
    // The part after the last separator is the empty rest, never a point.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QStringList xy = parts[i].split(QLatin1Char(','));
        bool xOk = false;
        bool yOk = false;
        const int x = xy.size() == 2 ? xy[0].toInt(&xOk) : 0;
        const int y = xy.size() == 2 ? xy[1].toInt(&yOk) : 0;
        if (!xOk || !yOk)
            return false;
        FPolygon.Add(x, y);
    }
    return true;
}
