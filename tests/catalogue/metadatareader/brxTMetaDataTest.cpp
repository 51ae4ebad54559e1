/*
 * JPEGs held in memory are given to the metadata reader, and the texts it returns are compared
 * under two sets of names: curated keys through GetKeyValue and tag labels through
 * GetTempKeyValue. For many tests exiv2 writes the metadata through setup callbacks, while the
 * Nikon note layouts are built tag by tag and also read by exiftool as a second opinion. Other
 * tests cover the map file that renames maker-note classes, the raw text form written and read
 * back, and the transfer into a generic record.
 */
#include "catalogue/metadata/brxTMetaData.h"
#include "catalogue/metadata/brxTGenericMetaData.h"
#include "simulators/rig/SimRigCapture.h"
#include "tests/catalogue/metadata/CaptureSamples.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QLocale>
#include <QMap>

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <vector>

namespace {

using TExifSetup = std::function<void(Exiv2::ExifData &)>;
using TIptcSetup = std::function<void(Exiv2::IptcData &)>;

// The macro has to expand to a string literal, because it is joined with the path at compile time.
const QString ShippedMapFile = QStringLiteral(VANTORIX_SOURCE_DIR "/data/root/BRXImageBrowserMakerNotes.ini");

// A JPEG whose metadata exiv2 writes, maker notes included.
QByteArray MakeJpeg(const TExifSetup &AExif, const TIptcSetup &AIptc = {})
{
    return vtest::WithMetadata(vtest::PlainJpeg(), [&](Exiv2::Image &AImage) {
        Exiv2::ExifData exif;
        if (AExif)
            AExif(exif);
        Exiv2::IptcData iptc;
        // The IPTC callback is empty by default, and calling an empty std::function throws, so it
        // is tested first; the image then gets an empty IPTC set.
        if (AIptc)
            AIptc(iptc);
        AImage.setExifData(exif);
        AImage.setIptcData(iptc);
    });
}

// Adds a tag whose type is fixed as unsigned byte. The text is parsed as a number, so "6" is
// stored as one byte of value 6 and not as the character.
void SetByte(Exiv2::ExifData &AExif, const char *AKey, const char *AValue)
{
    Exiv2::DataValue value(Exiv2::unsignedByte);
    value.read(AValue);
    AExif.add(Exiv2::ExifKey(AKey), &value);
}

// Fills both the EXIF tags and the Nikon note, so that every curated key of a Nikon picture has a
// source. Several tests share these values, and their expected texts depend on them.
void NikonShot(Exiv2::ExifData &AExif)
{
    AExif["Exif.Image.Make"] = "NIKON CORPORATION";
    AExif["Exif.Image.Model"] = "NIKON D850";
    AExif["Exif.Image.Software"] = "Ver.1.10";
    AExif["Exif.Image.Orientation"] = uint16_t(6);
    AExif["Exif.Image.DateTime"] = "2024:05:17 14:30:12";
    AExif["Exif.Image.Copyright"] = "Studio North";
    AExif["Exif.Photo.FNumber"] = Exiv2::Rational(56, 10);
    AExif["Exif.Photo.ExposureTime"] = Exiv2::Rational(1, 125);
    AExif["Exif.Photo.FocalLength"] = Exiv2::Rational(50, 1);
    AExif["Exif.Photo.ISOSpeedRatings"] = uint16_t(200);
    AExif["Exif.Photo.PixelXDimension"] = uint32_t(6000);
    AExif["Exif.Photo.PixelYDimension"] = uint32_t(4000);
    AExif["Exif.Nikon3.SerialNumber"] = "1234 567";
    AExif["Exif.Nikon3.ShutterCount"] = uint32_t(4321);
    // The blanks at the end of this and the next texts are padding that the reader has to trim:
    // "FINE   " is expected back as "FINE".
    AExif["Exif.Nikon3.Quality"] = "FINE   ";
    AExif["Exif.Nikon3.WhiteBalance"] = "AUTO        ";
    AExif["Exif.Nikon3.NoiseReduction"] = "OFF ";
    AExif["Exif.Nikon3.FlashSetting"] = "NORMAL      ";
    AExif["Exif.Nikon3.ColorSpace"] = uint16_t(1);
    SetByte(AExif, "Exif.Nikon3.LensType", "6");
    SetByte(AExif, "Exif.Nikon3.FlashMode", "9");
}

// Orientation and pixel size are left out on purpose of the expectations in CanonCuratedKeys,
// which show what the reader gives without them. Software and the note's firmware version differ,
// so the test can tell which of the two was used.
void CanonShot(Exiv2::ExifData &AExif)
{
    AExif["Exif.Image.Make"] = "Canon";
    AExif["Exif.Image.Model"] = "Canon EOS R5";
    AExif["Exif.Image.Software"] = "Firmware 2.0";
    // Two whole seconds, to get a shutter speed that is not written as a fraction.
    AExif["Exif.Photo.ExposureTime"] = Exiv2::Rational(2, 1);
    AExif["Exif.Photo.FNumber"] = Exiv2::Rational(8, 1);
    AExif["Exif.Photo.WhiteBalance"] = uint16_t(0);
    AExif["Exif.Photo.ColorSpace"] = uint16_t(1);
    AExif["Exif.Canon.LensModel"] = "EF50mm f/1.8 STM";
    AExif["Exif.Canon.SerialNumber"] = uint32_t(98765);
    AExif["Exif.Canon.FirmwareVersion"] = "Firmware Version 1.0.4";
}

// The image comes from the bytes alone; the path serves for the "File Name" key, which shows its
// last part, DSC_0001.JPG. Without a map file argument the reader is built with an empty path.
brxTMetaData Read(const QByteArray &AJpeg, const QString &AMapFile = QString())
{
    brxTMetaData reader(AMapFile);
    reader.LoadImage(AJpeg, "/shots/Studio/DSC_0001.JPG");
    return reader;
}

using TExpectations = std::vector<std::pair<const char *, QString>>;

// Both sides are turned into std::string so that a mismatch prints as readable text, followed by
// the key. A mismatch does not stop the loop, so one run reports all differing keys.
void ExpectKeys(const brxTMetaData &AReader, const TExpectations &AExpected)
{
    for (const auto &[key, value] : AExpected)
        EXPECT_EQ(AReader.GetKeyValue(key).toStdString(), value.toStdString()) << key;
}

TEST(brxTMetaDataTest, NikonCuratedKeys)
{
    const brxTMetaData reader = Read(MakeJpeg(NikonShot));
    // "Date Captured" is a day number with the time as its fraction: 14:30:12 is second 52212 of
    // 86400, which gives .6043055556. The serial number "1234 567" is expected only up to its
    // first blank, while aperture and focal length keep a blank at the end.
    ExpectKeys(reader, {
                           {"File Name", "DSC_0001.JPG"},
                           {"Dimensions", "6000 x 4000"},
                           {"Width", "6000"},
                           {"Height", "4000"},
                           {"Orientation", "Rotate -90"},
                           {"Camera Make", "NIKON CORPORATION"},
                           {"Camera Model", "NIKON D850"},
                           {"Date Captured", "45429.6043055556"},
                           {"Aperture", "f5.6 "},
                           {"Shutter Speed", "1/125"},
                           {"ISO", "200"},
                           {"Focal Length", "50 "},
                           {"White Balance", "AUTO"},
                           {"Color Space", "sRGB"},
                           {"Lens Type", "AF-D G"},
                           {"Quality", "FINE"},
                           {"Noise Reduction", "OFF"},
                           {"Flash Setting", "NORMAL"},
                           {"Flash Mode", "Fired, TTL Mode"},
                           {"Shutter Count", "4321"},
                           {"Firmware", "Ver.1.10"},
                           {"Serial Number", "1234"},
                           {"Copyright", "Studio North"},
                       });
    EXPECT_EQ(reader.Keys().first(), "File Name"); // a maker note was found
    // The field and the curated key "Orientation" must carry the same text.
    EXPECT_EQ(reader.FOrientation, "Rotate -90");
}

TEST(brxTMetaDataTest, CanonCuratedKeys)
{
    const brxTMetaData reader = Read(MakeJpeg(CanonShot));
    ExpectKeys(reader, {
                           {"Shutter Speed", "2"},
                           {"Aperture", "f8 "},
                           {"White Balance", "Auto"},
                           {"Color Space", "sRGB"},
                           {"Lens Type", "EF50mm"},
                           {"Firmware", "Firmware 2.0"}, // the EXIF software comes before the note's
                           {"Serial Number", "98765"},
                           {"Orientation", "Unknown"},
                           // No pixel size tags: the size reads 0, as the tags' value.
                           {"Dimensions", "0 x 0"},
                           {"Width", "0"},
                           {"Height", "0"},
                       });
    // The label already holds the lens name cut at its first blank, "EF50mm" from "EF50mm f/1.8
    // STM", the same text as the curated "Lens Type".
    EXPECT_EQ(reader.GetTempKeyValue("Lens Model"), "EF50mm");
    EXPECT_FALSE(reader.Keys().contains("Quality")); // Nikon-only keys
}

TEST(brxTMetaDataTest, MakerKeysFollowTheMake)
{
    struct TCase
    {
        const char *Make;
        bool CanonKeys;
        bool NikonKeys;
    };
    // Upper and lower case, a blank at the end and further words after the brand must not matter;
    // a make that is neither brand gets no maker keys.
    const TCase cases[] = {{"CANON ", true, false},
                           {"canon", true, false},
                           {"Nikon Corporation", false, true},
                           {"Leica", false, false}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Make);
        // No maker note is written here, so the list of keys depends on the make text alone.
        const brxTMetaData reader = Read(MakeJpeg([&](Exiv2::ExifData &AExif) {
            AExif["Exif.Image.Make"] = c.Make;
            AExif["Exif.Photo.FNumber"] = Exiv2::Rational(4, 1);
        }));
        // The key has to be in the list even though no note gives it a value.
        EXPECT_EQ(reader.Keys().contains("Lens Type"), c.CanonKeys || c.NikonKeys);
        EXPECT_EQ(reader.Keys().contains("Shutter Count"), c.NikonKeys);
        // No serial number in the note: Canon leaves the key out, Nikon keeps it empty.
        EXPECT_EQ(reader.Keys().contains("Serial Number"), c.NikonKeys);
    }
}

TEST(brxTMetaDataTest, ShutterSpeedForms)
{
    struct TCase
    {
        Exiv2::Rational Exposure;
        const char *ExposureTime;
        const char *ShutterSpeed;
    };
    // The label shows the exposure as a decimal number with up to 15 significant digits, so 1/3
    // becomes 0.333333333333333 and 1/8000 becomes 0.000125 without an exponent. The curated key
    // shows times below one second as a fraction and the longer ones as plain seconds.
    const TCase cases[] = {
        {{1, 125}, "0.008 seconds", "1/125"}, {{2, 1}, "2 seconds", "2"},
        {{1, 2}, "0.5 seconds", "1/2"},       {{1, 3}, "0.333333333333333 seconds", "1/3"},
        {{30, 1}, "30 seconds", "30"},        {{1, 8000}, "0.000125 seconds", "1/8000"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.ExposureTime);
        const brxTMetaData reader = Read(MakeJpeg([&](Exiv2::ExifData &AExif) {
            AExif["Exif.Image.Make"] = "Test";
            AExif["Exif.Photo.ExposureTime"] = c.Exposure;
        }));
        EXPECT_EQ(reader.GetTempKeyValue("Exposure time"), c.ExposureTime);
        EXPECT_EQ(reader.GetKeyValue("Shutter Speed"), c.ShutterSpeed);
    }
}

TEST(brxTMetaDataTest, OrientationTexts)
{
    // Only 1, 3, 6 and 8 have a text of their own; the mirrored forms, here 2 and 7, read
    // "Unknown".
    const std::pair<int, const char *> cases[] = {{1, "Normal"},     {3, "Rotate 180"}, {6, "Rotate -90"},
                                                  {8, "Rotate +90"}, {7, "Unknown"},    {2, "Unknown"}};
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(value);
        // The cast selects the exiv2 assignment for 16-bit values, the type the orientation tag
        // has; a plain int would be stored as a 32-bit number.
        const brxTMetaData reader = Read(
            MakeJpeg([&](Exiv2::ExifData &AExif) { AExif["Exif.Image.Orientation"] = uint16_t(value); }));
        EXPECT_EQ(reader.GetKeyValue("Orientation"), text);
    }
}

// One picture carries many tags, each picked for one form of text: fractions, unit names, named
// values, an unnamed value and values that mean unknown.
TEST(brxTMetaDataTest, LabelledValueForms)
{
    const brxTMetaData reader = Read(MakeJpeg([](Exiv2::ExifData &AExif) {
        AExif["Exif.Image.Make"] = "Test";
        AExif["Exif.Image.XResolution"] = Exiv2::Rational(300, 1);
        AExif["Exif.Image.YResolution"] = Exiv2::Rational(240, 1);
        AExif["Exif.Image.ResolutionUnit"] = uint16_t(3);
        AExif["Exif.Photo.ExposureBiasValue"] = Exiv2::Rational(-1, 3);
        AExif["Exif.Photo.BrightnessValue"] = Exiv2::Rational(5, 2);
        AExif["Exif.Photo.ColorSpace"] = uint16_t(65535);
        // A number without a name must appear in the text itself, as [Unrecognised value (99)],
        // and not vanish.
        AExif["Exif.Photo.MeteringMode"] = uint16_t(99);
        AExif["Exif.Photo.ExposureProgram"] = uint16_t(3);
        AExif["Exif.Photo.LightSource"] = uint16_t(21);
        // One number feeds five labels. 0x19 is binary 0011001: bit 0 says fired, bits 1 and 2 are
        // zero for no return detection, bits 3 and 4 are both set for auto mode, bit 5 is zero
        // because a flash is present, and bit 6 is zero for no red eye reduction.
        AExif["Exif.Photo.Flash"] = uint16_t(0x19); // fired, auto mode, no return detection
        // Zero stands for an unknown focal length in EXIF, so the label is expected empty and not
        // as "0".
        AExif["Exif.Photo.FocalLengthIn35mmFilm"] = uint16_t(0);
        AExif["Exif.Photo.MaxApertureValue"] = Exiv2::Rational(3, 2);
        AExif["Exif.Photo.DateTimeOriginal"] = "2024:05:17 14:30:12";
        // Blanks between the colons are the EXIF form of an unknown date; the label stays empty.
        AExif["Exif.Photo.DateTimeDigitized"] = "    :  :     :  :  ";
        // The label and the curated key word the same value differently: 8 is "Rotate 270°" here
        // and "Rotate +90" in OrientationTexts.
        AExif["Exif.Image.Orientation"] = uint16_t(8);
        // Degrees, minutes and seconds are three fractions; 1234/100 becomes 12.34 seconds, and
        // the reference N adds the word north.
        AExif["Exif.GPSInfo.GPSLatitude"] = "52/1 30/1 1234/100";
        AExif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
        AExif["Exif.GPSInfo.GPSAltitude"] = Exiv2::Rational(35, 1);
        SetByte(AExif, "Exif.GPSInfo.GPSAltitudeRef", "0");
    }));
    const TExpectations labels{
        {"Byte order", "Small endian"},
        {"Resolution", "300 x 240 centimetres"},
        {"Exposure bias value", "-0.333333333333333"},
        {"Brightness value", "2.5"},
        {"Colour space", "Uncalibrated (maybe Adobe RGB)"},
        {"Metering mode", "[Unrecognised value (99)]"},
        {"Exposure programme", "Aperture priority"},
        {"Light source", "D65"},
        {"Flash present", "Yes"},
        {"Flash fired", "Yes"},
        {"Flash mode", "Auto"},
        {"Flash red eye reduction", "No"},
        {"Flash strobe light", "No detection function"},
        {"Focal length in 35mm film", ""},
        {"Max aperture value", "1.5 "},
        {"Date/time original", "45429.6043055556"},
        {"Date/time digitised", ""},
        {"Orientation", "Rotate 270°"},
        {"GPS latitude", "52°, 30 minutes and 12.34 seconds north"},
    };
    for (const auto &[label, value] : labels)
        EXPECT_EQ(reader.GetTempKeyValue(label).toStdString(), value.toStdString()) << label;
    // Only the number and the unit are fixed here; the rest of the text is left open.
    EXPECT_TRUE(reader.GetTempKeyValue("GPS altitude").startsWith("35 metres "));
}

TEST(brxTMetaDataTest, IptcValues)
{
    const brxTMetaData reader =
        Read(MakeJpeg([](Exiv2::ExifData &AExif) { AExif["Exif.Image.Make"] = "Test"; },
                      [](Exiv2::IptcData &AIptc) {
                          // The escape sequence declares the IPTC texts as UTF-8, which the © and
                          // the ö in the values below need.
                          AIptc["Iptc.Envelope.CharacterSet"] = "\x1b%G";
                          const std::pair<const char *, const char *> values[] = {
                              {"Iptc.Application2.ObjectName", "Harbour"},
                              {"Iptc.Application2.Headline", "Boats at dawn"},
                              {"Iptc.Application2.Caption", "Fishing boats, Kiel"},
                              {"Iptc.Application2.TransmissionReference", "JOB-17"},
                              {"Iptc.Application2.CountryName", "Deutschland"},
                              {"Iptc.Application2.CountryCode", "DEU"},
                              {"Iptc.Application2.ProvinceState", "Schleswig-Holstein"},
                              {"Iptc.Application2.SubLocation", "Hafen"},
                              {"Iptc.Application2.Source", "Studio"},
                              {"Iptc.Application2.Credit", "A. Fotograf"},
                              {"Iptc.Application2.Copyright", "© Studio North"},
                              {"Iptc.Application2.City", "Kiel"},
                          };
                          for (const auto &[key, value] : values)
                              AIptc[key] = value;
                          // Keywords may occur more than once, so each is added as a separate
                          // entry; assigning through the key would keep only one. The blank
                          // keyword must be dropped when they are joined, which turns the four
                          // entries into "a;b;Möwe".
                          for (const char *keyword : {"a", " ", "b", "Möwe"}) {
                              Exiv2::StringValue value(keyword);
                              AIptc.add(Exiv2::IptcKey("Iptc.Application2.Keywords"), &value);
                          }
                      }));
    ExpectKeys(reader, {
                           {"Title", "Harbour"},
                           {"Headline", "Boats at dawn"},
                           {"Description", "Fishing boats, Kiel"},
                           {"JobID", "JOB-17"},
                           {"Keywords", "a;b;Möwe"},
                           {"Country Name", "Deutschland"},
                           {"Country Code", "DEU"},
                           {"State/Prov", "Schleswig-Holstein"},
                           {"SubLocation", "Hafen"},
                           {"Source", "Studio"},
                           {"Credit", "A. Fotograf"},
                           {"Copyright Notice", "© Studio North"},
                           {"City", "Kiel"},
                       });
    // Without a maker note the list starts with "Data", which holds a message in place of a value.
    // The IPTC keys come at the end of the list, with "City" last.
    EXPECT_EQ(reader.Keys().first(), "Data");
    EXPECT_EQ(reader.GetKeyValue("Data"), "No makernote found");
    EXPECT_EQ(reader.Keys().last(), "City");
}

TEST(brxTMetaDataTest, ImageWithoutExif)
{
    const brxTMetaData reader = Read(vtest::PlainJpeg());
    // Without EXIF the message is the whole result: not even the file name or the image size is
    // listed.
    EXPECT_EQ(reader.Keys(), QStringList{"Data"});
    // The key is stored as "Data" and asked for as "data", so this also checks that the lookup
    // ignores case.
    EXPECT_EQ(reader.GetKeyValue("data"), "NoeExif metadata found");
    EXPECT_EQ(reader.FOrientation, "Unknown");
}

TEST(brxTMetaDataTest, NotAnImageThrows)
{
    // The braces matter: with QString() in their place the line would declare a function and not
    // an object.
    brxTMetaData reader(QString{});
    EXPECT_THROW(reader.LoadImage(QByteArray("no image here"), QString()), Exiv2::AnyError);
}

TEST(brxTMetaDataTest, MapFileRenamesNoteClassesAndGroupsTags)
{
    const vtest::TempFolder folder;
    // The first section makes class TNikonType2MakerNote use the tag names of
    // TNikonType3MakerNote. The second names a single tag, by class and hexadecimal number, and
    // marks it as a group.
    const QString map = folder.Write("BRXImageBrowserMakerNotes.ini",
                                     "[TNikonType2MakerNote]\r\nUseTagsFrom=TNikonType3MakerNote\r\n"
                                     "[TNikonType3MakerNote.$00A7]\r\nTreatAsTagGroup=true\r\n");
    const brxTMetaDataMakerNotes withMap(map);
    const brxTMetaDataMakerNotes withoutMap(folder.File("missing.ini"));
    // A tag key is the class name, a point, a dollar sign and four upper-case hexadecimal digits,
    // so 0x1d gives $001D. A map file that does not exist leaves the class names as they are.
    EXPECT_EQ(withoutMap.TagKey("TNikonType2MakerNote", 0x1d), "TNikonType2MakerNote.$001D");
    EXPECT_EQ(withMap.TagKey("TNikonType2MakerNote", 0x1d), "TNikonType3MakerNote.$001D");
    // A class without a section in the map keeps its own name.
    EXPECT_EQ(withMap.TagKey("TNikonType1MakerNote", 0xa7), "TNikonType1MakerNote.$00A7");

    const QByteArray jpeg = MakeJpeg(NikonShot);
    // Both readings use the same JPEG, so only the map explains why the shutter count disappears
    // in the second one.
    EXPECT_EQ(Read(jpeg, folder.File("missing.ini")).GetKeyValue("Shutter Count"), "4321");
    EXPECT_EQ(Read(jpeg, map).GetKeyValue("Shutter Count"), ""); // grouped: nothing under the label
    // The grouping concerns the one tag; its neighbours in the note keep their labels.
    EXPECT_EQ(Read(jpeg, map).GetKeyValue("Serial Number"), "1234");
}

TEST(brxTMetaDataTest, ShippedMapFileReads)
{
    const brxTMetaDataMakerNotes shipped(ShippedMapFile);
    // The file delivered with the program has to redirect the Nikon class and leave the Canon
    // class alone.
    EXPECT_EQ(shipped.TagKey("TNikonType2MakerNote", 0x83), "TNikonType3MakerNote.$0083");
    EXPECT_EQ(shipped.TagKey("TCanonMakerNote", 0x95), "TCanonMakerNote.$0095");
}

// Tags numbered as exiftool documents the Nikon layout that the headerless notes (Coolpix
// E990, D1) and the notes with their own TIFF header share.
vtest::TiffIfd MainLayoutTags()
{
    vtest::TiffIfd note;
    // The tags stand in ascending order, as TIFF requires in an IFD. The texts keep their padding
    // blanks, and the colour space is 2 where NikonShot uses 1, so that the AdobeRGB text is
    // covered as well.
    note.Ascii(0x0004, "FINE  ")
        .Ascii(0x0005, "AUTO        ")
        .Ascii(0x0007, "AF-C  ")
        .Ascii(0x0008, "NORMAL      ")
        .Ascii(0x0009, "Built-in,TTL")
        .Ascii(0x001D, "1234 567")
        .Short(0x001E, 2)
        .Byte(0x0083, 6)
        .Byte(0x0087, 9)
        .Ascii(0x0095, "OFF ")
        .Long(0x00A7, 4321);
    return note;
}

// Tags of the notes that start with "Nikon\0\1\0" (Coolpix E700 to E950): their own
// numbering, where 0x0007 is the white balance as a number.
vtest::TiffIfd HeaderLayoutTags()
{
    vtest::TiffIfd note;
    // The numbers overlap with those of MainLayoutTags but mean other things: 0x0007 holds the
    // text "AF-C" there and the number 3 here. The focus is 0/0, a fraction without a value, which
    // exiftool reports as "undef".
    note.Short(0x0003, 2)       // quality
        .Short(0x0004, 1)       // colour mode
        .Short(0x0005, 0)       // image adjustment
        .Short(0x0006, 0)       // CCD sensitivity
        .Short(0x0007, 3)       // white balance
        .Rational(0x0008, 0, 0) // focus
        .Short(0x000B, 0);      // converter
    return note;
}

// A tag as exiftool reads it without print conversion (the camera's padding blanks
// trimmed), and the label and value the reader gives it (no label: the reader shows
// nothing for it).
struct TNoteRow
{
    const char *FExiftoolTag;
    const char *FExiftoolValue;
    const char *FLabel;
    // Read only when FLabel is set, so it may be null together with it.
    const char *FValue;
};

// The maker-note labels a Nikon note can fill, and the curated keys that show them.
const std::pair<const char *, const char *> NikonNoteLabels[] = {
    {"Quality", "Quality"},
    {"White Balance", "White Balance"},
    {"Flash Setting", "Flash Setting"},
    {"Flash Type", nullptr},
    {"Serial Number", "Serial Number"},
    {"Color Space", "Color Space"},
    {"Lens Type", "Lens Type"},
    {"Flash Mode", "Flash Mode"},
    {"Noise Reduction", "Noise Reduction"},
    {"Total Number of Shutter Releases", "Shutter Count"},
};

// Each layout is read twice from the same bytes. Comparing exiftool's values first proves that the
// built note is well formed, so a difference in the labels afterwards points to the reader and not
// to the sample.
TEST(brxTMetaDataTest, NikonNoteLayoutsAreReadAsExiftoolReadsThem)
{
    // These rows fill all ten labels of NikonNoteLabels; the focus mode is the one tag without a
    // label. For the serial number exiftool gives the whole text and the reader the part before
    // the blank.
    const std::vector<TNoteRow> mainRows = {
        {"Quality", "FINE", "Quality", "FINE"},
        {"WhiteBalance", "AUTO", "White Balance", "AUTO"},
        {"FocusMode", "AF-C", nullptr, nullptr},
        {"FlashSetting", "NORMAL", "Flash Setting", "NORMAL"},
        {"FlashType", "Built-in,TTL", "Flash Type", "Built-in,TTL"},
        {"SerialNumber", "1234 567", "Serial Number", "1234"},
        {"ColorSpace", "2", "Color Space", "AdobeRGB"},
        {"LensType", "6", "Lens Type", "AF-D G"},
        {"FlashMode", "9", "Flash Mode", "Fired, TTL Mode"},
        {"NoiseReduction", "OFF", "Noise Reduction", "OFF"},
        {"ShutterCount", "4321", "Total Number of Shutter Releases", "4321"},
    };
    // White balance is the only value that reaches a label, with 3 shown as Incandescent. The
    // other nine labels must stay empty, although the note has numbers that mean something else in
    // the main layout.
    const std::vector<TNoteRow> headerRows = {
        {"Quality", "2", nullptr, nullptr},
        {"ColorMode", "1", nullptr, nullptr},
        {"WhiteBalance", "3", "White Balance", "Incandescent"},
        {"Focus", "undef", nullptr, nullptr},
    };
    struct TCase
    {
        const char *FName;
        const char *FModel;
        vtest::NikonNoteLayout FLayout;
        vtest::TiffIfd FNote;
        std::vector<TNoteRow> FRows;
    };
    // The first and the last case share tags and rows because only the wrapping of the note
    // differs; the middle one needs its own numbering.
    const TCase cases[] = {
        {"headerless", "E990", vtest::NikonNoteLayout::Headerless, MainLayoutTags(), mainRows},
        {"Nikon\\0\\1\\0 header", "E950", vtest::NikonNoteLayout::NikonHeader, HeaderLayoutTags(),
         headerRows},
        {"own TIFF header", "NIKON D70", vtest::NikonNoteLayout::NikonTiff, MainLayoutTags(), mainRows},
    };
    const vtest::TempFolder folder;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.FName);
        const QByteArray jpeg = vtest::NikonJpeg(c.FLayout, "NIKON CORPORATION", c.FModel, c.FNote);
        // The picture is written to disk for exiftool; the reader below gets the bytes directly.
        const QString file = folder.Write(QStringLiteral("DSCN0001.JPG"), jpeg);
        QMap<QString, QString> exiftool;
        // The option -n switches off print conversion, so raw values arrive. section() drops the
        // group before the colon, "MakerNotes:Quality" becoming "Quality", and the conversion to
        // text puts JSON numbers and strings into one form that can be compared.
        for (const auto &[tag, value] :
             vtest::ExiftoolTags(file, {QStringLiteral("MakerNotes")}, {QStringLiteral("-n")}))
            exiftool.insert(tag.section(QLatin1Char(':'), 1), value.toVariant().toString().trimmed());

        // The map file is required here, because the headerless notes get their labels only
        // through it.
        const brxTMetaData reader = Read(jpeg, ShippedMapFile);
        QMap<QString, QString> shown;
        for (const TNoteRow &row : c.FRows) {
            // The default text tells a tag that exiftool did not find from one that is present but
            // empty.
            EXPECT_EQ(exiftool.value(QLatin1String(row.FExiftoolTag), QStringLiteral("<missing>")),
                      QLatin1String(row.FExiftoolValue))
                << row.FExiftoolTag;
            if (row.FLabel)
                shown[QLatin1String(row.FLabel)] = QLatin1String(row.FValue);
        }
        for (const auto &[label, key] : NikonNoteLabels) {
            // A label without a row gives an empty text here, so the loop also proves that the
            // reader shows nothing beyond the expected rows.
            const QString expected = shown.value(QLatin1String(label));
            EXPECT_EQ(reader.GetTempKeyValue(QLatin1String(label)), expected) << label;
            // "Flash Type" has no curated key and is checked by its label only.
            if (key) {
                EXPECT_EQ(reader.GetKeyValue(QLatin1String(key)), expected) << key;
            }
        }
    }
}

TEST(brxTMetaDataTest, HeaderlessNikonNotesNeedTheMapFileForTheirLabels)
{
    const QByteArray jpeg =
        vtest::NikonJpeg(vtest::NikonNoteLayout::Headerless, "NIKON", "E990", MainLayoutTags());
    // The path leads to no file, so no class is renamed and the labels stay empty, while plain
    // EXIF values such as the make are still read.
    const brxTMetaData reader = Read(jpeg, QStringLiteral("/nonexistent/BRXImageBrowserMakerNotes.ini"));
    for (const auto &[label, key] : NikonNoteLabels)
        EXPECT_EQ(reader.GetTempKeyValue(QLatin1String(label)), QString()) << label;
    EXPECT_EQ(reader.GetKeyValue("Data"), QString()); // the note was found, it just has no labels
    EXPECT_EQ(reader.GetKeyValue("Camera Make"), "NIKON");
}

// Switches the process to a locale that writes "," as the decimal separator.
class CommaLocale
{
public:
    // FSaved takes the current default locale before the body replaces it. Qt and the C library
    // keep separate number settings, so both are changed.
    CommaLocale() : FSaved(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The names vary between systems, and the first one installed ends the loop. A failed
        // setlocale changes nothing, so without any of them only the Qt side uses a comma.
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name))
                break;
    }
    // Both settings apply to the whole process, so they must be put back or later tests would run
    // with a decimal comma. The C side returns to "C", the setting a program starts with.
    ~CommaLocale()
    {
        QLocale::setDefault(FSaved);
        std::setlocale(LC_NUMERIC, "C");
    }

private:
    QLocale FSaved;
};

TEST(brxTMetaDataTest, RawTextFormUsesPointsInAnyLocale)
{
    // Declared first and therefore destroyed last, so reading the image, saving and loading all
    // happen under the comma locale.
    const CommaLocale comma;
    const vtest::TempFolder folder;
    brxTMetaData reader = Read(MakeJpeg(NikonShot));
    const QString path = folder.File("meta/DSC_0001.raw");
    ASSERT_TRUE(reader.SaveRaw(path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The literal is split after \x01 because a hexadecimal escape takes in all hexadecimal digits
    // that follow, and the 45429 would become part of it.
    EXPECT_TRUE(text.contains(QByteArray("Date Captured\x01"
                                         "45429.6043055556\r\n")));
    EXPECT_TRUE(text.contains(QByteArray("Aperture\x01"
                                         "f5.6\r\n"))); // lines are trimmed
    EXPECT_TRUE(text.startsWith(QByteArray("File Name\x01"
                                           "DSC_0001.JPG\r\n")));
    // Nothing may be left under the target name extended by tmpvzn once saving is done.
    EXPECT_FALSE(QFile::exists(path + "tmpvzn"));

    brxTMetaData loaded(QString{});
    ASSERT_TRUE(loaded.LoadRaw(path));
    // Only the keys are compared as a whole. The values can differ, since trimmed lines lose
    // closing blanks: "f5.6 " in the first reader comes back as "f5.6".
    EXPECT_EQ(loaded.Keys(), reader.Keys());
    EXPECT_EQ(loaded.GetKeyValue("Shutter Speed"), "1/125");
    EXPECT_EQ(loaded.GetKeyValue("Aperture"), "f5.6");
}

TEST(brxTMetaDataTest, LoadRawLinesWithoutOneSeparator)
{
    const vtest::TempFolder folder;
    // Three lines with one, no and two separators. Only the first is a proper pair; the others
    // keep the text before any separator as the key and get an empty value, so keys and values
    // stay equally long.
    const QString path = folder.Write("x.raw", "A\x01"
                                               "1\r\nB\r\nC\x01"
                                               "2\x01"
                                               "3\r\n");
    brxTMetaData reader(QString{});
    ASSERT_TRUE(reader.LoadRaw(path));
    EXPECT_EQ(reader.Keys(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(reader.Values(), (QStringList{"1", "", ""}));
    // A missing file counts as success and empties the reader, so the three entries loaded before
    // must be gone.
    EXPECT_TRUE(reader.LoadRaw(folder.File("missing.raw")));
    EXPECT_TRUE(reader.Keys().isEmpty());
}

TEST(brxTMetaDataTest, SimulatedCameraJpeg)
{
    // Aperture and focal length are not set here, so the f5.6 and 50 expected below come from the
    // simulator itself.
    SimRigShotInfo shot;
    shot.FMake = "Canon";
    shot.FModel = "Canon EOS Simulated";
    shot.FDateTime = "2024:05:17 14:30:12";
    shot.FExposureNumerator = 1;
    shot.FExposureDenominator = 250;
    shot.FISO = 400;
    const std::vector<std::uint8_t> jpeg = SimRigCapture::Jpeg(SimRigView(), shot, 320, 240, 85);
    const brxTMetaData reader =
        Read(QByteArray(reinterpret_cast<const char *>(jpeg.data()), qsizetype(jpeg.size())));
    ExpectKeys(reader, {
                           {"Camera Make", "Canon"},
                           {"Camera Model", "Canon EOS Simulated"},
                           {"Aperture", "f5.6 "},
                           {"Shutter Speed", "1/250"},
                           {"ISO", "400"},
                           {"Focal Length", "50 "},
                           {"Date Captured", "45429.6043055556"},
                       });
}

TEST(brxTMetaDataTest, GenericMetaDataFromTheReader)
{
    const brxTMetaData reader = Read(MakeJpeg(NikonShot));
    brxTGenericMetaData record;
    // Some texts are reworked on the way into the record: "200" becomes "ISO 200", "50 " becomes
    // "50 mm", and the orientation text becomes a constant. The aperture and the date are taken
    // over unchanged.
    record.InitFromTBRXMetaData(reader);
    EXPECT_EQ(record.FOrientation, brxTGenericMetaData::OrientationRotateMinus90);
    EXPECT_EQ(record.FDimensions, "6000 x 4000");
    EXPECT_EQ(record.FCameraModel, "NIKON D850");
    EXPECT_EQ(record.FAperture, "f5.6 ");
    EXPECT_EQ(record.FShutterSpeed, "1/125");
    EXPECT_EQ(record.FISO, "ISO 200");
    EXPECT_EQ(record.FFocalLength, "50 mm");
    EXPECT_EQ(record.FDateCaptured, "45429.6043055556");

    brxTGenericMetaData copy;
    // Width, height and size get values of their own before the copy, and the source width is set
    // to 100, so that a CopyFrom that overwrote them would show. The path and camera model must be
    // taken over.
    copy.FWidth = 7;
    copy.FHeight = 8;
    copy.FSize = 9;
    record.FWidth = 100;
    record.FFullFilePath = "/shots/a.jpg";
    copy.CopyFrom(record);
    EXPECT_EQ(copy.FFullFilePath, "/shots/a.jpg");
    EXPECT_EQ(copy.FCameraModel, "NIKON D850");
    EXPECT_EQ(copy.FWidth, 7);
    EXPECT_EQ(copy.FHeight, 8);
    EXPECT_EQ(copy.FSize, 9);
}

TEST(brxTMetaDataTest, OrientationOfGenericRecordKeptForOtherTexts)
{
    const brxTMetaData reader =
        Read(MakeJpeg([](Exiv2::ExifData &AExif) { AExif["Exif.Image.Orientation"] = uint16_t(1); }));
    brxTGenericMetaData record;
    // The picture's orientation reads "Normal", which must not touch the field. Starting from a
    // value other than normal makes a reset visible.
    record.FOrientation = brxTGenericMetaData::OrientationRotate180;
    record.InitFromTBRXMetaData(reader);
    EXPECT_EQ(record.FOrientation, brxTGenericMetaData::OrientationRotate180);
}

} // namespace
