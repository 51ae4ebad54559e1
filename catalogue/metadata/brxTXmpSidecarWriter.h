#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One XMP property of a sidecar and the values it should hold. A simple property takes
// the first value; a bag takes every value as one item, empty ones included. No values
// removes the property.
struct brxTXmpProperty
{
    const char *FKey; // exiv2 key, such as "Xmp.photoshop.City"
    bool FBag;
    QStringList FValues;
};

// Writes an XMP sidecar for a raw capture: the XMP the raw file holds, with the given
// properties set or removed, in element form (one element per property) because the
// catalogue reads the sidecar back as text.
class brxTXmpSidecarWriter
{
public:
    // Writes ABase + ".brxtmp", which must not exist yet, and moves it to ABase + ".xmp".
    // A sidecar already there belongs to another file and is left whole: the write then
    // fails. Throws std::exception (exiv2 or file errors).
    static void Write(const QString &ARawFile, const QString &ABase,
                      const std::vector<brxTXmpProperty> &AProperties);

    // The sidecar text alone, for the raw file's XMP and the properties.
    static QByteArray Encode(const QString &ARawFile, const std::vector<brxTXmpProperty> &AProperties);
};
