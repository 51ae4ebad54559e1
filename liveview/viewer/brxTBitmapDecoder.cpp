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
