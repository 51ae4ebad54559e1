/*
 * Supplies the camera panel's choices for a Canon body and translates image-quality texts to
 * 32-bit codes and back. Image quality has two vocabularies, a general one composed from JPEG and
 * RAW parts and a written-out one for the single-digit series. Lists and lookups draw on the same
 * tables and text helpers, so a listed quality can be turned into its code. Which list a body gets
 * depends partly on ranges of brxTBody, so the order of that enumeration matters here.
 */
#include "camera/canon/brxCanonPickLists.h"

#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

struct QualityText
{
    const char *FText;
    // In JpegParts this is the 16-bit JPEG half of a code; in SingleDigitVocabulary it is the
    // complete 32-bit code.
    quint32 FCode;
};

// Six JPEG sizes and qualities, then the two smallest sizes that carry no quality.
constexpr QualityText JpegParts[] = {
    {"[Large][Fine]", 0x13},     {"[Large][Normal]", 0x12},  {"[Medium][Fine]", 0x113},
    {"[Medium][Normal]", 0x112}, {"[Small 1][Fine]", 0xE13}, {"[Small 1][Normal]", 0xE12},
    {"[Small 2]", 0xF13},        {"[Small 3]", 0x1013},
};
// GroupList takes this many entries from the front of JpegParts, so the fine and normal qualities
// must stay ahead of the two small sizes.
constexpr int FineNormalParts = 6;

struct RawSize
{
    const char *FText;
    quint32 FCode; // the raw half of the code
};

// The order counts: GroupList takes index 0 as Large and drops index 1 as Medium.
constexpr RawSize RawSizes[] = {{"[Large]", 0x0064}, {"[Medium]", 0x0164}, {"[Small]", 0x0264}};

// Fills the low half when a code describes one image: JPEG Large Fine is 0x13 << 16 | 0xFF0F =
// 0x0013FF0F.
constexpr quint32 NoSecondImage = 0xFF0F;

QString JpegText(const QualityText &APart)
{
    return QStringLiteral("JPG ") + QLatin1String(APart.FText);
}

QString RawText(const RawSize &ASize)
{
    return QStringLiteral("RAW ") + QLatin1String(ASize.FText);
}

// No space follows "JPG" here, unlike in JpegText: "RAW [Large] + JPG[Large][Fine]". Lookups
// compare exactly, so both spellings have to stay as they are.
QString CombinedText(const RawSize &ASize, const QualityText &APart)
{
    return RawText(ASize) + QStringLiteral(" + JPG") + QLatin1String(APart.FText);
}

// The general vocabulary: JPEG alone, RAW alone, RAW with JPEG.
struct GeneralEntry
{
    QString FText;
    quint32 FCode;
};

const std::vector<GeneralEntry> &GeneralVocabulary()
{
    // Built once, on first use: 8 JPEG, 3 RAW and 24 combined entries. The returned reference
    // stays good for later calls.
    static const std::vector<GeneralEntry> entries = [] {
        std::vector<GeneralEntry> out;
        for (const QualityText &part : JpegParts)
            out.push_back({JpegText(part), (part.FCode << 16) | NoSecondImage});
        for (const RawSize &raw : RawSizes)
            out.push_back({RawText(raw), (raw.FCode << 16) | NoSecondImage});
        // RAW takes the high half and JPEG the low one: RAW Medium with Small 2 gives 0x0164 << 16
        // | 0xF13 = 0x01640F13.
        for (const RawSize &raw : RawSizes)
            for (const QualityText &part : JpegParts)
                out.push_back({CombinedText(raw, part), (raw.FCode << 16) | part.FCode});
        return out;
    }();
    return entries;
}

// The row order is also the panel's order. These codes cannot be composed like the general ones,
// because a JPEG's half differs beside a RAW image: Medium 1 is 0x0513 alone but 0xF513 in "RAW +
// Medium 1".
constexpr QualityText SingleDigitVocabulary[] = {
    {"Large", 0x0013FF0F},
    {"Medium 1", 0x0513FF0F},
    {"Medium 2", 0x0613FF0F},
    {"Small", 0x0213FF0F},
    {"RAW", 0x0064FF0F},
    {"RAW + Large", 0x00640012},
    {"RAW + Medium 1", 0x0064F513},
    {"RAW + Medium 2", 0x0064F613},
    {"RAW + Small", 0x0064F213},
    {"mRAW", 0x0164FF0F},
    {"mRAW + Large", 0x01640012},
    {"mRAW + Medium 1", 0x0164F513},
    {"mRAW + Medium 2", 0x0164F613},
    {"mRAW + Small", 0x0164F213},
    {"sRAW", 0x0264FF0F},
    {"sRAW + Large", 0x02640012},
    {"sRAW + Medium 1", 0x0264F513},
    {"sRAW + Medium 2", 0x0264F613},
    {"sRAW + Small", 0x0264F213},
};

// Chooses the vocabulary for both the pick list and ImageQualityToText, so the two agree for a
// body.
bool IsSingleDigitSeries(brxTBody ABody)
{
    switch (ABody) {
    case brxCanon1DMark3:
    case brxCanon1DsMark3:
    case brxCanon1DMark4:
    case brxCanon1DX:
    case brxCanon1DC:
    case brxCanon1DXMark2:
        return true;
    default:
        return false;
    }
}

// The pick-list groups of the other bodies.
enum class QualityGroup
{
    None,
    B, // one JPEG set, RAW Large and Small with the six fine/normal JPEGs each
    C, // three RAW sizes with the six fine/normal JPEGs each
    D, // as C, plus Small 2 and Small 3 alone and with each RAW size
    E, // eight JPEGs, RAW Large, RAW Large + the finest JPEG
    F, // six JPEGs, RAW Large, RAW Large + the finest JPEG
};

QualityGroup GroupOf(brxTBody ABody)
{
    switch (ABody) {
    case brxCanon40D:
        return QualityGroup::B;
    case brxCanon50D:
    case brxCanon5DMark2:
    case brxCanon7D:
    case brxCanon5DMark3:
        return QualityGroup::C;
    case brxCanon600D:
    case brxCanon1100D:
    case brxCanon650D:
        return QualityGroup::E;
    case brxCanon450D:
    case brxCanon1000D:
    case brxCanon500D:
    case brxCanon550D:
        return QualityGroup::F;
    default:
        break;
    }
    // The range follows the order of brxTBody: a body inserted between brxCanon100D and brxCanonR3
    // joins group D unless a case above names it.
    if (ABody == brxCanon60D || ABody == brxCanon6D ||
        (ABody >= brxCanon100D && ABody <= brxCanonR3 && ABody != brxCanon1DXMark2))
        return QualityGroup::D;
    return QualityGroup::None;
}

// Lists JPEG alone, then RAW alone, then the pairs. Group B gets 6 + 2 + 12 = 20 entries, C 27, D
// 35, E 10 and F 8.
QStringList GroupList(QualityGroup AGroup)
{
    QStringList list;
    if (AGroup == QualityGroup::None)
        return list;
    const bool smallSizes = AGroup == QualityGroup::D || AGroup == QualityGroup::E;
    const int jpegParts = smallSizes ? int(std::size(JpegParts)) : FineNormalParts;
    for (int i = 0; i < jpegParts; ++i)
        list.append(JpegText(JpegParts[i]));
    if (AGroup == QualityGroup::E || AGroup == QualityGroup::F) {
        list.append(RawText(RawSizes[0]));
        list.append(CombinedText(RawSizes[0], JpegParts[0]));
        return list;
    }
    // Group B has no medium raw size.
    std::vector<RawSize> raws(std::begin(RawSizes), std::end(RawSizes));
    // Erases Medium from the local copy; the shared table keeps its three sizes.
    if (AGroup == QualityGroup::B)
        raws.erase(raws.begin() + 1);
    for (const RawSize &raw : raws)
        list.append(RawText(raw));
    for (const RawSize &raw : raws)
        for (int i = 0; i < jpegParts; ++i)
            list.append(CombinedText(raw, JpegParts[i]));
    return list;
}

struct ModeEntry
{
    const char *FText;
    quint32 FCode;
};

constexpr ModeEntry ExposureModes[] = {
    {"Program", 0}, {"Shutter priority", 1}, {"Aperture priority", 2}, {"Manual", 3},
    {"Bulb", 4},    {"Movie", 20},
};

// Takes positions in ExposureModes, not mode codes: Movie is index 5 although its code is 20. The
// indexes are not checked and must lie in 0 to 5.
QStringList ModeTexts(std::initializer_list<int> AIndexes)
{
    QStringList list;
    for (int i : AIndexes)
        list.append(QLatin1String(ExposureModes[i].FText));
    return list;
}

} // namespace

QStringList GetPickList_ExposureMode(brxTBody ABody)
{
    switch (ABody) {
    case brxCanon500D:
    case brxCanon550D:
    case brxCanon600D:
    case brxCanon1100D:
        return ModeTexts({0, 1, 2, 3, 5});
    case brxCanon60D:
        return ModeTexts({0, 1, 2, 3, 4, 5});
    default:
        break;
    }
    // These ranges also rest on the order of brxTBody. The bodies named in the switch have
    // returned already, so a range cannot override their lists.
    const bool fourModes = (ABody >= brxCanon1DMark3 && ABody <= brxCanon5DMark2) || ABody == brxCanon7D ||
                           ABody == brxCanon1DMark4 || (ABody >= brxCanon5DMark3 && ABody <= brxCanonR3);
    return fourModes ? ModeTexts({0, 1, 2, 3}) : QStringList();
}

// Searches the whole mode table, whatever the body offers. An empty result marks an unknown text,
// since 0 is the valid code of Program.
std::optional<quint32> ExposureModeFromPickList(const QString &AEntry)
{
    for (const ModeEntry &mode : ExposureModes)
        if (AEntry.compare(QLatin1String(mode.FText), Qt::CaseInsensitive) == 0)
            return mode.FCode;
    return std::nullopt;
}

// An entry's position equals its delay in seconds, with "Off" at 0.
QStringList GetPickList_ExposureDelay()
{
    return {QStringLiteral("Off"),   QStringLiteral("1 sec"), QStringLiteral("2 sec"),
            QStringLiteral("3 sec"), QStringLiteral("4 sec"), QStringLiteral("5 sec")};
}

// The texts must match SaveToRows in brxCanonTypes.cpp letter for letter, because EdsTextToSaveTo
// compares exactly.
QStringList GetPickList_SaveMedia()
{
    return {QStringLiteral("Card only"), QStringLiteral("Computer only"),
            QStringLiteral("Card and computer")};
}

QStringList GetPickList_ImageQualityFormat(brxTBody ABody)
{
    if (IsSingleDigitSeries(ABody)) {
        QStringList list;
        for (const QualityText &entry : SingleDigitVocabulary)
            list.append(QLatin1String(entry.FText));
        return list;
    }
    return GroupList(GroupOf(ABody));
}

// The vocabularies share no text, so the search order does not affect the result. No entry has the
// code 0, which leaves 0 free to mean unknown.
quint32 ImageQualityFromText(const QString &AText)
{
    for (const GeneralEntry &entry : GeneralVocabulary())
        if (entry.FText == AText)
            return entry.FCode;
    for (const QualityText &entry : SingleDigitVocabulary)
        if (AText == QLatin1String(entry.FText))
            return entry.FCode;
    return 0;
}

// The body is needed because one code can have two names: 0x0064FF0F is "RAW" on the single-digit
// series and "RAW [Large]" elsewhere. For the other bodies the whole general vocabulary is
// searched, even entries missing from the body's own list.
QString ImageQualityToText(quint32 ACode, brxTBody ABody)
{
    if (IsSingleDigitSeries(ABody)) {
        for (const QualityText &entry : SingleDigitVocabulary)
            if (entry.FCode == ACode)
                return QLatin1String(entry.FText);
        return QString();
    }
    for (const GeneralEntry &entry : GeneralVocabulary())
        if (entry.FCode == ACode)
            return entry.FText;
    return QString();
}

QStringList GetPickList_LiveViewZoom()
{
    return {QStringLiteral("1: Fit"), QStringLiteral("5: x5"), QStringLiteral("10: x10")};
}

// "10: x10" gives 10. A missing colon or a prefix that is not an unsigned number gives 0.
quint32 ZoomValueFromList(const QString &AEntry)
{
    const qsizetype colon = AEntry.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return 0;
    bool ok = false;
    const uint value = AEntry.left(colon).trimmed().toUInt(&ok);
    return ok ? value : 0;
}
