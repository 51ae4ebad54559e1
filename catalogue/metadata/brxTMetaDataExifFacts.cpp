/*
 * Turns the EXIF tags of one image into labelled texts and appends them to the caller's list in a
 * fixed order. Gather wraps the tags in a reader, whose accessors report a missing tag as an empty
 * string or an empty optional. The helpers pass that on as an empty string, and the list's Add
 * drops empty strings, so a missing tag needs no check where entries are listed. Enumerated
 * numbers go through constant tables, in which a null text also suppresses the entry.
 */
#include "catalogue/metadata/brxTMetaDataExifFacts.h"

#include "foundation/delphi/DelphiDateTime.h"
#include "foundation/delphi/DelphiFormat.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/delphi/DelphiNumberText.h"

#include <QDateTime>

#include <cmath>
#include <map>
#include <optional>

namespace {

// An enumeration table; a null text is an entry left out.
using TEnum = std::map<long, const char *>;

// A null text and an absent number behave differently: 0 gives no entry, while 3, which has no
// row, gives "[Unrecognised value (3)]". Removing the null row would make 0 show up as
// unrecognised.
const TEnum ColourSpaces{{0, nullptr},
                         {1, "sRGB"},
                         {2, "Adobe RGB"},
                         {65533, "Wide gamut RGB (Sony)"},
                         {65534, "ICC profile (Sony)"},
                         {65535, "Uncalibrated (maybe Adobe RGB)"}};
const TEnum ExposurePrograms{
    {0, "Undefined"}, {1, "Manual"}, {2, "Normal"},   {3, "Aperture priority"}, {4, "Shutter priority"},
    {5, "Creative"},  {6, "Action"}, {7, "Portrait"}, {8, "Landscape"}};
const TEnum FileSources{
    {0, nullptr}, {1, "Film scanner"}, {2, "Reflection print scanner"}, {3, "Digital camera"}};
const TEnum FlashModes{{0, nullptr}, {1, "Compulsory fire"}, {2, "Compulsory suppression"}, {3, "Auto"}};
const TEnum FlashStrobeLights{{0, "No detection function"}, {1, "Undetected"}, {2, "Detected"}};
const TEnum GainControls{
    {0, "None"}, {1, "Low gain up"}, {2, "High gain up"}, {3, "Low gain down"}, {4, "High gain down"}};
// 255 is the number GatherGps supplies when the reference tag is missing. Its null text leaves the
// altitude without "above" or "below".
const TEnum GpsAltitudeRefs{{255, nullptr}, {0, "above sea level"}, {1, "below sea level"}};
const TEnum GpsDifferentials{{0, "Without correction"}, {1, "Correction applied"}};
const TEnum GpsMeasureModes{{0, nullptr}, {1, "2D"}, {2, "3D"}};
const TEnum GpsStatuses{
    {0, nullptr}, {1, "Measurement active/in progress"}, {2, "Measurement void/in interop"}};
const TEnum LightSources{{0, "Unknown"},
                         {1, "Daylight"},
                         {2, "Fluorescent"},
                         {3, "Tungsten"},
                         {4, "Flash"},
                         {9, "Fine weather"},
                         {10, "Cloudy weather"},
                         {11, "Shade"},
                         {12, "Daylight fluorescent"},
                         {13, "DayWhite fluorescent"},
                         {14, "Cool white fluorescent"},
                         {15, "White fluorescent"},
                         {17, "Standard light A"},
                         {18, "Standard light B"},
                         {19, "Standard light C"},
                         {20, "D55"},
                         {21, "D65"},
                         {22, "D75"},
                         {23, "D50"},
                         {24, "ISO studio tungsten"},
                         {255, "Other"}};
const TEnum MeteringModes{{0, "Unknown"}, {1, "Average"},       {2, "Centre weighted average"},
                          {3, "Spot"},    {4, "Multiple spot"}, {5, "Pattern"},
                          {6, "Partial"}};
// The degree signs make these texts UTF-8 beyond ASCII, so EnumText has to decode them with
// fromUtf8.
const TEnum Orientations{{0, nullptr},
                         {1, "Normal"},
                         {2, "Mirror horizontal"},
                         {3, "Rotate 180°"},
                         {4, "Mirror vertical"},
                         {5, "Mirrow horizontal and rotate 270°"},
                         {6, "Rotate 90°"},
                         {7, "Mirror hotizontal and rotate 90°"},
                         {8, "Rotate 270°"}};
const TEnum Renderings{{0, "Normal"}, {1, "Custom"}};
// Unit 1 has a null text, so ResolutionText then writes the two numbers without a unit name.
const TEnum ResolutionUnits{{1, nullptr}, {2, "inches"}, {3, "centimetres"}};
const TEnum SceneCaptureTypes{{0, "Standard"}, {1, "Landscape"}, {2, "Portrait"}, {3, "NightScene"}};
const TEnum SceneTypes{{0, nullptr}, {1, "Directly photographed"}};
const TEnum SensingMethods{{1, "Monochrome"},
                           {2, "One chip"},
                           {3, "Two chip"},
                           {4, "ThreeChip"},
                           {5, "Colour sequential"},
                           {7, "Trilinear"},
                           {8, "Colour sequential linear"}};
const TEnum SubjectDistanceRanges{{0, "Unknown"}, {1, "Macro"}, {2, "Close"}, {3, "Distant"}};
const TEnum WhiteBalanceModes{{0, "Auto"}, {1, "Manual"}};

// Reference letters of the GPS section, as the numbers the tables above are keyed by.
const std::map<char, long> DirectionRefs{{'T', 1}, {'M', 2}};
// 'M' is 2 here as in DirectionRefs, but leads to miles instead of magnetic north. A letter map
// only makes sense with the text table meant for it.
const std::map<char, long> SpeedRefs{{'K', 1}, {'M', 2}, {'N', 3}};
// Row 0 is what ValueWithRef uses for a missing or unknown reference letter. It repeats row 1, so
// that case reads as the default; Speeds and Distances do the same.
const TEnum Directions{{0, "true north"}, {1, "true north"}, {2, "magnetic north"}};
const TEnum Speeds{{0, "km/h"}, {1, "km/h"}, {2, "mph"}, {3, "knots"}};
const TEnum Distances{{0, "kilometres"}, {1, "kilometres"}, {2, "miles"}, {3, "knots"}};

// Three outcomes: a text from the table, an empty string for a null row, or a visible note with
// the number when there is no row.
QString EnumText(const TEnum &ATable, long AValue)
{
    const auto found = ATable.find(AValue);
    if (found == ATable.end())
        return delphi::Format(QStringLiteral("[Unrecognised value (%d)]"), {std::int64_t(AValue)});
    return found->second ? QString::fromUtf8(found->second) : QString();
}

// Reads one EXIF section's values by key; every accessor gives nothing for a missing tag.
class TReader
{
public:
    explicit TReader(const Exiv2::ExifData &AExif) : FExif(AExif) {}

    // A tag with no elements counts as missing, so callers may read element 0 of what they get.
    // The pointer refers into the caller's data. AKey must be a well-formed exiv2 key, because the
    // ExifKey constructor throws on one it cannot parse.
    const Exiv2::Exifdatum *Find(const char *AKey) const
    {
        const auto found = FExif.findKey(Exiv2::ExifKey(AKey));
        return found == FExif.end() || found->count() == 0 ? nullptr : &*found;
    }

    QString Text(const char *AKey) const
    {
        const Exiv2::Exifdatum *datum = Find(AKey);
        if (datum == nullptr)
            return QString();
        QString text = brxTExiv2::FromStd(datum->toString());
        // Without this, a value made only of NUL characters would not be empty and would get an
        // entry of its own.
        while (text.endsWith(QChar(0)))
            text.chop(1);
        return text;
    }

    // AIndex picks one element of a tag with several, such as degrees, minutes and seconds. An
    // index past the end gives nothing, so a tag that is too short looks like a missing one.
    std::optional<double> Number(const char *AKey, long AIndex = 0) const
    {
        const Exiv2::Exifdatum *datum = Find(AKey);
        if (datum == nullptr || AIndex >= datum->count())
            return std::nullopt;
        // exiv2's toFloat() works in single precision; rationals are divided here instead.
        if (datum->typeId() == Exiv2::unsignedRational || datum->typeId() == Exiv2::signedRational) {
            const Exiv2::Rational r = datum->toRational(AIndex);
            // A zero denominator makes the value unknown. Dividing would give infinity or NaN,
            // which would then be written out as text.
            if (r.second == 0)
                return std::nullopt;
            // Both parts are widened before the division, so 28/10 gives 2.8 and not 2.
            return double(r.first) / double(r.second);
        }
        const double value = double(datum->toLong(AIndex));
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }

    // The same index rule as Number, which lets GatherDetails ask for the second element of a
    // location without checking the count first.
    std::optional<long> Integer(const char *AKey, long AIndex = 0) const
    {
        const Exiv2::Exifdatum *datum = Find(AKey);
        if (datum == nullptr || AIndex >= datum->count())
            return std::nullopt;
        return datum->toLong(AIndex);
    }

    // The bytes of an UNDEFINED or BYTE value as characters ("0230").
    QString Chars(const char *AKey) const
    {
        const Exiv2::Exifdatum *datum = Find(AKey);
        if (datum == nullptr)
            return QString();
        QString text;
        // The bytes 48, 50, 51, 48 become "0230"; exiv2's own text for such data would list the
        // numbers. Zero bytes are skipped wherever they stand, not just at the end.
        for (long i = 0; i < datum->count(); ++i)
            if (const long c = datum->toLong(i); c != 0)
                text += QChar(char16_t(c));
        return text;
    }

    // Windows "XP" tags: UTF-16 little-endian text in BYTE values.
    QString Utf16(const char *AKey) const
    {
        const Exiv2::Exifdatum *datum = Find(AKey);
        if (datum == nullptr)
            return QString();
        QString text;
        // The step takes two bytes at a time, and the bound leaves an odd last byte unread.
        for (long i = 0; i + 1 < datum->count(); i += 2) {
            // The low byte comes first: 0x41, 0x00 gives 0x0041, the letter A. Characters beyond
            // 16 bits arrive as two surrogate units, which QString stores the same way.
            const auto unit = char16_t(datum->toLong(i) | (datum->toLong(i + 1) << 8));
            // The first zero unit ends the text, so whatever follows the terminator is ignored.
            if (unit == 0)
                break;
            text += QChar(unit);
        }
        return text;
    }

    // The first non-blank character of a reference tag. '\0' stands for a missing or blank tag,
    // and also for a character outside Latin-1, which toLatin1 turns into 0.
    char Letter(const char *AKey) const
    {
        const QString text = Text(AKey).trimmed();
        return text.isEmpty() ? '\0' : char(text.at(0).toLatin1());
    }

private:
    // Held by reference and not copied: the tags must outlive the reader and stay unchanged while
    // pointers from Find are in use.
    const Exiv2::ExifData &FExif;
};

QString Number(double AValue)
{
    return delphi::FloatToStr(AValue);
}

// The blank before the unit is written even when the unit is empty, so 28/10 gives "2.8 " with a
// blank at the end. Code that compares these values has to allow for it.
QString RationalText(const TReader &AReader, const char *AKey, const char *AUnit = "")
{
    const std::optional<double> value = AReader.Number(AKey);
    return value ? Number(*value) + QLatin1Char(' ') + QLatin1String(AUnit) : QString();
}

// Differs from RationalText in leaving out the unit and its blank, not in how it reads the sign. A
// stored zero is kept, so an exposure bias of 0 still gets an entry.
QString SignedRationalText(const TReader &AReader, const char *AKey)
{
    const std::optional<double> value = AReader.Number(AKey);
    return value ? Number(*value) : QString();
}

// Zero counts as not known and gives no entry, unlike in the rational helpers. An image width or a
// 35 mm focal length of 0 therefore never reaches the list.
QString IntegerText(const TReader &AReader, const char *AKey)
{
    const std::optional<long> value = AReader.Integer(AKey);
    return value && *value != 0 ? QString::number(*value) : QString();
}

QString EnumValueText(const TReader &AReader, const char *AKey, const TEnum &ATable)
{
    const std::optional<long> value = AReader.Integer(AKey);
    return value ? EnumText(ATable, *value) : QString();
}

// The day is the whole part and the time the fraction: noon on 1 January 2000 gives 36526.5. An
// invalid date or time gives an empty text, and callers rely on this instead of checking their
// parsed parts.
QString DayNumberText(const QDate &ADate, const QTime &ATime)
{
    if (!ADate.isValid() || !ATime.isValid())
        return QString();
    return Number(delphi::EncodeDateTime(ADate, ATime));
}

// Date and time are parsed apart: a local QDateTime of an hour that daylight saving skips
// is invalid, and the camera's clock wrote that hour all the same.
QString DateTimeText(const TReader &AReader, const char *AKey)
{
    // "2024:05:01 10:20:30" is exactly 19 characters: ten for the date, a blank at index 10, eight
    // for the time. Anything after the seconds is cut off. "0000:00:00 00:00:00" passes this shape
    // test but is no valid date, so DayNumberText returns an empty text for it.
    const QString text = AReader.Text(AKey).trimmed().left(19);
    if (text.size() != 19 || text.at(10) != QLatin1Char(' '))
        return QString();
    return DayNumberText(QDate::fromString(text.left(10), QStringLiteral("yyyy:MM:dd")),
                         QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss")));
}

// Both axes are needed; one alone gives no entry.
QString ResolutionText(const TReader &AReader, const char *AX, const char *AY, const char *AUnit)
{
    const std::optional<double> x = AReader.Number(AX);
    const std::optional<double> y = AReader.Number(AY);
    if (!x || !y)
        return QString();
    const std::optional<long> unit = AReader.Integer(AUnit);
    // A missing unit tag counts as 2, the EXIF default, so 72 and 72 alone give "72 x 72 inches".
    const QString unitText = EnumText(ResolutionUnits, unit.value_or(2));
    return delphi::Format(QStringLiteral("%g x %g %s"), {*x, *y, unitText});
}

// Works from the value of the exposure time, not its stored fraction, so 1/250 and 10/2500 both
// become 0.004 and then "1/250". A zero time is rejected first because its reciprocal is taken.
QString ExposureTimeShutterSpeed(const TReader &AReader)
{
    const std::optional<double> time = AReader.Number("Exif.Photo.ExposureTime");
    if (!time || *time == 0)
        return QString();
    return QStringLiteral("1/") + QString::number(delphi::Round(1.0 / *time));
}

// Elements 0, 1 and 2 are degrees, minutes and seconds. If one is absent or has a zero
// denominator, the whole coordinate is dropped. The values 51, 30 and 0 with "N" give "51°, 30
// minutes and 0 seconds north".
QString CoordinateText(const TReader &AReader, const char *AKey, const char *ARefKey)
{
    const std::optional<double> degrees = AReader.Number(AKey, 0);
    const std::optional<double> minutes = AReader.Number(AKey, 1);
    const std::optional<double> seconds = AReader.Number(AKey, 2);
    if (!degrees || !minutes || !seconds)
        return QString();
    static const std::map<char, const char *> directions{
        {'N', "north"}, {'S', "south"}, {'E', "east"}, {'W', "west"}};
    // An unknown or missing letter does not drop the coordinate; it only loses its direction word.
    const auto found = directions.find(AReader.Letter(ARefKey));
    return delphi::Format(QStringLiteral("%g°, %g minutes and %g seconds %s"),
                          {*degrees, *minutes, *seconds, found == directions.end() ? "" : found->second});
}

// The number decides whether there is an entry, and the letter only chooses the words after it. A
// speed of 50 with "M" gives "50 mph"; without a letter it falls to row 0 and gives "50 km/h".
QString ValueWithRef(const TReader &AReader, const char *AKey, const char *ARefKey,
                     const std::map<char, long> &ALetters, const TEnum &ATexts)
{
    const std::optional<double> value = AReader.Number(AKey);
    if (!value)
        return QString();
    const auto letter = ALetters.find(AReader.Letter(ARefKey));
    const long ref = letter == ALetters.end() ? 0 : letter->second;
    return Number(*value) + QLatin1Char(' ') + EnumText(ATexts, ref);
}

// Here the letter is the value itself, so a missing one gives no entry. An unknown letter becomes
// row 0, which has a null text in both GPS tables used with this function and so gives none
// either.
QString LetterEnumText(const TReader &AReader, const char *AKey, const std::map<char, long> &ALetters,
                       const TEnum &ATable)
{
    const char letter = AReader.Letter(AKey);
    if (letter == '\0')
        return QString();
    const auto found = ALetters.find(letter);
    return EnumText(ATable, found == ALetters.end() ? 0 : found->second);
}

QString GpsDateTimeText(const TReader &AReader)
{
    // The date is not checked here: a missing or malformed stamp gives an invalid QDate, which
    // DayNumberText turns into an empty text.
    const QDate date = QDate::fromString(AReader.Text("Exif.GPSInfo.GPSDateStamp").trimmed(), "yyyy:MM:dd");
    const std::optional<double> h = AReader.Number("Exif.GPSInfo.GPSTimeStamp", 0);
    const std::optional<double> m = AReader.Number("Exif.GPSInfo.GPSTimeStamp", 1);
    const std::optional<double> s = AReader.Number("Exif.GPSInfo.GPSTimeStamp", 2);
    if (!h || !m || !s)
        return QString();
    // Counting in milliseconds keeps fractions of a second: 10 h, 30 min, 15.5 s gives 37815500
    // ms, which is 10:30:15.500.
    const QTime time = QTime(0, 0).addMSecs(qint64(delphi::Round((*h * 3600 + *m * 60 + *s) * 1000)));
    return DayNumberText(date, time);
}

QString CommentText(const Exiv2::ExifData &AExif)
{
    const auto found = AExif.findKey(Exiv2::ExifKey("Exif.Photo.UserComment"));
    if (found == AExif.end())
        return QString();
    // The comment tag begins with a character set code. CommentValue decodes the text behind it,
    // whereas toString would put the character set's name in front. The plain text is used only
    // when the value has another type.
    if (const auto *comment = dynamic_cast<const Exiv2::CommentValue *>(&found->value()))
        return brxTExiv2::FromStd(comment->comment()).trimmed();
    return brxTExiv2::FromStd(found->toString());
}

// The order of the calls is the order of the list, and it also decides which entry a lookup finds
// when a label occurs twice.
void GatherMain(const TReader &R, const Exiv2::ExifData &AExif, brxTMetaDataLabels &L)
{
    L.Add("Camera make", R.Text("Exif.Image.Make"));
    L.Add("Camera model", R.Text("Exif.Image.Model"));
    L.Add("Software", R.Text("Exif.Image.Software"));
    L.Add("Date/time", DateTimeText(R, "Exif.Image.DateTime"));
    L.Add("Image description", R.Text("Exif.Image.ImageDescription"));
    L.Add("Copyright", R.Text("Exif.Image.Copyright"));
    L.Add("Orientation", EnumValueText(R, "Exif.Image.Orientation", Orientations));
    L.Add("Resolution",
          ResolutionText(R, "Exif.Image.XResolution", "Exif.Image.YResolution", "Exif.Image.ResolutionUnit"));
    const QString artist = R.Text("Exif.Image.Artist");
    // The Windows tag is read only when the standard one is empty, so the two are never merged.
    L.Add("Author", artist.isEmpty() ? R.Utf16("Exif.Image.XPAuthor") : artist);
    const QString comment = CommentText(AExif);
    // A decoded comment is trimmed, so one padded with blanks alone counts as empty and gives way
    // to the Windows tag.
    L.Add("Comments", comment.isEmpty() ? R.Utf16("Exif.Image.XPComment") : comment);
    L.Add("Keywords", R.Utf16("Exif.Image.XPKeywords"));
    L.Add("Subject", R.Utf16("Exif.Image.XPSubject"));
    L.Add("Title", R.Utf16("Exif.Image.XPTitle"));
}

// Splits one number into bit fields: bit 0 fired, bits 1-2 returned light, bits 3-4 mode, bit 5 no
// flash function, bit 6 red eye reduction. For example 0x19 gives present "Yes", mode "Auto",
// fired "Yes", red eye "No" and "No detection function".
void GatherFlash(const TReader &R, brxTMetaDataLabels &L)
{
    const std::optional<long> flash = R.Integer("Exif.Photo.Flash");
    // The fields belong to a 16-bit number; a value outside that range yields no flash entries,
    // not even the energy.
    if (!flash || *flash < 0 || *flash > 0xFFFF)
        return;
    const auto yesNo = [](bool AValue) { return QString::fromLatin1(AValue ? "Yes" : "No"); };
    // Return-light bits: 0 no detection, 2 not detected, 3 detected (1 is reserved).
    static const std::map<long, long> strobe{{0, 0}, {1, 0}, {2, 1}, {3, 2}};
    // This bit is set when the camera has no flash, so the test is the reverse of those for the
    // other bits.
    L.Add("Flash present", yesNo((*flash & 0x20) == 0));
    // Mode 0 means unknown and has a null text, so this entry can be absent while the other flash
    // entries are present.
    L.Add("Flash mode", EnumText(FlashModes, (*flash >> 3) & 3));
    L.Add("Flash fired", yesNo((*flash & 1) != 0));
    L.Add("Flash red eye reduction", yesNo((*flash & 0x40) != 0));
    L.Add("Flash strobe energy", RationalText(R, "Exif.Photo.FlashEnergy"));
    // at() throws for a missing key. The mask limits the index to 0-3 and the map has all four, so
    // a wider mask would need more rows.
    L.Add("Flash strobe light", EnumText(FlashStrobeLights, strobe.at((*flash >> 1) & 3)));
}

void GatherDetails(const TReader &R, brxTMetaDataLabels &L)
{
    // The version is stored as undefined bytes, hence Chars; Text would list the byte values.
    L.Add("Exif version", R.Chars("Exif.Photo.ExifVersion"));
    L.Add("Aperture value", RationalText(R, "Exif.Photo.ApertureValue"));
    L.Add("Brightness value", SignedRationalText(R, "Exif.Photo.BrightnessValue"));
    L.Add("Colour space", EnumValueText(R, "Exif.Photo.ColorSpace", ColourSpaces));
    L.Add("Compressed bits per pixel", RationalText(R, "Exif.Photo.CompressedBitsPerPixel"));
    L.Add("Date/time original", DateTimeText(R, "Exif.Photo.DateTimeOriginal"));
    L.Add("Date/time digitised", DateTimeText(R, "Exif.Photo.DateTimeDigitized"));
    L.Add("Digital zoom ratio", RationalText(R, "Exif.Photo.DigitalZoomRatio"));
    L.Add("Exif image width", IntegerText(R, "Exif.Photo.PixelXDimension"));
    L.Add("Exif image height", IntegerText(R, "Exif.Photo.PixelYDimension"));
    L.Add("Exposure programme", EnumValueText(R, "Exif.Photo.ExposureProgram", ExposurePrograms));
    L.Add("Exposure time", RationalText(R, "Exif.Photo.ExposureTime", "seconds"));
    // Comes from the exposure time tag, like the entry before it, and not from the separate
    // shutter speed tag.
    L.Add("Shutter speed", ExposureTimeShutterSpeed(R));
    L.Add("Exposure index", RationalText(R, "Exif.Photo.ExposureIndex"));
    L.Add("Exposure bias value", SignedRationalText(R, "Exif.Photo.ExposureBiasValue"));
    L.Add("File source", EnumValueText(R, "Exif.Photo.FileSource", FileSources));
    // Called in the middle so that the flash entries stand between "File source" and "F number".
    GatherFlash(R, L);
    L.Add("F number", RationalText(R, "Exif.Photo.FNumber"));
    L.Add("Focal length", RationalText(R, "Exif.Photo.FocalLength"));
    L.Add("Focal length in 35mm film", IntegerText(R, "Exif.Photo.FocalLengthIn35mmFilm"));
    L.Add("Focal plane resolution",
          ResolutionText(R, "Exif.Photo.FocalPlaneXResolution", "Exif.Photo.FocalPlaneYResolution",
                         "Exif.Photo.FocalPlaneResolutionUnit"));
    L.Add("Gain control", EnumValueText(R, "Exif.Photo.GainControl", GainControls));
    L.Add("Image unique ID", R.Text("Exif.Photo.ImageUniqueID"));
    // Read as text because the tag may hold several speeds; Integer would return only the first.
    L.Add("ISO speed rating(s)", R.Text("Exif.Photo.ISOSpeedRatings"));
    L.Add("Light source", EnumValueText(R, "Exif.Photo.LightSource", LightSources));
    // exiv2 creates this key itself while decoding a maker note, so it appears only for notes that
    // exiv2 recognises.
    L.Add("MakerNote data offset", IntegerText(R, "Exif.MakerNote.Offset"));
    L.Add("Max aperture value", RationalText(R, "Exif.Photo.MaxApertureValue"));
    L.Add("Metering mode", EnumValueText(R, "Exif.Photo.MeteringMode", MeteringModes));
    L.Add("Related sound file", R.Text("Exif.Photo.RelatedSoundFile"));
    L.Add("Rendering", EnumValueText(R, "Exif.Photo.CustomRendered", Renderings));
    L.Add("Scene capture type", EnumValueText(R, "Exif.Photo.SceneCaptureType", SceneCaptureTypes));
    L.Add("Scene type", EnumValueText(R, "Exif.Photo.SceneType", SceneTypes));
    L.Add("Sensing method", EnumValueText(R, "Exif.Photo.SensingMethod", SensingMethods));
    L.Add("Subject distance", RationalText(R, "Exif.Photo.SubjectDistance"));
    L.Add("Spectral sensitivity", R.Text("Exif.Photo.SpectralSensitivity"));
    // Listed twice, as readers of the labelled list have always seen it.
    L.Add("Subject distance", RationalText(R, "Exif.Photo.SubjectDistance"));
    L.Add("Subject distance range",
          EnumValueText(R, "Exif.Photo.SubjectDistanceRange", SubjectDistanceRanges));
    // The tag may hold two to four numbers. The first two are the position; the size that may
    // follow is not listed.
    const std::optional<long> x = R.Integer("Exif.Photo.SubjectLocation", 0);
    const std::optional<long> y = R.Integer("Exif.Photo.SubjectLocation", 1);
    if (x && y)
        L.Add("Subject location",
              delphi::Format(QStringLiteral("(%d, %d)"), {std::int64_t(*x), std::int64_t(*y)}));
    L.Add("White balance mode", EnumValueText(R, "Exif.Photo.WhiteBalance", WhiteBalanceModes));
}

void GatherGps(const TReader &R, brxTMetaDataLabels &L)
{
    if (const Exiv2::Exifdatum *version = R.Find("Exif.GPSInfo.GPSVersionID")) {
        QStringList parts;
        for (long i = 0; i < version->count(); ++i)
            parts << QString::number(version->toLong(i));
        L.Add("GPS version", parts.join(QLatin1Char('.')));
    }
    L.Add("GPS date/time (UTC)", GpsDateTimeText(R));
    L.Add("GPS latitude", CoordinateText(R, "Exif.GPSInfo.GPSLatitude", "Exif.GPSInfo.GPSLatitudeRef"));
    L.Add("GPS longitude", CoordinateText(R, "Exif.GPSInfo.GPSLongitude", "Exif.GPSInfo.GPSLongitudeRef"));
    // With 120.5 and reference 0 the text is "120.5 metres above sea level".
    if (const std::optional<double> altitude = R.Number("Exif.GPSInfo.GPSAltitude")) {
        const QString ref = EnumText(GpsAltitudeRefs, R.Integer("Exif.GPSInfo.GPSAltitudeRef").value_or(255));
        L.Add("GPS altitude", Number(*altitude) + QStringLiteral(" metres ") + ref);
    }
    L.Add("GPS satellites", R.Text("Exif.GPSInfo.GPSSatellites"));
    L.Add("GPS status", LetterEnumText(R, "Exif.GPSInfo.GPSStatus", {{'A', 1}, {'V', 2}}, GpsStatuses));
    // The mode is stored as a digit character, not a number, so '3' is mapped to row 2, "3D".
    L.Add("GPS measure mode",
          LetterEnumText(R, "Exif.GPSInfo.GPSMeasureMode", {{'2', 1}, {'3', 2}}, GpsMeasureModes));
    L.Add("GPS DOP", RationalText(R, "Exif.GPSInfo.GPSDOP"));
    L.Add("GPS speed",
          ValueWithRef(R, "Exif.GPSInfo.GPSSpeed", "Exif.GPSInfo.GPSSpeedRef", SpeedRefs, Speeds));
    L.Add("GPS track",
          ValueWithRef(R, "Exif.GPSInfo.GPSTrack", "Exif.GPSInfo.GPSTrackRef", DirectionRefs, Directions));
    L.Add("GPS image direction", ValueWithRef(R, "Exif.GPSInfo.GPSImgDirection",
                                              "Exif.GPSInfo.GPSImgDirectionRef", DirectionRefs, Directions));
    L.Add("GPS map datum", R.Text("Exif.GPSInfo.GPSMapDatum"));
    L.Add("GPS destination latitude",
          CoordinateText(R, "Exif.GPSInfo.GPSDestLatitude", "Exif.GPSInfo.GPSDestLatitudeRef"));
    L.Add("GPS destination longitude",
          CoordinateText(R, "Exif.GPSInfo.GPSDestLongitude", "Exif.GPSInfo.GPSDestLongitudeRef"));
    L.Add("GPS destination bearing",
          ValueWithRef(R, "Exif.GPSInfo.GPSDestBearing", "Exif.GPSInfo.GPSDestBearingRef", DirectionRefs,
                       Directions));
    // Distances use the same letters K, M and N as speeds, so the letter map is shared and only
    // the unit texts differ.
    L.Add("GPS destination distance", ValueWithRef(R, "Exif.GPSInfo.GPSDestDistance",
                                                   "Exif.GPSInfo.GPSDestDistanceRef", SpeedRefs, Distances));
    L.Add("GPS differential", EnumValueText(R, "Exif.GPSInfo.GPSDifferential", GpsDifferentials));
}

} // namespace

// Appends without clearing. A caller that reuses a list for another image must clear it first,
// because a lookup returns the earliest entry of a label and would find the old image's value.
void brxTMetaDataExifFacts::Gather(const Exiv2::ExifData &AExif, Exiv2::ByteOrder AByteOrder,
                                   brxTMetaDataLabels &ALabels)
{
    const TReader reader(AExif);
    // The byte order is passed in since it is not a tag, and it is listed even when the image has
    // no EXIF tags.
    ALabels.Add("Byte order", AByteOrder == Exiv2::bigEndian ? "Big endian" : "Small endian");
    GatherMain(reader, AExif, ALabels);
    GatherDetails(reader, ALabels);
    ALabels.Add("Interoperability type", reader.Text("Exif.Iop.InteroperabilityIndex"));
    ALabels.Add("Interoperability version", reader.Chars("Exif.Iop.InteroperabilityVersion"));
    GatherGps(reader, ALabels);
}
