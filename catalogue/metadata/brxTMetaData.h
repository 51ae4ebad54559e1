#pragma once

#include "catalogue/metadata/brxTMetaDataLabels.h"
#include "catalogue/metadata/brxTMetaDataMakerNotes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads an image's EXIF, maker note and IPTC data into a short list of named text values
// (the curated keys: "Camera Model", "Aperture", "Shutter Speed", "Lens Type", "Keywords",
// ...), picked from a longer internal list of labelled EXIF facts. The bake worker makes
// one reader per image, on its own thread.
class brxTMetaData
{
public:
    // The map file beside the executable.
    static QString DefaultMapFile();

    explicit brxTMetaData(const QString &AMapFile = DefaultMapFile());

    // Fills the curated and labelled lists from the image's bytes; APath only names the
    // file ("File Name"). Throws Exiv2::AnyError when the bytes are no image that exiv2
    // reads. Returns false, as it always has: callers read the keys.
    bool LoadImage(const QByteArray &AImage, const QString &APath);

    // A curated key's value, or empty; the key's letter case does not matter.
    QString GetKeyValue(const QString &AKey) const { return FCurated.Value(AKey); }
    // A labelled value, or empty.
    QString GetTempKeyValue(const QString &ALabel) const { return FTemp.Value(ALabel); }

    const QStringList &Keys() const { return FCurated.Labels(); }
    const QStringList &Values() const { return FCurated.Values(); }

    // The raw file form: one line per curated entry, key, the character with code 1, value.
    void CompileRaw();
    // Writes the raw form through a temporary name beside APath; false when it cannot.
    bool SaveRaw(const QString &APath);
    // Replaces the curated list by a raw file's lines; a missing file leaves it empty.
    bool LoadRaw(const QString &APath);

    QStringList FRaw;
    QString FFilename;
    QString FOrientation;

private:
    void AddCuratedExif(const Exiv2::ExifData &AExif);
    void AddMakerKeys();
    void AddIptc(const class Exiv2::IptcData &AIptc);

    brxTMetaDataLabels FCurated;
    brxTMetaDataLabels FTemp;
    brxTMetaDataMakerNotes FMakerNotes;
};
