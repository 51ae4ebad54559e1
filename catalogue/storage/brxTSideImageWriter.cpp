/*
 * Encodes a frame as an uncompressed BMP and, separately, puts finished bytes on disk in two
 * steps. Save takes the bytes as they are, so it serves either picture format. The final name
 * appears only once the write has succeeded.
 */
#include "catalogue/storage/brxTSideImageWriter.h"

#include "catalogue/storage/brxTCaptureStorage.h"
#include "catalogue/storage/brxTCaptureWriter.h"
#include "platform/files/brxTNewFile.h"

#include <QFile>
#include <QtEndian>

namespace {

template <class T> void Put(QByteArray &ABytes, int AOffset, T AValue)
{
    qToLittleEndian<T>(AValue, ABytes.data() + AOffset);
}

} // namespace

QByteArray brxTSideImageWriter::EncodeLvBmp(const QImage &AFrame)
{
    // ARGB32 lies in memory as blue, green, red, alpha on a little-endian machine, which
    // is the row layout of the file; conversion makes any other format match it.
    const QImage frame = AFrame.isNull() ? QImage() : AFrame.convertToFormat(QImage::Format_ARGB32);
    const quint32 width = quint32(frame.width());
    const quint32 height = quint32(frame.height());
    // BMP rows must fill a multiple of four bytes; at four bytes per pixel they always do, so 3
    // pixels give 12 bytes and no padding.
    const quint32 rowBytes = width * 4;
    const quint32 pixelBytes = rowBytes * height;

    // The zero fill also sets the header fields not written below, among them compression, where 0
    // means plain pixels.
    QByteArray bytes(HeaderSize + qsizetype(pixelBytes), '\0');
    Put<quint16>(bytes, 0, 0x4D42);
    Put<quint32>(bytes, 2, pixelBytes + HeaderSize);
    Put<quint32>(bytes, 10, HeaderSize);
    Put<quint32>(bytes, 14, 40);
    Put<qint32>(bytes, 18, qint32(width));
    // A negative height marks rows stored from the top down: 480 rows are written as -480. A
    // positive one would show the picture upside down.
    Put<qint32>(bytes, 22, -qint32(height));
    Put<quint16>(bytes, 26, 1);
    Put<quint16>(bytes, 28, 32);
    Put<quint32>(bytes, 34, pixelBytes);
    for (quint32 y = 0; y < height; ++y) {
        const uchar *row = frame.constScanLine(int(y));
        char *target = bytes.data() + HeaderSize + qsizetype(y) * rowBytes;
        for (quint32 x = 0; x < width; ++x)
            qToLittleEndian<quint32>(reinterpret_cast<const QRgb *>(row)[x], target + x * 4);
    }
    return bytes;
}

bool brxTSideImageWriter::Save(const QString &ASide, const QByteArray &ABytes, QString &AError,
                               bool &AFailedStep, brxTDiskIO &ADisk)
{
    const QString temporary = ASide + QLatin1String(brxTCaptureStorage::TemporarySuffix);
    AFailedStep = false;
    if (!brxTCaptureWriter::WriteNew(temporary, ABytes, AError, ADisk))
        return false;
    if (brxTNewFile::MoveWithoutReplacing(temporary, ASide, AError))
        return true;
    AFailedStep = true;
    // A leftover temporary file would block the next Save to this name, since the write needs a
    // name that does not exist yet.
    QFile::remove(temporary);
    return false;
}
