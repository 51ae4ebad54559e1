#pragma once

#include "catalogue/metadata/brxTExiv2.h"
#include "catalogue/metadata/brxTMetaDataLabels.h"

#include <QSettings>
#include <QString>

#include <memory>

// The labelled facts of a Nikon or Canon maker note. Each tag of a recognised note gets
// the key "<note class>.$<tag as four upper-case hex digits>"; a fixed label map names
// the keys worth showing and translates some of their values. The optional map file
// ("BRXImageBrowserMakerNotes.ini") can make one note class use another's keys
// (UseTagsFrom in the class's section) and mark a tag as a group (TreatAsTagGroup in
// the key's section), which adds nothing under the label map.
class brxTMetaDataMakerNotes
{
public:
    static constexpr const char *MapFileName = "BRXImageBrowserMakerNotes.ini";

    // A missing map file reads as empty.
    explicit brxTMetaDataMakerNotes(const QString &AMapFile);

    static bool HasMakerNote(const Exiv2::ExifData &AExif);
    void Gather(const Exiv2::ExifData &AExif, brxTMetaDataLabels &ALabels) const;

    // The key a tag of a note class gets, after the map file's class replacement.
    QString TagKey(const QString &AClassName, quint16 ATag) const;

private:
    QString MapValue(const QString &ASection, const QString &AName) const;

    std::unique_ptr<QSettings> FMap;
};
