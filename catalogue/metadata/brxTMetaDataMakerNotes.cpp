#include "catalogue/metadata/brxTMetaDataMakerNotes.h"

#include <QFileInfo>

#include <map>

namespace {

// exiv2's maker-note groups and the note classes our keys are named after. exiv2 numbers
// the older Nikon notes the other way round: its "Nikon1" is the headerless note, which
// numbers its tags like the type-3 note (0x0007 is the focus mode) and takes the type-3
// labels through the map file; its "Nikon2" is the note behind the "Nikon\0\1\0"
// header, whose 0x0007 is the white balance as a number.
const std::map<std::string, QString> NoteClasses{
    {"Nikon1", QStringLiteral("TNikonType2MakerNote")},
    {"Nikon2", QStringLiteral("TNikonType1MakerNote")},
    {"Nikon3", QStringLiteral("TNikonType3MakerNote")},
    {"Canon", QStringLiteral("TCanonMakerNote")},
};

struct TLabel
{
    const char *Label;
    std::map<QString, const char *> Values; // translations of the tag text; others stay
};

const std::map<QString, TLabel> &LabelMap()
{
    static const std::map<QString, TLabel> map{
        {"TNikonType3MakerNote.$001D", {"Serial Number", {}}},
        {"TNikonType3MakerNote.$00A7", {"Total Number of Shutter Releases", {}}},
        {"TNikonType3MakerNote.$0004", {"Quality", {}}},
        {"TNikonType3MakerNote.$0008", {"Flash Setting", {}}},
        {"TNikonType3MakerNote.$0009", {"Flash Type", {}}},
        {"TNikonType3MakerNote.$0095", {"Noise Reduction", {}}},
        {"TNikonType3MakerNote.$001E", {"Color Space", {{"1", "sRGB"}, {"2", "AdobeRGB"}}}},
        {"TNikonType3MakerNote.$0083",
         {"Lens Type",
          {{"0", "AF"},
           {"1", "Manual"},
           {"2", "AF-D / AF-S"},
           {"6", "AF-D G"},
           {"10", "AF-D VR"},
           {"14", "AF-S VR"}}}},
        {"TNikonType3MakerNote.$0087",
         {"Flash Mode",
          {{"0", "Did Not Fire"},
           {"1", "Fired, Manual Mode"},
           {"4", "Not Ready"},
           {"7", "Fired, External Flash"},
           {"8", "Fired, Commander Mode"},
           {"9", "Fired, TTL Mode"}}}},
        {"TNikonType1MakerNote.$0007",
         {"White Balance",
          {{"0", "Auto"},
           {"1", "Preset"},
           {"2", "Daylight"},
           {"3", "Incandescent"},
           {"4", "Fluorescent"},
           {"5", "Cloudy"},
           {"6", "Speedlight (Flash"}}}},
        {"TNikonType3MakerNote.$0005", {"White Balance", {}}},
        {"TCanonMakerNote.$0095", {"Lens Model", {}}},
        {"TCanonMakerNote.$000C", {"Serial number", {}}},
        {"TCanonMakerNote.$0007", {"Software", {}}},
    };
    return map;
}

constexpr long MaxUndefinedElements = 50;
constexpr int MaxUndefinedChars = 100;

// The tag's text as the library gives it (never the translated form: that is not safe
// on worker threads for lens tags); undefined data in braces, shortened when long.
QString TagText(const Exiv2::Exifdatum &ADatum)
{
    QString text = brxTExiv2::FromStd(ADatum.toString());
    if (ADatum.typeId() == Exiv2::undefined) {
        if (ADatum.count() <= MaxUndefinedElements)
            text = QLatin1Char('{') + text + QLatin1Char('}');
        else
            text = QLatin1Char('{') + text.left(MaxUndefinedChars) + QStringLiteral("...}");
    }
    return text;
}

QString CutAtFirstBlank(const QString &AText)
{
    const qsizetype blank = AText.indexOf(QLatin1Char(' '));
    return blank < 0 ? AText : AText.left(blank);
}

} // namespace

brxTMetaDataMakerNotes::brxTMetaDataMakerNotes(const QString &AMapFile)
{
    if (QFileInfo::exists(AMapFile))
        FMap = std::make_unique<QSettings>(AMapFile, QSettings::IniFormat);
}

QString brxTMetaDataMakerNotes::MapValue(const QString &ASection, const QString &AName) const
{
    if (!FMap)
        return QString();
    return FMap->value(ASection + QLatin1Char('/') + AName).toString().trimmed();
}

bool brxTMetaDataMakerNotes::HasMakerNote(const Exiv2::ExifData &AExif)
{
    return AExif.findKey(Exiv2::ExifKey("Exif.Photo.MakerNote")) != AExif.end();
}

QString brxTMetaDataMakerNotes::TagKey(const QString &AClassName, quint16 ATag) const
{
    const QString replacement = MapValue(AClassName, QStringLiteral("UseTagsFrom"));
    const QString className = replacement.isEmpty() ? AClassName : replacement;
    return className + QStringLiteral(".$") +
           QStringLiteral("%1").arg(ATag, 4, 16, QLatin1Char('0')).toUpper();
}

void brxTMetaDataMakerNotes::Gather(const Exiv2::ExifData &AExif, brxTMetaDataLabels &ALabels) const
{
    for (const Exiv2::Exifdatum &datum : AExif) {
        const auto noteClass = NoteClasses.find(datum.groupName());
        if (noteClass == NoteClasses.end())
            continue;
        const QString key = TagKey(noteClass->second, datum.tag());
        const QString grouped = MapValue(key, QStringLiteral("TreatAsTagGroup"));
        if (grouped.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || grouped == QLatin1String("1"))
            continue; // its elements would be keyed "<key>(<index>)", which no label names
        const auto label = LabelMap().find(key);
        if (label == LabelMap().end())
            continue;
        const QString text = TagText(datum);
        const auto translated = label->second.Values.find(text);
        ALabels.Add(QString::fromUtf8(label->second.Label), translated == label->second.Values.end()
                                                                ? CutAtFirstBlank(text)
                                                                : QString::fromUtf8(translated->second));
    }
}
