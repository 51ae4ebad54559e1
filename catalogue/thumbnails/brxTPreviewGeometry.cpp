#include "catalogue/thumbnails/brxTPreviewGeometry.h"

#include <QTransform>

#include <algorithm>

QSize brxTPreviewGeometry::FitIntoBox(QSize ASource, QSize ABox)
{
    const qint64 w = ASource.width();
    const qint64 h = ASource.height();
    if (w <= 0 || h <= 0)
        return ABox;
    const qint64 boxW = ABox.width();
    const qint64 boxH = ABox.height();
    // Whichever side of the box is reached first limits the other; comparing the cross
    // products keeps the choice exact for any box shape.
    if (w * boxH > h * boxW)
        return QSize(int(boxW), int(std::max<qint64>(1, h * boxW / w)));
    return QSize(int(std::max<qint64>(1, w * boxH / h)), int(boxH));
}

QImage brxTPreviewGeometry::Turn(const QImage &AImage, const QString &AOrientation)
{
    int degrees = 0;
    if (AOrientation == QLatin1String("Rotate -90"))
        degrees = 90; // Qt's y axis points down: positive angles turn clockwise
    else if (AOrientation == QLatin1String("Rotate +90"))
        degrees = 270;
    else if (AOrientation == QLatin1String("Rotate 180"))
        degrees = 180;
    if (degrees == 0)
        return AImage;
    return AImage.transformed(QTransform().rotate(degrees));
}
