#pragma once

#include <QImage>
#include <QString>

// The turns of the image view. The stored preview is upright already and turns by the
// user's offset alone; the full image turns by its EXIF orientation and the offset
// together. Both are named by rotation texts: "rotate -90" a quarter turn clockwise,
// "rotate 180" a half turn, "rotate +90" a quarter turn anticlockwise, anything else
// ("none") no turn. The offset counts quarter turns clockwise.
class brxTImageRotation
{
public:
    // Clockwise degrees (0, 90, 180 or 270) of a rotation text, compared exactly.
    static int Degrees(const QString &ARotation);
    // The text of clockwise degrees (taken modulo 360; "none" for 0).
    static QString Text(int ADegrees);
    // The rotation text of the full image: the trimmed, lower-cased orientation itself for
    // offset 0, the text of orientation + 90 x offset degrees for offsets -3..3, and an
    // empty text (no turn) for any other offset.
    static QString FullImage(const QString &AExifOrientation, int AOffset);
    // Clockwise degrees the preview turns by: 90 for 1 or -3, 180 for 2 or -2, 270 for 3 or
    // -1, else 0.
    static int PreviewDegrees(int AOffset);
    // The image turned clockwise by ADegrees (0, 90, 180 or 270; others leave it).
    static QImage Turn(const QImage &AImage, int ADegrees);
};
