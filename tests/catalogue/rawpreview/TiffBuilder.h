#pragma once

#include <QByteArray>

#include <vector>

namespace vtest {

// Lays out a TIFF-structured file piece by piece in either byte order, the way raw files
// are built: data first, then the directories that point at it.
class TiffBuilder
{
public:
    struct TEntry
    {
        quint16 Tag;
        quint16 Type;
        quint32 Count;
        QByteArray Value; // the four value bytes, already in the file's byte order
    };

    explicit TiffBuilder(bool ABigEndian, const QByteArray &AIdentifier = QByteArray());
    // A CR2's header: the TIFF header, then "CR", version 2.0 and the raw directory's
    // offset (0 here).
    static TiffBuilder Cr2(bool ABigEndian);

    // Appends bytes (padded to an even offset first) and returns where they start.
    quint32 Append(const QByteArray &ABytes);
    quint32 AppendLongs(const std::vector<quint32> &AValues);
    quint32 AppendDirectory(const std::vector<TEntry> &AEntries);
    void SetFirstDirectory(quint32 AOffset);

    TEntry Long(quint16 ATag, quint32 AValue) const;
    TEntry Short(quint16 ATag, quint16 AValue) const;
    // A value of ACount elements of AType stored elsewhere, at AOffset.
    TEntry Pointer(quint16 ATag, quint16 AType, quint32 ACount, quint32 AOffset) const;
    TEntry Typed(quint16 ATag, quint16 AType, quint32 ACount, quint32 AValue) const;
    // An ASCII value with its terminating zero, stored after the bytes so far.
    TEntry Text(quint16 ATag, const QByteArray &AText);
    // The maker's name that marks a Nikon file.
    TEntry NikonMake() { return Text(271, "NIKON CORPORATION"); }

    const QByteArray &Bytes() const { return FBytes; }

private:
    QByteArray UInt16(quint16 AValue) const;
    QByteArray UInt32(quint32 AValue) const;

    bool FBigEndian;
    QByteArray FBytes;
};

// Bytes that look like a JPEG (start and end markers around a counting pattern).
QByteArray FakeJpeg(int ASize, char ASeed);

} // namespace vtest
