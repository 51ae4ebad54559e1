/*
 * Splits the front of a JPEG into its marker segments and writes the file out again with other
 * Photoshop data. The constructor walks from marker to marker up to the first scan and records
 * only offsets and sizes into FJpeg, which all other methods rely on. PhotoshopData joins the old
 * resource data for a caller to edit, and WriteWithPhotoshopData cuts the edited data into
 * segments and copies the rest of the file around them. WithPhotoshopData runs the same code into
 * memory.
 */
#include "catalogue/metadata/brxTJpegSegments.h"

#include <QBuffer>
#include <QIODevice>

#include <stdexcept>

namespace {

constexpr unsigned char MarkerSOI = 0xD8;
constexpr unsigned char MarkerEOI = 0xD9;
constexpr unsigned char MarkerSOS = 0xDA;
// The length field has 16 bits and includes its own two bytes, which leaves 65533 for the payload.
constexpr qsizetype MaxPayload = 0xFFFF - 2; // the length field counts itself

const QByteArray &PhotoshopSignature()
{
    // The closing zero byte belongs to the signature, so the length is given: 13 characters and
    // the zero make 14. Without it the array would end before the zero.
    static const QByteArray signature("Photoshop 3.0\0", 14);
    return signature;
}

bool IsApplicationSegment(unsigned char AMarker)
{
    return AMarker >= 0xE0 && AMarker <= 0xEF;
}

bool HasNoLength(unsigned char AMarker)
{
    // Restart markers and TEM stand alone; reading a length after them would take the next bytes
    // for a size and lose the marker chain.
    return (AMarker >= 0xD0 && AMarker <= 0xD7) || AMarker == 0x01;
}

unsigned Byte(const QByteArray &ABytes, qsizetype AIndex)
{
    // char may be signed; without the cast 0xFF would not compare equal to 0xFF.
    return static_cast<unsigned char>(ABytes.at(AIndex));
}

} // namespace

// FJpeg shares the bytes of AJpeg. When they come from fromRawData, as in brxTIptcWriter::Write,
// the memory behind them must stay valid as long as this object is used.
brxTJpegSegments::brxTJpegSegments(const QByteArray &AJpeg) : FJpeg(AJpeg)
{
    if (FJpeg.size() < 4 || Byte(FJpeg, 0) != 0xFF || Byte(FJpeg, 1) != MarkerSOI)
        throw std::runtime_error("not a JPEG file");
    qsizetype pos = 2;
    for (;;) {
        if (pos + 1 >= FJpeg.size() || Byte(FJpeg, pos) != 0xFF)
            throw std::runtime_error("damaged JPEG: no marker where one is due");
        // Stays on the first 0xFF, so fill bytes count as part of the segment and are copied with
        // it.
        qsizetype markerPos = pos;
        while (pos < FJpeg.size() && Byte(FJpeg, pos) == 0xFF) // fill bytes
            ++pos;
        if (pos >= FJpeg.size())
            throw std::runtime_error("damaged JPEG: ends inside a marker");
        const auto marker = static_cast<unsigned char>(Byte(FJpeg, pos));
        ++pos;
        if (marker == MarkerSOS || marker == MarkerEOI)
            return; // the scan and everything after it is copied as it is
        if (HasNoLength(marker)) {
            FSegments.push_back({marker, markerPos, pos - markerPos});
            continue;
        }
        if (pos + 2 > FJpeg.size())
            throw std::runtime_error("damaged JPEG: ends inside a segment length");
        // Big-endian and counting its own two bytes: 00 10 gives 16, so pos moves on by 16 and the
        // segment, with its two marker bytes, has size 18. A value below 2 could not even cover
        // the field itself.
        const qsizetype length = (Byte(FJpeg, pos) << 8) | Byte(FJpeg, pos + 1);
        if (length < 2 || pos + length > FJpeg.size())
            throw std::runtime_error("damaged JPEG: a segment runs past the end of the file");
        pos += length;
        FSegments.push_back({marker, markerPos, pos - markerPos});
    }
}

QByteArray brxTJpegSegments::FirstBytes(unsigned char AMarker) const
{
    for (const TSegment &segment : FSegments)
        if (segment.FMarker == AMarker)
            return Bytes(segment);
    return {};
}

bool brxTJpegSegments::IsPhotoshop(const TSegment &ASegment) const
{
    return ASegment.FMarker == MarkerAPP13 &&
           FJpeg.mid(ASegment.FOffset + 4, PhotoshopSignature().size()) == PhotoshopSignature();
}

QByteArray brxTJpegSegments::PhotoshopData() const
{
    QByteArray data;
    // Two marker bytes, two length bytes and the 14 of the signature make 18. The payloads are
    // joined without a gap because a resource block may run on from one segment into the next.
    const qsizetype header = 4 + PhotoshopSignature().size();
    for (const TSegment &segment : FSegments)
        if (IsPhotoshop(segment))
            data += FJpeg.mid(segment.FOffset + header, segment.FSize - header);
    return data;
}

QByteArray brxTJpegSegments::WithPhotoshopData(const QByteArray &AData) const
{
    QByteArray result;
    // The 64 spare bytes hold the 18-byte headers of up to three new segments without a new
    // allocation.
    result.reserve(FJpeg.size() + AData.size() + 64);
    QBuffer buffer(&result);
    buffer.open(QIODevice::WriteOnly);
    WriteWithPhotoshopData(buffer, AData);
    return result;
}

bool brxTJpegSegments::WriteWithPhotoshopData(QIODevice &AOut, const QByteArray &AData) const
{
    QByteArray segments;
    // 65533 less the signature leaves 65519 bytes of data per segment. 70000 bytes become parts of
    // 65519 and 4481; the second has length 2 + 14 + 4481 = 4497, written as 0x11 0x91. Empty data
    // runs no round and so yields no segment.
    const qsizetype chunk = MaxPayload - PhotoshopSignature().size();
    for (qsizetype done = 0; done < AData.size(); done += chunk) {
        const QByteArray part = AData.mid(done, chunk);
        const qsizetype length = 2 + PhotoshopSignature().size() + part.size();
        segments += char(0xFF);
        segments += char(MarkerAPP13);
        segments += char(length >> 8);
        segments += char(length & 0xFF);
        segments += PhotoshopSignature();
        segments += part;
    }

    // Where the new segments go: in place of the first old one, else in front of the
    // first segment that is not an application segment (after EXIF and ICC data).
    qsizetype insertAt = -1;
    for (const TSegment &segment : FSegments)
        if (IsPhotoshop(segment)) {
            insertAt = segment.FOffset;
            break;
        }
    if (insertAt < 0) {
        // Used when the file has application segments only, or none at all: the place behind the
        // last segment, or offset 2, right after the start marker.
        insertAt = FSegments.empty() ? 2 : FSegments.back().FOffset + FSegments.back().FSize;
        for (const TSegment &segment : FSegments)
            if (!IsApplicationSegment(segment.FMarker)) {
                insertAt = segment.FOffset;
                break;
            }
    }

    bool ok = true;
    const auto write = [&AOut, &ok](const char *AFrom, qsizetype ASize) {
        // Once a write falls short, ok stays false and the later calls write nothing more.
        ok = ok && AOut.write(AFrom, ASize) == ASize;
    };
    const auto original = [this, &write](qsizetype AFrom, qsizetype ATo) {
        write(FJpeg.constData() + AFrom, ATo - AFrom);
    };
    // End of the part of the original already dealt with. Each old Photoshop segment is skipped by
    // moving copied past it; the new data goes in at the first one only.
    qsizetype copied = 0;
    for (const TSegment &segment : FSegments) {
        if (!IsPhotoshop(segment))
            continue;
        original(copied, segment.FOffset);
        if (segment.FOffset == insertAt)
            write(segments.constData(), segments.size());
        copied = segment.FOffset + segment.FSize;
    }
    // True only when no old segment was replaced, as the loop otherwise leaves copied behind
    // insertAt. With APP1 at 2 of size 100 and a table segment at 102, bytes 0 to 101 go out, then
    // the new segments, then the rest.
    if (copied <= insertAt) {
        original(copied, insertAt);
        write(segments.constData(), segments.size());
        copied = insertAt;
    }
    original(copied, FJpeg.size());
    return ok;
}
