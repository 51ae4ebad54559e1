#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace simtest {

// Runs exiftool on a file and returns the requested tags by their short names
// ("Make" -> "Canon"); empty when exiftool fails.
QMap<QString, QString> ExifToolTags(const QString &AFile, const QStringList &ATags);

// The bytes of one binary tag ("PreviewImage", "JpgFromRaw"), as exiftool extracts them.
QByteArray ExifToolBinary(const QString &AFile, const QString &ATag);

} // namespace simtest
