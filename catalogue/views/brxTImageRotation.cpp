/*
 * Maps rotation texts to clockwise degrees and back through one table, and adds the user's quarter
 * turns before an image is turned.
 */
#include "catalogue/views/brxTImageRotation.h"

#include <QTransform>

namespace {

struct TRotationName
{
    int FDegrees;
    const char *FText;
};

const TRotationName RotationNames[] = {
    {0, "none"},
    {90, "rotate -90"},
    {180, "rotate 180"},
    {270, "rotate +90"},
};

} // namespace

int brxTImageRotation::Degrees(const QString &ARotation)
{
    for (const TRotationName &name : RotationNames)
        if (ARotation == QLatin1String(name.FText))
            return name.FDegrees;
    return 0;
}

QString brxTImageRotation::Text(int ADegrees)
{
    // A C++ remainder keeps the sign, so -90 stays -90 at first; adding 360 and taking the
    // remainder again gives 270.
    const int degrees = ((ADegrees % 360) + 360) % 360;
    for (const TRotationName &name : RotationNames)
        if (degrees == name.FDegrees)
            return QLatin1String(name.FText);
    return QStringLiteral("none");
}

QString brxTImageRotation::FullImage(const QString &AExifOrientation, int AOffset)
{
    const QString orientation = AExifOrientation.trimmed().toLower();
    if (AOffset == 0)
        return orientation;
    if (AOffset < -3 || AOffset > 3)
        return {};
    // "rotate -90" with offset 2 is 90 + 180 = 270, which gives "rotate +90". An orientation
    // missing from the table counts as 0.
    return Text(Degrees(orientation) + 90 * AOffset);
}

int brxTImageRotation::PreviewDegrees(int AOffset)
{
    if (AOffset < -3 || AOffset > 3)
        return 0;
    return ((90 * AOffset) % 360 + 360) % 360;
}

QImage brxTImageRotation::Turn(const QImage &AImage, int ADegrees)
{
    if (AImage.isNull())
        return AImage;
    switch (ADegrees) {
    case 90:
    case 270:
        // Qt's y axis points down: positive angles turn clockwise.
        return AImage.transformed(QTransform().rotate(ADegrees));
    // Mirroring on both axes equals a half turn and keeps the image's size.
    case 180:
        return AImage.mirrored(true, true);
    default:
        return AImage;
    }
}
