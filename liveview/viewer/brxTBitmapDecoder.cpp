#include "liveview/viewer/brxTBitmapDecoder.h"

#include "camera/core/TThreadJpeg.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

bool IsJpeg(const QByteArray &AData)
{
    return AData.size() > 3 && quint8(AData[0]) == 0xFF && quint8(AData[1]) == 0xD8 && quint8(AData[2]) == 0xFF;
}

} // namespace

QImage brxTBitmapDecoder::Decode(const QByteArray &AData)
{
    if (IsJpeg(AData)) {
        TThreadJpeg jpeg;
        if (jpeg.LoadFromData(AData))
            return jpeg.Bitmap();
    }
    QBuffer buffer;
    buffer.setData(AData);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    return reader.read();
}

QImage brxTBitmapDecoder::DecodeComplete(const QByteArray &AData)
{
    if (IsJpeg(AData)) {
        TThreadJpeg jpeg;
        if (!JpegComplete(AData) || !jpeg.LoadFromData(AData))
            return {};
        return jpeg.Bitmap();
    }
    QBuffer buffer;
    buffer.setData(AData);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

bool brxTBitmapDecoder::JpegComplete(const QByteArray &AData)
{
    const auto byte = [&AData](qsizetype AIndex) { return quint8(AData[AIndex]); };
    const qsizetype size = AData.size();
    // Marker segments after the start marker until the first scan (their lengths skip
    // embedded thumbnails, which carry markers of their own).
    qsizetype pos = 2;
    while (true) {
        if (pos + 1 >= size || byte(pos) != 0xFF)
            return false;
        while (pos + 1 < size && byte(pos + 1) == 0xFF)
            ++pos;
        if (pos + 1 >= size)
            return false;
        const quint8 marker = byte(pos + 1);
        if (marker == 0xD9)
            return false; // an end before any scan: no picture
        if (marker == 0xDA)
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (pos + 3 >= size)
            return false;
        pos += 2 + ((qsizetype(byte(pos + 2)) << 8) | byte(pos + 3));
    }
    // Scan data stuffs every 0xFF it holds (0xFF 0x00) and marks restarts with 0xFF 0xD0..D7,
    // so an end marker found here is the picture's end.
    for (; pos + 1 < size; ++pos)
        if (byte(pos) == 0xFF && byte(pos + 1) == 0xD9)
            return true;
    return false;
}

QImage brxTBitmapDecoder::DecodeFile(const QString &APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeStream(file);
}

QImage brxTBitmapDecoder::DecodeStream(QIODevice &AStream)
{
    return Decode(AStream.readAll());
}
