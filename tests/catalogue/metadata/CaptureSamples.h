#pragma once

#include "catalogue/metadata/brxTExiv2.h"
#include "tests/catalogue/metadata/QtPrinters.h"
#include "tests/catalogue/metadata/TiffIfd.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace vtest {

// A small JPEG of encoded pixels without any metadata.
QByteArray PlainJpeg();

// The JPEG with its metadata changed and written by exiv2 (which writes IPTC bytes as
// given and marks no character set, as older programs did).
QByteArray WithMetadata(const QByteArray &AJpeg, const std::function<void(Exiv2::Image &)> &AChange);

// A real JPEG as a Canon body would deliver it: encoded pixels, EXIF and a Canon maker
// note (owner name "Studio North", firmware "Firmware Version 1.0.4").
QByteArray CameraJpeg();

// Where a Nikon body puts the directory of its maker note.
enum class NikonNoteLayout
{
    Headerless,  // the directory at the start of the note; offsets from the EXIF TIFF header (E990, D1)
    NikonHeader, // "Nikon\0\1\0", then the directory; offsets from the EXIF TIFF header (E700 to E950)
    NikonTiff,   // "Nikon\0\2\x10\0\0", a big-endian TIFF header of its own, then the directory
};

// A JPEG whose little-endian EXIF block holds the make, the model and the maker note
// laid out byte by byte as the layout says, without any metadata library in between.
QByteArray NikonJpeg(NikonNoteLayout ALayout, const QByteArray &AMake, const QByteArray &AModel,
                     const TiffIfd &ANote);

// A small CR2 (TIFF with the Canon raw header) that exiv2 and exiftool both accept.
QByteArray CanonRaw();

// Runs exiftool with the arguments (no shell) and returns its standard output; fails the
// running test when exiftool cannot run or reports an error.
QByteArray Exiftool(const QStringList &AArguments);

// The tags of the groups (such as "IPTC") as exiftool reads them, with their group
// names ("IPTC:City"), in the order they stand in the file.
// AOptions go in front, such as "-n" for values without print conversion.
QList<QPair<QString, QJsonValue>> ExiftoolTags(const QString &AFile, const QStringList &AGroups,
                                               const QStringList &AOptions = {});

} // namespace vtest
