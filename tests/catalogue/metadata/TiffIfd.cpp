/*
 * Serialises a TIFF directory in two parts, the fixed-size entries and, behind them, the values
 * too long for an entry. The setters store values without a byte order; Bytes applies the order
 * and turns positions into offsets. Size and ValueOffset predict that layout without writing it,
 * so the three must keep the same rules for the four-byte limit and the padding.
 */
#include "tests/catalogue/metadata/TiffIfd.h"

#include <QtEndian>

#include <stdexcept>

namespace vtest {

namespace {

enum : quint16
{
    TypeByte = 1,
    TypeAscii = 2,
    TypeShort = 3,
    TypeLong = 4,
    TypeRational = 5,
    TypeUndefined = 7,
};

constexpr qsizetype EntrySize = 12;

// Types without a case of their own have one-byte elements. Value relies on this to choose between
// FBytes and FNumbers.
qsizetype ElementSize(quint16 AType)
{
    switch (AType) {
    case TypeShort:
        return 2;
    case TypeLong:
        return 4;
    case TypeRational:
        return 8;
    default:
        return 1;
    }
}

template <typename T> void Append(QByteArray &AOut, T AValue, TiffIfd::TOrder AOrder)
{
    char bytes[sizeof(T)];
    if (AOrder == TiffIfd::TOrder::Little)
        qToLittleEndian<T>(AValue, bytes);
    else
        qToBigEndian<T>(AValue, bytes);
    AOut.append(bytes, sizeof(T));
}

// Rounds up to an even size, so that the next value starts on a word boundary: 13 becomes 14, 14
// stays.
qsizetype Padded(qsizetype ASize)
{
    return ASize + (ASize & 1);
}

} // namespace

// A second call with the same tag replaces the entry, which lets a caller enter a placeholder,
// measure, and then set the final value.
TiffIfd &TiffIfd::Put(quint16 ATag, TEntry AEntry)
{
    FEntries[ATag] = std::move(AEntry);
    return *this;
}

TiffIfd &TiffIfd::Byte(quint16 ATag, quint8 AValue)
{
    return Put(ATag, {TypeByte, 1, {}, QByteArray(1, char(AValue))});
}

TiffIfd &TiffIfd::Ascii(quint16 ATag, const QByteArray &AText)
{
    const QByteArray text = AText + '\0';
    return Put(ATag, {TypeAscii, quint32(text.size()), {}, text});
}

TiffIfd &TiffIfd::Short(quint16 ATag, quint16 AValue)
{
    return Put(ATag, {TypeShort, 1, {AValue}, {}});
}

TiffIfd &TiffIfd::Long(quint16 ATag, quint32 AValue)
{
    return Put(ATag, {TypeLong, 1, {AValue}, {}});
}

TiffIfd &TiffIfd::Rational(quint16 ATag, quint32 ANumerator, quint32 ADenominator)
{
    // One element made of two numbers: the count 1 times 8 bytes matches the two 32-bit numbers
    // that Value writes.
    return Put(ATag, {TypeRational, 1, {ANumerator, ADenominator}, {}});
}

TiffIfd &TiffIfd::Undefined(quint16 ATag, const QByteArray &ABytes)
{
    return Put(ATag, {TypeUndefined, quint32(ABytes.size()), {}, ABytes});
}

// Must equal the length of what Value returns, since Size and ValueOffset plan with this number
// while Bytes goes by the actual bytes.
qsizetype TiffIfd::ValueSize(const TEntry &AEntry)
{
    return ElementSize(AEntry.FType) * AEntry.FCount;
}

QByteArray TiffIfd::Value(const TEntry &AEntry, TOrder AOrder)
{
    if (ElementSize(AEntry.FType) == 1)
        return AEntry.FBytes;
    QByteArray value;
    for (const quint32 number : AEntry.FNumbers) {
        if (AEntry.FType == TypeShort)
            Append<quint16>(value, quint16(number), AOrder);
        else
            Append<quint32>(value, number, AOrder);
    }
    return value;
}

qsizetype TiffIfd::DirectorySize() const
{
    return 2 + qsizetype(FEntries.size()) * EntrySize + 4;
}

qsizetype TiffIfd::Size() const
{
    qsizetype size = DirectorySize();
    for (const auto &[tag, entry] : FEntries)
        if (ValueSize(entry) > 4)
            size += Padded(ValueSize(entry));
    return size;
}

quint32 TiffIfd::ValueOffset(quint16 ATag, quint32 AOffset) const
{
    quint32 place = AOffset + quint32(DirectorySize());
    for (const auto &[tag, entry] : FEntries) {
        if (ValueSize(entry) <= 4)
            continue;
        if (tag == ATag)
            return place;
        place += quint32(Padded(ValueSize(entry)));
    }
    throw std::logic_error("the tag has no value outside the directory");
}

QByteArray TiffIfd::Bytes(quint32 AOffset, TOrder AOrder) const
{
    QByteArray directory;
    QByteArray values;
    Append<quint16>(directory, quint16(FEntries.size()), AOrder);
    for (const auto &[tag, entry] : FEntries) {
        Append<quint16>(directory, tag, AOrder);
        Append<quint16>(directory, entry.FType, AOrder);
        Append<quint32>(directory, entry.FCount, AOrder);
        const QByteArray value = Value(entry, AOrder);
        // Short values sit at the front of the field in either byte order: a big-endian SHORT 5
        // becomes 00 05 00 00.
        if (value.size() <= 4) {
            directory.append(value.leftJustified(4, '\0'));
        } else {
            // The values collected so far tell where this one starts, so the offset is taken
            // before the append. A single 13-byte text with AOffset 8 gets 8 + 18 + 0 = 26; padded
            // to 14 it makes 32 bytes in all, as Size says.
            Append<quint32>(directory, AOffset + quint32(DirectorySize() + values.size()), AOrder);
            values.append(value.leftJustified(Padded(value.size()), '\0'));
        }
    }
    Append<quint32>(directory, 0, AOrder); // no next directory
    return directory + values;
}

QByteArray TiffIfd::Header(TOrder AOrder)
{
    QByteArray header = AOrder == TOrder::Little ? QByteArray("II", 2) : QByteArray("MM", 2);
    Append<quint16>(header, 42, AOrder);
    Append<quint32>(header, 8, AOrder);
    return header;
}

} // namespace vtest
