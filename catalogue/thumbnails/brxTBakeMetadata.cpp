/*
 * Gathers the texts and capture facts of one file under the procedure's input names. The three
 * tables drive both the reading and the lists handed to callers, so a new row reaches both. For a
 * raw file ReadSidecar has to follow ReadImage, because ReadImage writes every IPTC entry, if only
 * as an empty text.
 */
#include "catalogue/thumbnails/brxTBakeMetadata.h"

#include "catalogue/metadata/brxTMetaData.h"
#include "catalogue/thumbnails/brxTXmpSidecarText.h"
#include "foundation/delphi/DelphiNumberText.h"

#include <exception>

namespace {

// The input names are the lookup keys of Text(), which returns an empty string for an unknown
// name, so a misspelt one raises no error.
const brxTBakeMetadata::TKeyInput ExifKeys[] = {
    {"AEXIF_CAMERA_MAKE", "Camera Make"},
    {"AEXIF_CAMERA_MODEL", "Camera Model"},
    {"AEXIF_APERTURE", "Aperture"},
    {"AEXIF_SHUTTER_SPEED", "Shutter Speed"},
    {"AEXIF_ISO", "ISO"},
    {"AEXIF_FOCAL_LENGTH", "Focal Length"},
};

const brxTBakeMetadata::TKeyInput MakerKeys[] = {
    {"AMAKER_WHITE_BALANCE", "White Balance"},
    {"AMAKER_COLOR_SPACE", "Color Space"},
    {"AMAKER_LENS_TYPE", "Lens Type"},
    {"AMAKER_QUALITY", "Quality"},
    {"AMAKER_NOISE_REDUCTION", "Noise Reduction"},
    {"AMAKER_FLASH_SETTING", "Flash Setting"},
    {"AMAKER_FLASH_MODE", "Flash Mode"},
    {"AMAKER_FIRMWARE", "Firmware"},
    {"AMAKER_SERIAL_NO", "Serial Number"},
};

// Country code and sublocation have no fallback element; for them an empty first lookup is final.
const brxTBakeMetadata::TIptcInput IptcKeys[] = {
    {"AIPTC_CITY", "City", "Iptc4xmpCore:City", "photoshop:City"},
    {"AIPTC_COPYRIGHT", "Copyright Notice", "Iptc4xmpCore:CopyrightNotice", "photoshop:CopyrightNotice"},
    {"AIPTC_COUNTRY", "Country Name", "Iptc4xmpCore:Country", "photoshop:Country"},
    {"AIPTC_CREDIT", "Credit", "Iptc4xmpCore:Creator", "photoshop:Creator"},
    {"AIPTC_DESCRIPTION", "Description", "Iptc4xmpCore:Description", "photoshop:Description"},
    {"AIPTC_DOCUMENT_TITLE", "Title", "Iptc4xmpCore:Title", "photoshop:Title"},
    {"AIPTC_HEADLINE", "Headline", "Iptc4xmpCore:Headline", "photoshop:Headline"},
    {"AIPTC_ISO_COUNTRY_CODE", "Country Code", "Iptc4xmpCore:CountryCode", nullptr},
    {"AIPTC_KEYWORDS", "Keywords", "Iptc4xmpCore:Keywords", "dc:Keywords"},
    {"AIPTC_SOURCE", "Source", "Iptc4xmpCore:Source", "photoshop:Source"},
    {"AIPTC_STATE_PROV", "State/Prov", "Iptc4xmpCore:Province-State", "photoshop:Province-State"},
    {"AIPTC_SUBLOCATION", "SubLocation", "Iptc4xmpCore:Location", nullptr},
    {"AIPTC_TRANSMISSION_REF", "JobID", "Iptc4xmpCore:JobID", "photoshop:JobID"},
};

// The catalogue's timestamps hold the years 1 to 9999.
delphi::TDateTime CaptureTime(const QString &ADayNumber, delphi::TDateTime AFallback)
{
    try {
        // A Delphi date counts days from 30 December 1899 with the time of day as the fraction:
        // 2.25 is 1 January 1900, 06:00. Text that is no number ends in the catch and gives the
        // fallback.
        const delphi::TDateTime value = delphi::StrToFloat(ADayNumber);
        const QDate day = delphi::ToQDate(value);
        // Only the day is tested, but the whole value is returned, so the time of day survives. A
        // number that lands in the year 12000 gives the fallback.
        return day.isValid() && day.year() >= 1 && day.year() <= 9999 ? value : AFallback;
    } catch (const std::exception &) {
        return AFallback;
    }
}

int WholeNumber(const QString &AText)
{
    // A missing or unreadable count becomes 0, so 0 can also mean that the count is unknown.
    try {
        return delphi::StrToInt(AText);
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

std::span<const brxTBakeMetadata::TKeyInput> brxTBakeMetadata::ExifInputs()
{
    return ExifKeys;
}

std::span<const brxTBakeMetadata::TKeyInput> brxTBakeMetadata::MakerInputs()
{
    return MakerKeys;
}

std::span<const brxTBakeMetadata::TIptcInput> brxTBakeMetadata::IptcInputs()
{
    return IptcKeys;
}

void brxTBakeMetadata::ReadImage(const brxTMetaData &AReader, bool AWithIptc, delphi::TDateTime ABakeTime)
{
    // Every field and every table entry is overwritten from here on, so an object used again keeps
    // nothing of the file before.
    FCaptured = CaptureTime(AReader.GetKeyValue(QStringLiteral("Date Captured")), ABakeTime);
    FOrientation = AReader.GetKeyValue(QStringLiteral("Orientation"));
    FShutterCount = WholeNumber(AReader.GetKeyValue(QStringLiteral("Shutter Count")));
    for (const TKeyInput &input : ExifKeys)
        FTexts.insert(QLatin1String(input.FInput), AReader.GetKeyValue(QLatin1String(input.FKey)));
    for (const TKeyInput &input : MakerKeys)
        FTexts.insert(QLatin1String(input.FInput), AReader.GetKeyValue(QLatin1String(input.FKey)));
    // Without AWithIptc the entries are still set, to empty texts, which removes those of an
    // earlier file.
    for (const TIptcInput &input : IptcKeys)
        FTexts.insert(QLatin1String(input.FInput),
                      AWithIptc ? AReader.GetKeyValue(QLatin1String(input.FJpegKey)) : QString());
}

void brxTBakeMetadata::ReadSidecar(const brxTXmpSidecarText &ASidecar)
{
    for (const TIptcInput &input : IptcKeys) {
        // The fallback is tried only when the first element yields nothing: a sidecar holding just
        // photoshop:City still fills AIPTC_CITY, while one holding both uses the Iptc4xmpCore
        // value.
        QString value = ASidecar.ExtractXmpTagValue(QLatin1String(input.FSidecarTag));
        if (value.isEmpty() && input.FSidecarFallback != nullptr)
            value = ASidecar.ExtractXmpTagValue(QLatin1String(input.FSidecarFallback));
        FTexts.insert(QLatin1String(input.FInput), value);
    }
}

void brxTBakeMetadata::SetEmpty(delphi::TDateTime ABakeTime)
{
    // Clearing is enough, because Text() gives an empty string for an absent entry.
    FTexts.clear();
    FCaptured = ABakeTime;
    FOrientation.clear();
    FShutterCount = 0;
}
