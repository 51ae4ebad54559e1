#pragma once

#include <QByteArray>

class QIODevice;

#include <vector>

// The marker segments of a JPEG file in front of its first scan, and a copy of the file
// with the Photoshop (APP13) segments exchanged. Every other byte of the file is copied
// unchanged, so the camera's EXIF block and maker note keep their exact bytes.
class brxTJpegSegments
{
public:
    static constexpr unsigned char MarkerAPP1 = 0xE1;
    static constexpr unsigned char MarkerAPP13 = 0xED;

    struct TSegment
    {
        unsigned char FMarker;
        qsizetype FOffset; // of the 0xFF that starts the marker
        qsizetype FSize;   // marker, length field and payload
    };

    // Throws std::runtime_error when the bytes are no JPEG or a segment runs past the end.
    explicit brxTJpegSegments(const QByteArray &AJpeg);

    const std::vector<TSegment> &Segments() const { return FSegments; }
    QByteArray Bytes(const TSegment &ASegment) const { return FJpeg.mid(ASegment.FOffset, ASegment.FSize); }
    // The first segment with the marker; an empty array when there is none.
    QByteArray FirstBytes(unsigned char AMarker) const;

    // The Photoshop resource blocks of all "Photoshop 3.0" APP13 segments, joined.
    QByteArray PhotoshopData() const;
    // The file with its Photoshop APP13 segments replaced by segments holding AData, in
    // the place of the first of them, else after the leading application segments.
    // Empty AData removes them.
    QByteArray WithPhotoshopData(const QByteArray &AData) const;
    // The same file written piece by piece to the device, without a copy of the whole in
    // memory (a full-size capture is tens of megabytes). False when the device refused.
    bool WriteWithPhotoshopData(QIODevice &AOut, const QByteArray &AData) const;

private:
    bool IsPhotoshop(const TSegment &ASegment) const;

    QByteArray FJpeg;
    std::vector<TSegment> FSegments;
};
