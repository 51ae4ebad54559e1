/*
 * Translates between the camera library's numeric property values and the texts shown to the user.
 * Each setting has a constant table, and two generic lookups, Forward and Reverse, do the work for
 * all of them; the public functions only choose the table. A table also carries its own answer for
 * an unknown code or text, and Tv and Av add a list that settles texts shared by two codes.
 * Property names, fixed-length camera strings and the fallback exposure lists are handled
 * separately at the end.
 */
#include "camera/canon/brxCanonTypes.h"

#include "camera/core/brxTCommand.h"

#include <span>

namespace {

struct Row
{
    quint32 FCode;
    const char *FText; // UTF-8
};

// A text that stands for two codes: the half-step code and the one-third-step code.
struct Twin
{
    // Must be spelled as in the rows of both codes, or Reverse would not meet it before the plain
    // rows.
    const char *FText;
    quint32 FHalfSteps;
    quint32 FThirdSteps;
};

// What the forward lookup gives for a code that has no row.
enum class Miss
{
    NotAvailable, // "N/A"
    StarSigned,   // "*" and the code in signed decimal
    StarUnsigned, // "*" and the code in unsigned decimal
};

// Binds the rows of one setting to its rules for misses. The spans only refer to the constant
// arrays and copy nothing.
struct Table
{
    std::span<const Row> FRows;
    Miss FMiss;
    quint32 FUnknownText; // the code a reverse lookup gives for a text with no row
    // Left empty by tables in which a text stands for a single code.
    std::span<const Twin> FTwins = {};
};

// The tables that hold this row translate brxEdsNotValid to this text and the text back to
// brxEdsNotValid.
constexpr const char *NotValidText = "Not valid/no settings changes";

// Eight codes make one stop: 0x48 is 100 and 0x50 is 200. Between them 0x4B (125) and 0x4D (160)
// are the one-third steps.
constexpr Row ISORows[] = {
    {0x0, "A"},      {0x28, "6"},     {0x30, "12"},    {0x38, "25"},
    {0x40, "50"},    {0x48, "100"},   {0x4B, "125"},   {0x4D, "160"},
    {0x50, "200"},   {0x53, "250"},   {0x55, "320"},   {0x58, "400"},
    {0x5B, "500"},   {0x5D, "640"},   {0x60, "800"},   {0x63, "1000"},
    {0x65, "1250"},  {0x68, "1600"},  {0x6B, "2000"},  {0x6D, "2500"},
    {0x70, "3200"},  {0x73, "4000"},  {0x75, "5000"},  {0x78, "6400"},
    {0x80, "12800"}, {0x88, "25600"}, {0x90, "51200"}, {brxEdsNotValid, NotValidText},
};

// Eight codes make one stop, and a higher code means a shorter time: 0x68 is 1/60 and 0x70 is
// 1/125. Between them lie the third steps 0x6B and 0x6D and the half step 0x6C. Some neighbours
// round to the same text, such as 0x53 and 0x54 with "1/10"; TvTwins tells these apart on the way
// back.
constexpr Row TvRows[] = {
    {0xC, "Bulb"},    {0x10, "30"},     {0x13, "25"},     {0x14, "20"},     {0x15, "20"},
    {0x18, "15"},     {0x1B, "13"},     {0x1C, "10"},     {0x1D, "10"},     {0x20, "8"},
    {0x23, "6"},      {0x24, "6"},      {0x25, "5"},      {0x28, "4"},      {0x2B, "3.2"},
    {0x2C, "3"},      {0x2D, "2.5"},    {0x30, "2"},      {0x33, "1.6"},    {0x34, "1.5"},
    {0x35, "1.3"},    {0x38, "1"},      {0x3B, "0.8"},    {0x3C, "0.7"},    {0x3D, "0.6"},
    {0x40, "0.5"},    {0x43, "0.4"},    {0x44, "0.3"},    {0x45, "0.3"},    {0x48, "1/4"},
    {0x4B, "1/5"},    {0x4C, "1/6"},    {0x4D, "1/6"},    {0x50, "1/8"},    {0x53, "1/10"},
    {0x54, "1/10"},   {0x55, "1/13"},   {0x58, "1/15"},   {0x5B, "1/20"},   {0x5C, "1/20"},
    {0x5D, "1/25"},   {0x60, "1/30"},   {0x63, "1/40"},   {0x64, "1/45"},   {0x65, "1/50"},
    {0x68, "1/60"},   {0x6B, "1/80"},   {0x6C, "1/90"},   {0x6D, "1/100"},  {0x70, "1/125"},
    {0x73, "1/160"},  {0x74, "1/180"},  {0x75, "1/200"},  {0x78, "1/250"},  {0x7B, "1/320"},
    {0x7C, "1/350"},  {0x7D, "1/400"},  {0x80, "1/500"},  {0x83, "1/640"},  {0x84, "1/750"},
    {0x85, "1/800"},  {0x88, "1/1000"}, {0x8B, "1/1250"}, {0x8C, "1/1500"}, {0x8D, "1/1600"},
    {0x90, "1/2000"}, {0x93, "1/2500"}, {0x94, "1/3000"}, {0x95, "1/3200"}, {0x98, "1/4000"},
    {0x9B, "1/5000"}, {0x9C, "1/6000"}, {0x9D, "1/6400"}, {0xA0, "1/8000"}, {brxEdsNotValid, NotValidText},
};

// Needs an entry for each text that TvRows repeats. The half-step codes end in binary 100; the
// third-step code lies directly beside it, above or below: "20" has 0x14 and 0x15, "6" has 0x24
// and 0x23.
constexpr Twin TvTwins[] = {
    {"20", 0x14, 0x15},  {"10", 0x1C, 0x1D},   {"6", 0x24, 0x23},    {"0.3", 0x44, 0x45},
    {"1/6", 0x4C, 0x4D}, {"1/10", 0x54, 0x53}, {"1/20", 0x5C, 0x5B},
};

// Uses the same eight codes per stop: 0x20 is 2.8 and 0x28 is 4. The text for 0x2D is "5.0"; a
// plain "5" finds no row.
constexpr Row AvRows[] = {
    {0x8, "1"},    {0xB, "1.1"},  {0xC, "1.2"},  {0xD, "1.2"},  {0x10, "1.4"}, {0x13, "1.6"},
    {0x14, "1.8"}, {0x15, "1.8"}, {0x18, "2"},   {0x1B, "2.2"}, {0x1C, "2.5"}, {0x1D, "2.5"},
    {0x20, "2.8"}, {0x23, "3.2"}, {0x24, "3.5"}, {0x25, "3.5"}, {0x28, "4"},   {0x2B, "4.5"},
    {0x2C, "4.5"}, {0x2D, "5.0"}, {0x30, "5.6"}, {0x33, "6.3"}, {0x34, "6.7"}, {0x35, "7.1"},
    {0x38, "8"},   {0x3B, "9"},   {0x3C, "9.5"}, {0x3D, "10"},  {0x40, "11"},  {0x43, "13"},
    {0x44, "13"},  {0x45, "14"},  {0x48, "16"},  {0x4B, "18"},  {0x4C, "19"},  {0x4D, "20"},
    {0x50, "22"},  {0x53, "25"},  {0x54, "27"},  {0x55, "29"},  {0x58, "32"},  {0x5B, "36"},
    {0x5C, "38"},  {0x5D, "40"},  {0x60, "45"},  {0x63, "51"},  {0x64, "54"},  {0x65, "57"},
    {0x68, "64"},  {0x6B, "72"},  {0x6C, "76"},  {0x6D, "80"},  {0x70, "91"},  {brxEdsNotValid, NotValidText},
};

// Has the same role for AvRows as TvTwins has for TvRows.
constexpr Twin AvTwins[] = {
    {"1.2", 0xC, 0xD},   {"1.8", 0x14, 0x15}, {"2.5", 0x1C, 0x1D},
    {"3.5", 0x24, 0x25}, {"4.5", 0x2C, 0x2B}, {"13", 0x44, 0x43},
};

constexpr Row CompRows[] = {
    {0x0, "0"},
    {0x3, "+1/3"},
    {0x4, "+1/2"},
    {0x5, "+2/3"},
    {0x8, "+1"},
    {0xB, "+1 1/3"},
    {0xC, "+1 1/2"},
    {0xD, "+1 2/3"},
    {0x10, "+2"},
    {0x13, "+2 1/3"},
    {0x14, "+2 1/2"},
    {0x15, "+2 2/3"},
    {0x18, "+3"},
    {0x1B, "+3 1/3"},
    {0x1C, "+3 1/2"},
    {0x1D, "+3 2/3"},
    {0x20, "+4"},
    {0x23, "+4 1/3"},
    {0x24, "+4 1/2"},
    {0x25, "+4 2/3"},
    {0x28, "+5"},
    {0xD8, "\u20135"},
    {0xDB, "\u20134 2/3"},
    {0xDC, "\u20134 1/2"},
    {0xDD, "\u20134 1/3"},
    {0xE0, "\u20134"},
    {0xE3, "\u20133 2/3"},
    {0xE4, "\u20133 1/2"},
    {0xE5, "\u20133 1/3"},
    {0xE8, "\u20133"},
    {0xEB, "\u20132 2/3"},
    {0xEC, "\u20132 1/2"},
    {0xED, "\u20132 1/3"},
    {0xF0, "\u20132"},
    {0xF3, "\u20131 2/3"},
    {0xF4, "\u20131 1/2"},
    {0xF5, "\u20131 1/3"},
    {0xF8, "\u20131"},
    {0xFB, "\u20132/3"},
    {0xFC, "\u20131/2"},
    {0xFD, "\u20131/3"},
    {brxEdsNotValid, NotValidText},
};

// The capital P in "Shutter Priority" differs from the pick list's "Shutter priority", and Reverse
// is case-sensitive. ExposureModeFromPickList accepts both spellings.
constexpr Row AERows[] = {
    {0x0, "Program"}, {0x1, "Shutter Priority"}, {0x2, "Aperture Priority"},     {0x3, "Manual"},
    {0x4, "Bulb"},    {0x14, "Movie"},           {brxEdsNotValid, NotValidText},
};

// The numbering has gaps: 0x7 has no row and shows as "*7". There is no row for brxEdsNotValid
// either, so that value shows as "*4294967295".
constexpr Row WBRows[] = {
    {0x0, "Auto"},      {0x1, "Daylight"},    {0x2, "Cloudy"},
    {0x3, "Tungsten"},  {0x4, "Fluorescent"}, {0x5, "Flash"},
    {0x6, "Manual 1"},  {0x8, "Shade"},       {0x9, "Color Temperature"},
    {0xA, "Custom 1"},  {0xB, "Custom 2"},    {0xC, "Custom 3"},
    {0xF, "Manual 2"},  {0x10, "Manual 3"},   {0x12, "Manual 4"},
    {0x13, "Manual 5"}, {0x14, "Custom 4"},   {0x15, "Custom 5"},
};

// GetPickList_SaveMedia offers these same texts, which lets a chosen entry be looked up here.
constexpr Row SaveToRows[] = {
    {0x1, "Card only"},
    {0x2, "Computer only"},
    {0x3, "Card and computer"},
};

// A code without a row stays readable: 0x49 shows as "*73".
constexpr Table ISOTable{ISORows, Miss::StarSigned, brxEdsNotValid};
constexpr Table TvTable{TvRows, Miss::NotAvailable, brxEdsNotValid, TvTwins};
constexpr Table AvTable{AvRows, Miss::NotAvailable, brxEdsNotValid, AvTwins};
constexpr Table CompTable{CompRows, Miss::NotAvailable, brxEdsNotValid};
constexpr Table AETable{AERows, Miss::StarUnsigned, brxEdsNotValid};
// Here 0 is also the code of "Auto", so the result of a reverse lookup alone does not tell an
// unknown text from that choice.
constexpr Table WBTable{WBRows, Miss::StarUnsigned, 0};
constexpr Table SaveToTable{SaveToRows, Miss::StarSigned, 0};

// Scans the rows in order and returns the first match; the table's miss rule decides the rest.
QString Forward(const Table &ATable, quint32 ACode)
{
    for (const Row &row : ATable.FRows)
        if (row.FCode == ACode)
            return QString::fromUtf8(row.FText);
    switch (ATable.FMiss) {
    case Miss::NotAvailable:
        return QStringLiteral("N/A");
    case Miss::StarSigned:
        // The cast makes large codes negative: for the save target 0xFFFFFFFF gives "*-1".
        return QLatin1Char('*') + QString::number(static_cast<qint32>(ACode));
    case Miss::StarUnsigned:
        break;
    }
    return QLatin1Char('*') + QString::number(ACode);
}

// Finds the code of a text by exact comparison. AThirdSteps matters only for a text in the twin
// list and is ignored otherwise.
quint32 Reverse(const Table &ATable, const QString &AText, bool AThirdSteps = false)
{
    // The twins have to come before the rows. A row scan would stop at the first code with that
    // text, so "6" would give the third-step code 0x23 even when half steps are wanted; the twin
    // gives 0x24.
    for (const Twin &twin : ATable.FTwins)
        if (AText == QString::fromUtf8(twin.FText))
            return AThirdSteps ? twin.FThirdSteps : twin.FHalfSteps;
    for (const Row &row : ATable.FRows)
        if (AText == QString::fromUtf8(row.FText))
            return row.FCode;
    return ATable.FUnknownText;
}

struct PropName
{
    quint32 FID;
    const char *FName; // after "kEdsPropID_"
};

// Ids are matched whole. An id combined with the 0x80000000 flag does not find its plain row:
// 0x80000402 is not reported as ISOSpeed.
constexpr PropName PropNames[] = {
    {0x2, "ProductName"},
    {0x4, "OwnerName"},
    {0x5, "MakerName"},
    {0x6, "DateTime"},
    {0x7, "FirmwareVersion"},
    {0x8, "BatteryLevel"},
    {0x9, "CFn"},
    {0xB, "SaveTo"},
    {0xC, "CurrentStorage"},
    {0xD, "CurrentFolder"},
    {0xE, "MyMenu"},
    {0x10, "BatteryQuality"},
    {0x15, "BodyIDEx"},
    {0x20, "HDDirectoryStructure"},
    {0x100, "ImageQuality"},
    {0x101, "JpegQuality"},
    {0x102, "Orientation"},
    {0x103, "ICCProfile"},
    {0x104, "FocusInfo"},
    {0x105, "DigitalExposure"},
    {0x106, "WhiteBalance"},
    {0x107, "ColorTemperature"},
    {0x108, "WhiteBalanceShift"},
    {0x109, "Contrast"},
    {0x10A, "ColorSaturation"},
    {0x10B, "ColorTone"},
    {0x10C, "Sharpness"},
    {0x10D, "ColorSpace"},
    {0x10E, "ToneCurve"},
    {0x10F, "PhotoEffect"},
    {0x110, "FilterEffect"},
    {0x111, "ToningEffect"},
    {0x112, "ParameterSet"},
    {0x113, "ColorMatrix"},
    {0x114, "PictureStyle"},
    {0x115, "PictureStyleDesc"},
    {0x200, "PictureStyleCaption"},
    {0x300, "Linear"},
    {0x301, "ClickWBPoint"},
    {0x302, "WBCoeffs"},
    {0x400, "AEMode"},
    {0x401, "DriveMode"},
    {0x402, "ISOSpeed"},
    {0x403, "MeteringMode"},
    {0x404, "AFMode"},
    {0x405, "Av"},
    {0x406, "Tv"},
    {0x407, "ExposureCompensation"},
    {0x408, "FlashCompensation"},
    {0x409, "FocalLength"},
    {0x40A, "AvailableShots"},
    {0x40B, "Bracket"},
    {0x40C, "WhiteBalanceBracket"},
    {0x40D, "LensName"},
    {0x40E, "AEBracket"},
    {0x40F, "FEBracket"},
    {0x410, "ISOBracket"},
    {0x411, "NoiseReduction"},
    {0x412, "FlashOn"},
    {0x413, "RedEye"},
    {0x414, "FlashMode"},
    {0x416, "LensStatus"},
    {0x418, "Artist"},
    {0x419, "Copyright"},
    {0x41B, "DepthOfField"},
    {0x41E, "EFCompensation"},
    {0x436, "AEModeSelect"},
    {0x500, "Evf_OutputDevice"},
    {0x501, "Evf_Mode"},
    {0x502, "Evf_WhiteBalance"},
    {0x503, "Evf_ColorTemperature"},
    {0x504, "Evf_DepthOfFieldPreview"},
    {0x507, "Evf_Zoom"},
    {0x508, "Evf_ZoomPosition"},
    {0x509, "Evf_FocusAid"},
    {0x50A, "Evf_Histogram"},
    {0x50B, "Evf_ImagePosition"},
    {0x50C, "Evf_HistogramStatus"},
    {0x50E, "Evf_AFMode"},
    {0x510, "Record"},
    {0x515, "Evf_HistogramY"},
    {0x516, "Evf_HistogramR"},
    {0x517, "Evf_HistogramG"},
    {0x518, "Evf_HistogramB"},
    {0x540, "Evf_CoordinateSystem"},
    {0x541, "Evf_ZoomRect"},
    {0x545, "Evf_ClickWBCoeffs"},
    {0x800, "GPSVersionID"},
    {0x801, "GPSLatitudeRef"},
    {0x802, "GPSLatitude"},
    {0x803, "GPSLongitudeRef"},
    {0x804, "GPSLongitude"},
    {0x805, "GPSAltitudeRef"},
    {0x806, "GPSAltitude"},
    {0x807, "GPSTimeStamp"},
    {0x808, "GPSSatellites"},
    {0x809, "GPSStatus"},
    {0x812, "GPSMapDatum"},
    {0x81D, "GPSDateStamp"},
    {0xFFFF, "Unknown"},
    {0x80000000, "AtCapture_Flag"},
};

} // namespace

QString EdsISOToText(quint32 ACode)
{
    return Forward(ISOTable, ACode);
}

quint32 EdsTextToISO(const QString &AText)
{
    return Reverse(ISOTable, AText);
}

QString EdsTvToText(quint32 ACode)
{
    return Forward(TvTable, ACode);
}

// "1/10" gives 0x54 for half steps and 0x53 for third steps; "1/60" gives 0x68 either way.
quint32 EdsTextToTv(const QString &AText, bool AThirdSteps)
{
    return Reverse(TvTable, AText, AThirdSteps);
}

QString EdsAvToText(quint32 ACode)
{
    return Forward(AvTable, ACode);
}

// "4.5" gives 0x2C for half steps and 0x2B for third steps.
quint32 EdsTextToAv(const QString &AText, bool AThirdSteps)
{
    return Reverse(AvTable, AText, AThirdSteps);
}

QString EdsCompToText(quint32 ACode)
{
    return Forward(CompTable, ACode);
}

// A negative text typed with an ordinary hyphen finds no row and gives brxEdsNotValid.
quint32 EdsTextToComp(const QString &AText)
{
    return Reverse(CompTable, AText);
}

QString EdsAEModeToText(quint32 ACode)
{
    return Forward(AETable, ACode);
}

quint32 EdsTextToAEMode(const QString &AText)
{
    return Reverse(AETable, AText);
}

QString EdsWBToText(quint32 ACode)
{
    return Forward(WBTable, ACode);
}

quint32 EdsTextToWB(const QString &AText)
{
    return Reverse(WBTable, AText);
}

QString EdsSaveToToText(quint32 ACode)
{
    return Forward(SaveToTable, ACode);
}

quint32 EdsTextToSaveTo(const QString &AText)
{
    return Reverse(SaveToTable, AText);
}

QString EdsPropIDToText(quint32 APropID)
{
    for (const PropName &name : PropNames)
        if (name.FID == APropID)
            return QStringLiteral("kEdsPropID_") + QLatin1String(name.FName);
    // The number is printed as signed decimal, so 0x80000402 appears as -2147482622.
    return QStringLiteral("UNKNOWN PROPERTY TYPE: ") + QString::number(static_cast<qint32>(APropID));
}

// AMaxCount is the last index that may be read, so callers pass the buffer size minus one. An
// empty buffer then arrives as -1 and gives an empty string.
QString EdsCharsToText(const char *AChars, int AMaxCount)
{
    if (!AChars || AMaxCount < 0)
        return QString();
    int length = 0;
    // The index is tested before the byte is read, so text that fills its buffer without a closing
    // zero ends at the buffer's edge.
    while (length <= AMaxCount && AChars[length] != '\0')
        ++length;
    return QString::fromLatin1(AChars, length);
}

// Each text appears once although TvRows repeats some, and each has a row, so EdsTextToTv gives a
// real code for it. "Bulb" is left out.
const QStringList &FallbackTvList()
{
    static const QStringList list = {
        "30",     "25",     "20",     "15",     "13",     "10",     "8",      "6",      "5",      "4",
        "3.2",    "3",      "2.5",    "2",      "1.6",    "1.5",    "1.3",    "1",      "0.8",    "0.7",
        "0.6",    "0.5",    "0.4",    "0.3",    "1/4",    "1/5",    "1/6",    "1/8",    "1/10",   "1/13",
        "1/15",   "1/20",   "1/25",   "1/30",   "1/40",   "1/45",   "1/50",   "1/60",   "1/80",   "1/90",
        "1/100",  "1/125",  "1/160",  "1/180",  "1/200",  "1/250",  "1/320",  "1/350",  "1/400",  "1/500",
        "1/640",  "1/750",  "1/800",  "1/1000", "1/1250", "1/1500", "1/1600", "1/2000", "1/2500", "1/3000",
        "1/3200", "1/4000", "1/5000", "1/6000", "1/6400", "1/8000",
    };
    return list;
}

// As with the shutter speeds, each text appears once and has a row in AvRows; "5.0" keeps its
// decimal for that reason.
const QStringList &FallbackAvList()
{
    static const QStringList list = {
        "1",  "1.1", "1.2", "1.4", "1.6", "1.8", "2",   "2.2", "2.5", "2.8", "3.2", "3.5",
        "4",  "4.5", "5.0", "5.6", "6.3", "6.7", "7.1", "8",   "9",   "9.5", "10",  "11",
        "13", "14",  "16",  "18",  "19",  "20",  "22",  "25",  "27",  "29",  "32",  "36",
        "38", "40",  "45",  "51",  "54",  "57",  "64",  "72",  "76",  "80",  "91",
    };
    return list;
}

// Assignment drops whatever the list held, so a caller with entries of its own has to append them
// after this call.
void AddFallbackTvList(brxTCommand &ACmd)
{
    ACmd.FResValList = FallbackTvList();
}

void AddFallbackAvList(brxTCommand &ACmd)
{
    ACmd.FResValList = FallbackAvList();
}
