#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Sizes and turns of the bake's preview and thumbnail.
class brxTPreviewGeometry
{
public:
    // The largest size of the source's proportions that fits the box. A source smaller
    // than the box is scaled up to it, as the catalogue always has; a source with no area
    // leaves the box as it is. Never wider or higher than the box, whatever its shape.
    static QSize FitIntoBox(QSize ASource, QSize ABox);

    // Turns the image upright by the metadata's orientation text: "Rotate -90" a quarter
    // turn clockwise, "Rotate +90" anticlockwise, "Rotate 180" a half turn; any other text
    // leaves it.
    static QImage Turn(const QImage &AImage, const QString &AOrientation);
};
