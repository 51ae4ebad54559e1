#pragma once

#include "tests/catalogue/metadata/QtPrinters.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vtest {

// A real JPEG as a Canon body would deliver it: encoded pixels, EXIF and a Canon maker
// note (owner name "Studio North", firmware "Firmware Version 1.0.4").
QByteArray CameraJpeg();

// A small CR2 (TIFF with the Canon raw header) that exiv2 and exiftool both accept.
QByteArray CanonRaw();

// Runs exiftool with the arguments (no shell) and returns its standard output; fails the
// running test when exiftool cannot run or reports an error.
QByteArray Exiftool(const QStringList &AArguments);

// The tags of the groups (such as "IPTC") as exiftool reads them, with their group
// names ("IPTC:City"), in the order they stand in the file.
QList<QPair<QString, QJsonValue>> ExiftoolTags(const QString &AFile, const QStringList &AGroups);

} // namespace vtest
