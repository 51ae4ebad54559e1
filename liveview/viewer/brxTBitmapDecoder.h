#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

// Decodes picture files for the viewers: JPEG through TurboJPEG (the fast path every
// live-view frame and most captures take), every other format through Qt's image
// readers. The stored pixels are shown as they are: an EXIF orientation is not applied,
// since the viewers turn pictures by their own orientation setting.
class brxTBitmapDecoder
{
public:
    // A null image when the bytes are no picture Qt or TurboJPEG can read.
    static QImage Decode(const QByteArray &AData);
    // A null image when the file cannot be read or decoded.
    static QImage DecodeFile(const QString &APath);
    // Reads the device to its end and decodes what it read.
    static QImage DecodeStream(QIODevice &AStream);

    // Whole pictures only: a JPEG cut short before its end marker, or any picture a reader
    // reports an error for, gives a null image instead of a part of the picture. For
    // pictures the user picks as a reference, where half a picture would mislead.
    static QImage DecodeComplete(const QByteArray &AData);
    // Whether a JPEG's segments and scans run to its end marker.
    static bool JpegComplete(const QByteArray &AData);
};
