#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace vtest {

// What a sample image says about itself.
struct TSampleShot
{
    QString FMake = QStringLiteral("NIKON CORPORATION");
    QString FModel = QStringLiteral("NIKON D850");
    int FOrientation = 1; // EXIF orientation value
    QString FDateTime = QStringLiteral("2024:05:17 14:30:12");
    QString FCity;         // IPTC (JPEG only)
    QStringList FKeywords; // IPTC (JPEG only)
};

// A picture with structure in every corner: a colour gradient, a dark band at the top and
// a bright square at the left, so turns and crops show.
QImage SamplePicture(QSize ASize);

// A JPEG of the picture with the shot's EXIF and IPTC.
QByteArray SampleJpeg(const QImage &APicture, const TSampleShot &AShot, int AQuality = 85);

// A NEF-like or CR2-like raw file from the simulated camera, with the shot's make, model
// and orientation.
QByteArray SampleRaw(bool ANef, QSize ASize, const TSampleShot &AShot);

// An XMP sidecar in element form holding the given elements (tag, inner text).
QByteArray SampleSidecar(const QList<QPair<QString, QString>> &AElements);

} // namespace vtest
