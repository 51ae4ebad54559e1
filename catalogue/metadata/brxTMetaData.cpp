/*
 * Reads the metadata of an image into a list of curated keys and texts, and keeps that list in a
 * text file. LoadImage first gathers labelled facts from Exif and the maker note into FTemp; the
 * Add methods then pick from FTemp, or from IPTC directly, and append to FCurated in a fixed
 * order. SaveRaw turns FCurated into lines through CompileRaw, and LoadRaw rebuilds FCurated from
 * such lines without touching FTemp. Both loaders clear FRaw and FCurated first, so results of two
 * files never mix.
 */
#include "catalogue/metadata/brxTMetaData.h"

#include "catalogue/metadata/brxTMetaDataExifFacts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <utility>

namespace {

// Stands between key and value in a raw line. trimmed does not count this character as white
// space, so a key with an empty value keeps its separator at the end of the line.
const QChar RawSeparator(1);

// brxTGenericMetaData::InitFromTBRXMetaData compares these rotation texts, so a change here needs
// the same change there. A missing or empty tag counts as 0 and gives "Unknown", as do the
// mirrored orientations 2, 4, 5 and 7.
QString OrientationText(const Exiv2::ExifData &AExif)
{
    const auto found = AExif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    const long value = found == AExif.end() || found->count() == 0 ? 0 : found->toLong();
    switch (value) {
    case 1:
        return QStringLiteral("Normal");
    case 6:
        return QStringLiteral("Rotate -90");
    case 8:
        return QStringLiteral("Rotate +90");
    case 3:
        return QStringLiteral("Rotate 180");
    default:
        return QStringLiteral("Unknown");
    }
}

// IPTC text is UTF-8 when the file says so or when its bytes are valid UTF-8; otherwise
// the single-byte text of older writers.
QString IptcText(const std::string &ABytes)
{
    const QByteArray bytes = QByteArray::fromStdString(ABytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode only prepares the work; the conversion to QString runs it, so hasError has to be
    // asked afterwards. In "Jos\xE9 " the byte E9 opens a three-byte sequence but a space follows:
    // that is an error, and Latin-1 gives "José ".
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// Curated key, IPTC dataset (record 2), in the order the keys are added.
const std::pair<const char *, const char *> IptcKeys[] = {
    {"Title", "Iptc.Application2.ObjectName"},
    {"Headline", "Iptc.Application2.Headline"},
    {"Description", "Iptc.Application2.Caption"},
    {"JobID", "Iptc.Application2.TransmissionReference"},
};
// Kept apart from IptcKeys because AddIptc puts the keywords between the two groups.
const std::pair<const char *, const char *> IptcLocationKeys[] = {
    {"Country Name", "Iptc.Application2.CountryName"},
    {"Country Code", "Iptc.Application2.CountryCode"},
    {"State/Prov", "Iptc.Application2.ProvinceState"},
    {"SubLocation", "Iptc.Application2.SubLocation"},
    {"Source", "Iptc.Application2.Source"},
    {"Credit", "Iptc.Application2.Credit"},
    {"Copyright Notice", "Iptc.Application2.Copyright"},
    {"City", "Iptc.Application2.City"},
};

// Maker keys by camera make: curated key, label.
using TKeyLabels = std::vector<std::pair<const char *, const char *>>;
// The order of the pairs is the order of the keys in FCurated, and so of the lines SaveRaw writes.
const TKeyLabels NikonKeys{
    {"White Balance", "White Balance"},
    {"Color Space", "Color space"},
    {"Lens Type", "Lens Type"},
    {"Quality", "Quality"},
    {"Noise Reduction", "Noise Reduction"},
    {"Flash Setting", "Flash Setting"},
    {"Flash Mode", "Flash Mode"},
    {"Shutter Count", "Total Number of Shutter Releases"},
    {"Firmware", "Software"},
    {"Serial Number", "Serial Number"},
    {"Copyright", "Copyright"},
};
const TKeyLabels CanonKeys{
    {"White Balance", "White balance mode"},
    {"Color Space", "Colour space"},
    {"Lens Type", "Lens Model"},
    {"Firmware", "Software"},
    {"Serial Number", "Serial number"},
    {"Copyright", "Copyright"},
};

} // namespace

QString brxTMetaData::DefaultMapFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(brxTMetaDataMakerNotes::MapFileName);
}

brxTMetaData::brxTMetaData(const QString &AMapFile) : FMakerNotes(AMapFile)
{}

// The metadata comes from AImage alone; APath only supplies the file name. Exceptions of exiv2
// reach the caller, with the lists already cleared.
bool brxTMetaData::LoadImage(const QByteArray &AImage, const QString &APath)
{
    FRaw.clear();
    FCurated.Clear();
    FTemp.Clear();

    brxTExiv2::TImage image = brxTExiv2::Open(AImage);
    image->readMetadata();
    const Exiv2::ExifData &exif = image->exifData();
    FFilename = QFileInfo(APath).fileName();
    FOrientation = OrientationText(exif);

    // Without Exif the "Data" entry is the only one: the IPTC block is not read either.
    if (exif.empty()) {
        FCurated.AddAlways("Data", "NoeExif metadata found");
        return false;
    }

    // FTemp must be complete, maker note included, before AddCuratedExif and AddMakerKeys look
    // values up in it.
    brxTMetaDataExifFacts::Gather(exif, image->byteOrder(), FTemp);
    if (brxTMetaDataMakerNotes::HasMakerNote(exif))
        FMakerNotes.Gather(exif, FTemp);
    else
        FCurated.AddAlways("Data", "No makernote found");

    AddCuratedExif(exif);
    AddMakerKeys();
    AddIptc(image->iptcData());
    return false;
}

void brxTMetaData::AddCuratedExif(const Exiv2::ExifData &AExif)
{
    // The pixel size in decimal, 0 for a missing tag (the labelled values leave 0 out).
    const auto pixels = [&AExif](const char *AKey) {
        // A tag can be present without a value, so the count is checked before toLong reads the
        // first one.
        const auto found = AExif.findKey(Exiv2::ExifKey(AKey));
        return QString::number(found == AExif.end() || found->count() == 0 ? 0L : found->toLong());
    };
    const QString width = pixels("Exif.Photo.PixelXDimension");
    const QString height = pixels("Exif.Photo.PixelYDimension");
    FCurated.AddAlways("File Name", FFilename);
    FCurated.AddAlways("Dimensions", width + QStringLiteral(" x ") + height);
    FCurated.AddAlways("Width", width);
    FCurated.AddAlways("Height", height);
    FCurated.AddAlways("Author", GetTempKeyValue("Author"));
    FCurated.AddAlways("Orientation", FOrientation);
    FCurated.AddAlways("Camera Make", GetTempKeyValue("Camera make"));
    FCurated.AddAlways("Camera Model", GetTempKeyValue("Camera model"));
    FCurated.AddAlways("Date Captured", GetTempKeyValue("Date/time"));
    FCurated.AddAlways("Resolution", GetTempKeyValue("Resolution"));
    FCurated.AddAlways("Aperture", QStringLiteral("f") + GetTempKeyValue("F number"));
    // Fractions of a second read better as "1/125" than as "0.008".
    QString shutter = GetTempKeyValue("Exposure time").section(QLatin1Char(' '), 0, 0);
    // The exposure time has been cut at its first space: "0.008 s" gives "0.008" and is replaced
    // by the shutter speed text, while "2 s" gives "2" and stays.
    if (shutter.startsWith(QLatin1String("0.")))
        shutter = GetTempKeyValue("Shutter speed");
    FCurated.AddAlways("Shutter Speed", shutter);
    FCurated.AddAlways("ISO", GetTempKeyValue("ISO speed rating(s)"));
    FCurated.AddAlways("Focal Length", GetTempKeyValue("Focal length"));
}

void brxTMetaData::AddMakerKeys()
{
    // Lower case and trimmed to fit the comparisons below, so "NIKON CORPORATION" and "Canon" both
    // match. Any other make gets no maker keys.
    const QString make = GetTempKeyValue("Camera make").trimmed().toLower();
    const TKeyLabels *keys = make == QLatin1String("nikon corporation") ? &NikonKeys
                             : make == QLatin1String("canon")           ? &CanonKeys
                                                                        : nullptr;
    if (keys == nullptr)
        return;
    // Keys with an empty value are added too, apart from the Canon serial number below.
    for (const auto &[key, label] : *keys) {
        const QString value = GetTempKeyValue(label);
        // Canon bodies without a serial number in the note leave the key out.
        if (keys == &CanonKeys && qstrcmp(key, "Serial Number") == 0 && value.trimmed().isEmpty())
            continue;
        FCurated.AddAlways(key, value);
    }
}

void brxTMetaData::AddIptc(const Exiv2::IptcData &AIptc)
{
    const auto text = [&AIptc](const char *AKey) {
        // findKey gives the first match, so only the first of several equal datasets is used. A
        // missing one yields an empty text, and its key is still added.
        const auto found = AIptc.findKey(Exiv2::IptcKey(AKey));
        return found == AIptc.end() ? QString() : IptcText(found->toString());
    };
    for (const auto &[key, dataset] : IptcKeys)
        FCurated.AddAlways(key, text(dataset));

    // Each keyword is a dataset of its own, so the whole block is searched instead of using text,
    // which would stop at the first. Blank ones are dropped: "sea", " " and "sky" become
    // "sea;sky".
    QStringList keywords;
    for (const Exiv2::Iptcdatum &datum : AIptc)
        if (datum.key() == "Iptc.Application2.Keywords")
            if (const QString keyword = IptcText(datum.toString()); !keyword.trimmed().isEmpty())
                keywords << keyword;
    FCurated.AddAlways("Keywords", keywords.join(QLatin1Char(';')));

    for (const auto &[key, dataset] : IptcLocationKeys)
        FCurated.AddAlways(key, text(dataset));
}

void brxTMetaData::CompileRaw()
{
    FRaw.clear();
    // Labels and Values run in parallel, one index for each entry. trimmed also takes spaces off
    // the end of the value, so these do not come back through LoadRaw.
    for (int i = 0; i < FCurated.Count(); ++i)
        FRaw << (FCurated.Labels()[i] + RawSeparator + FCurated.Values()[i]).trimmed();
}

bool brxTMetaData::SaveRaw(const QString &APath)
{
    // The folder may not exist yet, and QSaveFile does not create it.
    QDir().mkpath(QFileInfo(APath).absolutePath());
    CompileRaw();
    QSaveFile file(APath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : std::as_const(FRaw))
        file.write(line.toUtf8() + "\r\n");
    // QSaveFile writes to a temporary file and commit puts it in place. A failed write above makes
    // commit return false and leaves an earlier file as it was, so the single writes need no
    // check.
    return file.commit();
}

bool brxTMetaData::LoadRaw(const QString &APath)
{
    FRaw.clear();
    FCurated.Clear();
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QString text = QString::fromUtf8(file.readAll());
    // Takes lines ending in a bare line feed as well as those SaveRaw writes. The empty piece
    // after the last line end is skipped, or it would become an entry without a key.
    FRaw = text.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts);
    for (const QString &line : std::as_const(FRaw)) {
        const QStringList parts = line.split(RawSeparator);
        // Only a line with exactly one separator has a value. A line without any becomes a key
        // with an empty text.
        FCurated.AddAlways(parts.first(), parts.size() == 2 ? parts[1] : QString());
    }
    return true;
}
