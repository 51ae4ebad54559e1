#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <map>
#include <vector>

namespace vtest {

// A TIFF image file directory assembled from typed values, for sample files laid out
// by hand (EXIF blocks, maker notes). Entries come out in ascending tag order and values
// longer than four bytes follow the directory, word-aligned.
class TiffIfd
{
public:
    enum class TOrder
    {
        Little, // "II"
        Big     // "MM"
    };

    TiffIfd &Byte(quint16 ATag, quint8 AValue);
    TiffIfd &Ascii(quint16 ATag, const QByteArray &AText); // the closing NUL is added
    TiffIfd &Short(quint16 ATag, quint16 AValue);
    TiffIfd &Long(quint16 ATag, quint32 AValue);
    TiffIfd &Rational(quint16 ATag, quint32 ANumerator, quint32 ADenominator);
    TiffIfd &Undefined(quint16 ATag, const QByteArray &ABytes);

    // Bytes of the directory with its values, whatever its place.
    qsizetype Size() const;
    // The directory and its values as they stand AOffset bytes after the origin that
    // their offsets count from (the TIFF header that owns them).
    QByteArray Bytes(quint32 AOffset, TOrder AOrder) const;
    // Where the value of the tag lands when the directory stands at AOffset; for a value
    // that must know its own place, such as a maker note.
    quint32 ValueOffset(quint16 ATag, quint32 AOffset) const;

    // "II*\0" or "MM\0*" followed by the offset of a first directory right behind it.
    static QByteArray Header(TOrder AOrder);

private:
    struct TEntry
    {
        quint16 FType;
        quint32 FCount;
        std::vector<quint32> FNumbers; // elements of numeric types, in order
        QByteArray FBytes;             // elements of byte-sized types
    };

    TiffIfd &Put(quint16 ATag, TEntry AEntry);
    static qsizetype ValueSize(const TEntry &AEntry);
    static QByteArray Value(const TEntry &AEntry, TOrder AOrder);
    qsizetype DirectorySize() const;

    std::map<quint16, TEntry> FEntries;
};

} // namespace vtest
